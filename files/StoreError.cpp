/*
 * Holds why a store action failed: a reason, the file name as given, an optional detail text such
 * as a system error, and the name of the side file involved. What, File, Detail and Beside hand
 * these back unchanged, and Message turns them into one line for the user, chosen by the reason.
 */
#include "files/StoreError.h"

#include <utility>

#include <QDir>

namespace {

using Reason = StoreError::Reason;

// The five reasons whose side file is the lock; every other reason defaults to the backup, so a
// new lock reason must be listed here or its default Beside ends in .bak.
bool AboutTheLock(Reason reason)
{
    return reason == Reason::Locked || reason == Reason::LockFailed || reason == Reason::LockIsFolder
           || reason == Reason::LockNotAFile || reason == Reason::NoRoomForLock;
}

}  // namespace

StoreError::StoreError(Reason reason, QString file, QString detail, QString beside)
    : m_reason(reason), m_file(std::move(file)), m_detail(std::move(detail)), m_beside(std::move(beside))
{
    // An empty `beside` takes the default from the file name: "a/s.txt" with Locked gives
    // "a/s.txt.lock", and with ChangedOnDisk gives "a/s.txt.bak".
    if (m_beside.isEmpty()) {
        m_beside = m_file + (AboutTheLock(reason) ? QStringLiteral(".lock") : QStringLiteral(".bak"));
    }
}

StoreError::Reason StoreError::What() const
{
    return m_reason;
}

const QString& StoreError::File() const
{
    return m_file;
}

const QString& StoreError::Detail() const
{
    return m_detail;
}

const QString& StoreError::Beside() const
{
    return m_beside;
}

QString StoreError::Message() const
{
    // Separators are made native only for display; File and Beside keep the stored form.
    QString file = QDir::toNativeSeparators(m_file);
    const QString beside = QDir::toNativeSeparators(m_beside);
    switch (m_reason) {
    case Reason::Unreadable: return QStringLiteral("%1 cannot be read: %2").arg(file, m_detail);
    case Reason::NotARegularFile: return QStringLiteral("%1 is not a regular file").arg(file);
    // The 16 MiB here and the 5 seconds below are written out by hand, matching
    // ScenarioStore::kMaxBytes and kLongestWait; change them together.
    case Reason::TooLarge: return QStringLiteral("%1 is larger than 16 MiB").arg(file);
    case Reason::WideText:
        return QStringLiteral("%1 is %2 text; the simulator reads 8-bit text only").arg(file, m_detail);
    case Reason::KeptChanging:
        return QStringLiteral("%1 kept changing for 5 seconds while it was read; nothing was done").arg(file);
    case Reason::AlreadyExists: return QStringLiteral("%1 already exists").arg(file);
    case Reason::Vanished: return QStringLiteral("%1 was deleted or moved since it was read").arg(file);
    case Reason::ChangedOnDisk: return QStringLiteral("%1 changed on disk since it was read").arg(file);
    case Reason::ChangedWhileSaving: return QStringLiteral("%1 changed while saving; nothing was written").arg(file);
    case Reason::ReadOnly:
        // An empty detail gives the short form, without a trailing colon.
        return m_detail.isEmpty() ? QStringLiteral("%1 is read-only").arg(file)
                                  : QStringLiteral("%1 is read-only: %2").arg(file, m_detail);
    case Reason::NoRoomForBackup:
        return QStringLiteral("%1 cannot be saved: the name is too long to keep a backup beside it").arg(file);
    case Reason::NoRoomForLock:
        return QStringLiteral("%1 cannot be saved: the name is too long to keep its lock beside it").arg(file);
    case Reason::BackupIsLink:
        return QStringLiteral(
                   "%1 cannot be saved: its backup %2 is a symbolic link, and a backup is never written through "
                   "a link; nothing was written")
            .arg(file, beside);
    case Reason::BackupNotAFile:
        return QStringLiteral("%1 cannot be saved: its backup %2 is not a regular file; nothing was written")
            .arg(file, beside);
    case Reason::BackupFailed:
        return QStringLiteral("%1 cannot be saved: its previous version cannot be kept in %2: %3")
            .arg(file, beside, m_detail);
    case Reason::WriteFailed: return QStringLiteral("%1 cannot be written: %2").arg(file, m_detail);
    case Reason::HeldOpen:
        return QStringLiteral(
                   "%1 cannot be saved now: another program has it open, and Windows does not let it be "
                   "replaced until that program closes it. The file is as it was; close it there and save "
                   "again")
            .arg(file);
    case Reason::Locked:
        return QStringLiteral("%1 cannot be saved now: another save into it is under way (its lock is %2)")
            .arg(file, beside);
    case Reason::LockFailed:
        return QStringLiteral("%1 cannot be saved: its lock %2 cannot be made: %3").arg(file, beside, m_detail);
    case Reason::LockIsFolder: return QStringLiteral("cannot lock %1: %2 is a folder").arg(file, beside);
    case Reason::LockNotAFile: return QStringLiteral("cannot lock %1: %2 is not a regular file").arg(file, beside);
    }
    // Reached only for a value outside the listed reasons, since each case returns; then the
    // message is the file name alone.
    return file;
}
