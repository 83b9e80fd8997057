// The one save both front ends use, in this process, where the test can act
// between preparing a save and committing it, hold the file's lock, and fix
// the clock.

#include "files/ScenarioSave.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include "files/SaveLock.h"
#include "scenario/NewScenario.h"
#include "tests/files/FileFaults.h"
#include "tests/scenario/ScenarioFiles.h"
#include "tests/support/ScenarioText.h"

namespace {

using namespace std::chrono_literals;

using Mode = ScenarioSave::Mode;
using OnChange = ScenarioSave::OnChange;

// The one scenario file each test saves, in a folder of its own.
class Saving : public testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    void Put(const std::string& bytes) const { Put(m_file, bytes); }

    static void Put(const QString& path, const std::string& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.errorString().toStdString();
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    }

    // The file's bytes; nothing when it cannot be read.
    static std::optional<std::string> Contents(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll().toStdString();
    }

    QStringList Entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    // As the system writes paths, so that messages name it as the user sees it.
    const QString m_file = QDir::toNativeSeparators(Path(QStringLiteral("craft.scn")));
};

// The record write --name Kestrel --slot1 cargo makes.
VesselSetup KestrelWithCargo()
{
    return Craft("Kestrel", VesselStatus::Landed, PodPosition::Forward, 0, 100, PayloadKind::Cargo, PayloadKind::Empty);
}

// The message of a failure the store gave; empty for none or a conflict.
std::string Message(const std::optional<SaveFailure>& failure)
{
    if (!failure) {
        return {};
    }
    if (const auto* error = std::get_if<StoreError>(&*failure)) {
        return error->Message().toStdString();
    }
    return "conflict: " + std::get<ScenarioConflict>(*failure).Message();
}

void ExpectReason(const std::optional<SaveFailure>& failure, StoreError::Reason reason)
{
    ASSERT_TRUE(failure) << "no failure";
    const auto* error = std::get_if<StoreError>(&*failure);
    ASSERT_NE(error, nullptr) << Message(failure);
    EXPECT_EQ(error->What(), reason) << Message(failure);
}

const std::string kAddedMeanwhile = "; added by another program\n";

TEST_F(Saving, SavesIntoTheFileBehindABackupAndLeavesNoLock)
{
    const std::string before = Fixture("lf-new-craft.in.scn");
    Put(before);
    ScenarioSave save(Mode::Into, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");
    EXPECT_EQ(save.Text(), Fixture("lf-new-craft.out.scn"));
    EXPECT_EQ(save.Bytes().toStdString(), before);
    EXPECT_TRUE(save.Replaced().empty());
    EXPECT_TRUE(save.Generated().starts_with("Kestrel:Vardun\r\n")) << save.Generated();

    ASSERT_EQ(Message(save.Commit(0ms, OnChange::Refuse)), "");
    EXPECT_EQ(Contents(m_file), Fixture("lf-new-craft.out.scn"));
    EXPECT_EQ(Contents(m_file + ".bak"), before);
    EXPECT_EQ(save.Bytes().toStdString(), Fixture("lf-new-craft.out.scn"));
    EXPECT_EQ(Entries(), QStringList({"craft.scn", "craft.scn.bak"}));
}

// A save told to keep NAME.bak as it is writes the file alone, and says so.
TEST_F(Saving, LeavesTheBackupAsItIsWhenToldTo)
{
    Put(Fixture("lf-new-craft.in.scn"));
    Put(m_file + ".bak", "the file as a series of saves found it\n");
    ScenarioSave save(Mode::Into, m_file);
    save.SetBackup(false);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");
    ASSERT_EQ(Message(save.Commit(0ms, OnChange::Refuse)), "");
    EXPECT_FALSE(save.WroteBackup());
    EXPECT_EQ(Contents(m_file), Fixture("lf-new-craft.out.scn"));
    EXPECT_EQ(Contents(m_file + ".bak"), "the file as a series of saves found it\n");

    save.SetBackup(true);
    VesselSetup halfFull = KestrelWithCargo();
    halfFull.Fuel = 50;
    ASSERT_EQ(Message(save.Prepare(halfFull, 0.0)), "");
    ASSERT_EQ(Message(save.Commit(0ms, OnChange::Refuse)), "");
    EXPECT_TRUE(save.WroteBackup());
    EXPECT_EQ(Contents(m_file + ".bak"), Fixture("lf-new-craft.out.scn"));
}

// Saved in place of another craft: renamed where it stands, then its blocks replaced.
TEST_F(Saving, RenamesTheCraftItTakesThePlaceOf)
{
    Put("BEGIN_SHIPS\nHeron:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:1\n  HEADING 65.00 \nEND\n"
        "VD-PL01:Vardun_pl\n  STATUS Landed Moon\n  ATTACHED 0:0,Heron\nEND\nEND_SHIPS\n");
    ScenarioSave save(Mode::Into, m_file);
    save.SetRenamedFrom("Heron");
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");
    EXPECT_FALSE(save.Unchanged());
    // Renamed, the file already holds the rest of the craft as asked.
    EXPECT_TRUE(save.Replaced().empty());
    EXPECT_NE(save.Text().find("  ATTACHED 0:0,Kestrel\n"), std::string::npos) << save.Text();
    EXPECT_EQ(save.Text().find("Heron"), std::string::npos) << save.Text();
    EXPECT_TRUE(save.Text().starts_with("BEGIN_SHIPS\nKestrel:Vardun\n")) << save.Text();

    // A craft of the new name already there is no place to rename to.
    Put("BEGIN_SHIPS\nHeron:Vardun\nEND\nKestrel:Vardun\nEND\nEND_SHIPS\n");
    const auto refused = save.Prepare(KestrelWithCargo(), 0.0);
    ASSERT_TRUE(refused && std::holds_alternative<ScenarioConflict>(*refused)) << Message(refused);
    EXPECT_EQ(std::get<ScenarioConflict>(*refused).Reason, ConflictReason::DuplicateCraft);
}

// write --into has nobody to ask: another save that came first is kept, and
// the craft goes into the file as that save left it.
TEST_F(Saving, PreparesAgainFromAFileChangedBetweenReadingAndWriting)
{
    const std::string before = Fixture("lf-new-craft.in.scn");
    Put(before);
    ScenarioSave save(Mode::Into, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");

    Put(before + kAddedMeanwhile);
    ASSERT_EQ(Message(save.Commit(0ms, OnChange::PrepareAgain)), "");
    EXPECT_EQ(Contents(m_file), Fixture("lf-new-craft.out.scn") + kAddedMeanwhile);
    EXPECT_EQ(Contents(m_file + ".bak"), before + kAddedMeanwhile);
    EXPECT_EQ(save.Text(), Fixture("lf-new-craft.out.scn") + kAddedMeanwhile);
}

// write --into's position options change the position the file holds when
// the save is written: a craft another save moved meanwhile stays where that
// save put it, but for the fields asked.
TEST_F(Saving, ChangesThePositionTheFileHoldsWhenItIsWritten)
{
    const auto onPad = [](const char* pad) {
        return std::string("BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:") + pad
               + "\n  HEADING 200.00\nEND\nEND_SHIPS\n";
    };
    Put(onPad("3"));
    ScenarioSave save(Mode::Into, m_file);
    CraftChange heading;
    heading.Heading = 90.0;
    save.SetCraftChange(heading);
    const VesselSetup kestrel = Craft("Kestrel", VesselStatus::Landed, PodPosition::Forward, 0, 100, PayloadKind::Empty,
                                      PayloadKind::Empty);
    ASSERT_EQ(Message(save.Prepare(kestrel, 0.0)), "");
    EXPECT_NE(save.Text().find("  BASE Brighton Beach:3\n  HEADING 90.00 \n"), std::string::npos) << save.Text();

    Put(onPad("5"));
    ASSERT_EQ(Message(save.Commit(0ms, OnChange::PrepareAgain)), "");
    EXPECT_EQ(Contents(m_file),
              "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:5\n"
              "  HEADING 90.00 \nEND\nEND_SHIPS\n");
}

// The window asks the user instead, and so needs the refusal.
TEST_F(Saving, RefusesAFileChangedBetweenReadingAndWritingWhenToldTo)
{
    const std::string before = Fixture("lf-new-craft.in.scn");
    Put(before);
    ScenarioSave save(Mode::Into, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");

    Put(before + kAddedMeanwhile);
    EXPECT_EQ(Message(save.Commit(0ms, OnChange::Refuse)), m_file.toStdString() + " changed on disk since it was read");
    EXPECT_EQ(Contents(m_file), before + kAddedMeanwhile);
    EXPECT_EQ(Entries(), QStringList({"craft.scn"}));
}

// A save into a file that already holds the craft as asked writes nothing:
// the file keeps its bytes and its time, and the backup of an earlier save
// stays as it was.
TEST_F(Saving, ThatChangesNoByteWritesNothingAndLeavesTheBackup)
{
    const std::string saved = Fixture("lf-new-craft.out.scn");
    Put(saved);
    Put(m_file + ".bak", "an earlier file\n");
    const QDateTime written = QFileInfo(m_file).lastModified();
    ScenarioSave save(Mode::Into, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");
    EXPECT_TRUE(save.Unchanged());
    EXPECT_TRUE(save.Replaced().empty());
    EXPECT_EQ(save.Text(), saved);

    ASSERT_EQ(Message(save.Commit(0ms, OnChange::Refuse)), "");
    EXPECT_EQ(Contents(m_file), saved);
    EXPECT_EQ(Contents(m_file + ".bak"), "an earlier file\n");
    EXPECT_EQ(QFileInfo(m_file).lastModified(), written);
    EXPECT_EQ(Entries(), QStringList({"craft.scn", "craft.scn.bak"}));
}

// Nothing to write is no reason to miss a change another save made meanwhile.
TEST_F(Saving, ThatChangesNoByteStillSeesAFileChangedMeanwhile)
{
    const std::string saved = Fixture("lf-new-craft.out.scn");
    Put(saved);
    ScenarioSave save(Mode::Into, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");
    ASSERT_TRUE(save.Unchanged());

    Put(saved + kAddedMeanwhile);
    EXPECT_EQ(Message(save.Commit(0ms, OnChange::Refuse)), m_file.toStdString() + " changed on disk since it was read");
    // Prepared again from the file as it is then: still nothing to change.
    ASSERT_EQ(Message(save.Commit(0ms, OnChange::PrepareAgain)), "");
    EXPECT_TRUE(save.Unchanged());
    EXPECT_EQ(Contents(m_file), saved + kAddedMeanwhile);
    EXPECT_EQ(Entries(), QStringList({"craft.scn"}));

    // A change to make after all is written as any other.
    Put(Fixture("lf-new-craft.in.scn"));
    ASSERT_EQ(Message(save.Commit(0ms, OnChange::PrepareAgain)), "");
    EXPECT_FALSE(save.Unchanged());
    EXPECT_EQ(Contents(m_file), Fixture("lf-new-craft.out.scn"));
    EXPECT_EQ(Contents(m_file + ".bak"), Fixture("lf-new-craft.in.scn"));
}

// A file written again with the same bytes is the file the save was prepared from.
TEST_F(Saving, ComparesTheBytesNotTheTimeOfLastChange)
{
    const std::string before = Fixture("lf-new-craft.in.scn");
    Put(before);
    ScenarioSave save(Mode::Into, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");

    QFile file(m_file);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_EQ(Message(save.Commit(0ms, OnChange::Refuse)), "");
    EXPECT_EQ(Contents(m_file), Fixture("lf-new-craft.out.scn"));
}

TEST_F(Saving, RefusesAFileDeletedBetweenReadingAndWriting)
{
    for (const OnChange onChange : {OnChange::Refuse, OnChange::PrepareAgain}) {
        Put(Fixture("lf-new-craft.in.scn"));
        ScenarioSave save(Mode::Into, m_file);
        ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");

        ASSERT_TRUE(QFile::remove(m_file));
        EXPECT_EQ(Message(save.Commit(0ms, onChange)),
                  m_file.toStdString() + " was deleted or moved since it was read");
        EXPECT_TRUE(Entries().isEmpty());
    }
}

TEST_F(Saving, RefusesANewFileThatAppearedBeforeWriting)
{
    ScenarioSave save(Mode::New, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");

    Put("mine\n");
    EXPECT_EQ(Message(save.Commit(0ms, OnChange::PrepareAgain)), m_file.toStdString() + " already exists");
    EXPECT_EQ(Contents(m_file), "mine\n");
    EXPECT_EQ(Entries(), QStringList({"craft.scn"}));
}

TEST_F(Saving, DatesANewFileByTheDateItIsGiven)
{
    ScenarioSave save(Mode::New, m_file);
    // 2024-01-01 06:00 UTC.
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), NewScenario::ModifiedJulianDate(1704088800))), "");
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
    EXPECT_TRUE(save.Generated().starts_with("Kestrel:Vardun\r\n")) << save.Generated();
    EXPECT_TRUE(Entries().isEmpty());

    ASSERT_EQ(Message(save.Commit(0ms, OnChange::Refuse)), "");
    EXPECT_EQ(Contents(m_file), expected);
    EXPECT_EQ(Entries(), QStringList({"craft.scn"}));
}

TEST_F(Saving, TodayIsNowAsAModifiedJulianDate)
{
    const auto seconds = [] { return QDateTime::currentSecsSinceEpoch(); };
    const qint64 from = seconds();
    const double today = ScenarioSave::Today();
    const qint64 to = seconds();
    EXPECT_GE(today, NewScenario::ModifiedJulianDate(from));
    EXPECT_LE(today, NewScenario::ModifiedJulianDate(to));
}

// Save as new over a file the user agreed to replace.
TEST_F(Saving, ReplacesAFileBehindABackupUnlessItChanged)
{
    Put("old\n");
    ScenarioSave save(Mode::Replace, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 60310.25)), "");
    Put("newer\n");
    ExpectReason(save.Commit(0ms, OnChange::PrepareAgain), StoreError::Reason::ChangedOnDisk);
    EXPECT_EQ(Contents(m_file), "newer\n");

    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 60310.25)), "");
    ASSERT_EQ(Message(save.Commit(0ms, OnChange::Refuse)), "");
    EXPECT_TRUE(Contents(m_file).value_or("").starts_with("BEGIN_DESC\r\n"));
    EXPECT_EQ(Contents(m_file + ".bak"), "newer\n");

    // And where there is no file yet, it makes one without a backup.
    const QString other = Path(QStringLiteral("other.scn"));
    ScenarioSave fresh(Mode::Replace, other);
    ASSERT_EQ(Message(fresh.Prepare(KestrelWithCargo(), 60310.25)), "");
    ASSERT_EQ(Message(fresh.Commit(0ms, OnChange::Refuse)), "");
    EXPECT_EQ(Contents(other), save.Text());
    EXPECT_FALSE(QFileInfo::exists(other + ".bak"));
}

TEST_F(Saving, RefusesWhatTheFileCannotTake)
{
    Put(Fixture("refuse-other-class.scn"));
    ScenarioSave save(Mode::Into, m_file);
    const auto failure = save.Prepare(KestrelWithCargo(), 0.0);
    EXPECT_EQ(Message(failure), "conflict: A craft of class Hauler is already called \"Kestrel\".");
    EXPECT_EQ(Entries(), QStringList({"craft.scn"}));
}

// Another save holds the lock for longer than this one waits.
TEST_F(Saving, RefusesWhileAnotherSaveHoldsTheLock)
{
    const std::string before = Fixture("lf-new-craft.in.scn");
    Put(before);
    ScenarioSave save(Mode::Into, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");

    QLockFile other(SaveLock::PathFor(m_file));
    ASSERT_TRUE(other.tryLock());
    const auto failure = save.Commit(300ms, OnChange::PrepareAgain);
    ExpectReason(failure, StoreError::Reason::Locked);
    EXPECT_EQ(Message(failure), m_file.toStdString() + " cannot be saved now: another save into it is under way (its "
                                    "lock is " + m_file.toStdString() + ".lock)");
    EXPECT_EQ(Contents(m_file), before);
    EXPECT_EQ(Entries(), QStringList({"craft.scn", "craft.scn.lock"}));

    // Once the other save is done, this one goes through.
    other.unlock();
    ASSERT_EQ(Message(save.Commit(0ms, OnChange::PrepareAgain)), "");
    EXPECT_EQ(Contents(m_file), Fixture("lf-new-craft.out.scn"));
    EXPECT_EQ(Entries(), QStringList({"craft.scn", "craft.scn.bak"}));
}

// Saves queued one behind the other, each holding the lock a while: a save
// behind them waits on as long as the lock passes on, longer in all than its
// wait, which is for one save that does not let go.
TEST_F(Saving, WaitsWhileTheLockPassesFromSaveToSave)
{
    Put(Fixture("lf-new-craft.in.scn"));
    ScenarioSave save(Mode::Into, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");

    constexpr int kOthers = 4;
    auto first = std::make_unique<QLockFile>(SaveLock::PathFor(m_file));
    ASSERT_TRUE(first->tryLock());
    std::thread others([this, held = std::move(first)]() mutable {
        for (int other = 1; other <= kOthers; ++other) {
            std::this_thread::sleep_for(150ms);
            held->unlock();
            if (other < kOthers) {
                held = std::make_unique<QLockFile>(SaveLock::PathFor(m_file));
                // The save waiting may slip in between; then it simply had its turn earlier.
                if (!held->tryLock(0)) {
                    return;
                }
            }
        }
    });
    const auto failure = save.Commit(400ms, OnChange::PrepareAgain);
    others.join();
    EXPECT_EQ(Message(failure), "");
    EXPECT_EQ(Contents(m_file), Fixture("lf-new-craft.out.scn"));
}

TEST_F(Saving, RefusesWhenTheLockCannotBeMade)
{
    const std::string before = Fixture("lf-new-craft.in.scn");
    Put(before);
    ScenarioSave save(Mode::Into, m_file);
    ASSERT_EQ(Message(save.Prepare(KestrelWithCargo(), 0.0)), "");
    const ReadOnly readOnly(m_dir.path());
    if (!readOnly.Failure().isEmpty()) {
        GTEST_SKIP() << readOnly.Failure().toStdString();
    }

    const auto failure = save.Commit(0ms, OnChange::PrepareAgain);
    ExpectReason(failure, StoreError::Reason::LockFailed);
    const std::string message = Message(failure);
    EXPECT_TRUE(message.starts_with(m_file.toStdString() + " cannot be saved: its lock " + m_file.toStdString()
                                    + ".lock cannot be made: "))
        << message;
    EXPECT_GT(message.size(), message.find("made: ") + 6) << "no reason given";
    EXPECT_EQ(Contents(m_file), before);
    EXPECT_EQ(Entries(), QStringList({"craft.scn"}));
}

// What the file would do to the simulator's load comes with the save, which goes on.
TEST_F(Saving, PassesOnTheWarningsOfTheSplice)
{
    Put(Fixture("crlf-replace.in.scn"));
    const VesselSetup setup = Craft("Kestrel", VesselStatus::Orbiting, PodPosition::Hover, -1, 37, PayloadKind::Vip,
                                    PayloadKind::Empty);
    ScenarioSave save(Mode::Into, m_file);
    const auto prepared = save.Prepare(setup, 0.0);
    const auto committed = save.Commit(0ms, OnChange::Refuse);

    EXPECT_EQ(Message(prepared), "");
    EXPECT_EQ(Message(committed), "");
    EXPECT_EQ(save.Warnings(),
              (std::vector<std::string>{"Line 19 is blank or a comment where a craft's head line is due: the "
                                        "simulator's load stops there with an error.",
                                        "Line 26 is blank or a comment where a craft's head line is due: the "
                                        "simulator's load stops there with an error."}));
    EXPECT_EQ(Contents(m_file), Fixture("crlf-replace.out.scn"));
}

}  // namespace
