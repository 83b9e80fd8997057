#include "files/SaveLock.h"

#include <algorithm>
#include <thread>
#include <utility>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "files/FileIdentity.h"
#include "files/FileSystem.h"

namespace {

// A pause before the next try, or false once `deadline` has passed. Tried
// again every few hundredths of a second, at random, so that waiting saves
// do not all try at once.
bool PauseUntil(const QDeadlineTimer& deadline)
{
    const qint64 left = deadline.remainingTime();
    if (left <= 0) {
        return false;
    }
    const auto shortest = static_cast<qint64>(SaveLock::kPause.count());
    const qint64 pause = shortest + QRandomGenerator::global()->bounded(shortest);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, pause)));
    return true;
}

}  // namespace

SaveLock::SaveLock(const QString& file) : m_file(file), m_real(FileSystem::Resolved(file)), m_lock(PathFor(file))
{
    m_lock.setStaleLockTime(kStaleAfter);
}

QString SaveLock::PathFor(const QString& file)
{
    return FileSystem::Resolved(file) + QStringLiteral(".lock");
}

std::optional<StoreError> SaveLock::Take(std::chrono::milliseconds wait)
{
    // QLockFile's own wait doubles its pause up to seconds, and a save that
    // waits so long misses the short moments between the saves of many
    // others.
    QDeadlineTimer deadline(wait);
    if (auto blocked = Blocked()) {
        return blocked;
    }
    QString holder;
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            return Unmade();
        }
        if (QString now = Holder(); !now.isEmpty() && now != holder) {
            if (!holder.isEmpty()) {
                deadline.setRemainingTime(wait);
            }
            holder = std::move(now);
        }
        if (!PauseUntil(deadline)) {
            // Something other than a lock file may stand there by now.
            return Blocked().value_or(StoreError(StoreError::Reason::Locked, m_file, {}, m_lock.fileName()));
        }
    }
    for (;;) {
        switch (TakeFile()) {
        case Turn::Had: return std::nullopt;
        case Turn::Failed: return StoreError(StoreError::Reason::LockFailed, m_file, m_heldError, m_lock.fileName());
        case Turn::Busy:
            if (!PauseUntil(deadline)) {
                m_lock.unlock();
                return StoreError(StoreError::Reason::Locked, m_file, {}, m_lock.fileName());
            }
        }
    }
}

SaveLock::Turn SaveLock::TakeFile()
{
    FileHandle file = FileHandle::Open(m_real, FileHandle::Access::Read);
    const auto locked = file.IsOpen() ? file.Identity() : std::nullopt;
    // A file not there, or none to read, leaves nothing to lock: the save
    // finds it so and says why.
    if (!locked || !locked->Regular) {
        return Turn::Had;
    }
#ifdef _WIN32
    // Windows replaces no file that is held open, even by this save. A file
    // of one name is replaced, and its lock file alone is its turn; one of
    // several names is written in place, and is held locked meanwhile.
    if (locked->Links < 2) {
        return Turn::Had;
    }
#endif
    switch (file.TryLock()) {
    case FileHandle::Lock::Held: break;
    case FileHandle::Lock::Busy: return Turn::Busy;
    case FileHandle::Lock::Failed: m_heldError = file.Error(); return Turn::Failed;
    }
    // Another save may have renamed a new file over the name while this one
    // waited: the file locked is then no longer the file, and the new one is.
    const auto named = FileIdentity::Of(m_real);
    if (named && !named->SameFile(*locked)) {
        return Turn::Busy;
    }
    m_held = std::move(file);
    return Turn::Had;
}

QString SaveLock::Holder() const
{
    qint64 process = 0;
    QString host;
    QString program;
    const auto file = FileIdentity::Of(m_lock.fileName());
    if (!file || !m_lock.getLockInfo(&process, &host, &program)) {
        return {};
    }
    return QStringLiteral("%1@%2 %3 %4").arg(process).arg(host).arg(file->Index).arg(file->ModifiedNs);
}

std::optional<StoreError> SaveLock::Blocked() const
{
    const QFileInfo lock(m_lock.fileName());
    if (!FileSystem::NameFits(lock.absolutePath(), lock.fileName())) {
        return StoreError(StoreError::Reason::NoRoomForLock, m_file, {}, m_lock.fileName());
    }
    switch (FileSystem::KindOf(m_lock.fileName())) {
    case FileSystem::NameKind::None:
    case FileSystem::NameKind::File: return std::nullopt;
    case FileSystem::NameKind::Folder:
        return StoreError(StoreError::Reason::LockIsFolder, m_file, {}, m_lock.fileName());
    case FileSystem::NameKind::Link:
    case FileSystem::NameKind::Other:
        return StoreError(StoreError::Reason::LockNotAFile, m_file, {}, m_lock.fileName());
    }
    return std::nullopt;
}

StoreError SaveLock::Unmade() const
{
    // QLockFile keeps the system's reason to itself: making a file of that
    // name the same way gives it back.
    QFile probe(m_lock.fileName());
    QString reason;
    if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        probe.close();
        probe.remove();
        reason = QStringLiteral("the lock file cannot be written");
    } else {
        reason = probe.errorString();
    }
    return StoreError(StoreError::Reason::LockFailed, m_file, reason, m_lock.fileName());
}
