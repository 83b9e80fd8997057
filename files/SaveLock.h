#pragma once

#include <chrono>
#include <optional>

#include <QLockFile>
#include <QString>

#include "files/FileHandle.h"
#include "files/StoreError.h"

// The lock every save into a scenario file takes, held from its first look
// at the file to the file's replacement, so that two saves into one file,
// from this program or another copy of it, follow each other and never
// overwrite each other, whatever names they reached it by.
//
// It is two locks. The lock file NAME.lock, made and removed by QLockFile,
// stands beside the file that the name leads to through any symbolic links,
// so that every such name takes the one lock file. The file itself is locked
// too (flock on Linux, LockFileEx on Windows), which every hard link to it
// shares; other programs may still read and write it. On Windows, which
// replaces no file held open, only a file of several hard links is locked
// so: that is the one a save writes in place instead of replacing.
//
// A lock file left behind by a process that ended without removing it
// (killed, or crashed) is stale: QLockFile removes it when the process it
// names no longer runs on this machine, or when it is older than
// kStaleAfter. The lock on the file itself ends with the process.
class SaveLock {
public:
    // Longer than any save holds the lock: reading and writing 16 MiB twice.
    static constexpr std::chrono::milliseconds kStaleAfter{30'000};
    // The shortest pause between two tries for a lock another save holds; the
    // longest is twice as long.
    static constexpr std::chrono::milliseconds kPause{20};

    // The lock of the scenario file at `file`; not taken yet.
    explicit SaveLock(const QString& file);
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    // Releases the lock if it is held.
    ~SaveLock() = default;

    // The lock file's path: that of the file `file` leads to, with ".lock" added.
    static QString PathFor(const QString& file);

    // Takes the lock, trying again until another save has held it for
    // `wait`: the wait starts anew whenever the lock passes from one save to
    // the next, so that many saves queued behind each other all get their
    // turn, however slow the machine. Nothing once it is held; else Locked,
    // or why the lock cannot be had at all (a folder that cannot be written,
    // say).
    std::optional<StoreError> Take(std::chrono::milliseconds wait);

private:
    enum class Turn { Had, Busy, Failed };
    // Locks the file itself once, if it is there to be locked.
    Turn TakeFile();
    // Which save holds the lock now, as far as its lock file tells: the
    // process and host it names, and which file it is and when it was
    // written, which tells two saves of one process apart; empty when no
    // lock file can be read.
    QString Holder() const;
    // What stands at the lock file's name and is no lock file, if anything.
    std::optional<StoreError> Blocked() const;
    // Why the lock file could not be made, in the system's words.
    StoreError Unmade() const;

    QString m_file;
    QString m_real;  // the file the name leads to
    QLockFile m_lock;
    FileHandle m_held;  // the file itself, locked
    QString m_heldError;
};
