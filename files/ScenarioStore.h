#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "files/StoreError.h"

// The bytes of one scenario file, read and saved for the window and the
// command line alike. Every failure comes back as a StoreError naming the
// file and the reason; whatever fails, the file keeps the bytes it had.
class ScenarioStore {
public:
    // Scenario files are a few kilobytes; anything past this is no scenario
    // and is refused before it is read.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    explicit ScenarioStore(QString path);

    const QString& Path() const;

    // The bytes the last Read or Save left; empty before either.
    const QByteArray& Bytes() const;

    // Reads the whole file and remembers its bytes, for Save to check.
    std::optional<StoreError> Read();

    // Puts `bytes` in the file, in three steps: the last look at the file (a
    // file that was read must still hold the bytes it was read with, whatever
    // its time of last change says; one that was not read may not exist yet),
    // the previous bytes kept in PATH.bak, and the file replaced: the new
    // bytes written beside it and renamed over it, so that it holds either its
    // old bytes or all the new ones. Afterwards the store remembers the file
    // as saved.
    std::optional<StoreError> Save(const QByteArray& bytes);

    // What Save would refuse before writing anything: a file changed since it
    // was read, or one standing where a file not read would go. A dry run
    // refuses by it what the real save would.
    std::optional<StoreError> CheckSave() const;

    // Whether Save copies the previous bytes to PATH.bak; yes unless told
    // otherwise, as when PATH.bak already holds what a series of saves started from.
    void SetBackup(bool write);
    // Whether the last Save wrote PATH.bak.
    bool WroteBackup() const;

private:
    // The file's bytes as they are now, within the size limit.
    std::optional<StoreError> ReadNow(QByteArray& bytes) const;
    // The file must hold the bytes it was last read or saved with; gives its bytes now.
    std::optional<StoreError> CheckUnchanged(QByteArray& current) const;
    // The file's previous bytes written to PATH.bak.
    std::optional<StoreError> KeepBackup(const QByteArray& previous) const;
    // The file replaced by `bytes` in one step.
    std::optional<StoreError> Replace(const QByteArray& bytes) const;
    static std::optional<StoreError> WriteAtomically(const QString& path, const QByteArray& bytes,
                                                     StoreError::Reason failure, const QString& named);

    QString m_path;
    QByteArray m_bytes;
    bool m_known = false;  // whether m_bytes are the file's, read or saved
    bool m_backup = true;
    bool m_wroteBackup = false;
};
