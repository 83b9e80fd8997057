// Thousands of random user actions on the real window, each followed by a
// comparison with a small model of what the window must hold by then. A
// failure names the seed and the event; VARDUN_RANDOM_SEED repeats a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "scenario/ScenarioWriter.h"
#include "tests/support/ScenarioRules.h"
#include "tests/window/WindowProbe.h"
#include "ui/form/ComboBox.h"
#include "ui/form/ImageBox.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"
#include "ui/form/RuntimeError.h"
#include "ui/form/TextBox.h"

namespace {

// Enough for every kind of event to meet every state many times over, in
// a few seconds even under the sanitizers.
constexpr int kEvents = 10000;

constexpr std::uint64_t kDefaultSeed = 20250601;

constexpr int kGaugeInnerPixels = 143;
const QColor kIndicatorBack(64, 64, 64);
const QColor kIndicatorOn(255, 0, 0);
const QColor kIndicatorOff(75, 75, 75);

// Typed texts stay printable ASCII without line breaks: keyClicks sends
// Latin-1 keys, and Tab would move the focus instead of typing.
constexpr std::string_view kTypedCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;-_/()#";

std::string Joined(const std::deque<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) {
        joined += (joined.empty() ? "" : "\n  ") + line;
    }
    return joined;
}

std::uint64_t SeedFromEnvironment()
{
    const QString given = qEnvironmentVariable("VARDUN_RANDOM_SEED");
    if (given.isEmpty()) {
        return kDefaultSeed;
    }
    bool ok = false;
    const std::uint64_t seed = given.toULongLong(&ok);
    EXPECT_TRUE(ok) << "VARDUN_RANDOM_SEED is not a number: " << given.toStdString();
    return ok ? seed : kDefaultSeed;
}

// Clicks that land on a control which takes no mouse input (the window's own
// picture, the label, the previews) make QTest warn once for each; those
// thousands of lines would bury every other message.
class QuietUnacceptedClicks {
public:
    QuietUnacceptedClicks() { s_previous = qInstallMessageHandler(&Filter); }
    ~QuietUnacceptedClicks() { qInstallMessageHandler(s_previous); }
    QuietUnacceptedClicks(const QuietUnacceptedClicks&) = delete;
    QuietUnacceptedClicks& operator=(const QuietUnacceptedClicks&) = delete;

private:
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg && message.contains(QLatin1String("not accepted by receiving widget"))) {
            return;
        }
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
};

// The rows of the four boxes, as the window lists them.
const std::array<QStringList, 4> kRows{{
    {"Landed", "Orbiting"},
    {"Forward", "Hover", "Retro"},
    {"Empty", "External Tank", "Passengers", "VIP", "Cargo"},
    {"Empty", "External Tank", "Passengers", "VIP", "Cargo"},
}};

// The short word each row also goes by, as the command line spells it.
const std::array<QStringList, 4> kWords{{
    {"landed", "orbiting"},
    {"forward", "hover", "retro"},
    {"empty", "tank", "passengers", "vip", "cargo"},
    {"empty", "tank", "passengers", "vip", "cargo"},
}};

// The row a typed text names: the one whose text or short word it equals,
// else the only one whose text or word it starts, ignoring case and the
// blanks around it; -1 for none.
int NamedRow(std::size_t combo, const QString& typed)
{
    const QString word = typed.trimmed();
    if (word.isEmpty()) {
        return -1;
    }
    const QStringList& rows = kRows[combo];
    const QStringList& words = kWords[combo];
    int started = -1;
    int starts = 0;
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].compare(word, Qt::CaseInsensitive) == 0 || words[row].compare(word, Qt::CaseInsensitive) == 0) {
            return row;
        }
        if (rows[row].startsWith(word, Qt::CaseInsensitive) || words[row].startsWith(word, Qt::CaseInsensitive)) {
            started = row;
            ++starts;
        }
    }
    return starts == 1 ? started : -1;
}

// Whether the window refuses the name, by the rules a scenario's reader sets:
// no colon or semicolon, no start BEGIN_, at most 212 bytes, and no blank
// while a slot holds a module. Typed names hold printable ASCII alone.
bool NameRefused(const std::string& typed, bool withModule)
{
    const QString name = QString::fromStdString(typed).trimmed();
    return name.contains(u':') || name.contains(u';') || name.startsWith(QStringLiteral("begin_"), Qt::CaseInsensitive)
           || name.size() > 212 || (withModule && name.contains(u' '));
}

struct ComboState {
    std::int16_t listIndex = 0;
    QString shown;  // what the edit field holds
    QString typed;  // the part of it before the inline completion
};

// What the window must hold after the events so far.
struct WindowModel {
    std::int16_t radiator = 0;
    std::optional<QColor> indicator;  // nothing painted before the first click
    std::int16_t fuel = 100;
    std::string name = "Vardun";
    std::string output;
    // cmbStatus, cmbPods, cmbSlot1, cmbSlot2
    std::array<ComboState, 4> combos{{{0, "Landed", {}}, {0, "Forward", {}}, {0, "Empty", {}}, {0, "Empty", {}}}};
    std::array<Picture, 2> previews;
    std::array<Picture, 4> payloadPictures;
    int refusals = 0;

    void ToggleRadiator()
    {
        indicator = radiator != 0 ? kIndicatorOff : kIndicatorOn;
        radiator = radiator != 0 ? 0 : -1;
    }

    // A release at this pixel column of the gauge widget (its border is column 0):
    // beside the gauge sets the nearest end.
    void ReleaseOverGauge(double pixelX)
    {
        const auto x = static_cast<float>((pixelX - 1.0) * 100.0 / kGaugeInnerPixels);
        // The default rounding mode, nearest with halves to even, is the gauge's rule.
        fuel = static_cast<std::int16_t>(std::nearbyint(std::clamp(static_cast<double>(x), 0.0, 100.0)));
    }

    void Choose(std::size_t combo, int row)
    {
        combos[combo] = {static_cast<std::int16_t>(row), kRows[combo][row], {}};
        if (combo >= 2) {
            previews[combo - 2] = row == 0 ? Picture() : payloadPictures[static_cast<std::size_t>(row - 1)];
        }
    }

    // One typed character: it replaces the completion shown after the typed
    // part, and the one row the typed part starts is completed again.
    void Type(std::size_t combo, QChar c)
    {
        ComboState& state = combos[combo];
        state.listIndex = -1;
        state.typed += c;
        state.shown = state.typed;
        const int row = NamedRow(combo, state.typed);
        if (row >= 0 && kRows[combo][row].size() > state.typed.size()
            && kRows[combo][row].startsWith(state.typed, Qt::CaseInsensitive)) {
            state.shown = state.typed + kRows[combo][row].mid(state.typed.size());
        }
    }

    // Enter, the focus leaving the box, or Generate.
    void Commit(std::size_t combo)
    {
        if (combos[combo].listIndex == -1) {
            if (const int row = NamedRow(combo, combos[combo].shown); row >= 0) {
                Choose(combo, row);
            }
        }
    }

    // Generate: true when it writes, false when it refuses.
    bool Generate()
    {
        for (std::size_t combo = 0; combo < combos.size(); ++combo) {
            Commit(combo);
            if (combos[combo].listIndex == -1) {
                ++refusals;
                return false;
            }
        }
        if (NameRefused(name, combos[2].listIndex != 0 || combos[3].listIndex != 0)) {
            ++refusals;
            return false;
        }
        output = ScenarioWriter::WriteScenario(Record());
        return true;
    }

    int BarWidth() const { return std::clamp(qRound(fuel * kGaugeInnerPixels / 100.0), 0, kGaugeInnerPixels); }

    VesselSetup Record() const
    {
        const ComboState& status = combos[0];
        VesselSetup setup;
        setup.VesselName = QString::fromStdString(name).trimmed().toStdString();
        setup.Status = static_cast<VesselStatus>(status.listIndex);
        setup.StatusText = status.shown.toStdString();
        setup.Pods = static_cast<PodPosition>(combos[1].listIndex);
        setup.Radiator = radiator;
        setup.Fuel = fuel;
        setup.Slot1 = static_cast<PayloadKind>(combos[2].listIndex);
        setup.Slot2 = static_cast<PayloadKind>(combos[3].listIndex);
        return setup;
    }
};

class RandomEvents : public testing::Test {
protected:
    RandomEvents()
        : m_combos{m_window.cmbStatus, m_window.cmbPods, m_window.cmbSlot1, m_window.cmbSlot2}
        , m_previews{m_window.imgSlot1, m_window.imgSlot2}
    {
        for (std::size_t element = 0; element < m_payloadPictures.size(); ++element) {
            m_payloadPictures[element] = m_window.imgPayload[element]->picture();
        }
        m_model.payloadPictures = m_payloadPictures;
    }

    // A box whose edit field loses the focus commits what was typed into it.
    void FollowTheFocus()
    {
        if (m_focusedCombo && QApplication::focusWidget() != m_combos[*m_focusedCombo]->lineEdit()) {
            m_model.Commit(*m_focusedCombo);
        }
        m_focusedCombo.reset();
        for (std::size_t combo = 0; combo < m_combos.size(); ++combo) {
            if (QApplication::focusWidget() == m_combos[combo]->lineEdit()) {
                m_focusedCombo = combo;
            }
        }
    }

    // One random action on the window, described for the failure message.
    std::string RandomEvent()
    {
        const int roll = Below(20);
        if (roll < 6) {
            return ClickSomewhere();
        }
        if (roll < 10) {
            return PressAndReleaseOverGauge();
        }
        if (roll < 13) {
            return TypeIntoCombo();
        }
        if (roll < 14) {
            return TypeIntoName();
        }
        if (roll < 15) {
            return TypeIntoOutput();
        }
        if (roll < 19) {
            return PickRow();
        }
        return ClickGenerate();
    }

    // Everything the window shows or holds that the model knows; empty when they agree.
    std::string Differences() const
    {
        std::ostringstream out;
        const auto differ = [&out](const std::string& what, const auto& actual, const auto& expected) {
            if (!(actual == expected)) {
                out << "\n  " << what << ": window " << testing::PrintToString(actual) << ", model "
                    << testing::PrintToString(expected);
            }
        };
        differ("open modal dialog", QApplication::activeModalWidget() != nullptr, false);
        differ("open popup", QApplication::activePopupWidget() != nullptr, false);
        differ("reported errors", m_probe.ReportedErrors(), std::vector<int>{});
        differ("refusals", static_cast<int>(m_probe.Refusals().size()), m_model.refusals);
        differ("Radiator", m_window.Radiator, m_model.radiator);
        differ("indicator colour", WindowProbe::ColourAt(m_window.picRadiator, 8, 8).name().toStdString(),
               m_model.indicator.value_or(kIndicatorBack).name().toStdString());
        differ("Fuel", m_window.Fuel, m_model.fuel);
        differ("bar width", WindowProbe::BarWidth(m_window.picFuel), m_model.BarWidth());
        for (std::size_t combo = 0; combo < m_combos.size(); ++combo) {
            const std::string name = m_combos[combo]->objectName().toStdString();
            differ(name + " ListIndex", m_combos[combo]->listIndex(), m_model.combos[combo].listIndex);
            differ(name + " text", m_combos[combo]->currentText().toStdString(),
                   m_model.combos[combo].shown.toStdString());
        }
        differ("txtName", m_window.txtName->utf8Text(), m_model.name);
        differ("txtScenario", m_window.txtScenario->utf8Text(), m_model.output);
        for (std::size_t slot = 0; slot < m_previews.size(); ++slot) {
            differ(m_previews[slot]->objectName().toStdString() + " shows the model's picture",
                   m_previews[slot]->picture() == m_model.previews[slot], true);
        }
        for (std::size_t element = 0; element < m_payloadPictures.size(); ++element) {
            differ("imgPayload(" + std::to_string(element) + ") keeps its picture",
                   m_window.imgPayload[element]->picture() == m_payloadPictures[element], true);
        }
        return out.str();
    }

    std::uint64_t RunSeed() const { return m_seed; }
    int Generated() const { return m_generated; }
    int Refused() const { return m_model.refusals; }
    const std::vector<std::string>& BrokenRules() const { return m_brokenRules; }

private:
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }

    QString RandomText()
    {
        QString text;
        for (int length = 1 + Below(8); length > 0; --length) {
            const auto at = static_cast<std::size_t>(Below(static_cast<int>(kTypedCharacters.size())));
            text += QLatin1Char(kTypedCharacters[at]);
        }
        return text;
    }

    // Every text the window writes keeps the rules of scenario text.
    void Generate()
    {
        if (!m_model.Generate()) {
            return;
        }
        ++m_generated;
        for (const std::string& broken : CheckScenarioRules(m_model.Record(), m_window.txtScenario->utf8Text())) {
            m_brokenRules.push_back(broken);
        }
    }

    // A left click at a random point of the window or of one of its controls,
    // delivered to whatever lies under that point, as the window would.
    std::string ClickSomewhere()
    {
        QWidget* const aims[] = {m_window.picFuel,     m_window.cmbStatus, m_window.cmbPods,  m_window.txtName,
                                 m_window.PicGenerate, m_window.cmbSlot2,  m_window.cmbSlot1, m_window.picRadiator,
                                 m_window.txtScenario, m_window.Label1,    m_window.imgSlot2, m_window.imgSlot1};
        // Small controls are rarely hit by chance, so half the clicks aim at one.
        const QRect area = Below(2) == 0 ? m_window.form.rect()
                                         : aims[Below(static_cast<int>(std::size(aims)))]->geometry();
        const QPoint point(area.left() + Below(area.width()), area.top() + Below(area.height()));
        QWidget* target = m_window.form.childAt(point);
        if (target == nullptr) {
            target = &m_window.form;
        }
        const QPoint local = target->mapFrom(&m_window.form, point);
        QTest::mouseClick(target, Qt::LeftButton, {}, local);

        std::ostringstream description;
        description << "click at (" << point.x() << ", " << point.y() << ") on "
                    << (target->objectName().isEmpty() ? target->metaObject()->className()
                                                       : target->objectName().toStdString());
        if (target == m_window.picRadiator) {
            m_model.ToggleRadiator();
        } else if (target == m_window.PicGenerate || target->objectName() == QLatin1String("areaGenerate")) {
            Generate();
        } else if (target == m_window.picFuel) {
            m_model.ReleaseOverGauge(local.x());
        }
        // A click on a combo's arrow opens its list; Escape closes it with no pick.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            description << ", list closed with Escape";
        }
        return description.str();
    }

    std::string PressAndReleaseOverGauge()
    {
        float x = 0.0F;
        switch (Below(4)) {
        case 0:
        case 1: x = static_cast<float>(Between(-20.0, 120.0)); break;
        case 2:  // halves, where the rounding rule shows
            x = static_cast<float>(Below(141) - 20) + 0.5F;
            break;
        default:  // anywhere, far beyond the 16-bit level too
            x = static_cast<float>(Between(-40000.0, 40000.0));
            break;
        }
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        const Qt::MouseButton button = buttons[Below(3)];
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ShiftModifier, Below(4) == 0);
        modifiers.setFlag(Qt::ControlModifier, Below(4) == 0);
        modifiers.setFlag(Qt::AltModifier, Below(4) == 0);
        const auto y = static_cast<float>(Between(-300.0, 400.0));

        WindowProbe::ReleaseOverGauge(m_window.picFuel, x, button, modifiers, y);
        m_model.ReleaseOverGauge(1.0 + static_cast<double>(x) * kGaugeInnerPixels / 100.0);

        std::ostringstream description;
        description.precision(9);
        description << "release over the gauge at X " << x << ", button " << button << ", modifiers "
                    << modifiers.toInt() << ", Y " << y;
        return description.str();
    }

    // Clicks into the field, then either replaces all of its text or types at its end.
    bool ClickAndPlaceCursor(QWidget* field, QWidget* clickable, const QKeySequence& toEnd)
    {
        QTest::mouseClick(clickable, Qt::LeftButton, {}, clickable->rect().center());
        const bool replace = Below(2) == 0;
        const QKeyCombination keys = replace ? QKeySequence(QKeySequence::SelectAll)[0] : toEnd[0];
        QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
        return replace;
    }

    std::string TypeIntoCombo()
    {
        const std::size_t index = static_cast<std::size_t>(Below(static_cast<int>(m_combos.size())));
        ComboBox* combo = m_combos[index];
        QLineEdit* edit = combo->lineEdit();
        const bool replace = ClickAndPlaceCursor(edit, edit, QKeySequence(Qt::Key_End));
        // Mostly a row's text or the start of one, in any case.
        QString text = RandomText();
        if (Below(4) != 0) {
            const QString row = combo->itemText(Below(combo->count()));
            text = row.left(1 + Below(static_cast<int>(row.size())));
            text = Below(2) == 0 ? text.toLower() : text;
        }
        QTest::keyClicks(edit, text);
        const bool enter = Below(3) == 0;
        if (enter) {
            QTest::keyClick(edit, Qt::Key_Return);
        }

        // The click into the field committed the box that had the focus.
        FollowTheFocus();
        ComboState& state = m_model.combos[index];
        state.typed = replace ? QString() : state.shown;
        for (const QChar c : text) {
            m_model.Type(index, c);
        }
        if (enter) {
            m_model.Commit(index);
        }
        return "type \"" + text.toStdString() + "\"" + (replace ? " over " : " after the text of ")
               + combo->objectName().toStdString() + (enter ? ", then Enter" : "");
    }

    std::string TypeIntoName()
    {
        TextBox* name = m_window.txtName;
        const bool replace = ClickAndPlaceCursor(name, name, QKeySequence(Qt::Key_End));
        const QString text = RandomText();
        QTest::keyClicks(name, text);
        m_model.name = replace ? text.toStdString() : m_model.name + text.toStdString();
        return "type \"" + text.toStdString() + "\"" + (replace ? " over" : " after") + " the name";
    }

    std::string TypeIntoOutput()
    {
        MultiLineTextBox* output = m_window.txtScenario;
        const bool replace = ClickAndPlaceCursor(output, output->viewport(),
                                                 QKeySequence(Qt::ControlModifier | Qt::Key_End));
        const QString text = RandomText();
        QTest::keyClicks(output, text);
        m_model.output = replace ? text.toStdString() : m_model.output + text.toStdString();
        return "type \"" + text.toStdString() + "\"" + (replace ? " over" : " after") + " the output";
    }

    // Opens the list, moves the pointer onto the row and clicks it. The move
    // matters: right after a click on the arrow, the list ignores a release
    // that comes without one, and a person always moves to the row.
    static void PointAndPick(ComboBox* combo, int row)
    {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QPoint rowCentre = list->visualRect(list->model()->index(row, 0)).center();
        QMouseEvent move(QEvent::MouseMove, rowCentre, list->viewport()->mapToGlobal(rowCentre), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre);
        QTest::qWait(0);
    }

    std::string PickRow()
    {
        const std::size_t index = static_cast<std::size_t>(Below(static_cast<int>(m_combos.size())));
        ComboBox* combo = m_combos[index];
        const int row = Below(combo->count());
        PointAndPick(combo, row);

        m_model.Choose(index, row);
        return "pick row " + std::to_string(row) + " of " + combo->objectName().toStdString();
    }

    std::string ClickGenerate()
    {
        WindowProbe::Click(m_window.PicGenerate);
        Generate();
        return "click Generate";
    }

    const std::uint64_t m_seed = SeedFromEnvironment();
    QuietUnacceptedClicks m_quiet;
    WindowProbe m_probe;
    WindowView& m_window = m_probe.Window();
    const std::array<ComboBox*, 4> m_combos;
    const std::array<ImageBox*, 2> m_previews;
    std::array<Picture, 4> m_payloadPictures;
    std::mt19937_64 m_random{m_seed};
    WindowModel m_model;
    int m_generated = 0;
    std::vector<std::string> m_brokenRules;
    std::optional<std::size_t> m_focusedCombo;
};

TEST_F(RandomEvents, TheWindowAlwaysHoldsWhatItsModelSays)
{
    std::cout << "[   seed   ] " << RunSeed() << " (set VARDUN_RANDOM_SEED to repeat a run)" << std::endl;
    RecordProperty("seed", std::to_string(RunSeed()));
    ASSERT_EQ(Differences(), "") << "right after start-up";

    // The events just before a failure, which often set it up.
    std::deque<std::string> recent;
    for (int event = 1; event <= kEvents; ++event) {
        recent.push_back("event " + std::to_string(event) + ": " + RandomEvent());
        FollowTheFocus();
        if (recent.size() > 8) {
            recent.pop_front();
        }
        const std::string differences = Differences();
        ASSERT_EQ(differences, "") << "seed " << RunSeed() << ", after\n  " << Joined(recent);
    }
    std::cout << "[  events  ] " << kEvents << ", " << Generated() << " texts written, " << Refused() << " refused"
              << std::endl;
    EXPECT_EQ(BrokenRules(), std::vector<std::string>{});
    // A run that never wrote or never refused would prove little.
    EXPECT_GT(Generated(), kEvents / 100);
    EXPECT_GT(Refused(), 0);
}

}  // namespace
