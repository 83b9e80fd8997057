#include "files/SaveLock.h"

#include <algorithm>
#include <thread>

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>

SaveLock::SaveLock(const QString& file) : m_file(file), m_lock(PathFor(file))
{
    m_lock.setStaleLockTime(kStaleAfter);
}

QString SaveLock::PathFor(const QString& file)
{
    return file + QStringLiteral(".lock");
}

std::optional<StoreError> SaveLock::Take(std::chrono::milliseconds wait)
{
    // QLockFile's own wait doubles its pause up to seconds, and a save that
    // waits so long misses the short moments between the saves of many
    // others: tried again every few hundredths of a second instead, at
    // random, so that waiting saves do not all try at once.
    const QDeadlineTimer deadline(wait);
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            return Unmade();
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            return StoreError(StoreError::Reason::Locked, m_file);
        }
        const auto shortest = static_cast<qint64>(kPause.count());
        const qint64 pause = shortest + QRandomGenerator::global()->bounded(shortest);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, pause)));
    }
    return std::nullopt;
}

StoreError SaveLock::Unmade() const
{
    // QLockFile keeps the system's reason to itself: making a file of that
    // name the same way gives it back.
    QFile probe(PathFor(m_file));
    QString reason;
    if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        probe.close();
        probe.remove();
        reason = QStringLiteral("the lock file cannot be written");
    } else {
        reason = probe.errorString();
    }
    return StoreError(StoreError::Reason::LockFailed, m_file, reason);
}
