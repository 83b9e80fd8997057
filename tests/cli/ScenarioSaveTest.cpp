// The saving behind write --into and --new, in this process, where the test
// can act between reading a file and writing it, and can fix the clock.

#include "cli/ScenarioSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/cli/TempFolder.h"
#include "tests/scenario/ScenarioFiles.h"
#include "tests/support/ScenarioText.h"

namespace {

namespace fs = std::filesystem;

// The one scenario file each test saves, in a folder of its own.
class Saving : public TempFolder {
protected:
    // kCraft is the bare name that Put and Contents take, while m_file is the full path that
    // appears in the save's messages.
    static constexpr const char* kCraft = "craft.scn";
    const std::string m_file = Path(kCraft);
};

// The record write --name Kestrel --slot1 cargo makes.
VesselSetup KestrelWithCargo()
{
    // Landed, pods forward, cargo in the first slot and the second slot empty.
    return Craft("Kestrel", VesselStatus::Landed, PodPosition::Forward, 0, 100, PayloadKind::Cargo, PayloadKind::Empty);
}

TEST_F(Saving, RefusesAFileChangedBetweenReadingAndWriting)
{
    const std::string before = Fixture("lf-new-craft.in.scn");
    Put(kCraft, before);
    ScenarioSave save(ScenarioSave::Mode::Into, m_file);
    // Prepare returns nullopt on success and builds the text without writing anything, so the test
    // can act before Commit.
    ASSERT_EQ(save.Prepare(KestrelWithCargo(), 0), std::nullopt);
    EXPECT_EQ(save.Text(), Fixture("lf-new-craft.out.scn"));

    // Another program's change between Prepare and Commit must be detected. The file must stay as
    // that program left it, and no backup may be made.
    const std::string meanwhile = before + "; added by another program\n";
    Put(kCraft, meanwhile);
    EXPECT_EQ(save.Commit(), m_file + " changed on disk since it was read");
    EXPECT_EQ(Contents(kCraft), meanwhile);
    EXPECT_FALSE(fs::exists(m_file + ".bak"));
}

TEST_F(Saving, RefusesAFileDeletedBetweenReadingAndWriting)
{
    Put(kCraft, Fixture("lf-new-craft.in.scn"));
    ScenarioSave save(ScenarioSave::Mode::Into, m_file);
    ASSERT_EQ(save.Prepare(KestrelWithCargo(), 0), std::nullopt);

    // After the refusal the folder is empty: the file is not recreated, and no backup or lock is
    // left.
    fs::remove(m_file);
    EXPECT_EQ(save.Commit(), m_file + " was deleted or moved since it was read");
    EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(Saving, RefusesANewFileThatAppearedBeforeWriting)
{
    ScenarioSave save(ScenarioSave::Mode::New, m_file);
    ASSERT_EQ(save.Prepare(KestrelWithCargo(), 0), std::nullopt);

    // In New mode, a file that appears after Prepare must be left as it is.
    Put(kCraft, "mine\n");
    EXPECT_EQ(save.Commit(), m_file + " already exists");
    EXPECT_EQ(Contents(kCraft), "mine\n");
}

TEST_F(Saving, DatesANewFileByTheClockItIsGiven)
{
    ScenarioSave save(ScenarioSave::Mode::New, m_file);
    // 2024-01-01 06:00 UTC.
    ASSERT_EQ(save.Prepare(KestrelWithCargo(), 1704088800), std::nullopt);
    // New files use CR LF line ends. The date follows from the clock: 1704088800 / 86400 =
    // 19723.25 days after the Unix epoch, plus 40587 gives MJD 60310.25.
    const std::string expected = CrLfLines({
        "BEGIN_DESC",
        "The Vardun craft Kestrel and its payload modules.",
        "END_DESC",
        "BEGIN_ENVIRONMENT",
        "  System Sol",
        "  Date MJD 60310.2500",
        "END_ENVIRONMENT",
        "BEGIN_FOCUS",
        "  Ship Kestrel",
        "END_FOCUS",
        "BEGIN_SHIPS",
        "Kestrel:Vardun",
        "  STATUS Landed Moon",
        "  BASE Brighton Beach:1",
        "  HEADING 65.00 ",
        "  PRPLEVEL 0:1 1:1.000 2:1.0",
        "  PODANGLE 3.1416 3.1416",
        "  RADIATOR 0 0.0000",
        "  AIRLOCK 0 0.0000",
        "  SEAT 0",
        "  HATCH 0 0.000",
        "  LOCK 0 0.000",
        "  PAYLOAD MASS 42000 0",
        "END",
        "VD-PL01:Vardun_pl",
        "  STATUS Landed Moon",
        "  ATTACHED 0:0,Kestrel",
        "  IDS 0:540 10",
        "  XPDR 480",
        "END",
        "END_SHIPS",
    });
    EXPECT_EQ(save.Text(), expected);
    // Text is ready while nothing is on disk yet.
    EXPECT_FALSE(fs::exists(m_file));

    ASSERT_EQ(save.Commit(), std::nullopt);
    EXPECT_EQ(Contents(kCraft), expected);
    // No backup is made because there was no earlier file.
    EXPECT_FALSE(fs::exists(m_file + ".bak"));
}

}  // namespace
