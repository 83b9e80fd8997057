#pragma once

#include <cstdint>
#include <optional>

#include <QString>

// What the system says of one file: which file it is, whatever name reached
// it, and the state it is in. Two names lead to one file when their device
// and index agree (the inode on Linux; the volume's serial number and the
// file index on Windows); a file that was written has another size or time.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Index = 0;
    std::uint64_t Links = 1;      // how many names the file has in its file system
    bool Regular = true;          // a plain file, not a folder, a device or a pipe
    std::int64_t Size = 0;        // in bytes
    std::int64_t ModifiedNs = 0;  // the time of its last write, in nanoseconds
    std::int64_t ChangedNs = 0;   // the time of its last change of any kind (its status too)
    std::uint32_t Owner = 0;      // the owner's and group's ids; 0 on Windows, which has neither
    std::uint32_t Group = 0;
    // The permission bits, 0777 and the like; on Windows 0444 for a read-only file, else 0666.
    std::uint32_t Mode = 0666;

    // Of the file `path` names, symbolic links followed; nothing when there is none.
    static std::optional<FileIdentity> Of(const QString& path);
    // Of the file open as `handle` (a descriptor on Linux, a HANDLE on Windows).
    static std::optional<FileIdentity> OfOpen(std::intptr_t handle);

    // Whether both are the one file.
    bool SameFile(const FileIdentity& other) const;
    // Whether both are the one file as it was in one state: nothing written
    // to it or changed about it between them, as far as the system's clock
    // tells.
    bool SameState(const FileIdentity& other) const;
};
