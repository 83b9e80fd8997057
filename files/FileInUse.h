#pragma once

#include <chrono>
#include <functional>

#include <QString>

// Whether another program holds the file at `path` open in a way that keeps
// it from being replaced or deleted. Windows refuses to replace such a file
// (a sharing violation), where Linux replaces any file whoever has it open,
// so on Linux the answer is always no.
bool HeldOpenElsewhere(const QString& path);

// How an open or a replace of a file went.
enum class FileAttempt {
    Done,
    Refused,  // the file is there, yet the system would not let go of it
    Failed,   // for any other reason
};

// How long a file may be held before an open or a replace gives up.
inline constexpr std::chrono::milliseconds kHoldPatience{2000};

// Runs `attempt`, and on Windows again while it is refused, for kHoldPatience
// at most: there another save reading or replacing the same file holds it
// for a moment, and so do virus scanners and indexers, which must not fail a
// save. Linux lets go of a file at once, so there it runs once. Whether the
// last attempt was done.
bool RetriedWhileHeld(const std::function<FileAttempt()>& attempt);
