/*
 * Drives TextBox and MultiLineTextBox through key clicks, the clipboard and their UTF-8 accessors.
 * The single-line box turns every line break and control character into one blank. The multi-line
 * box reads back its stored bytes exactly until it is edited, after which every line ends in CR
 * LF. Pastes go through the shared system clipboard, so each test sets the clipboard itself before
 * pasting or reads it right after copying. Other tests cover plain-text copy, wrapping with a
 * hanging indent, refused mime data and Tab moving the focus.
 */
#include "ui/form/TextBox.h"

#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"

namespace {

// Plain text of the application-wide clipboard, read back after every copy.
QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// One Ctrl+V: the text and cursor before it, the clipboard text, and the text and cursor expected
// after it, in characters.
struct PasteCase {
    const char* name;
    const char* before;
    int cursor;
    const char* pasted;
    const char* after;
    int cursorAfter;
};

class TextBoxPasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(TextBoxPasteTest, LineBreaksAndControlsBecomeOneBlankEach)
{
    const PasteCase& c = GetParam();
    TextBox box;
    box.setUtf8Text(c.before);
    box.setCursorPosition(c.cursor);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));

    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(box.utf8Text(), c.after);
    EXPECT_EQ(box.cursorPosition(), c.cursorAfter);
}

// A CR LF pair is one break and gives one blank, but LF followed by CR is two breaks, so
// EachBreakOnce gets two blanks between each pair of letters and the cursor ends at 7, just after
// the pasted text. Tab, U+2028, U+2029, U+0085, vertical tab, form feed, escape and delete each
// become one blank; the rest of an escape sequence stays as plain text.
INSTANTIATE_TEST_SUITE_P(Breaks, TextBoxPasteTest,
                         ::testing::Values(PasteCase{"CrLf", "", 0, "Vardun\r\nOne", "Vardun One", 10},
                                           PasteCase{"Lf", "", 0, "Vardun\nOne", "Vardun One", 10},
                                           PasteCase{"Cr", "", 0, "Vardun\rOne", "Vardun One", 10},
                                           PasteCase{"EachBreakOnce", "", 0, "a\r\n\r\nb\n\rc", "a  b  c", 7},
                                           PasteCase{"TrailingBreak", "", 0, "Vardun\r\n", "Vardun ", 7},
                                           PasteCase{"IntoTheMiddle", "Vardun", 3, "x\r\ny", "Varx ydun", 6},
                                           PasteCase{"NoBreak", "Var", 3, "dun", "Vardun", 6},
                                           PasteCase{"Tab", "", 0, "a\tb", "a b", 3},
                                           PasteCase{"LineSeparator", "", 0, "a\u2028b", "a b", 3},
                                           PasteCase{"ParagraphSeparator", "", 0, "a\u2029b", "a b", 3},
                                           PasteCase{"NextLine", "", 0, "a\u0085b", "a b", 3},
                                           PasteCase{"VerticalTabAndFormFeed", "", 0, "a\v\fb", "a  b", 4},
                                           PasteCase{"TerminalEscape", "", 0, "\x1B[31mred", " [31mred", 8},
                                           PasteCase{"Delete", "", 0, "a\x7F", "a ", 2}),
                         [](const ::testing::TestParamInfo<PasteCase>& test) { return std::string(test.param.name); });

// Non-ASCII UTF-8 bytes come back as given, and in the single-line box a stored CR LF reads back
// as one blank.
TEST(TextBox, KeepsUtf8AndJoinsStoredLines)
{
    TextBox box;
    box.setUtf8Text("Ærøskøbing \xE2\x80\x93 1");
    EXPECT_EQ(box.utf8Text(), "Ærøskøbing \xE2\x80\x93 1");
    box.setUtf8Text("two\r\nlines");
    EXPECT_EQ(box.utf8Text(), "two lines");
}

struct StoredText {
    const char* name;
    const char* text;
};

class MultiLineRoundTripTest : public ::testing::TestWithParam<StoredText> {};

// An unedited multi-line box returns exactly the bytes it was given, lone LF, lone CR, mixed and
// trailing breaks and tabs included.
TEST_P(MultiLineRoundTripTest, ReadsBackExactlyWhatWasStored)
{
    MultiLineTextBox box;
    box.setUtf8Text(GetParam().text);
    EXPECT_EQ(box.utf8Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, MultiLineRoundTripTest,
                         ::testing::Values(StoredText{"Empty", ""}, StoredText{"OneLine", "one line"},
                                           StoredText{"CrLfLines", "BEGIN_SHIPS\r\nVardun:Vardun\r\nEND\r\n"},
                                           StoredText{"LoneLineFeed", "lone\nline feed"},
                                           StoredText{"LoneCarriageReturn", "lone\rcarriage return"},
                                           StoredText{"MixedBreaks", "mixed\r\n\n\r\r\nends\r"},
                                           StoredText{"OnlyBreaks", "\r\n\r\n"}, StoredText{"Tab", "tab\there"},
                                           StoredText{"Utf8", "Ærø\r\n"}),
                         [](const ::testing::TestParamInfo<StoredText>& test) { return std::string(test.param.name); });

// CR LF, LF and CR each start a new block, so these three breaks make four blocks, with the pair
// counting once.
TEST(MultiLineTextBox, ShowsEachLineBreakAsANewLine)
{
    MultiLineTextBox box;
    box.setUtf8Text("a\r\nb\nc\rd");
    EXPECT_EQ(box.document()->blockCount(), 4);
}

// Stored text, a cursor position in document characters, keys to type, whether Return follows, and
// the bytes expected from utf8Text.
struct EditCase {
    const char* name;
    const char* stored;
    int position;
    const char* typed;
    bool enter;
    const char* after;
};

class MultiLineEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(MultiLineEditTest, AfterAnEditEveryLineEndsInCrLf)
{
    const EditCase& c = GetParam();
    MultiLineTextBox box;
    box.setUtf8Text(c.stored);
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(c.position);
    box.setTextCursor(cursor);

    QTest::keyClicks(&box, QString::fromUtf8(c.typed));
    if (c.enter) {
        QTest::keyClick(&box, Qt::Key_Return);
    }

    EXPECT_EQ(box.utf8Text(), c.after);
}

// Any edit rewrites every break as CR LF: typing z before the first line still turns the later
// lone CR into CR LF, and Return adds a line ending in CR LF.
INSTANTIATE_TEST_SUITE_P(Edits, MultiLineEditTest,
                         ::testing::Values(EditCase{"TypeAtTheEnd", "one\r\ntwo", 7, "X", false, "one\r\ntwoX"},
                                           EditCase{"LoneLineFeedBecomesCrLf", "a\nb", 3, "c", false, "a\r\nbc"},
                                           EditCase{"LoneCarriageReturnBecomesCrLf", "a\rb", 0, "z", false, "za\r\nb"},
                                           EditCase{"EnterStartsACrLfLine", "one", 3, "", true, "one\r\n"},
                                           EditCase{"TypingIntoAnEmptyBox", "", 0, "Vardun", true, "Vardun\r\n"}),
                         [](const ::testing::TestParamInfo<EditCase>& test) { return std::string(test.param.name); });

// Typing c and deleting it with Backspace leaves the content as loaded, and utf8Text then gives
// back the lone LF rather than CR LF.
TEST(MultiLineTextBox, UndoingTheEditGivesBackTheStoredText)
{
    MultiLineTextBox box;
    box.setUtf8Text("a\nb");
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, "c");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.utf8Text(), "a\nb");
}

// A 40000-character paste must arrive whole, with no length limit cutting it short.
TEST(TextBox, KeepsAVeryLongPasteWhole)
{
    TextBox box;
    const QString pasted(40000, u'n');
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text().size(), 40000);
}

// Copying, by Ctrl+C or copy(), puts CR LF between lines whatever breaks were stored, and puts
// plain text only, no HTML.
TEST(MultiLineTextBox, CopiesCrLfLines)
{
    MultiLineTextBox box;
    box.setUtf8Text("one\ntwo\r\nthree");

    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("one\r\ntwo\r\nthree"));

    // "two", the break and "th".
    QTextCursor cursor = box.textCursor();
    // Each break counts as one character: "one" is 0 to 2, its break 3, "two" 4 to 6 and the next
    // break 7, so ending at 10 takes "th".
    cursor.setPosition(4);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    box.copy();
    EXPECT_EQ(Clipboard(), QStringLiteral("two\r\nth"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasHtml());
}

// In a 193-pixel box the 51-character line wraps to more than one layout line; the vertical scroll
// bar is expected shown and the horizontal one hidden.
TEST(MultiLineTextBox, ScrollsVerticallyOnlyAndWrapsLongLines)
{
    MultiLineTextBox box;
    box.resize(193, 193);
    box.setUtf8Text(std::string(40, 'x') + " " + std::string(10, 'y'));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(box.verticalScrollBar()->isVisible());
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
    EXPECT_GT(box.document()->firstBlock().layout()->lineCount(), 1);
}

// The paste that comes with no data at all when the clipboard's owner has
// quit: it must insert nothing, in every text field.
class NoClipboardData : public MultiLineTextBox {
public:
    using MultiLineTextBox::canInsertFromMimeData;
    using MultiLineTextBox::insertFromMimeData;
};

// canInsertFromMimeData refuses null data and dropped file URLs, and insertFromMimeData with null
// or empty data must leave "kept" untouched.
TEST(MultiLineTextBox, APasteWithNoDataInsertsNothing)
{
    NoClipboardData box;
    box.setUtf8Text("kept");
    EXPECT_FALSE(box.canInsertFromMimeData(nullptr));
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/moon.scn"))});
    EXPECT_FALSE(box.canInsertFromMimeData(&file)) << "a dropped file is the window's to open";
    box.insertFromMimeData(nullptr);
    QMimeData empty;
    box.insertFromMimeData(&empty);
    EXPECT_EQ(box.utf8Text(), "kept");
}

// Only real lines start at the left edge: a wrapped line goes on further in.
TEST(MultiLineTextBox, WrappedLinesHangIndented)
{
    // The second layout line of the first block must start more than 10 pixels right of its first,
    // while the next block starts at the first block's x; the indent changes neither utf8Text nor
    // the copied text.
    MultiLineTextBox box;
    box.resize(193, 193);
    box.setUtf8Text("  RPOS -421295.01 -1415762.97 1093786.88\r\nEND\r\n");
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QTextBlock first = box.document()->firstBlock();
    QTextLayout* layout = first.layout();
    ASSERT_GT(layout->lineCount(), 1) << "the line does not wrap in a box this narrow";
    EXPECT_GT(layout->lineAt(1).x(), layout->lineAt(0).x() + 10.0);
    EXPECT_EQ(first.next().layout()->lineAt(0).x(), layout->lineAt(0).x());
    EXPECT_EQ(box.utf8Text(), "  RPOS -421295.01 -1415762.97 1093786.88\r\nEND\r\n");
    box.selectAll();
    box.copy();
    EXPECT_EQ(Clipboard(), QStringLiteral("  RPOS -421295.01 -1415762.97 1093786.88\r\nEND\r\n"));
}

// Tab in the multi-line box moves the focus to the PictureBox instead of inserting a tab
// character, and Tab there moves it on to the TextBox.
TEST(MultiLineTextBox, TabMovesTheFocusOn)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* scenario = new MultiLineTextBox;
    auto* indicator = new PictureBox;
    auto* name = new TextBox;
    layout->addWidget(scenario);
    layout->addWidget(indicator);
    layout->addWidget(name);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    scenario->setFocus();
    // With the text set before Tab, the later check shows that Tab inserted nothing.
    scenario->setUtf8Text("text");

    QTest::keyClick(scenario, Qt::Key_Tab);
    EXPECT_TRUE(indicator->hasFocus());
    EXPECT_EQ(scenario->utf8Text(), "text");

    QTest::keyClick(indicator, Qt::Key_Tab);
    EXPECT_TRUE(name->hasFocus());
}

}  // namespace
