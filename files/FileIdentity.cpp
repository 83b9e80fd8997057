/*
 * Describes a file by what the system reports: its device and index, link count, size, change
 * times and permission bits, from a path or from an open handle. Of and OfOpen fill the same
 * fields on both systems and return nullopt when the system call fails. On Windows, Owner and
 * Group are never set, and Mode is only 0444 or 0666. SameFile tells whether two identities name
 * one file; SameState also tells whether it is unchanged.
 */
#include "files/FileIdentity.h"

#ifdef _WIN32
#include <windows.h>

#include <QDir>
#else
#include <sys/stat.h>

#include <QFile>
#endif

// Device and index pick out one file whatever name reached it, so two hard links compare equal.
bool FileIdentity::SameFile(const FileIdentity& other) const
{
    return Device == other.Device && Index == other.Index;
}

bool FileIdentity::SameState(const FileIdentity& other) const
{
    // The change time moves on metadata changes too, such as a chmod, and the link count catches a
    // hard link added or removed.
    return SameFile(other) && Size == other.Size && ModifiedNs == other.ModifiedNs && ChangedNs == other.ChangedNs
           && Links == other.Links;
}

#ifdef _WIN32

namespace {

// Windows counts time in steps of 100 ns.
std::int64_t Nanoseconds(std::int64_t ticks)
{
    // For example, 3 ticks give 300 ns.
    return ticks * 100;
}

std::int64_t Ticks(const FILETIME& time)
{
    // Joins the two 32-bit halves into one 64-bit count.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

}  // namespace

std::optional<FileIdentity> FileIdentity::OfOpen(std::intptr_t handle)
{
    const auto file = reinterpret_cast<HANDLE>(handle);
    BY_HANDLE_FILE_INFORMATION info{};
    // FILE_BASIC_INFO is read for its ChangeTime, which BY_HANDLE_FILE_INFORMATION lacks.
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandle(file, &info)
        || !GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) {
        return std::nullopt;
    }
    FileIdentity identity;
    identity.Device = info.dwVolumeSerialNumber;
    identity.Index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.Links = info.nNumberOfLinks;
    // Anything that is not a directory counts as regular here.
    identity.Regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    identity.Size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32)
                                              | info.nFileSizeLow);
    identity.ModifiedNs = Nanoseconds(Ticks(info.ftLastWriteTime));
    identity.ChangedNs = Nanoseconds(basic.ChangeTime.QuadPart);
    // The read-only attribute gives 0444, otherwise 0666, so the write bits tested elsewhere with
    // 0222 follow the attribute.
    identity.Mode = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
    return identity;
}

std::optional<FileIdentity> FileIdentity::Of(const QString& path)
{
    // Its attributes alone, sharing everything, so that nobody else is kept
    // from the file meanwhile; the backup flag opens folders too.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                    FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    auto identity = OfOpen(reinterpret_cast<std::intptr_t>(file));
    // The handle opened only for the attributes is closed before returning, whether or not OfOpen
    // succeeded.
    CloseHandle(file);
    return identity;
}

#else

namespace {

std::int64_t Nanoseconds(const timespec& time)
{
    // For example, tv_sec 2 and tv_nsec 5 give 2,000,000,005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity Identity(const struct stat& status)
{
    FileIdentity identity;
    identity.Device = status.st_dev;
    identity.Index = status.st_ino;
    identity.Links = status.st_nlink;
    identity.Regular = S_ISREG(status.st_mode);
    identity.Size = status.st_size;
    identity.ModifiedNs = Nanoseconds(status.st_mtim);
    identity.ChangedNs = Nanoseconds(status.st_ctim);
    identity.Owner = status.st_uid;
    identity.Group = status.st_gid;
    // 07777 drops the file-type bits and keeps the permissions along with the set-user-ID,
    // set-group-ID and sticky bits.
    identity.Mode = status.st_mode & 07777;
    return identity;
}

}  // namespace

std::optional<FileIdentity> FileIdentity::OfOpen(std::intptr_t handle)
{
    struct stat status {};
    if (fstat(static_cast<int>(handle), &status) != 0) {
        return std::nullopt;
    }
    return Identity(status);
}

std::optional<FileIdentity> FileIdentity::Of(const QString& path)
{
    struct stat status {};
    // stat follows symbolic links, so a link's identity is that of the file it points to.
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return Identity(status);
}

#endif
