// A craft renamed where it stands: its head line and its modules' ATTACHED
// lines take the new name, and every other byte stays.

#include "scenario/CraftRename.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

// Fixture where "Heron" appears in the description, as a head line carrying a comment, as
// VD-PL01's ATTACHED target and as the start of Tug-2's target "Heronry". Kestrel:Vardun and
// Tug-2:Pusher give the refusal cases below a name to clash with.
const std::string kTwoCraft =
    "BEGIN_DESC\n"
    "Heron waits.\n"
    "END_DESC\n"
    "BEGIN_SHIPS\n"
    "Heron:Vardun ; the lander\n"
    "  STATUS Landed Moon\n"
    "END\n"
    "VD-PL01:Vardun_pl\n"
    "  STATUS Landed Moon\n"
    "  ATTACHED 0:1,Heron\n"
    "END\n"
    "Tug-2:Pusher\n"
    "  ATTACHED 0:0,Heronry\n"
    "END\n"
    "Kestrel:Vardun\n"
    "  STATUS Landed Moon\n"
    "END\n"
    "END_SHIPS\n";

TEST(CraftRename, RenamesTheHeadLineAndTheModulesAttachedToItAlone)
{
    // The old name is given in lower case and still finds "Heron", so the match ignores case. The
    // description's "Heron waits." and the "Heronry" target must come out byte for byte unchanged.
    const auto renamed = CraftRename::Rename(kTwoCraft, "heron", "Egret");
    ASSERT_TRUE(std::holds_alternative<std::string>(renamed));
    EXPECT_EQ(std::get<std::string>(renamed),
              "BEGIN_DESC\n"
              "Heron waits.\n"
              "END_DESC\n"
              "BEGIN_SHIPS\n"
              "Egret:Vardun ; the lander\n"
              "  STATUS Landed Moon\n"
              "END\n"
              "VD-PL01:Vardun_pl\n"
              "  STATUS Landed Moon\n"
              "  ATTACHED 0:1,Egret\n"
              "END\n"
              "Tug-2:Pusher\n"
              "  ATTACHED 0:0,Heronry\n"
              "END\n"
              "Kestrel:Vardun\n"
              "  STATUS Landed Moon\n"
              "END\n"
              "END_SHIPS\n");
}

TEST(CraftRename, AChangeOfCaseAloneIsARename)
{
    // The old and new names differ only in case, so the new name matching the craft itself must
    // not count as a duplicate; both the head line and the ATTACHED target take the new spelling.
    const auto renamed = CraftRename::Rename(kTwoCraft, "Heron", "HERON");
    ASSERT_TRUE(std::holds_alternative<std::string>(renamed));
    EXPECT_NE(std::get<std::string>(renamed).find("HERON:Vardun ; the lander\n"), std::string::npos);
    EXPECT_NE(std::get<std::string>(renamed).find("  ATTACHED 0:1,HERON\n"), std::string::npos);
}

// A head line that a longer name would push past 254 bytes, the most any
// written line holds, loses its comment rather than its craft.
TEST(CraftRename, DropsTheHeadLinesCommentPastTheLineLimit)
{
    // "Heron:Vardun ;" is 14 bytes; "Egret-7" is two longer than "Heron".
    const auto renamed = [](std::size_t commentBytes) {
        // The head line is 14 + commentBytes bytes before the rename and 16 + commentBytes after
        // it, so 238 gives 254 and 239 gives 255.
        const std::string text = "BEGIN_SHIPS\nHeron:Vardun ;" + std::string(commentBytes, 'x')
                                 + "\n  STATUS Landed Moon\nEND\nEND_SHIPS\n";
        const auto result = CraftRename::Rename(text, "Heron", "Egret-7");
        EXPECT_TRUE(std::holds_alternative<std::string>(result));
        // An empty string stands in for a refusal so that the EXPECT_EQ below fails with a
        // readable diff rather than std::get throwing.
        return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : std::string();
    };
    EXPECT_EQ(renamed(238),
              "BEGIN_SHIPS\nEgret-7:Vardun ;" + std::string(238, 'x') + "\n  STATUS Landed Moon\nEND\nEND_SHIPS\n")
        << "254 bytes: the comment stays";
    // At 255 bytes the whole " ;" comment goes, and the head line ends right after the class.
    EXPECT_EQ(renamed(239), "BEGIN_SHIPS\nEgret-7:Vardun\n  STATUS Landed Moon\nEND\nEND_SHIPS\n")
        << "255 bytes would be one too many";
}

TEST(CraftRename, WritesTheNameInTheFilesCodePage)
{
    // The lone byte E9 in the comment is not valid UTF-8, so the file counts as single-byte text.
    // The new name arrives as UTF-8 (C3 A9) and must be written as that code page's single byte
    // E9.
    const std::string text = "BEGIN_SHIPS\nHeron:Vardun\n; caf\xE9\nEND\nEND_SHIPS\n";
    const auto renamed = CraftRename::Rename(text, "Heron", "Caf\xC3\xA9");
    ASSERT_TRUE(std::holds_alternative<std::string>(renamed));
    EXPECT_EQ(std::get<std::string>(renamed), "BEGIN_SHIPS\nCaf\xE9:Vardun\n; caf\xE9\nEND\nEND_SHIPS\n");
}

// One refusal: the text, the old and new names, and the reason expected; label becomes the
// generated test's name.
struct RefusalCase {
    const char* label;
    std::string text;
    const char* from;
    const char* to;
    ConflictReason reason;
};

class CraftRenameRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(CraftRenameRefusals, SayWhy)
{
    const auto renamed = CraftRename::Rename(GetParam().text, GetParam().from, GetParam().to);
    // A refusal must come back as the ScenarioConflict alternative and never as rewritten text.
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(renamed));
    EXPECT_EQ(std::get<ScenarioConflict>(renamed).Reason, GetParam().reason);
}

// Cases: "Egret" names no craft; "kestrel" is Kestrel:Vardun in another case; "Tug-2" is a
// Pusher's name; the multi-byte UTF-8 name has no form in the single-byte code page that the stray
// E9 selects; and a text with no BEGIN_SHIPS line has no craft section at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, CraftRenameRefusals,
    testing::Values(
        RefusalCase{"NoSuchCraft", kTwoCraft, "Egret", "Ibis", ConflictReason::CraftNotFound},
        RefusalCase{"TheNewNameIsAnotherCraftsAlready", kTwoCraft, "Heron", "kestrel", ConflictReason::DuplicateCraft},
        RefusalCase{"TheNewNameIsAnotherClasssAlready", kTwoCraft, "Heron", "Tug-2",
                    ConflictReason::NameTakenByOtherClass},
        RefusalCase{"TheCodePageCannotHoldTheName", "BEGIN_SHIPS\nHeron:Vardun\n; caf\xE9\nEND\nEND_SHIPS\n", "Heron",
                    "\xE6\x9C\x88", ConflictReason::NameNotInCodePage},
        RefusalCase{"NoCraftSection", "BEGIN_DESC\nEND_DESC\n", "Heron", "Ibis", ConflictReason::NoCraftSection}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
