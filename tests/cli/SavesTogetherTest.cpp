// Saves that meet on one file: many copies of the program saving into it at
// once, a save that finds another holding the file's lock, and the lock a
// killed save left behind.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QFile>
#include <QLockFile>

#include "tests/cli/ChildProcess.h"
#include "tests/cli/ProgramRun.h"
#include "tests/cli/TempFolder.h"
#include "tests/scenario/ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kNoGui{"QT_QPA_PLATFORM=no-such-platform"};

class SavesTogether : public TempFolder {
protected:
    // A new landed craft takes the first free pad, and the save says which.
    std::string FirstFreePadTaken() const
    {
        return "vardun-scenario write: " + m_file
               + ": Kestrel stands on pad 1 of Brighton Beach, the first free one.\n";
    }

    const std::string m_file = Path("craft.scn");
};

std::string TwoDigits(int number)
{
    return (number < 10 ? "0" : "") + std::to_string(number);
}

TEST_F(SavesTogether, SixteenSavesStartedAtOnceAllLandInTheFile)
{
    Put("craft.scn", Fixture("empty-section.in.scn"));
    constexpr int kSaves = 16;
    std::vector<std::vector<std::string>> commands;
    for (int save = 1; save <= kSaves; ++save) {
        // Each on a site of its own: Brighton Beach has six pads.
        commands.push_back({"write", "--name", "Craft-" + TwoDigits(save), "--site", std::to_string(save) + ",0",
                            "--fuel", std::to_string(save), "--slot1", "tank", "--into", m_file});
    }

    const std::vector<ProgramRun> runs = ProgramRun::Together(commands, kNoGui);

    for (int save = 1; save <= kSaves; ++save) {
        const ProgramRun& run = runs[static_cast<std::size_t>(save - 1)];
        EXPECT_EQ(run.exitCode, 0) << "save " << save << ": " << run.err;
        // All that a save may say is which radio channels its module took.
        std::istringstream said(run.err);
        for (std::string line; std::getline(said, line);) {
            EXPECT_NE(line.find(": VD-PL"), std::string::npos) << "save " << save << ": " << line;
            EXPECT_NE(line.find(" talks on IDS "), std::string::npos) << "save " << save << ": " << line;
        }
        EXPECT_EQ(run.out, "") << "save " << save;
    }
    // Every craft is in the file, read back as the command line reads it.
    for (int save = 1; save <= kSaves; ++save) {
        const std::string name = "Craft-" + TwoDigits(save);
        const ProgramRun read = ProgramRun::Of({"read", m_file, "--vessel", name}, kNoGui);
        EXPECT_EQ(read.exitCode, 0) << name << ": " << read.err;
        EXPECT_EQ(read.out, "--name " + name + " --status landed --site " + std::to_string(save)
                                + ",0 --heading 65 --pods forward --fuel " + std::to_string(save)
                                + " --slot1 tank --slot2 empty\n");
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"craft.scn", "craft.scn.bak"})) << "a lock was left behind";
}

// Saves through two names of one file, half through each: a symbolic link
// and the file, or two hard links. Every craft lands, and the names still
// lead to the one file.
class SavesThroughTwoNames : public SavesTogether, public testing::WithParamInterface<bool> {};

TEST_P(SavesThroughTwoNames, AllLandInTheFile)
{
    const bool hard = GetParam();
    Put("craft.scn", Fixture("empty-section.in.scn"));
    const std::string other = Path("other.scn");
    std::error_code made;
    if (hard) {
        fs::create_hard_link(m_file, other, made);
    } else {
        fs::create_symlink("craft.scn", other, made);
    }
    if (made) {
        GTEST_SKIP() << "this system makes no such link here: " << made.message();
    }
#ifdef _WIN32
    // A program takes seconds to start under wine.
    constexpr int kSaves = 6;
#else
    constexpr int kSaves = 16;
#endif
    std::vector<std::vector<std::string>> commands;
    for (int save = 1; save <= kSaves; ++save) {
        commands.push_back({"write", "--name", "Craft-" + TwoDigits(save), "--site", std::to_string(save) + ",0",
                            "--into", save % 2 == 0 ? m_file : other});
    }

    const std::vector<ProgramRun> runs = ProgramRun::Together(commands, kNoGui);

    for (std::size_t save = 0; save < runs.size(); ++save) {
        EXPECT_EQ(runs[save].exitCode, 0) << "save " << save + 1 << ": " << runs[save].err;
    }
    const std::string saved = Contents("craft.scn").value_or("");
    int landed = 0;
    for (int save = 1; save <= kSaves; ++save) {
        std::string head = "Craft-" + TwoDigits(save);
        head += ":Vardun";
        landed += saved.find(head) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(landed, kSaves) << saved;
    // Two files, had a save broken the hard link or replaced the symbolic one.
    EXPECT_TRUE(fs::equivalent(m_file, other)) << "the two names lead to two files";
    if (hard) {
        EXPECT_EQ(Entries(), (std::vector<std::string>{"craft.scn", "craft.scn.bak", "other.scn", "other.scn.bak"}));
    } else {
        EXPECT_TRUE(fs::is_symlink(other)) << "the symbolic link was replaced";
        EXPECT_EQ(Entries(), (std::vector<std::string>{"craft.scn", "craft.scn.bak", "other.scn"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Links, SavesThroughTwoNames, testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "HardLinks" : "SymbolicLink"); });

// While another save holds the lock, a save waits a few seconds for it, then
// says so on one line and leaves the file alone; --new too.
TEST_F(SavesTogether, ASaveThatCannotHaveTheLockSaysAnotherSaveIsUnderWay)
{
    const std::string before = Fixture("lf-new-craft.in.scn");
    Put("craft.scn", before);
    QLockFile into(QFile::decodeName((m_file + ".lock").c_str()));
    QLockFile fresh(QFile::decodeName((Path("new.scn") + ".lock").c_str()));
    ASSERT_TRUE(into.tryLock());
    ASSERT_TRUE(fresh.tryLock());

    const auto start = Clock::now();
    const std::vector<ProgramRun> runs = ProgramRun::Together(
        {{"write", "--name", "Kestrel", "--into", m_file}, {"write", "--name", "Kestrel", "--new", Path("new.scn")}},
        kNoGui);
    const auto waited = Clock::now() - start;

    EXPECT_GE(waited, 4500ms) << "the saves did not wait for the lock";
    EXPECT_LT(waited, 15s);
    for (const auto& [run, file] : {std::pair{runs[0], m_file}, std::pair{runs[1], Path("new.scn")}}) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vardun-scenario write: " + file
                               + " cannot be saved now: another save into it is under way (its lock is " + file
                               + ".lock)\n");
    }
    EXPECT_EQ(Contents("craft.scn"), before);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"craft.scn", "craft.scn.lock", "new.scn.lock"}));
}

TEST_F(SavesTogether, ASaveWaitsForTheLockAndGoesOnOnceItIsFree)
{
    Put("craft.scn", Fixture("lf-new-craft.in.scn"));
    QLockFile other(QFile::decodeName((m_file + ".lock").c_str()));
    ASSERT_TRUE(other.tryLock());
    std::thread release([&other] {
        std::this_thread::sleep_for(1s);
        other.unlock();
    });

    const auto start = Clock::now();
    const ProgramRun run = ProgramRun::Of({"write", "--name", "Kestrel", "--slot1", "cargo", "--into", m_file}, kNoGui);
    const auto waited = Clock::now() - start;
    release.join();

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, FirstFreePadTaken());
    EXPECT_GE(waited, 900ms);
    EXPECT_EQ(Contents("craft.scn"), Fixture("lf-new-craft.out.scn"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"craft.scn", "craft.scn.bak"}));
}

// A save killed while it held the lock leaves the lock file; the next save
// finds that no process holds it any more, takes it over at once and saves.
TEST_F(SavesTogether, ALockLeftByAKilledSaveIsTakenOver)
{
    Put("craft.scn", Fixture("lf-new-craft.in.scn"));
    const std::string said = Path("holder.out");
    ChildProcess holder(VARDUN_LOCK_HOLDER, {m_file}, ChildProcess::CurrentEnvironment(), said, {});
    // Its line ends as the system's text does: LF, or CR LF on Windows.
    const auto holds = [this] { return Contents("holder.out").value_or("").starts_with("held"); };
    for (int tries = 0; tries < 100 && !holds(); ++tries) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(holds());
    holder.Kill();
    ASSERT_TRUE(fs::exists(m_file + ".lock")) << "the killed holder left no lock file";
    fs::remove(said);

    const auto start = Clock::now();
    const ProgramRun run = ProgramRun::Of({"write", "--name", "Kestrel", "--slot1", "cargo", "--into", m_file}, kNoGui);
    const auto took = Clock::now() - start;

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, FirstFreePadTaken());
    EXPECT_LT(took, 3s) << "the save waited for a lock nobody held";
    EXPECT_EQ(Contents("craft.scn"), Fixture("lf-new-craft.out.scn"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"craft.scn", "craft.scn.bak"}));
}

}  // namespace
