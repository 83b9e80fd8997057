/*
 * Drives a ComboBox in a shown window through scripted steps and checks three results after them:
 * the chosen row, how many times `clicked` fired, and the field's text. A case is a list of Step
 * values built by the small helpers and constants. The fixture's Perform turns each Step into a
 * call or simulated mouse and key events, and checks after every step that the list has closed.
 * SetUp must activate the window and focus the line edit before any step, because typed keys and
 * arrows go to that edit. Separate tests cover the starting state, row texts by index,
 * out-of-range indexes raising RuntimeError, and replacing the rows.
 */
#include "ui/form/ComboBox.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "ui/form/RuntimeError.h"

namespace {

// The two arrays pair up by position: "tank" is the short word for "External Tank", and so on.
// Only ComboBoxWordsTest passes both. "Empty" and "External Tank" both start with "e", which the
// ambiguous-start cases rely on.
constexpr std::array<std::string_view, 5> SlotRows{"Empty", "External Tank", "Passengers", "VIP", "Cargo"};
constexpr std::array<std::string_view, 5> SlotWords{"empty", "tank", "passengers", "vip", "cargo"};

// Perform plays each kind of step. Only Program, Mouse and PopupKeys read Step::row, and only Type
// reads Step::text.
enum class Act {
    Program,    // setListIndex(row)
    Mouse,      // open the list and click a row
    PopupKeys,  // open the list, arrow to a row, Enter
    Down,       // arrow key with the list closed
    Up,
    Type,        // replace the edit field's text by typing
    Enter,       // Enter in the edit field
    LeaveField,  // Tab to the next control
    Backspace,   // in the edit field
};

// The defaulted fields let steps that need no row or text be brace-initialised from the act alone,
// as the constants below are.
struct Step {
    Act act;
    int row = 0;
    const char* text = "";
};

// These builders keep the case tables short. Program also takes -1, which clears the choice, as
// ProgramClearsTheChoice shows.
Step Program(int row)
{
    return {Act::Program, row};
}
Step Mouse(int row)
{
    return {Act::Mouse, row};
}
Step PopupKeys(int row)
{
    return {Act::PopupKeys, row};
}
Step Type(const char* text)
{
    return {Act::Type, 0, text};
}
constexpr Step Down{Act::Down};
constexpr Step Up{Act::Up};
constexpr Step Enter{Act::Enter};
constexpr Step LeaveField{Act::LeaveField};
constexpr Step Backspace{Act::Backspace};

// listIndex is the expected listIndex() after all steps, with -1 for no row chosen. clicks is the
// expected number of `clicked` signals, and text is the expected choiceText(-1), the field's text.
struct ComboCase {
    const char* name;
    std::vector<Step> steps;
    std::int16_t listIndex;
    int clicks;
    const char* text;
};

// A shown, active window holding the combo and a second control to move the
// focus to.
class ComboBoxTest : public ::testing::Test {
protected:
    // The layout is created with the window as its parent and makes both controls its children.
    // The ASSERT ends the test if the window never becomes active, since key clicks would then
    // reach no focused widget.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(&m_combo);
        layout->addWidget(&m_next);
        m_combo.setRows(SlotRows);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // Focus goes to the edit last, so Type, Enter and arrow steps land in it.
        m_combo.lineEdit()->setFocus();
    }

    void Perform(const Step& step)
    {
        QLineEdit* edit = m_combo.lineEdit();
        switch (step.act) {
        // listIndex is 16-bit, hence the cast; Program(-1) passes -1 through unchanged.
        case Act::Program: m_combo.setListIndex(static_cast<std::int16_t>(step.row)); break;
        case Act::Mouse: {
            QAbstractItemView* view = OpenList();
            // The click goes to the centre of the row's rectangle in the viewport, so it hits that
            // row whatever the row height.
            const QRect row = view->visualRect(view->model()->index(step.row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
            break;
        }
        case Act::PopupKeys: {
            QAbstractItemView* view = OpenList();
            // Starting from row 0 makes the number of Down presses equal the target row. For
            // example, PopupKeys(4) presses Down four times from "Empty" to reach "Cargo", and
            // Return picks it.
            view->setCurrentIndex(view->model()->index(0, 0));
            for (int i = 0; i < step.row; ++i) {
                QTest::keyClick(view, Qt::Key_Down);
            }
            QTest::keyClick(view, Qt::Key_Return);
            break;
        }
        case Act::Down: QTest::keyClick(edit, Qt::Key_Down); break;
        case Act::Up: QTest::keyClick(edit, Qt::Key_Up); break;
        case Act::Type:
            // Selecting all first makes the typed keys replace the field's text instead of adding
            // to it.
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromUtf8(step.text));
            break;
        case Act::Enter: QTest::keyClick(edit, Qt::Key_Return); break;
        case Act::Backspace: QTest::keyClick(edit, Qt::Key_Backspace); break;
        case Act::LeaveField:
            // Tab must move focus to m_next, which is what commits typed text on leaving. Focus is
            // then put back so later steps still reach the combo.
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_TRUE(m_next.hasFocus());
            m_combo.lineEdit()->setFocus();
            break;
        }
        // This runs after every step, including a Mouse or PopupKeys pick, which must close the
        // list it opened.
        EXPECT_FALSE(m_combo.view()->isVisible()) << "the list stayed open";
    }

    // The popup's window must be exposed before its row rectangles and clicks mean anything.
    // EXPECT is used rather than ASSERT because gtest's ASSERT only works in functions returning
    // void.
    QAbstractItemView* OpenList()
    {
        m_combo.showPopup();
        QAbstractItemView* view = m_combo.view();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        return view;
    }

    // The window is declared before the two controls, so it is destroyed last. The controls, which
    // are its children, are destroyed first and leave its child list, so the window does not
    // delete them again.
    QWidget m_window;
    ComboBox m_combo;
    QLineEdit m_next;
};

class ComboBoxPickTest : public ComboBoxTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboBoxPickTest, ChosenRowFollowsPicksAndCommittedText)
{
    const ComboCase& c = GetParam();
    // The spy exists before the first step, so signals from Program steps count too.
    // ProgramChoosesARow expects one click from setListIndex alone.
    QSignalSpy clicks(&m_combo, &ComboBox::clicked);
    for (const Step& step : c.steps) {
        Perform(step);
    }
    EXPECT_EQ(m_combo.listIndex(), c.listIndex);
    EXPECT_EQ(clicks.count(), c.clicks);
    EXPECT_EQ(m_combo.choiceText(-1), QString::fromUtf8(c.text));
}

// Tracing ArrowDownPicksTheNextRow: Program(1) chooses "External Tank" for one click, then Down
// moves to row 2, "Passengers", for a second, giving (2, 2). In AnAmbiguousStartStaysTyped, "e"
// starts both "Empty" and "External Tank", so nothing is picked and no click fires. In
// TheOneRowStartedIsCompletedInline, the typed "ext" is kept as typed and the rest of the row's
// text is appended, giving "external Tank".
INSTANTIATE_TEST_SUITE_P(
    Actions, ComboBoxPickTest,
    ::testing::Values(ComboCase{"MousePick", {Mouse(3)}, 3, 1, "VIP"},
                      ComboCase{"MousePickOfTheChosenRow", {Mouse(2), Mouse(2)}, 2, 2, "Passengers"},
                      ComboCase{"KeyboardPickInTheList", {PopupKeys(4)}, 4, 1, "Cargo"},
                      ComboCase{"ArrowDownPicksTheNextRow", {Program(1), Down}, 2, 2, "Passengers"},
                      ComboCase{"ArrowUpPicksTheRowBefore", {Program(1), Up}, 0, 2, "Empty"},
                      ComboCase{"ArrowDownWithNoRowChosenPicksTheFirst", {Down}, 0, 1, "Empty"},
                      ComboCase{"TypingLeavesNoRowChosen", {Program(1), Type("Tank")}, -1, 1, "Tank"},
                      ComboCase{"TypedRowTextIsNoPickUntilCommitted", {Program(0), Type("VIP")}, -1, 1, "VIP"},
                      ComboCase{"EnterOnTypedRowTextPicksIt", {Program(0), Type("VIP"), Enter}, 3, 2, "VIP"},
                      ComboCase{"LeavingWithTypedRowTextPicksIt", {Type("Cargo"), LeaveField}, 4, 1, "Cargo"},
                      ComboCase{"AUniqueStartInAnyCasePicksTheRow", {Type("pASS"), Enter}, 2, 1, "Passengers"},
                      ComboCase{"BlanksAroundAreIgnored", {Type(" cargo "), LeaveField}, 4, 1, "Cargo"},
                      ComboCase{"AnAmbiguousStartStaysTyped", {Type("e"), Enter}, -1, 0, "e"},
                      ComboCase{"TextNamingNoRowStaysTyped", {Program(1), Type("Tank"), Enter}, -1, 1, "Tank"},
                      ComboCase{"TheOneRowStartedIsCompletedInline", {Type("ext")}, -1, 0, "external Tank"},
                      ComboCase{"ADeletedCompletionStaysDeleted", {Type("ext"), Backspace}, -1, 0, "ext"},
                      ComboCase{"PickAfterTyping", {Program(2), Type("xyz"), Mouse(2)}, 2, 2, "Passengers"},
                      ComboCase{"PickAfterEnterOnTypedRowText", {Type("VIP"), Enter, Mouse(3)}, 3, 2, "VIP"},
                      ComboCase{"ArrowAfterTyping", {Program(1), Type("xyz"), Down}, 2, 2, "Passengers"},
                      ComboCase{"ProgramChoosesARow", {Program(4)}, 4, 1, "Cargo"},
                      ComboCase{"ProgramChoosesTheRowTypedOver", {Program(3), Type("abc"), Program(3)}, 3, 2, "VIP"},
                      ComboCase{"ProgramClearsTheChoice", {Program(3), Program(-1)}, -1, 1, ""}),
    [](const ::testing::TestParamInfo<ComboCase>& test) { return std::string(test.param.name); });

// Rows that go by a short word too: the word chooses its row as the row's own
// text does, and inline completion only ever completes to a row's text.
class ComboBoxWordsTest : public ComboBoxTest, public ::testing::WithParamInterface<ComboCase> {
protected:
    // The base SetUp has already set plain rows and focused the edit. This call replaces the rows
    // with the same texts plus their words.
    void SetUp() override
    {
        ComboBoxTest::SetUp();
        m_combo.setRows(SlotRows, SlotWords);
    }
};

TEST_P(ComboBoxWordsTest, ChosenRowFollowsTheWordsOfEitherName)
{
    const ComboCase& c = GetParam();
    QSignalSpy clicks(&m_combo, &ComboBox::clicked);
    for (const Step& step : c.steps) {
        Perform(step);
    }
    EXPECT_EQ(m_combo.listIndex(), c.listIndex);
    EXPECT_EQ(clicks.count(), c.clicks);
    EXPECT_EQ(m_combo.choiceText(-1), QString::fromUtf8(c.text));
}

// "ta" starts the word "tank", yet it is not completed because completion only ever uses a row's
// text. Enter on "TANK" picks row 1, and the field then shows that row's text. "pass" starts both
// "Passengers" and "passengers", but both belong to one row, so it completes. "e" starts "Empty",
// "External Tank" and "empty", which are two rows, so it stays typed.
INSTANTIATE_TEST_SUITE_P(
    Words, ComboBoxWordsTest,
    ::testing::Values(ComboCase{"AShortWordIsNotCompleted", {Type("ta")}, -1, 0, "ta"},
                      ComboCase{"EnterOnAShortWordPicksItsRow", {Type("TANK"), Enter}, 1, 1, "External Tank"},
                      ComboCase{"LeavingWithACutShortWordPicksItsRow", {Type("t"), LeaveField}, 1, 1, "External Tank"},
                      ComboCase{"ARowsStartIsCompleted", {Type("ext")}, -1, 0, "external Tank"},
                      ComboCase{"AStartOfBothNamesIsCompletedToTheRow", {Type("pass")}, -1, 0, "passengers"},
                      ComboCase{"AStartOfTwoChoicesStaysTyped", {Type("e"), Enter}, -1, 0, "e"}),
    [](const ::testing::TestParamInfo<ComboCase>& test) { return std::string(test.param.name); });

TEST_F(ComboBoxTest, StartsEditableWithNoRowChosenAndAnEmptyField)
{
    EXPECT_TRUE(m_combo.isEditable());
    // No completer is set on the edit; the combo itself does the matching and the inline
    // completion the cases above check.
    EXPECT_EQ(m_combo.lineEdit()->completer(), nullptr);
    EXPECT_EQ(m_combo.count(), 5);
    EXPECT_EQ(m_combo.listIndex(), -1);
    EXPECT_EQ(m_combo.choiceText(-1), QString());
}

TEST_F(ComboBoxTest, EnterNeverAddsTypedTextAsARow)
{
    Perform(Type("Shuttle"));
    Perform(Enter);
    // A count still at 5 shows the unmatched text was kept in the field but not added as a row.
    EXPECT_EQ(m_combo.count(), 5);
    EXPECT_EQ(m_combo.choiceText(-1), QStringLiteral("Shuttle"));
}

TEST_F(ComboBoxTest, RowTextsByIndex)
{
    Perform(Type("typed"));
    // An index reads a row's text whatever is typed; only -1 reads the field.
    EXPECT_EQ(m_combo.choiceText(0), QStringLiteral("Empty"));
    EXPECT_EQ(m_combo.choiceText(4), QStringLiteral("Cargo"));
    EXPECT_EQ(m_combo.choiceText(-1), QStringLiteral("typed"));
}

class ComboBoxRangeTest : public ComboBoxTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(ComboBoxRangeTest, IndexOutsideTheRowsIsARunTimeError)
{
    const std::int16_t index = GetParam();
    // The row is chosen before the spy exists, so this click is not counted. The last three checks
    // then show that a failed call left the choice, the text and the signal count untouched.
    m_combo.setListIndex(2);
    QSignalSpy clicks(&m_combo, &ComboBox::clicked);

    // try and catch are used instead of EXPECT_THROW so the error code can be checked as well. The
    // two calls report different codes.
    try {
        m_combo.setListIndex(index);
        ADD_FAILURE() << "setListIndex(" << index << ") did not fail";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), RuntimeError::InvalidPropertyValue);
    }
    try {
        m_combo.choiceText(index);
        ADD_FAILURE() << "choiceText(" << index << ") did not fail";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), RuntimeError::InvalidArrayIndex);
    }
    EXPECT_EQ(m_combo.listIndex(), 2);
    EXPECT_EQ(m_combo.choiceText(-1), QStringLiteral("Passengers"));
    EXPECT_EQ(clicks.count(), 0);
}

// -2 is the first value below -1, which itself is valid and means no row. 5 is one past the last
// row, and the other two are the int16_t limits.
INSTANTIATE_TEST_SUITE_P(Indexes, ComboBoxRangeTest,
                         ::testing::Values(std::int16_t{-2}, std::int16_t{5}, std::int16_t{32767},
                                           std::int16_t{-32768}),
                         [](const ::testing::TestParamInfo<std::int16_t>& test) {
                             // A '-' cannot appear in a test name, so -2 becomes "Minus2".
                             // std::abs works on the value promoted to int, so -32768 gives
                             // "Minus32768" without overflow.
                             return (test.param < 0 ? "Minus" : "") + std::to_string(std::abs(test.param));
                         });

TEST(ComboBoxRows, SettingRowsAgainClearsTheChoice)
{
    // No window or focus is needed here, only the rows and the choice.
    ComboBox combo;
    combo.setRows(SlotRows);
    combo.setListIndex(3);
    constexpr std::array<std::string_view, 2> status{"Landed", "Orbiting"};
    // The new list has only two rows, fewer than the chosen index 3; setting the rows resets the
    // choice to -1 and the field to empty.
    combo.setRows(status);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.choiceText(-1), QString());
    EXPECT_EQ(combo.choiceText(1), QStringLiteral("Orbiting"));
}

}  // namespace
