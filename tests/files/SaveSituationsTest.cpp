// What a save does around the file: the names that lead to it (symbolic and
// hard links), its backup, its lock, its owner and mode, and another program
// that writes it while the save is under way. Each situation says what the
// file, its links, the backup and the lock hold afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "files/ScenarioSave.h"
#include "files/ScenarioStore.h"
#include "tests/scenario/ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Reason = StoreError::Reason;
using OnChange = ScenarioSave::OnChange;

const std::string kOlderBackup = "the last good backup\n";

// The helpers are public for the tables of situations, which set files up.
class Around : public testing::Test {
public:
    QString Path(const std::string& name) const { return m_dir.filePath(QString::fromStdString(name)); }
    fs::path Fs(const std::string& name) const { return fs::path(Path(name).toStdU16String()); }

    // A symbolic link at `name` to `target`; the test is skipped where the
    // system makes none (Windows without the right to).
    void SymbolicLink(const std::string& target, const std::string& name) const
    {
        std::error_code made;
        fs::create_symlink(fs::path(QString::fromStdString(target).toStdU16String()), Fs(name), made);
        if (made) {
            GTEST_SKIP() << "no symbolic link can be made here: " << made.message();
        }
    }

    void HardLink(const std::string& file, const std::string& name) const
    {
        std::error_code made;
        fs::create_hard_link(Fs(file), Fs(name), made);
        if (made) {
            GTEST_SKIP() << "no hard link can be made here: " << made.message();
        }
    }

    // Nobody may write it: the permission bits, or the read-only attribute on Windows.
    void MakeReadOnly(const std::string& name) const
    {
        fs::permissions(Fs(name), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    void Put(const std::string& name, const std::string& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.errorString().toStdString();
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    }

    std::optional<std::string> Contents(const std::string& name) const
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll().toStdString();
    }

    // The names in a folder, to see what a save left behind or added.
    QStringList Entries(const std::string& folder = ".") const
    {
        return QDir(Path(folder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

#ifndef _WIN32
    // The name itself, not what it leads to.
    struct stat Named(const std::string& name) const
    {
        struct stat status {};
        EXPECT_EQ(lstat(Fs(name).c_str(), &status), 0) << name;
        return status;
    }
#endif

    // The craft Kestrel with cargo saved into `name` by the one save both front ends use.
    std::optional<SaveFailure> SaveKestrel(const std::string& name) const
    {
        ScenarioSave save(ScenarioSave::Mode::Into, Path(name));
        const VesselSetup kestrel = Craft("Kestrel", VesselStatus::Landed, PodPosition::Forward, 0, 100,
                                          PayloadKind::Cargo, PayloadKind::Empty);
        if (auto failure = save.Prepare(kestrel, 0.0)) {
            return failure;
        }
        return save.Commit(0ms, OnChange::PrepareAgain);
    }

    void PutFile(const std::string& name) const
    {
        Put(name, m_before);
    }

    // {before} as the file was, {saved} as the save makes it, {dir} the test's folder.
    std::string Filled(std::string text) const
    {
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{before}", m_before},
                                          {"{saved}", m_saved},
                                          {"{dir}", m_dir.path().toStdString()}}) {
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
                text.replace(at, mark.size(), value);
            }
        }
        return text;
    }

    QTemporaryDir m_dir;
    const std::string m_before = Fixture("lf-new-craft.in.scn");
    const std::string m_saved = Fixture("lf-new-craft.out.scn");
};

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

// One situation: the files as they stand, the name the save comes by, and
// what stands afterwards (Around::Filled's marks in the texts); a name
// mapped to nothing is absent.
struct Situation {
    const char* label;
    std::function<void(const Around&)> setUp;
    std::string through;
    // Nothing for a save that goes through; else the refusal's message,
    // {dir} standing for the test's folder.
    std::string refusal;
    std::vector<std::pair<std::string, std::optional<std::string>>> after;
    QStringList entries;
};

class SaveSituations : public Around, public testing::WithParamInterface<Situation> {};

TEST_P(SaveSituations, LeaveTheFileItsLinksBackupAndLockAsTheySay)
{
    const Situation& situation = GetParam();
    situation.setUp(*this);
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    EXPECT_EQ(Message(SaveKestrel(situation.through)),
              QDir::toNativeSeparators(QString::fromStdString(Filled(situation.refusal))).toStdString());
    for (const auto& [name, expected] : situation.after) {
        const auto contents = Contents(name);
        if (expected) {
            EXPECT_EQ(contents, Filled(*expected)) << name;
        } else {
            EXPECT_FALSE(contents) << name << " is there";
        }
    }
    EXPECT_EQ(Entries(), situation.entries);
}

std::string LongName(std::size_t bytes)
{
    return std::string(bytes - 4, 'n') + ".scn";
}

const Situation kSituations[] = {
    {"OneName",
     [](const Around& test) { test.PutFile("craft.scn"); },
     "craft.scn",
     "",
     {{"craft.scn", "{saved}"}, {"craft.scn.bak", "{before}"}},
     {"craft.scn", "craft.scn.bak"}},
    // The link leads to the file; its backup and lock stand beside the file.
    {"ThroughASymbolicLink",
     [](const Around& test) {
         ASSERT_TRUE(QDir(test.m_dir.path()).mkdir("shared"));
         test.PutFile("shared/craft.scn");
         test.SymbolicLink("shared/craft.scn", "mine.scn");
     },
     "mine.scn",
     "",
     {{"shared/craft.scn", "{saved}"}, {"shared/craft.scn.bak", "{before}"}, {"mine.scn.bak", std::nullopt}},
     {"mine.scn", "shared"}},
    {"ThroughAHardLink",
     [](const Around& test) {
         test.PutFile("craft.scn");
         test.HardLink("craft.scn", "other.scn");
     },
     "other.scn",
     "",
     {{"craft.scn", "{saved}"}, {"other.scn", "{saved}"}, {"other.scn.bak", "{before}"}},
     {"craft.scn", "other.scn", "other.scn.bak"}},
    // Anyone who may write the folder could plant the link, to a file of the saver's.
    {"BackupIsASymbolicLink",
     [](const Around& test) {
         test.PutFile("craft.scn");
         test.Put("victim.txt", "not to be overwritten\n");
         test.SymbolicLink("victim.txt", "craft.scn.bak");
     },
     "craft.scn",
     "{dir}/craft.scn cannot be saved: its backup {dir}/craft.scn.bak is a symbolic link, and a backup is never "
     "written through a link; nothing was written",
     {{"craft.scn", "{before}"}, {"victim.txt", "not to be overwritten\n"}},
     {"craft.scn", "craft.scn.bak", "victim.txt"}},
    {"BackupIsAFolder",
     [](const Around& test) {
         test.PutFile("craft.scn");
         ASSERT_TRUE(QDir(test.m_dir.path()).mkdir("craft.scn.bak"));
     },
     "craft.scn",
     "{dir}/craft.scn cannot be saved: its backup {dir}/craft.scn.bak is not a regular file; nothing was written",
     {{"craft.scn", "{before}"}},
     {"craft.scn", "craft.scn.bak"}},
    {"LockIsAFolder",
     [](const Around& test) {
         test.PutFile("craft.scn");
         test.Put("craft.scn.bak", kOlderBackup);
         ASSERT_TRUE(QDir(test.m_dir.path()).mkdir("craft.scn.lock"));
     },
     "craft.scn",
     "cannot lock {dir}/craft.scn: {dir}/craft.scn.lock is a folder",
     {{"craft.scn", "{before}"}, {"craft.scn.bak", kOlderBackup}},
     {"craft.scn", "craft.scn.bak", "craft.scn.lock"}},
    // Refused even for root, who could replace it.
    {"ReadOnly",
     [](const Around& test) {
         test.PutFile("craft.scn");
         test.Put("craft.scn.bak", kOlderBackup);
         test.MakeReadOnly("craft.scn");
     },
     "craft.scn",
     "{dir}/craft.scn is read-only",
     {{"craft.scn", "{before}"}, {"craft.scn.bak", kOlderBackup}},
     {"craft.scn", "craft.scn.bak"}},
    // 252 bytes: NAME.bak would take 256, one more than a name may have.
    {"NoRoomForTheBackup",
     [](const Around& test) { test.PutFile(LongName(252)); },
     LongName(252),
     "{dir}/" + LongName(252) + " cannot be saved: the name is too long to keep a backup beside it",
     {{LongName(252), "{before}"}},
     {QString::fromStdString(LongName(252))}},
    // 251 bytes: NAME.bak fits, NAME.lock does not.
    {"RoomForTheBackupAlone",
     [](const Around& test) { test.PutFile(LongName(251)); },
     LongName(251),
     "{dir}/" + LongName(251) + " cannot be saved: the name is too long to keep its lock beside it",
     {{LongName(251), "{before}"}},
     {QString::fromStdString(LongName(251))}},
};

INSTANTIATE_TEST_SUITE_P(Files, SaveSituations, testing::ValuesIn(kSituations),
                         [](const auto& row) { return std::string(row.param.label); });

TEST_F(Around, ASymbolicLinkStaysALinkAndAHardLinkStaysOneFile)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("shared"));
    Put("shared/craft.scn", m_before);
    SymbolicLink("shared/craft.scn", "mine.scn");
    HardLink("shared/craft.scn", "hard.scn");
    if (IsSkipped()) {
        return;
    }

    ASSERT_EQ(Message(SaveKestrel("mine.scn")), "");
    EXPECT_TRUE(fs::is_symlink(Fs("mine.scn")));
    // Two links: written in place, so both names still name the one file.
    EXPECT_TRUE(fs::equivalent(Fs("shared/craft.scn"), Fs("hard.scn")));
    EXPECT_EQ(fs::hard_link_count(Fs("hard.scn")), 2U);
    EXPECT_EQ(Contents("hard.scn"), m_saved);
}

#ifndef _WIN32
// Private files stay private, and so do their backups.
TEST_F(Around, KeepsTheModeOfTheFileAndGivesItToTheBackup)
{
    Put("craft.scn", m_before);
    ASSERT_EQ(chmod(Fs("craft.scn").c_str(), 0600), 0);
    Put("craft.scn.bak", kOlderBackup);
    ASSERT_EQ(chmod(Fs("craft.scn.bak").c_str(), 0644), 0);

    ASSERT_EQ(Message(SaveKestrel("craft.scn")), "");
    EXPECT_EQ(Named("craft.scn").st_mode & 07777, 0600U);
    EXPECT_EQ(Named("craft.scn.bak").st_mode & 07777, 0600U);
    EXPECT_EQ(Contents("craft.scn.bak"), m_before);
}

#endif

// The lock's name taken by a file that is no lock file, a link, is refused too.
TEST_F(Around, ALockNameThatIsALinkIsNoLock)
{
    Put("craft.scn", m_before);
    SymbolicLink("elsewhere", "craft.scn.lock");
    if (IsSkipped()) {
        return;
    }
    EXPECT_EQ(Message(SaveKestrel("craft.scn")),
              QDir::toNativeSeparators("cannot lock " + Path("craft.scn") + ": " + Path("craft.scn.lock")
                                       + " is not a regular file")
                  .toStdString());
    EXPECT_EQ(Contents("craft.scn"), m_before);
}

struct WideCase {
    const char* label;
    QByteArray bytes;
    const char* named;
};

class WideText : public Around, public testing::WithParamInterface<WideCase> {};

TEST_P(WideText, IsNamedAsSuch)
{
    Put("craft.scn", GetParam().bytes.toStdString());
    ScenarioStore store(Path("craft.scn"));
    const auto error = store.Read();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->What(), Reason::WideText);
    EXPECT_EQ(error->Message().toStdString(), QDir::toNativeSeparators(Path("craft.scn")).toStdString() + " is "
                                                  + GetParam().named + " text; the simulator reads 8-bit text only");
}

const QByteArray kDesc = "BEGIN_DESC\r\n";

QByteArray Widened(const QByteArray& text, int width, bool bigEndian)
{
    QByteArray wide;
    for (const char letter : text) {
        QByteArray unit(width, '\0');
        unit[bigEndian ? width - 1 : 0] = letter;
        wide += unit;
    }
    return wide;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, WideText,
    testing::Values(WideCase{"Utf16WithMark", QByteArray("\xFF\xFE", 2) + Widened(kDesc, 2, false), "UTF-16"},
                    WideCase{"Utf16BigEndianWithMark", QByteArray("\xFE\xFF", 2) + Widened(kDesc, 2, true), "UTF-16"},
                    WideCase{"Utf16WithoutMark", Widened(kDesc, 2, false), "UTF-16"},
                    WideCase{"Utf32WithMark", QByteArray("\xFF\xFE\0\0", 4) + Widened(kDesc, 4, false), "UTF-32"},
                    WideCase{"Utf32BigEndianWithoutMark", Widened(kDesc, 4, true), "UTF-32"}),
    [](const auto& row) { return std::string(row.param.label); });

#ifndef _WIN32
// Another program, the simulator saving its state, rewrites the file between
// this save's read and its replace: a second process started from the hook
// the store calls at its last look, waited for there.
class Rewritten : public Around, public testing::WithParamInterface<bool> {
protected:
    ~Rewritten() override { ScenarioStore::setBeforeLastLook({}); }

    // Rewrites the file in place, as a program that truncates and writes it does.
    static void Rewrite(const QString& path, const std::string& bytes)
    {
        const int code = QProcess::execute(QStringLiteral("sh"),
                                           {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" > \"$2\""),
                                            QStringLiteral("sh"), QString::fromStdString(bytes), path});
        ASSERT_EQ(code, 0);
    }

    // With two hard links the file is written in place, else replaced.
    void SetUpNames()
    {
        Put("craft.scn", m_before);
        if (GetParam()) {
            HardLink("craft.scn", "other.scn");
        }
        Put("craft.scn.bak", kOlderBackup);
    }

    QStringList Names() const
    {
        return GetParam() ? QStringList{"craft.scn", "craft.scn.bak", "other.scn"}
                          : QStringList{"craft.scn", "craft.scn.bak"};
    }
};

TEST_P(Rewritten, OnceTheSaveSplicesIntoWhatTheOtherProgramWrote)
{
    SetUpNames();
    const std::string simulators = m_before + "; the simulator's own line\n";
    int looks = 0;
    ScenarioStore::setBeforeLastLook([&](const QString& file) {
        if (looks++ == 0) {
            Rewrite(file, simulators);
        }
    });

    ASSERT_EQ(Message(SaveKestrel("craft.scn")), "");
    EXPECT_EQ(looks, 2);
    EXPECT_EQ(Contents("craft.scn"), m_saved + "; the simulator's own line\n");
    // The backup holds what the save replaced: the simulator's write.
    EXPECT_EQ(Contents("craft.scn.bak"), simulators);
    EXPECT_EQ(Entries(), Names());
}

TEST_P(Rewritten, AtEveryLookTheSaveGivesUpAndLeavesTheBackup)
{
    SetUpNames();
    int looks = 0;
    std::string last;
    ScenarioStore::setBeforeLastLook([&](const QString& file) {
        last = m_before + "; written " + std::to_string(++looks) + " times\n";
        Rewrite(file, last);
    });

    EXPECT_EQ(Message(SaveKestrel("craft.scn")),
              Path("craft.scn").toStdString() + " changed while saving; nothing was written");
    EXPECT_EQ(looks, ScenarioSave::kTries);
    EXPECT_EQ(Contents("craft.scn"), last);
    EXPECT_EQ(Contents("craft.scn.bak"), kOlderBackup);
    EXPECT_EQ(Entries(), Names());
}

INSTANTIATE_TEST_SUITE_P(Names, Rewritten, testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "TwoHardLinks" : "OneName"); });

// Another user's file, saved by root and by a member of its group. Users and
// groups 4242 to 4244 need exist nowhere: files take any number.
class Owners : public Around {
protected:
    static constexpr uid_t kOwner = 4242;
    static constexpr gid_t kGroup = 4243;
    static constexpr uid_t kMember = 4244;

    void SetUp() override
    {
        if (geteuid() != 0) {
            GTEST_SKIP() << "giving files to other users needs root";
        }
        Put("craft.scn", m_before);
        ASSERT_EQ(chown(Fs("craft.scn").c_str(), kOwner, kGroup), 0);
        ASSERT_EQ(chmod(Fs("craft.scn").c_str(), 0664), 0);
    }
};

TEST_F(Owners, RootKeepsTheOwnerGroupAndModeOfTheFileAndItsBackup)
{
    const ino_t before = Named("craft.scn").st_ino;
    ASSERT_EQ(Message(SaveKestrel("craft.scn")), "");
    for (const char* name : {"craft.scn", "craft.scn.bak"}) {
        const struct stat status = Named(name);
        EXPECT_EQ(status.st_uid, kOwner) << name;
        EXPECT_EQ(status.st_gid, kGroup) << name;
        EXPECT_EQ(status.st_mode & 07777, 0664U) << name;
    }
    // One name: replaced by a new file, which root could give the owner.
    EXPECT_NE(Named("craft.scn").st_ino, before);
    EXPECT_EQ(Contents("craft.scn"), m_saved);
}

// Only root gives files away: a member of the file's group writes it in place,
// so that it stays the owner's; the backup is the member's, no looser than the file.
TEST_F(Owners, AMemberOfTheGroupSavesInPlaceAndTheOwnerStays)
{
    ASSERT_EQ(chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    const ino_t before = Named("craft.scn").st_ino;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t groups[] = {kGroup};
        if (setgroups(1, groups) != 0 || setgid(kGroup) != 0 || setuid(kMember) != 0) {
            _exit(3);
        }
        _exit(SaveKestrel("craft.scn") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const struct stat file = Named("craft.scn");
    EXPECT_EQ(file.st_ino, before);
    EXPECT_EQ(file.st_uid, kOwner);
    EXPECT_EQ(file.st_gid, kGroup);
    EXPECT_EQ(file.st_mode & 07777, 0664U);
    EXPECT_EQ(Contents("craft.scn"), m_saved);
    const struct stat backup = Named("craft.scn.bak");
    EXPECT_EQ(backup.st_uid, kMember);
    EXPECT_EQ(backup.st_gid, kGroup);
    EXPECT_EQ(backup.st_mode & 07777, 0664U);
    EXPECT_EQ(Contents("craft.scn.bak"), m_before);
}

// A member who may not write the file is told so, even where the folder would
// let a new file take its name.
TEST_F(Owners, SomeoneWhoMayNotWriteTheFileIsToldItIsReadOnly)
{
    ASSERT_EQ(chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    ASSERT_EQ(chmod(Fs("craft.scn").c_str(), 0644), 0);
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t groups[] = {kGroup};
        if (setgroups(1, groups) != 0 || setgid(kGroup) != 0 || setuid(kMember) != 0) {
            _exit(3);
        }
        const std::string said = Message(SaveKestrel("craft.scn"));
        _exit(write(pipes[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 2);
    }
    close(pipes[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got = 0; (got = read(pipes[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipes[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(said, Path("craft.scn").toStdString() + " is read-only");
    EXPECT_EQ(Contents("craft.scn"), m_before);
    EXPECT_EQ(Entries(), QStringList({"craft.scn"}));
}

#endif

}  // namespace
