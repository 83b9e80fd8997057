/*
 * Tests CraftSection::Read, which finds the first line starting with BEGIN_SHIPS and splits what
 * follows into blocks. Each block carries its byte range, its head name and class, its first
 * ATTACHED line, and any faults on lines where a head line is due. Results come back as a variant
 * holding either the section or a ScenarioConflict refusal; ReadOrFail unwraps the section and
 * BlockText slices a block's bytes out of the text. FindCraft then picks the Vardun head block for
 * a name, comparing names ASCII case-insensitively, together with the modules attached to it, and
 * refuses clashes. Parameterized suites cover head-line faults, encodings, line endings and name
 * clashes.
 */
#include "scenario/CraftSection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// A refusal is logged as a test failure with its message, and std::get then throws, which ends
// that test. The reference points into result, so each test keeps its result in a named variable
// for as long as it uses the section.
const CraftSection& ReadOrFail(const std::variant<CraftSection, ScenarioConflict>& result)
{
    if (const auto* conflict = std::get_if<ScenarioConflict>(&result)) {
        ADD_FAILURE() << "refused: " << conflict->Message();
    }
    return std::get<CraftSection>(result);
}

// Begin and End are byte offsets into the text; End lies past the block's END line and its line
// break.
std::string_view BlockText(std::string_view text, const SectionBlock& block)
{
    return text.substr(block.Begin, block.End - block.Begin);
}

TEST(Reading, FollowsTheLoadersRulesForSectionsBlocksAndLines)
{
    // The indented BEGIN_SHIPS inside the description does not count. The lower-case begin_ships
    // with a comment does, and keywords match in any case. Blanks and a tab surround the head
    // line's colon, and a second BEGIN_SHIPS after End_Ships is ordinary text.
    const std::string text =
        "BEGIN_DESC\n"
        "  BEGIN_SHIPS\n"  // indented: the simulator does not find it
        "END_DESC\n"
        "begin_ships ; craft follow\n"
        "\tLander7 : Hauler ; a comment\n"
        "  attached 0:1,Kestrel ; docked\n"
        "  ATTACHED 0:0,Heron\n"
        "end ; the hauler\n"
        "Mir\n"  // no colon: the class is the name
        "  ATTACHED x:-1,  Two words  \n"
        "\tEnd\t\n"
        "End_Ships\n"
        "BEGIN_SHIPS\n"  // a second one is text
        "Fake:Vardun\n"
        "END\n";
    const auto result = CraftSection::Read(text);
    const CraftSection& section = ReadOrFail(result);
    // Line numbers count from 1, so begin_ships is the text's fourth line.
    EXPECT_EQ(section.BeginLine(), 4U);
    ASSERT_TRUE(section.End());
    // End() is the byte offset where the End_Ships line starts, so everything after it is outside
    // the section.
    EXPECT_EQ(text.substr(*section.End()), "End_Ships\nBEGIN_SHIPS\nFake:Vardun\nEND\n");
    EXPECT_EQ(section.EndLine(), 12U);
    EXPECT_TRUE(section.Faults().empty());
    ASSERT_EQ(section.Blocks().size(), 2U);

    const SectionBlock& lander = section.Blocks()[0];
    // The leading tab is dropped, but the blanks on either side of the colon stay in Name and
    // Class.
    EXPECT_EQ(lander.Name, "Lander7 ");
    EXPECT_EQ(lander.Class, " Hauler");
    EXPECT_EQ(lander.Line, 5U);
    EXPECT_EQ(
        BlockText(text, lander),
        "\tLander7 : Hauler ; a comment\n  attached 0:1,Kestrel ; docked\n  ATTACHED 0:0,Heron\nend ; the hauler\n");
    // The lander has two ATTACHED lines, and the fields come from the first, the lower-case one on
    // the sixth line, with its "; docked" comment cut off.
    EXPECT_TRUE(lander.Attached);
    EXPECT_EQ(lander.AttachedPoint, 0);
    EXPECT_EQ(lander.AttachedPort, 1);
    EXPECT_EQ(lander.AttachedTo, "Kestrel");
    EXPECT_EQ(lander.AttachedLine, 6U);

    const SectionBlock& mir = section.Blocks()[1];
    EXPECT_EQ(mir.Name, "Mir");
    EXPECT_EQ(mir.Class, "Mir");
    EXPECT_FALSE(mir.HasColon);
    // "x" is no number and "-1" is one, yet both fields read as -1.
    EXPECT_EQ(mir.AttachedPoint, -1);
    EXPECT_EQ(mir.AttachedPort, -1);
    // The simulator stops the name at the first blank.
    EXPECT_EQ(mir.AttachedTo, "Two");
    // AttachedText keeps the whole trimmed text after the comma, while AttachedTo is cut at the
    // blank.
    EXPECT_EQ(mir.AttachedText, "Two words");
}

TEST(Reading, TheFirstLineThatBeginsWithBeginShipsCountsWhereverItStands)
{
    // BEGIN_SHIPS_AND_MORE counts because only the line's start is matched, even though the
    // description around it is still open.
    const std::string text = "BEGIN_DESC\nBEGIN_SHIPS_AND_MORE\nK:Vardun\nEND\nEND_SHIPS\nEND_DESC\n";
    const auto result = CraftSection::Read(text);
    const CraftSection& section = ReadOrFail(result);
    EXPECT_EQ(section.BeginLine(), 2U);
    EXPECT_EQ(section.Blocks().size(), 1U);
}

TEST(Reading, WithoutABeginShipsLineThereIsNoSection)
{
    // The only BEGIN_SHIPS here is indented, so no line starts with it.
    const auto result = CraftSection::Read("BEGIN_DESC\n  BEGIN_SHIPS\nEND_DESC\n");
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(result));
    EXPECT_EQ(std::get<ScenarioConflict>(result).Reason, ConflictReason::NoCraftSection);
}

TEST(Reading, SectionsTheProgramDoesNotKnowAreNeverParsed)
{
    // The ExtMFD block's END, the MFD section and the never-closed description must not hide the
    // BEGIN_SHIPS that follows them; the only block read is K.
    const std::string text =
        "BEGIN_ExtMFD\n  PAGE 1\nEND\n"
        "BEGIN_MFD Left\n  TYPE Orbit\nEND_MFD\n"
        "BEGIN_DESC\nnever closed\n"
        "BEGIN_SHIPS\nK:Vardun\nEND\nEND_SHIPS\n";
    const auto result = CraftSection::Read(text);
    EXPECT_EQ(ReadOrFail(result).Blocks().size(), 1U);
}

// Each fault where a head line is due, with its line number.
struct FaultCase {
    const char* label;
    // The BEGIN_SHIPS line is the text's first, so the first line of section is the second.
    std::string section;  // the lines after BEGIN_SHIPS, which is line 1
    std::vector<HeadLineFault::Kind> kinds;
    std::vector<std::size_t> lines;
    std::size_t blocks;
};

class HeadLineFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(HeadLineFaults, AreNotedAndReadPast)
{
    const FaultCase& c = GetParam();
    // Every line, the wrapping BEGIN_SHIPS and END_SHIPS included, ends in CRLF, so line lengths
    // here are counted without the CR.
    const std::string text = "BEGIN_SHIPS\r\n" + c.section + "END_SHIPS\r\n";
    const auto result = CraftSection::Read(text);
    const CraftSection& section = ReadOrFail(result);
    std::vector<HeadLineFault::Kind> kinds;
    std::vector<std::size_t> lines;
    for (const HeadLineFault& fault : section.Faults()) {
        kinds.push_back(fault.What);
        lines.push_back(fault.Line);
    }
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(section.Blocks().size(), c.blocks);
    // Each fault yields one warning.
    EXPECT_EQ(section.FaultWarnings().size(), c.kinds.size());
}

constexpr auto Blank = HeadLineFault::Kind::Blank;
constexpr auto TooLong = HeadLineFault::Kind::TooLong;

// An empty line, one holding only blanks and a tab, and one holding only a comment are each a
// Blank fault where a head line is due, but not inside a block. 248 x's plus ":Vardun" make 255
// bytes, 249 make 256. A comment of "; " and 254 x's is 256 bytes, so it is TooLong too.
INSTANTIATE_TEST_SUITE_P(
    Lines, HeadLineFaults,
    testing::Values(
        FaultCase{"None", "A:Vardun\r\nEND\r\n", {}, {}, 1},
        FaultCase{"BlankLine", "A:Vardun\r\nEND\r\n\r\nB:Vardun\r\nEND\r\n", {Blank}, {4}, 2},
        FaultCase{"BlanksAndATab", " \t \r\nA:Vardun\r\nEND\r\n", {Blank}, {2}, 1},
        FaultCase{"CommentAlone", "; the lander\r\nA:Vardun\r\nEND\r\n", {Blank}, {2}, 1},
        FaultCase{"BlankLinesInsideABlockAreTheCraftsOwn", "A:Vardun\r\n\r\n; note\r\nEND\r\n", {}, {}, 1},
        // 255 bytes before the line break fit the simulator's buffer; 256 do not.
        FaultCase{"HeadLineOf255Bytes", std::string(248, 'x') + ":Vardun\r\nEND\r\n", {}, {}, 1},
        FaultCase{"HeadLineOf256Bytes", std::string(249, 'x') + ":Vardun\r\nEND\r\n", {TooLong}, {2}, 1},
        // The buffer takes the line before the comment is cut off.
        FaultCase{"CommentOf256BytesWhereAHeadIsDue",
                  "; " + std::string(254, 'x') + "\r\nA:Vardun\r\nEND\r\n",
                  {TooLong},
                  {2},
                  1},
        FaultCase{
            "LongBodyLinesAreTheCraftsOwn", "A:Vardun\r\n  NOTE " + std::string(400, 'x') + "\r\nEND\r\n", {}, {}, 1}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(Reading, ABlockSwallowsAnEndShipsBeforeItsEnd)
{
    // The END_SHIPS on the fourth line lies inside block A and is recorded as EndShipsInside.
    // BEGIN_FOCUS also falls inside, the END on the sixth line closes the block, and the section
    // ends at the second END_SHIPS.
    const std::string text = "BEGIN_SHIPS\nA:Vardun\n  STATUS Landed Moon\nEND_SHIPS\nBEGIN_FOCUS\nEND\nEND_SHIPS\n";
    const auto result = CraftSection::Read(text);
    const CraftSection& section = ReadOrFail(result);
    ASSERT_EQ(section.Blocks().size(), 1U);
    EXPECT_EQ(section.Blocks()[0].EndShipsInside, 4U);
    EXPECT_TRUE(section.Blocks()[0].Closed);
    EXPECT_EQ(section.EndLine(), 7U);
}

TEST(Reading, ABlockThatNeverEndsRunsToTheTextsEnd)
{
    // With no END, the block stays open, reaches the text's last byte, and the section has no End.
    const std::string text = "BEGIN_SHIPS\nA:Vardun\n  STATUS Landed Moon\n";
    const auto result = CraftSection::Read(text);
    const CraftSection& section = ReadOrFail(result);
    ASSERT_EQ(section.Blocks().size(), 1U);
    EXPECT_FALSE(section.Blocks()[0].Closed);
    EXPECT_EQ(section.Blocks()[0].End, text.size());
    EXPECT_FALSE(section.End());
}

struct EncodingCase {
    const char* label;
    std::string text;
    bool utf8;
    // Shown converts the name to UTF-8, so Windows-1252 names compare as their UTF-8 form.
    std::string shown;  // the first block's name in UTF-8
};

class Encodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(Encodings, NoTextIsRefusedForItsEncoding)
{
    // Read never refuses a text for its encoding. One byte that is not valid UTF-8 anywhere, even
    // in a description, makes IsUtf8 false, and Shown then maps names from Windows-1252.
    const auto result = CraftSection::Read(GetParam().text);
    const CraftSection& section = ReadOrFail(result);
    EXPECT_EQ(section.IsUtf8(), GetParam().utf8);
    ASSERT_EQ(section.Blocks().size(), 1U);
    EXPECT_EQ(section.Shown(section.Blocks()[0].Name), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Encodings,
    testing::Values(EncodingCase{"Ascii", "BEGIN_SHIPS\nEmile:Vardun\nEND\nEND_SHIPS\n", true, "Emile"},
                    EncodingCase{"Utf8", "BEGIN_SHIPS\n\xC3\x89mile:Vardun\nEND\nEND_SHIPS\n", true, "\xC3\x89mile"},
                    // É is C9, € is 80 and the undefined 81 is its C1 control.
                    EncodingCase{"Windows1252", "BEGIN_SHIPS\n\xC9mile\x80\x81:Vardun\nEND\nEND_SHIPS\n", false,
                                 "\xC3\x89mile\xE2\x82\xAC\xC2\x81"},
                    EncodingCase{"OneStrayByteInADescription",
                                 "BEGIN_DESC\ncaf\xE9\nEND_DESC\nBEGIN_SHIPS\nK:Vardun\nEND\nEND_SHIPS\n", false, "K"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(Reading, NulBytesAreRefused)
{
    // The s suffix keeps the embedded NUL in the std::string; a plain literal would end the text
    // at it.
    const auto result = CraftSection::Read("BEGIN_SHIPS\r\n\0\r\nEND_SHIPS\r\n"s);
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(result));
    EXPECT_EQ(std::get<ScenarioConflict>(result).Reason, ConflictReason::NotScenarioText);
}

struct EndingCase {
    const char* label;
    std::string text;
    std::string_view ending;
};

class LineEndings : public testing::TestWithParam<EndingCase> {};

TEST_P(LineEndings, AreTheFirstLineEndingOfTheFile)
{
    // None of these texts has a BEGIN_SHIPS line, yet ReadBlocks must not refuse them.
    const auto result = CraftSection::ReadBlocks(GetParam().text);
    EXPECT_EQ(ReadOrFail(result).LineEnding(), GetParam().ending);
}

// The first CRLF or LF decides. A lone CR is no ending, so the LF after it wins, and a text with
// no line break at all gets CRLF.
INSTANTIATE_TEST_SUITE_P(Files, LineEndings,
                         testing::Values(EndingCase{"CrLfFirst", "; a\r\n; b\n", "\r\n"},
                                         EndingCase{"LfFirst", "; a\n; b\r\n", "\n"},
                                         EndingCase{"LoneCrIsNoEnding", "; a\r; b\n", "\n"},
                                         EndingCase{"NoLineBreak", "; a", "\r\n"}),
                         [](const auto& row) { return std::string(row.param.label); });

// Names are compared as the simulator compares them: ASCII case aside.
TEST(FindCraft, TakesTheCraftAndWhatIsAttachedToItInAnyCase)
{
    const std::string text =
        "BEGIN_SHIPS\n"
        "KESTREL:vardun\nEND\n"
        "Heron:Vardun\n  ATTACHED 0:0,Kestrel\nEND\n"
        "Box-9:Crate\n  ATTACHED 0:1,kestrel\nEND\n"
        "Box-10:Crate\n  ATTACHED 0:1,Kestrel Two\nEND\n"
        "END_SHIPS\n";
    const auto result = CraftSection::Read(text);
    // The head is found in upper case with its class in lower case. The modules come in text
    // order, and Box-10 counts because its target is cut at the blank to "Kestrel".
    const auto found = ReadOrFail(result).FindCraft("Kestrel");
    ASSERT_TRUE(std::holds_alternative<CraftBlocks>(found));
    const CraftBlocks& craft = std::get<CraftBlocks>(found);
    ASSERT_NE(craft.Head, nullptr);
    EXPECT_EQ(craft.Head->Name, "KESTREL");
    // Heron is a craft of its own, attached or not; Box-10's name stops at its blank.
    ASSERT_EQ(craft.Modules.size(), 2U);
    EXPECT_EQ(craft.Modules[0]->Name, "Box-9");
    EXPECT_EQ(craft.Modules[1]->Name, "Box-10");
}

struct ClashCase {
    const char* label;
    std::string blocks;
    ConflictReason reason;
    std::string name;
};

class NameClashes : public testing::TestWithParam<ClashCase> {};

TEST_P(NameClashes, AreRefused)
{
    const std::string text = "BEGIN_SHIPS\n" + GetParam().blocks + "END_SHIPS\n";
    const auto result = CraftSection::Read(text);
    // Each case must be refused, and Name must give the block that clashes, as spelled in the
    // text.
    const auto found = ReadOrFail(result).FindCraft("Mir");
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(found));
    EXPECT_EQ(std::get<ScenarioConflict>(found).Reason, GetParam().reason);
    EXPECT_EQ(std::get<ScenarioConflict>(found).Name, GetParam().name);
}

// "Mir" with no colon has class "Mir", so the name belongs to another class, as does MIR:Station.
// Two Vardun heads that differ only in case are duplicates, with the later one, "MIR", named.
INSTANTIATE_TEST_SUITE_P(Names, NameClashes,
                         testing::Values(ClashCase{"AHeadLineWithNoClass", "Mir\nEND\n",
                                                   ConflictReason::NameTakenByOtherClass, "Mir"},
                                         ClashCase{"AnotherClassInOtherCase", "MIR:Station\nEND\n",
                                                   ConflictReason::NameTakenByOtherClass, "MIR"},
                                         ClashCase{"TwoVardunInOtherCases", "mir:Vardun\nEND\nMIR:VARDUN\nEND\n",
                                                   ConflictReason::DuplicateCraft, "MIR"}),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
