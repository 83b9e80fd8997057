// The window words what the library and the file store return in its own
// sentences, ready to be translated: untranslated, they are the library's.

#include "ui/FailureText.h"

#include <gtest/gtest.h>

#include <string>

#include <QDir>

#include "tests/support/ConflictWordCases.h"

namespace {

// Each row of kConflictWordCases gives a conflict, the sentence expected for it, and a label that
// names the test case.
class WindowConflictWords : public testing::TestWithParam<ConflictWordCase> {};

// The expected sentences are plain std::string values, so FailureText::Of's QString is turned back
// into UTF-8 before it is compared.
TEST_P(WindowConflictWords, SayWhatHappenedWithItsValues)
{
    EXPECT_EQ(FailureText::Of(GetParam().conflict).toStdString(), GetParam().sentence);
}

// Googletest takes each label as a test name, so each label must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, WindowConflictWords, testing::ValuesIn(kConflictWordCases),
                         [](const auto& row) { return std::string(row.param.label); });

// A name may hold what QString::arg reads as a place for a value.
TEST(WindowConflictWords, TakeANameAsItIs)
{
    // "%2" in the name must come out as it stands. The line number 3 must still show up where the
    // sentence puts it.
    const ScenarioConflict block{.Reason = ConflictReason::BlockNotClosed, .Name = "Tug %2", .Line = 3};
    EXPECT_EQ(FailureText::Of(block).toStdString(), "The block \"Tug %2\" (line 3) has no END.");
    // Here the name holds "%1" and "%3" around the pad number 4. The expected text keeps both
    // markers as they are and still says "Pad 4".
    const ScenarioConflict pad{.Reason = ConflictReason::PadTaken, .Name = "Heron %1 %3", .Pad = 4};
    EXPECT_EQ(FailureText::Of(pad).toStdString(),
              "Pad 4 of Brighton Beach is held by \"Heron %1 %3\"; choose another pad, or the first free one.");
}

// One row per StoreError reason: the label names the case, detail is the cause passed to
// StoreError, and sentence is the expected wording.
struct StoreErrorCase {
    const char* label;
    StoreError::Reason reason;
    // Some rows give an empty detail. The ReadOnly and ReadOnlyWhy rows show the difference it
    // makes: an empty detail ends the sentence at "is read-only", while "Operation not permitted"
    // adds ": Operation not permitted".
    const char* detail;
    // QString::replace swaps every "{f}", not just the first. In BackupFailed, for example, both
    // the file and "{f}.bak" become the native path of the file.
    const char* sentence;  // {f} stands for the file
};

// The fixture takes its rows from the Reasons instantiation below, one test per StoreErrorCase.
class WindowStoreErrorWords : public testing::TestWithParam<StoreErrorCase> {};

TEST_P(WindowStoreErrorWords, NameTheFileAndSayWhy)
{
    // The path uses forward slashes and holds a space. The expected text runs it through
    // QDir::toNativeSeparators, so on Windows the sentence must show "\scenarios\moon base.scn"
    // with the space kept.
    const QString file = QStringLiteral("/scenarios/moon base.scn");
    // The detail is converted from UTF-8 so that it reaches StoreError as the same QString the
    // expected sentence is built from.
    const StoreError error(GetParam().reason, file, QString::fromUtf8(GetParam().detail));
    // Both sides are QString, so the comparison covers the native separators and the detail
    // exactly as given.
    EXPECT_EQ(FailureText::Of(error),
              QString::fromUtf8(GetParam().sentence).replace(QStringLiteral("{f}"), QDir::toNativeSeparators(file)));
    // Untranslated, the window says what the command line says.
    EXPECT_EQ(FailureText::Of(error), error.Message());
}

// ReadOnly appears twice, under different labels, so that both the wording without a detail and
// the wording with one are checked.
INSTANTIATE_TEST_SUITE_P(
    Reasons, WindowStoreErrorWords,
    testing::Values(
        StoreErrorCase{"Unreadable", StoreError::Reason::Unreadable, "Permission denied",
                       "{f} cannot be read: Permission denied"},
        StoreErrorCase{"NotARegularFile", StoreError::Reason::NotARegularFile, "", "{f} is not a regular file"},
        StoreErrorCase{"TooLarge", StoreError::Reason::TooLarge, "", "{f} is larger than 16 MiB"},
        StoreErrorCase{"AlreadyExists", StoreError::Reason::AlreadyExists, "", "{f} already exists"},
        StoreErrorCase{"Vanished", StoreError::Reason::Vanished, "", "{f} was deleted or moved since it was read"},
        StoreErrorCase{"ChangedOnDisk", StoreError::Reason::ChangedOnDisk, "", "{f} changed on disk since it was read"},
        StoreErrorCase{"BackupFailed", StoreError::Reason::BackupFailed, "No space left on device",
                       "{f} cannot be saved: its previous version cannot be kept in {f}.bak: No space left on device"},
        StoreErrorCase{"WriteFailed", StoreError::Reason::WriteFailed, "No space left on device",
                       "{f} cannot be written: No space left on device"},
        StoreErrorCase{"HeldOpen", StoreError::Reason::HeldOpen, "The process cannot access the file",
                       "{f} cannot be saved now: another program has it open, and Windows does not let it be replaced "
                       "until that program closes it. The file is as it was; close it there and save again"},
        StoreErrorCase{"Locked", StoreError::Reason::Locked, "",
                       "{f} cannot be saved now: another save into it is under way (its lock is {f}.lock)"},
        StoreErrorCase{"LockFailed", StoreError::Reason::LockFailed, "Read-only file system",
                       "{f} cannot be saved: its lock {f}.lock cannot be made: Read-only file system"},
        StoreErrorCase{"WideText", StoreError::Reason::WideText, "UTF-16",
                       "{f} is UTF-16 text; the simulator reads 8-bit text only"},
        StoreErrorCase{"KeptChanging", StoreError::Reason::KeptChanging, "",
                       "{f} kept changing for 5 seconds while it was read; nothing was done"},
        StoreErrorCase{"ChangedWhileSaving", StoreError::Reason::ChangedWhileSaving, "",
                       "{f} changed while saving; nothing was written"},
        StoreErrorCase{"ReadOnly", StoreError::Reason::ReadOnly, "", "{f} is read-only"},
        StoreErrorCase{"ReadOnlyWhy", StoreError::Reason::ReadOnly, "Operation not permitted",
                       "{f} is read-only: Operation not permitted"},
        StoreErrorCase{"NoRoomForBackup", StoreError::Reason::NoRoomForBackup, "",
                       "{f} cannot be saved: the name is too long to keep a backup beside it"},
        StoreErrorCase{"NoRoomForLock", StoreError::Reason::NoRoomForLock, "",
                       "{f} cannot be saved: the name is too long to keep its lock beside it"},
        StoreErrorCase{"BackupIsLink", StoreError::Reason::BackupIsLink, "",
                       "{f} cannot be saved: its backup {f}.bak is a symbolic link, and a backup is never written "
                       "through a link; nothing was written"},
        StoreErrorCase{"BackupNotAFile", StoreError::Reason::BackupNotAFile, "",
                       "{f} cannot be saved: its backup {f}.bak is not a regular file; nothing was written"},
        StoreErrorCase{"LockIsFolder", StoreError::Reason::LockIsFolder, "", "cannot lock {f}: {f}.lock is a folder"},
        StoreErrorCase{"LockNotAFile", StoreError::Reason::LockNotAFile, "",
                       "cannot lock {f}: {f}.lock is not a regular file"}),
    [](const auto& row) { return std::string(row.param.label); });

// A name that is a link saves the file it leads to, whose backup and lock
// stand beside that file: the sentence names them where they are.
TEST(WindowStoreErrorWords, NameTheBackupOrLockBesideTheFileALinkLeadsTo)
{
    // The fourth argument is the backup path beside the file the name leads to. It differs from
    // the given name plus ".bak", which is why this case is not a table row.
    const StoreError backup(StoreError::Reason::BackupIsLink, QStringLiteral("/home/ann/moon.scn"), {},
                            QStringLiteral("/srv/shared/moon.scn.bak"));
    // The expected sentence is built by hand. The file part uses the given name, and the backup
    // part uses the fourth argument, each with native separators.
    EXPECT_EQ(FailureText::Of(backup),
              QDir::toNativeSeparators(QStringLiteral("/home/ann/moon.scn")) + " cannot be saved: its backup "
                  + QDir::toNativeSeparators(QStringLiteral("/srv/shared/moon.scn.bak"))
                  + " is a symbolic link, and a backup is never written through a link; nothing was written");
    // Message() must agree with the window's sentence for this form of StoreError as well.
    EXPECT_EQ(FailureText::Of(backup), backup.Message());
}

}  // namespace
