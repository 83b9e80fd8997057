#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>

#include "files/FileIdentity.h"

// One file held open by the system, for the calls a save makes on it, each
// one small function with a Linux and a Windows body side by side. Closed
// when it goes out of scope. Failures leave the system's words in Error().
class FileHandle {
public:
    enum class Access { Read, Write };
    // Who may read a file while it is made: its maker alone, until its
    // owner and mode are set, or whoever the usual mode for new files lets.
    enum class Made { Private, AsUsual };
    enum class Failure { None, Missing, Exists, Other };
    enum class Lock { Held, Busy, Failed };

    // Opens the file `path` names (links followed), to read it or to write
    // it in place; never made, never cut short.
    static FileHandle Open(const QString& path, Access access);
    // Makes a new file at `path`, failing with Exists where anything stands.
    static FileHandle Make(const QString& path, Made made);

    // Nothing open.
    FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    bool IsOpen() const;
    Failure Failed() const;
    const QString& Error() const;

    std::optional<FileIdentity> Identity() const;
    // Its bytes from the start, at most `limit`; false when it cannot be read.
    bool Read(qint64 limit, QByteArray& bytes);
    // Writes `bytes` over its start, all of them or fails.
    bool Write(const QByteArray& bytes);
    // Takes room on the disk for `size` bytes without changing the file, so
    // that writing them cannot fail for want of room; true where the file
    // system cannot reserve room.
    bool Reserve(qint64 size);
    // Cuts it to `size` bytes.
    bool Truncate(qint64 size);
    // Waits until what was written is on the disk.
    bool Flush();
    // Locks the file itself, so that a save through any of its names waits
    // its turn; other programs may still read and write it. Tried once.
    Lock TryLock();

    // Which of the owner and the group the file could be given.
    struct Kept {
        bool Owner = true;
        bool Group = true;
    };
    // Gives it the owner, group and mode of `like`, as far as this process
    // may: without the group, the group's permissions are taken away, so
    // that no other group may read it. On Windows, the read-only attribute.
    Kept TakeOwnerAndMode(const FileIdentity& like);

private:
    explicit FileHandle(std::intptr_t handle);
    void Fail();
    void Close();

    std::intptr_t m_handle;
    Failure m_failure = Failure::None;
    QString m_error;
};
