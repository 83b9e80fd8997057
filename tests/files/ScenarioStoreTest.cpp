/*
 * Checks the store that reads a scenario file and later saves new bytes over it only while the
 * file on disk still holds what was read, first keeping those bytes in NAME.bak. Each test works
 * in a fresh temporary folder: it writes a file with Put, reads it into a store, then changes the
 * disk behind the store or stages a fault through the FileFaults helpers. It then checks the error
 * Save or CheckSave gives, the bytes left on disk and the folder's listing. A fault the platform
 * cannot stage skips its test rather than failing it.
 */
#include "files/ScenarioStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/files/FileFaults.h"

namespace {

using Reason = StoreError::Reason;

// Two records of one craft in CRLF lines, differing only in STATUS and so also in size.
const QByteArray kOld = "Vardun:Vardun\r\n  STATUS Landed Moon\r\nEND\r\n";
const QByteArray kNew = "Vardun:Vardun\r\n  STATUS Orbiting Moon\r\nEND\r\n";

// Each test gets its own QTemporaryDir, removed with everything in it when the test ends.
class Store : public testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A failed ASSERT here returns only from this helper; the test goes on and reports its own
    // checks too.
    static void Put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Nothing for a file that cannot be opened, so a missing file never compares equal to empty
    // bytes.
    static std::optional<QByteArray> Contents(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll();
    }

    // The names in a folder, to see that a failed save left nothing behind.
    static QStringList Entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    // A store that has read `kOld` from the file `name`.
    ScenarioStore ReadOld(const QString& path)
    {
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; the message dereferences the error only when there is one.
        Put(path, kOld);
        ScenarioStore store(path);
        const auto error = store.Read();
        EXPECT_FALSE(error) << error->Message().toStdString();
        return store;
    }

    QTemporaryDir m_dir;
};

// Callers that look further into the error assert first that there is one.
void ExpectError(const std::optional<StoreError>& error, Reason reason, const QString& file)
{
    // Asserting first means a missing error stops this helper before What, File or Message
    // dereference it.
    ASSERT_TRUE(error) << "no error";
    EXPECT_EQ(error->What(), reason) << error->Message().toStdString();
    EXPECT_EQ(error->File(), file);
    // The file is compared as given, but the message must name it with the system's separators.
    EXPECT_TRUE(error->Message().contains(QDir::toNativeSeparators(file))) << error->Message().toStdString();
}

TEST_F(Store, SavesOverWhatItReadAndKeepsThePreviousBytesInBak)
{
    const QString path = Path("craft.scn");
    ScenarioStore store = ReadOld(path);
    EXPECT_EQ(store.Bytes(), kOld);
    // An empty result means the save may go ahead.
    EXPECT_FALSE(store.CheckSave());

    ASSERT_FALSE(store.Save(kNew));
    EXPECT_EQ(Contents(path), kNew);
    EXPECT_EQ(Contents(path + ".bak"), kOld);
    EXPECT_EQ(store.Bytes(), kNew);

    // The store now knows the file as saved, so the next save goes through too.
    ASSERT_FALSE(store.Save("third\r\n"));
    EXPECT_EQ(Contents(path), "third\r\n");
    // The backup now holds the bytes of the save before, not the bytes first read.
    EXPECT_EQ(Contents(path + ".bak"), kNew);
    EXPECT_EQ(Entries(m_dir.path()), QStringList({"craft.scn", "craft.scn.bak"}));
}

TEST_F(Store, StartsANewFileWithoutABackup)
{
    const QString path = Path("new.scn");
    ScenarioStore store(path);
    // A path with no file behind it needs no Read before the first save.
    EXPECT_FALSE(store.CheckSave());
    // CheckSave only looks; it creates nothing.
    EXPECT_TRUE(Entries(m_dir.path()).isEmpty());
    ASSERT_FALSE(store.Save(kNew));
    EXPECT_EQ(Contents(path), kNew);
    EXPECT_EQ(Entries(m_dir.path()), QStringList({"new.scn"}));
}

TEST_F(Store, RefusesToReplaceAFileItDidNotRead)
{
    const QString path = Path("craft.scn");
    Put(path, kOld);
    ScenarioStore store(path);
    // The file exists but this store never read it, so both the check and the save refuse it.
    ExpectError(store.CheckSave(), Reason::AlreadyExists, path);
    ExpectError(store.Save(kNew), Reason::AlreadyExists, path);
    EXPECT_EQ(Contents(path), kOld);
}

TEST_F(Store, ReadsUpTo16MiBAndRefusesMore)
{
    const QString path = Path("large.scn");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Exactly 16 MiB, 16 * 1024 * 1024 = 16777216 bytes, is still within the limit.
    ASSERT_TRUE(file.resize(16 * 1024 * 1024));
    file.close();

    ScenarioStore store(path);
    ASSERT_FALSE(store.Read());
    EXPECT_EQ(store.Bytes().size(), 16 * 1024 * 1024);

    // One byte more than the limit is refused, and the store keeps no bytes of it.
    ASSERT_TRUE(QFile::resize(path, 16 * 1024 * 1024 + 1));
    ScenarioStore larger(path);
    ExpectError(larger.Read(), Reason::TooLarge, path);
    EXPECT_TRUE(larger.Bytes().isEmpty());
}

TEST_F(Store, ReadNamesWhatItCannotRead)
{
    const QString missing = Path("missing.scn");
    ScenarioStore absent(missing);
    const auto error = absent.Read();
    ASSERT_TRUE(error);
    ExpectError(error, Reason::Unreadable, missing);
#ifdef _WIN32
    // Windows words the reason its own way.
    EXPECT_TRUE(error->Message().startsWith(QDir::toNativeSeparators(missing) + " cannot be read: "))
        << error->Message().toStdString();
#else
    // Outside Windows the temporary folder's path already uses the system's separators, so the
    // message can be compared whole.
    EXPECT_EQ(error->Message(), missing + " cannot be read: No such file or directory");
#endif

    ScenarioStore folder(m_dir.path());
    // A folder given as the file to read is told apart from a file that cannot be opened.
    ExpectError(folder.Read(), Reason::NotARegularFile, m_dir.path());
}

TEST_F(Store, RefusesToSaveOverAFileChangedSinceItWasRead)
{
    const QString path = Path("craft.scn");
    ScenarioStore store = ReadOld(path);
    const QDateTime modified = QFileInfo(path).lastModified();

    // Another program writes as many bytes within the same clock tick: only the hash tells.
    QByteArray other = kOld;
    // Same length as before, so size alone cannot show the change.
    other.replace("Landed", "Landes");
    Put(path, other);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Putting back the old modification time leaves the content as the only sign of the change.
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    ExpectError(store.CheckSave(), Reason::ChangedOnDisk, path);
    ExpectError(store.Save(kNew), Reason::ChangedOnDisk, path);
    EXPECT_EQ(Contents(path), other);

    // And a change of size is told without reading.
    Put(path, kOld + "more");
    ExpectError(store.Save(kNew), Reason::ChangedOnDisk, path);
    EXPECT_EQ(Contents(path), kOld + "more");
    // A refused save leaves no backup behind.
    EXPECT_EQ(Entries(m_dir.path()), QStringList({"craft.scn"}));
}

TEST_F(Store, RefusesToSaveAFileDeletedSinceItWasRead)
{
    const QString path = Path("craft.scn");
    ScenarioStore store = ReadOld(path);
    ASSERT_TRUE(QFile::remove(path));

    // A file that is gone is Vanished, not a new file to create.
    ExpectError(store.Save(kNew), Reason::Vanished, path);
    EXPECT_TRUE(Entries(m_dir.path()).isEmpty());
}

TEST_F(Store, RefusesToSaveIntoAFolderDeletedSinceTheFileWasRead)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("missions"));
    const QString path = Path("missions/craft.scn");
    ScenarioStore store = ReadOld(path);
    ASSERT_TRUE(QDir(Path("missions")).removeRecursively());

    // A folder that is gone gives the same Vanished reason as a file that is gone.
    ExpectError(store.Save(kNew), Reason::Vanished, path);
    EXPECT_TRUE(Entries(m_dir.path()).isEmpty());
}

// The faults a disk can throw at a save; after each the file holds its old bytes.

TEST_F(Store, LeavesAReadOnlyFileAsItWas)
{
    const QString path = Path("craft.scn");
    ScenarioStore store = ReadOld(path);
    // The helper makes the file read-only while it exists and reports through Failure when it
    // cannot.
    const ReadOnly readOnly(path);
    if (!readOnly.Failure().isEmpty()) {
        GTEST_SKIP() << readOnly.Failure().toStdString();
    }

    // Refused before anything is written, even for root, whom the system
    // would let replace it.
    const auto error = store.Save(kNew);
    ASSERT_TRUE(error);
    ExpectError(error, Reason::ReadOnly, path);
    EXPECT_TRUE(error->Message().startsWith(QDir::toNativeSeparators(path) + " is read-only"))
        << error->Message().toStdString();
    EXPECT_EQ(Contents(path), kOld);
    // A refused save leaves the store still knowing the file as it read it.
    EXPECT_EQ(store.Bytes(), kOld);
    EXPECT_EQ(Entries(m_dir.path()), QStringList({"craft.scn"}));
}

// Windows will not replace a file another program holds open: the save says
// so, nothing is lost, and once the other program lets go a second try saves.
TEST_F(Store, TellsOfAFileAnotherProgramHoldsAndSavesOnceItLetsGo)
{
    const QString path = Path("craft.scn");
    ScenarioStore store = ReadOld(path);
    // On systems where a file held open can still be replaced, the helper reports a failure and
    // the test is skipped.
    HeldOpen held(path);
    if (!held.Failure().isEmpty()) {
        GTEST_SKIP() << held.Failure().toStdString();
    }

    const auto error = store.Save(kNew);
    ASSERT_TRUE(error);
    ExpectError(error, Reason::HeldOpen, path);
    EXPECT_TRUE(error->Message().contains("another program has it open")) << error->Message().toStdString();
    EXPECT_EQ(Contents(path), kOld);
    EXPECT_EQ(store.Bytes(), kOld);
    // A save that did not happen keeps no backup of it.
    EXPECT_EQ(Entries(m_dir.path()), QStringList({"craft.scn"}));

    held.LetGo();
    // The second try needs no new Read, because the failed save changed nothing the store knows.
    EXPECT_FALSE(store.Save(kNew));
    EXPECT_EQ(Contents(path), kNew);
    EXPECT_EQ(Contents(path + ".bak"), kOld);
}

// A hold of a moment, as another save's read or a virus scanner's, is waited out.
TEST_F(Store, WaitsOutAFileHeldForAMoment)
{
    const QString path = Path("craft.scn");
    ScenarioStore store = ReadOld(path);
    HeldOpen held(path);
    if (!held.Failure().isEmpty()) {
        GTEST_SKIP() << held.Failure().toStdString();
    }

    // The thread lets go after 300 ms, so Save must go on retrying at least that long to succeed.
    std::thread letGo([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.LetGo();
    });
    const auto error = store.Save(kNew);
    // Joined before the checks, so that `held`, captured by reference, outlives the thread's use
    // of it.
    letGo.join();
    EXPECT_FALSE(error) << error->Message().toStdString();
    EXPECT_EQ(Contents(path), kNew);
    EXPECT_EQ(Contents(path + ".bak"), kOld);
}

TEST_F(Store, LeavesAFileInAReadOnlyFolderAsItWas)
{
    const QString path = Path("craft.scn");
    ScenarioStore store = ReadOld(path);
    const ReadOnly readOnly(m_dir.path());
    if (!readOnly.Failure().isEmpty()) {
        GTEST_SKIP() << readOnly.Failure().toStdString();
    }

    const auto error = store.Save(kNew);
    ASSERT_TRUE(error);
    // With the folder read-only the backup cannot be made, and nothing else is tried once it
    // fails.
    ExpectError(error, Reason::BackupFailed, path);
    EXPECT_TRUE(error->Message().contains(QDir::toNativeSeparators(path + ".bak"))) << error->Message().toStdString();
    EXPECT_FALSE(error->Detail().isEmpty());
    EXPECT_EQ(Contents(path), kOld);
    EXPECT_EQ(Entries(m_dir.path()), QStringList({"craft.scn"}));
}

TEST_F(Store, LeavesAFileOnAFullDiskAsItWas)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("disk"));
    const FullDisk disk(Path("disk"));
    // How names the kind of small disk the helper could set up; empty means none could be made
    // here.
    if (std::string_view(disk.How()).empty()) {
        GTEST_SKIP() << "no disk can be filled here";
    }
    const QString path = Path("disk/craft.scn");
    ScenarioStore store = ReadOld(path);
    Put(path + ".bak", "the last good backup\n");

    // The backup of a save that fails stays the one before.
    const auto error = store.Save(QByteArray(4 * FullDisk::kRoom, 'x'));
    ASSERT_TRUE(error);
    ExpectError(error, Reason::WriteFailed, path);
    EXPECT_FALSE(error->Detail().isEmpty()) << disk.How();
    EXPECT_EQ(Contents(path), kOld) << disk.How();
    EXPECT_EQ(Contents(path + ".bak"), "the last good backup\n") << disk.How();
    // The listing shows no partial or temporary file left beside the two.
    EXPECT_EQ(Entries(Path("disk")), QStringList({"craft.scn", "craft.scn.bak"})) << disk.How();
}

TEST_F(Store, LeavesAFileOnADiskWithNoRoomLeftAsItWas)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("disk"));
    const FullDisk disk(Path("disk"));
    // Only a tmpfs mounted small enough leaves no room for even the backup's few bytes.
    if (std::string_view(disk.How()) != "tmpfs") {
        GTEST_SKIP() << "a disk with no room for even a few bytes needs root, to mount a small tmpfs";
    }
    const QString path = Path("disk/craft.scn");
    ScenarioStore store = ReadOld(path);
    QFile filler(Path("disk/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Unbuffered 4 KiB writes go on until one returns 0 or -1, that is, until the disk is full.
    while (filler.write(QByteArray(4096, '\0')) > 0) {
    }
    filler.close();

    // Even the backup, a few bytes that would sit in a write buffer, cannot be written.
    const auto error = store.Save(kNew);
    ASSERT_TRUE(error);
    ExpectError(error, Reason::BackupFailed, path);
    // The system's wording for ENOSPC, passed on as the detail.
    EXPECT_EQ(error->Detail(), "No space left on device");
    EXPECT_EQ(Contents(path), kOld);
    // The filler stays and no backup is made; the scenario file keeps its old bytes.
    EXPECT_EQ(Entries(Path("disk")), QStringList({"craft.scn", "filler"}));
}

}  // namespace
