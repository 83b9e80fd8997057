#pragma once

#include <chrono>
#include <optional>

#include <QLockFile>
#include <QString>

#include "files/StoreError.h"

// The lock every save into a scenario file takes, held from the last check of
// the file to its replacement: a file NAME.lock beside the file NAME, made
// and removed by QLockFile. Two saves into one file, from this program or
// another copy of it, thus follow each other and never overwrite each other.
//
// A lock left behind by a process that ended without removing it (killed, or
// crashed) is stale: QLockFile removes it when the process it names no longer
// runs on this machine, or when it is older than kStaleAfter.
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

    // The lock file's path: the scenario file's, with ".lock" added.
    static QString PathFor(const QString& file);

    // Takes the lock, trying again until `wait` has passed while another save
    // holds it. Nothing once it is held; else Locked, or LockFailed when the
    // lock file cannot be made at all (a folder that cannot be written, say).
    std::optional<StoreError> Take(std::chrono::milliseconds wait);

private:
    // Why the lock file could not be made, in the system's words.
    StoreError Unmade() const;

    QString m_file;
    QLockFile m_lock;
};
