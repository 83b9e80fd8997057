#include "files/ScenarioStore.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "files/FileInUse.h"

ScenarioStore::ScenarioStore(QString path) : m_path(std::move(path)) {}

const QString& ScenarioStore::Path() const
{
    return m_path;
}

const QByteArray& ScenarioStore::Bytes() const
{
    return m_bytes;
}

std::optional<StoreError> ScenarioStore::ReadNow(QByteArray& bytes) const
{
    const QFileInfo info(m_path);
    if (info.exists() && !info.isFile()) {
        return StoreError(StoreError::Reason::NotARegularFile, m_path);
    }
    QFile file(m_path);
    const auto open = [this, &file] {
        if (file.open(QIODevice::ReadOnly)) {
            return FileAttempt::Done;
        }
        return QFileInfo::exists(m_path) ? FileAttempt::Refused : FileAttempt::Failed;
    };
    if (!RetriedWhileHeld(open)) {
        return StoreError(StoreError::Reason::Unreadable, m_path, file.errorString());
    }
    if (file.size() > kMaxBytes) {
        return StoreError(StoreError::Reason::TooLarge, m_path);
    }
    // One byte past what the file said it held tells a file still growing past the limit.
    bytes = file.read(std::min(file.size(), kMaxBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        return StoreError(StoreError::Reason::Unreadable, m_path, file.errorString());
    }
    if (bytes.size() > kMaxBytes) {
        return StoreError(StoreError::Reason::TooLarge, m_path);
    }
    return std::nullopt;
}

std::optional<StoreError> ScenarioStore::Read()
{
    QByteArray bytes;
    if (auto error = ReadNow(bytes)) {
        return error;
    }
    m_bytes = std::move(bytes);
    m_known = true;
    return std::nullopt;
}

std::optional<StoreError> ScenarioStore::CheckUnchanged(QByteArray& current) const
{
    const QFileInfo info(m_path);
    if (!m_known) {
        if (info.exists() || info.isSymLink()) {
            return StoreError(StoreError::Reason::AlreadyExists, m_path);
        }
        return std::nullopt;
    }
    if (!info.exists()) {
        return StoreError(StoreError::Reason::Vanished, m_path);
    }
    // Another size tells a change without reading; the same size needs the bytes.
    if (info.size() != m_bytes.size()) {
        return StoreError(StoreError::Reason::ChangedOnDisk, m_path);
    }
    if (auto error = ReadNow(current)) {
        return error;
    }
    if (current != m_bytes) {
        return StoreError(StoreError::Reason::ChangedOnDisk, m_path);
    }
    return std::nullopt;
}

std::optional<StoreError> ScenarioStore::CheckSave() const
{
    QByteArray current;
    return CheckUnchanged(current);
}

std::optional<StoreError> ScenarioStore::WriteAtomically(const QString& path, const QByteArray& bytes,
                                                         StoreError::Reason failure, const QString& named)
{
    std::optional<StoreError> error;
    RetriedWhileHeld([&] {
        QSaveFile file(path);
        // Unbuffered: a write that Qt buffers and flushes only on commit can fail
        // on a full disk while commit still renames the short file over the old
        // one (seen with Qt 6.4). Written straight through, every failure shows
        // at the write, and leaving without commit discards the temporary file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            error = StoreError(failure, named, file.errorString());
            return FileAttempt::Failed;
        }
        // A disk that fills up takes part of a write without an error; the next
        // write brings the error out.
        for (qint64 written = 0; written < bytes.size();) {
            const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
            if (step <= 0) {
                error = StoreError(failure, named, file.errorString());
                return FileAttempt::Failed;
            }
            written += step;
        }
        if (!file.commit()) {
            // The new bytes were written beside the file and are gone again; only the replace was refused.
            error = StoreError(HeldOpenElsewhere(path) ? StoreError::Reason::HeldOpen : failure, named,
                               file.errorString());
            return FileAttempt::Refused;
        }
        error.reset();
        return FileAttempt::Done;
    });
    return error;
}

std::optional<StoreError> ScenarioStore::KeepBackup(const QByteArray& previous) const
{
    return WriteAtomically(m_path + QStringLiteral(".bak"), previous, StoreError::Reason::BackupFailed, m_path);
}

std::optional<StoreError> ScenarioStore::Replace(const QByteArray& bytes) const
{
    return WriteAtomically(m_path, bytes, StoreError::Reason::WriteFailed, m_path);
}

std::optional<StoreError> ScenarioStore::Save(const QByteArray& bytes)
{
    QByteArray previous;
    m_wroteBackup = false;
    if (auto error = CheckUnchanged(previous)) {
        return error;
    }
    if (m_known && m_backup) {
        if (auto error = KeepBackup(previous)) {
            return error;
        }
        m_wroteBackup = true;
    }
    if (auto error = Replace(bytes)) {
        return error;
    }
    m_bytes = bytes;
    m_known = true;
    return std::nullopt;
}

void ScenarioStore::SetBackup(bool write)
{
    m_backup = write;
}

bool ScenarioStore::WroteBackup() const
{
    return m_wroteBackup;
}
