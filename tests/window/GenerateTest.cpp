/*
 * Drives the generator window through WindowProbe: a test sets controls, clicks the PicGenerate
 * picture and reads txtScenario's UTF-8 text split at CRLF into lines. Each fixture or
 * parameterised test owns its own probe, so no state passes between tests. The suites check the
 * start-up text, that repeated clicks replace rather than append, where focus and selection end
 * up, each way of triggering Generate, the name rules, refusals recorded in probe.Refusals(),
 * typed text matched to a combo row, and that each single choice changes only its own lines.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "tests/support/ChoiceWordCases.h"
#include "tests/support/ExampleTexts.h"
#include "tests/support/ScenarioText.h"
#include "tests/window/WindowProbe.h"
#include "ui/form/ComboBox.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"
#include "ui/form/TextBox.h"

namespace {

class Generate : public testing::Test {
protected:
    void ClickGenerate() { WindowProbe::Click(m_window.PicGenerate); }
    // Reads the output box as UTF-8 so results compare directly with the std::string expectations.
    std::string Output() const { return m_window.txtScenario->utf8Text(); }

    WindowProbe m_probe;
    // Members are built in declaration order, so m_probe exists before this reference is bound to
    // its window; swapping the two declarations would bind to an unbuilt probe.
    WindowView& m_window = m_probe.Window();
};

TEST_F(Generate, RightAfterStartUpWritesTheTwelveLines)
{
    ClickGenerate();
    EXPECT_EQ(Output(), kStartUpText);
}

TEST_F(Generate, WritesWhatTheUserSetUpOnThePicture)
{
    m_probe.MakeOneRequest();
    ClickGenerate();
    EXPECT_EQ(Output(), kOneRequestText);
}

// A second click replaces the whole output with the same text instead of appending a second copy.
TEST_F(Generate, ASecondClickGivesTheSameTextNotTwice)
{
    ClickGenerate();
    const std::string first = Output();
    ClickGenerate();
    EXPECT_EQ(Output(), first);
}

TEST_F(Generate, ReplacesWhatTheUserTypedIntoTheOutput)
{
    ClickGenerate();
    const std::string first = Output();
    QTest::keyClicks(m_window.txtScenario, "scribbled over");
    ClickGenerate();
    EXPECT_EQ(Output(), first);
    // Still 12 lines, so the typed words are neither kept nor added to the end.
    EXPECT_EQ(SplitCrLf(Output()).size(), 12U);
}

// The text is handed over ready to copy: the output box has the focus and
// the whole text is selected.
TEST_F(Generate, LeavesTheWholeTextSelectedInTheOutputBox)
{
    // Focus is first put elsewhere, so hasFocus below proves that Generate moved it.
    m_window.txtName->setFocus();
    ClickGenerate();
    EXPECT_TRUE(m_window.txtScenario->hasFocus());
    const QString selected = m_window.txtScenario->textCursor().selectedText();
    // Compared by length because selectedText writes each line break as one separator character,
    // so a full selection has the same length as toPlainText.
    EXPECT_EQ(selected.size(), m_window.txtScenario->toPlainText().size());
    EXPECT_TRUE(selected.startsWith(QStringLiteral("Vardun:Vardun")));
}

// Ctrl+Return runs Generate wherever the focus is, and a click on the
// painted words runs it as the red square does.
class GenerateTriggers : public testing::TestWithParam<const char*> {
protected:
    // A change Generate must show, so that a run is told from no run.
    GenerateTriggers() { WindowProbe::Pick(m_window.cmbPods, 2); }

    // Row 2 of the pods box turns the sixth line (index 5) into this PODANGLE text, so seeing it
    // proves that a run happened after the constructor's pick.
    void ExpectGenerated()
    {
        const auto lines = SplitCrLf(m_window.txtScenario->utf8Text());
        ASSERT_EQ(lines.size(), 12U);
        EXPECT_EQ(lines[5], "  PODANGLE 0.0000 0.0000");
    }

    WindowProbe m_probe;
    WindowView& m_window = m_probe.Window();
};

TEST_P(GenerateTriggers, CtrlReturnRunsGenerateFrom)
{
    // The parameter is a widget's object name; for a combo box the key goes to its line edit,
    // which holds the focus.
    QWidget* control = m_probe.Find<QWidget>(GetParam());
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        control = combo->lineEdit();
    }
    // The window must be active, or setFocus does not give the widget focus and the ASSERT below
    // fails.
    QApplication::setActiveWindow(&m_window.form);
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    QTest::keyClick(control, Qt::Key_Return, Qt::ControlModifier);
    ExpectGenerated();
}

INSTANTIATE_TEST_SUITE_P(Controls, GenerateTriggers,
                         testing::Values("txtName", "txtScenario", "picFuel", "cmbSlot1", "picRadiator"),
                         [](const auto& row) { return std::string(row.param); });

// Uses the GenerateTriggers constructor, so the pods pick is in place before the painted words are
// clicked.
TEST_F(GenerateTriggers, AClickOnThePaintedWordsRunsGenerate)
{
    WindowProbe::Click(m_probe.Find<QWidget>("areaGenerate"));
    ExpectGenerated();
}

// What the name box holds reaches the head line and the ATTACHED lines by the name rules.
struct NameCase {
    const char* label;
    QString typed;
    std::string headLine;
    bool withModule = true;  // a module in slot 2, which names the craft in its ATTACHED line
};

class GenerateName : public testing::TestWithParam<NameCase> {};

TEST_P(GenerateName, FollowsTheNameRules)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    // Row 2 of slot 2 adds a module, which makes the output 19 lines instead of 12 and adds an
    // ATTACHED line that names the craft.
    if (GetParam().withModule) {
        WindowProbe::Pick(window.cmbSlot2, 2);
    }
    // The box is emptied first so the pasted text is the whole name.
    window.txtName->selectAll();
    QTest::keyClick(window.txtName, Qt::Key_Delete);
    // Pasted, since typing sends keys, and Tab would move the focus on.
    QApplication::clipboard()->setText(GetParam().typed);
    QTest::keyClick(window.txtName, Qt::Key_V, Qt::ControlModifier);
    WindowProbe::Click(window.PicGenerate);
    const auto lines = SplitCrLf(window.txtScenario->utf8Text());
    ASSERT_EQ(lines.size(), GetParam().withModule ? 19U : 12U);
    EXPECT_EQ(lines[0], GetParam().headLine + ":Vardun");
    if (GetParam().withModule) {
        // Index 15 is the module's ATTACHED line, which ends with the craft's name as written in
        // the head line.
        EXPECT_EQ(lines[15], "  ATTACHED 0:1," + GetParam().headLine);
    }
    EXPECT_TRUE(probe.Refusals().empty());
}

// Names with blanks inside are written only with both slots empty: a module's
// ATTACHED line would end the name at the first blank.
INSTANTIATE_TEST_SUITE_P(
    Names, GenerateName,
    testing::Values(NameCase{"AsTyped", QStringLiteral("Ship-7"), "Ship-7"},
                    NameCase{"BlanksKeptWithoutModules", QStringLiteral("Ship 7"), "Ship 7", false},
                    NameCase{"OuterBlanksDropped", QStringLiteral("   Ship-7  "), "Ship-7"},
                    NameCase{"EmptyIsVardunOne", QString(), "Vardun-One"},
                    NameCase{"BlanksOnlyIsVardunOne", QStringLiteral("    "), "Vardun-One"},
                    NameCase{"ControlCharactersBecomeBlanks", QString::fromUtf8("a\tb\u2028c\033d"), "a b c d", false},
                    NameCase{"NonLatin", QString::fromUtf8("\xE5\x8C\x97\xE4\xBA\xAC"), "\xE5\x8C\x97\xE4\xBA\xAC"},
                    NameCase{"Longest", QString(212, QLatin1Char('x')), std::string(212, 'x')}),
    [](const auto& row) { return std::string(row.param.label); });

// A choice the simulator would not read is refused with a message that says
// why; nothing is written and the output box keeps what it held.
struct RefusalCase {
    const char* label;
    const char* control;
    QString typed;
    // Each part must appear somewhere in the single refusal message; order is not checked.
    std::vector<std::string> messageParts;
    // Row 1 puts a module in slot 1, which is what makes the BlanksWhileASlotHoldsAModule name
    // refused.
    int slot1Row = 0;  // picked before anything is typed
};

class GenerateRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(GenerateRefuses, AndLeavesTheOutputAsItWas)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    WindowProbe::Pick(window.cmbSlot1, GetParam().slot1Row);
    // A first run fixes the text that the refused run must leave untouched.
    WindowProbe::Click(window.PicGenerate);
    const std::string before = window.txtScenario->utf8Text();
    auto* edit = probe.Find<QWidget>(GetParam().control);
    // The control is either a line edit or a combo box; qobject_cast returns null on a mismatch,
    // so a combo falls through to its line edit.
    QLineEdit* field = qobject_cast<QLineEdit*>(edit);
    if (field == nullptr) {
        field = qobject_cast<QComboBox*>(edit)->lineEdit();
    }
    // Selecting all first makes the typed text replace what the box held.
    field->selectAll();
    QTest::keyClicks(field, GetParam().typed);

    WindowProbe::Click(window.PicGenerate);

    EXPECT_EQ(window.txtScenario->utf8Text(), before);
    // Exactly one refusal: a refused choice is reported once, not once per offending line.
    ASSERT_EQ(probe.Refusals().size(), 1U);
    for (const auto& part : GetParam().messageParts) {
        EXPECT_NE(probe.Refusals().front().find(part), std::string::npos) << probe.Refusals().front();
    }
}

// Each refusal must name what is wrong: a name of 213 x's reports "213 bytes" against the 212
// limit, and a combo refusal lists the rows it would have accepted.
INSTANTIATE_TEST_SUITE_P(
    Choices, GenerateRefuses,
    testing::Values(RefusalCase{"ColonInTheName", "txtName", QStringLiteral("Ship:7"), {"':'", "colon"}},
                    RefusalCase{"SemicolonInTheName", "txtName", QStringLiteral("Ship;7"), {"';'", "comment"}},
                    RefusalCase{"NameStartingAsASection", "txtName", QStringLiteral("Begin_7"), {"BEGIN_", "section"}},
                    RefusalCase{
                        "NameOneLetterTooLong", "txtName", QString(213, QLatin1Char('x')), {"213 bytes", "212"}},
                    RefusalCase{"BlanksWhileASlotHoldsAModule",
                                "txtName",
                                QStringLiteral("Moon Lander"),
                                {"ATTACHED", "\"Moon-Lander\""},
                                1},
                    RefusalCase{"StatusNamingNoRow",
                                "cmbStatus",
                                QStringLiteral("Drifting"),
                                {"Status", "\"Drifting\"", "Landed, Orbiting"}},
                    RefusalCase{"AmbiguousPods", "cmbPods", QStringLiteral("xyz"), {"Pods", "Forward, Hover, Retro"}},
                    RefusalCase{"SlotNamingNoRow",
                                "cmbSlot1",
                                QStringLiteral("Fuel"),
                                {"Slot 1", "Empty, External Tank, Passengers, VIP, Cargo"}}),
    [](const auto& row) { return std::string(row.param.label); });

// Typed text that names a row counts as that row, in its own spelling.
struct TypedChoiceCase {
    const char* label;
    const char* control;
    const char* typed;
    const char* shown;
    // Index into the output lines at which the chosen row shows.
    std::size_t line;
    std::string expected;
};

class GenerateTypedChoice : public testing::TestWithParam<TypedChoiceCase> {};

TEST_P(GenerateTypedChoice, IsTheRowItNames)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    auto* combo = probe.Find<ComboBox>(GetParam().control);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), GetParam().typed);
    WindowProbe::Click(window.PicGenerate);
    // After Generate the box holds the row's own spelling: typed "o" becomes "Orbiting" and "
    // retro " becomes "Retro".
    EXPECT_EQ(combo->currentText().toStdString(), GetParam().shown);
    const auto lines = SplitCrLf(window.txtScenario->utf8Text());
    // Guards the index so a short output fails here rather than reading past the end.
    ASSERT_GT(lines.size(), GetParam().line);
    EXPECT_EQ(lines[GetParam().line], GetParam().expected);
}

// Matching ignores case and outer blanks and accepts the start of a row's text: "o" picks Orbiting
// and "v" in slot 2 picks VIP, whose module head line is index 13.
INSTANTIATE_TEST_SUITE_P(
    Texts, GenerateTypedChoice,
    testing::Values(
        TypedChoiceCase{"StatusStart", "cmbStatus", "o", "Orbiting", 2, "  RPOS -421295.01 -1415762.97 1093786.88"},
        TypedChoiceCase{"StatusInCapitals", "cmbStatus", "ORBITING", "Orbiting", 1, "  STATUS Orbiting Moon"},
        TypedChoiceCase{"PodsWithBlanks", "cmbPods", " retro ", "Retro", 5, "  PODANGLE 0.0000 0.0000"},
        TypedChoiceCase{"SlotRowText", "cmbSlot1", "Cargo", "Cargo", 13, "VD-PL01:Vardun_pl"},
        TypedChoiceCase{"SlotStart", "cmbSlot2", "v", "VIP", 13, "VD-PL02:Vardun_hc"}),
    [](const auto& row) { return std::string(row.param.label); });

// The words of both front ends typed into the window's boxes: Generate takes
// the row a word names and shows its text, and refuses a word that names none.
class GenerateTypedWord : public testing::TestWithParam<ChoiceWordCase> {};

TEST_P(GenerateTypedWord, ChoosesTheRowItNames)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    // The box value of each case is cast to an index into this array, so the order here is what
    // ties the case's box to a control.
    ComboBox* const boxes[] = {window.cmbStatus, window.cmbPods, window.cmbSlot1, window.cmbSlot2};
    ComboBox* box = boxes[static_cast<int>(GetParam().box)];
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QString::fromUtf8(GetParam().typed));
    WindowProbe::Click(window.PicGenerate);

    EXPECT_EQ(box->listIndex(), GetParam().choice);
    // A negative choice stands for a word that names no row: the box keeps the text as typed, and
    // exactly one refusal is recorded.
    if (GetParam().choice < 0) {
        EXPECT_EQ(box->currentText(), QString::fromUtf8(GetParam().typed));
        EXPECT_EQ(probe.Refusals().size(), 1U);
    } else {
        EXPECT_EQ(box->currentText(), box->itemText(GetParam().choice));
        EXPECT_TRUE(probe.Refusals().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Words, GenerateTypedWord, testing::ValuesIn(kChoiceWordCases),
                         [](const auto& row) { return std::string(row.param.label); });

// Each choice changes only the lines tied to it.
struct ChangeCase {
    const char* label;
    void (*change)(WindowView&);
    // Index and new text of each output line that the change is expected to alter.
    std::vector<std::pair<std::size_t, std::string>> changedLines;  // index, new text
    // Number of lines expected after the change.
    std::size_t lineCount;
};

class GenerateAfterOneChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(GenerateAfterOneChange, ChangesOnlyItsOwnLines)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    WindowProbe::Click(window.PicGenerate);
    // The output before the change is the base; the lines not named by the case must stay equal to
    // it.
    auto expected = SplitCrLf(window.txtScenario->utf8Text());

    GetParam().change(window);
    WindowProbe::Click(window.PicGenerate);

    // The base is first grown so that indexes past its end can be written, then cut to lineCount;
    // for Slot2 the base grows from 12 to 19 and indexes 11 to 18 take the module's lines.
    expected.resize(std::max(expected.size(), GetParam().lineCount));
    for (const auto& [index, text] : GetParam().changedLines) {
        expected[index] = text;
    }
    expected.resize(GetParam().lineCount);
    EXPECT_EQ(SplitCrLf(window.txtScenario->utf8Text()), expected);
}

// Status row 1 changes three lines; a release at 50 on the fuel gauge gives PRPLEVEL 0:0.5; row 4
// of slot 2 adds a module, which grows the output to 19 lines.
INSTANTIATE_TEST_SUITE_P(
    Choices, GenerateAfterOneChange,
    testing::Values(
        ChangeCase{
            "Radiator", [](WindowView& w) { WindowProbe::Click(w.picRadiator); }, {{6, "  RADIATOR 1 1.0000"}}, 12},
        ChangeCase{"Fuel",
                   [](WindowView& w) { WindowProbe::ReleaseOverGauge(w.picFuel, 50.0F); },
                   {{4, "  PRPLEVEL 0:0.5 1:1.000 2:1.0"}},
                   12},
        ChangeCase{
            "Pods", [](WindowView& w) { WindowProbe::Pick(w.cmbPods, 2); }, {{5, "  PODANGLE 0.0000 0.0000"}}, 12},
        ChangeCase{"Status",
                   [](WindowView& w) { WindowProbe::Pick(w.cmbStatus, 1); },
                   {{1, "  STATUS Orbiting Moon"},
                    {2, "  RPOS -421295.01 -1415762.97 1093786.88"},
                    {3, "  RVEL -1589.754 296.276 -228.838"}},
                   12},
        ChangeCase{"Name",
                   [](WindowView& w) {
                       // Deleting every character leaves an empty name, which is written as
                       // Vardun-One.
                       w.txtName->selectAll();
                       QTest::keyClick(w.txtName, Qt::Key_Delete);
                   },
                   {{0, "Vardun-One:Vardun"}},
                   12},
        ChangeCase{"Slot2",
                   [](WindowView& w) { WindowProbe::Pick(w.cmbSlot2, 4); },
                   {{11, "  PAYLOAD MASS 42000 0"},
                    {12, "END"},
                    {13, "VD-PL02:Vardun_pl"},
                    {14, "  STATUS Landed Moon"},
                    {15, "  ATTACHED 0:1,Vardun"},
                    {16, "  IDS 0:541 10"},
                    {17, "  XPDR 481"},
                    {18, "END"}},
                   19}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
