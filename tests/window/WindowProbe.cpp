/*
 * Builds and shows a frmMain for a test while hooking what the program reports or asks. It records
 * runtime errors, notices by kind, decisions and findings notices, and answers questions, retries
 * and decisions through m_onQuestion, m_onRetry and m_onDecision. The constructor keeps each
 * hook's previous value, and the destructor destroys the window before putting those values back.
 * ViewOf gathers the named controls into a WindowView once. Pick, Click and ReleaseOverGauge drive
 * the controls with mouse events, and Pixels, ColourAt and BarWidth read back what was painted.
 */
#include "tests/window/WindowProbe.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "ui/form/ComboBox.h"
#include "ui/form/ImageBox.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"
#include "ui/form/RuntimeError.h"
#include "ui/form/TextBox.h"

namespace {

template <typename Control>
Control* Named(const frmMain& window, const char* name)
{
    // A missing control fails the test by name but still returns null, so the remaining lookups
    // still run.
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no control named " << name;
    return control;
}

WindowView ViewOf(frmMain& window, const std::int16_t& radiator, const std::int16_t& fuel,
                  const std::int16_t& dockingPort)
{
    // The entries are positional, so their order must follow WindowView's.
    return {window,
            Named<PictureBox>(window, "picFuel"),
            Named<ComboBox>(window, "cmbStatus"),
            Named<ComboBox>(window, "cmbPods"),
            Named<TextBox>(window, "txtName"),
            Named<PictureBox>(window, "PicGenerate"),
            Named<PictureBox>(window, "picDocking"),
            Named<ComboBox>(window, "cmbSlot2"),
            Named<ComboBox>(window, "cmbSlot1"),
            Named<PictureBox>(window, "picRadiator"),
            Named<MultiLineTextBox>(window, "txtScenario"),
            Named<QLabel>(window, "Label1"),
            {Named<ImageBox>(window, "imgPayload0"), Named<ImageBox>(window, "imgPayload1"),
             Named<ImageBox>(window, "imgPayload2"), Named<ImageBox>(window, "imgPayload3")},
            Named<ImageBox>(window, "imgSlot2"),
            Named<ImageBox>(window, "imgSlot1"),
            radiator,
            fuel,
            dockingPort};
}

}  // namespace

WindowProbe::WindowProbe()
    : m_previousReporter(ErrorTrap::setReporter([this](const QString&, const RuntimeError& error) {
        // The code and the message go to parallel vectors, so an error's code and text share an
        // index.
        m_errors.push_back(error.code());
        m_errorMessages.emplace_back(error.what());
    }))
    , m_previousResponder(Notice::setResponder([this](Notice::Kind kind, const QString& text) {
        const std::string said = text.toStdString();
        switch (kind) {
        // Questions and retries are answered by the test's callbacks. Warnings and information
        // always answer false.
        case Notice::Kind::Question: m_questions.push_back(said); return m_onQuestion(said);
        case Notice::Kind::Retry: m_retries.push_back(said); return m_onRetry(said);
        case Notice::Kind::Warning: m_warnings.push_back(said); return false;
        case Notice::Kind::Information: m_informations.push_back(said); return false;
        // Refusal breaks to the shared tail below, as does any kind not listed.
        case Notice::Kind::Refusal: break;
        }
        m_refusals.push_back(said);
        return false;
    }))
    , m_previousDecider(Notice::setDecider([this](const QString& text, const QStringList& options) {
        m_decisions.push_back(text.toStdString());
        const std::optional<std::string> answer = m_onDecision(text.toStdString());
        // The answer text becomes its index in options. A text missing from options gives -1 from
        // indexOf, and no answer gives nullopt.
        return answer ? std::optional<int>(static_cast<int>(options.indexOf(QString::fromStdString(*answer))))
                      : std::nullopt;
    }))
    , m_previousTaker(FindingsNotice::setTaker([this](FindingsNotice& notice) {
        // Each findings notice is stored as three lines joined by newlines: the summary, the craft
        // findings and the others line.
        m_findingsNotices.push_back(
            (notice.summary() + QLatin1Char('\n') + notice.craftFindings() + QLatin1Char('\n') + notice.othersLine())
                .toStdString());
    }))
    , m_window(std::make_unique<frmMain>())
    , m_view(ViewOf(*m_window, m_window->Radiator, m_window->Fuel, m_window->DockingPort))
{
    m_window->show();
    m_window->activateWindow();
    // An active window is needed for the keyboard shortcuts and popups that the tests drive.
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

WindowProbe::~WindowProbe()
{
    // The window goes first, while the hooks still point at this probe, so anything it reports
    // while being destroyed is captured here.
    m_window.reset();
    ErrorTrap::setReporter(m_previousReporter);
    Notice::setResponder(m_previousResponder);
    Notice::setDecider(m_previousDecider);
    FindingsNotice::setTaker(m_previousTaker);
}

void WindowProbe::SetRadiator(std::int16_t value)
{
    m_window->Radiator = value;
}

void WindowProbe::Pick(ComboBox* combo, int row)
{
    // Clicking the row in the open popup selects it as a person does, instead of setting the index
    // directly.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QRect rowRect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    // qWait(0) processes pending events, so the popup closes and queued handlers run before the
    // caller checks anything.
    QTest::qWait(0);
}

void WindowProbe::ReleaseOverGauge(PictureBox* gauge, float x, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                   float y)
{
    // Gauge units to the widget's pixels: the inner area starts inside the one-pixel
    // border and spans 100 units across its width and height.
    const QSizeF inner(gauge->width() - 2, gauge->height() - 2);
    // For a 145 x 25 gauge, x = 37 gives 1 + 37 × 143 / 100 = 53.91, and y = 50 gives 1 + 50 × 23
    // / 100 = 12.5.
    const QPointF at(1.0 + x * inner.width() / 100.0, 1.0 + y * inner.height() / 100.0);
    const QPointF inside(gauge->width() / 2.0, gauge->height() / 2.0);

    // The press is at the centre and the release at the target, so the gauge sees a drag that ends
    // where the release lands. The release carries no held buttons.
    QMouseEvent press(QEvent::MouseButtonPress, inside, gauge->mapToGlobal(inside), button, button, modifiers);
    QCoreApplication::sendEvent(gauge, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, gauge->mapToGlobal(at), button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(gauge, &release);
}

void WindowProbe::Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void WindowProbe::MakeOneRequest()
{
    // One change goes to each control in a fixed order, so every call produces the same request.
    Pick(m_view.cmbStatus, 1);
    Pick(m_view.cmbPods, 1);
    Click(m_view.picRadiator);
    ReleaseOverGauge(m_view.picFuel, 37.0F);
    Pick(m_view.cmbSlot1, 1);
    Pick(m_view.cmbSlot2, 3);
}

QImage WindowProbe::Pixels(QWidget* widget)
{
    // grab renders at the device pixel ratio, so at a scale of 2 the 799 x 481 form comes back as
    // 1598 x 962.
    return widget->grab().toImage();
}

QColor WindowProbe::ColourAt(QWidget* widget, int x, int y)
{
    return Pixels(widget).pixelColor(x, y);
}

int WindowProbe::BarWidth(PictureBox* gauge)
{
    const QImage pixels = Pixels(gauge);
    const int row = pixels.height() / 2;
    int width = 0;
    for (int x = 0; x < pixels.width(); ++x) {
        // Only exact green counts, so a blended edge pixel or the border adds nothing to the
        // width.
        width += pixels.pixelColor(x, row) == QColor(0, 255, 0) ? 1 : 0;
    }
    return width;
}
