/*
 * Wraps one open system file, a Windows HANDLE or a POSIX descriptor, kept as an integer where -1
 * means closed. Open and Make build a handle, and on failure call Fail, which sorts the system
 * error into Missing, Exists or Other and keeps its text. Every later step (read, write, reserve,
 * truncate, flush, lock) returns false or Lock::Failed after calling Fail, so callers read
 * Failed() and Error() afterwards. Handles move but never copy; a moved-from handle is left
 * closed, so only one object ever closes the system handle.
 */
#include "files/FileHandle.h"

#include <utility>

#include "files/FileSystem.h"

#ifdef _WIN32
#include <algorithm>
#include <windows.h>

#include <QDir>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#endif

namespace {

// -1 is both what POSIX open returns on failure and the integer value of INVALID_HANDLE_VALUE, so
// IsOpen sees a failed open as closed on both systems.
constexpr std::intptr_t kClosed = -1;

}  // namespace

FileHandle::FileHandle() : m_handle(kClosed) {}

FileHandle::FileHandle(std::intptr_t handle) : m_handle(handle) {}

// The source is set to closed, so its destructor does not close the handle this object now owns;
// its failure and error text come along too.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : m_handle(std::exchange(other.m_handle, kClosed)), m_failure(other.m_failure), m_error(std::move(other.m_error))
{
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        // Releases whatever this object held before taking over the other's handle; without it
        // that handle would leak.
        Close();
        m_handle = std::exchange(other.m_handle, kClosed);
        m_failure = other.m_failure;
        m_error = std::move(other.m_error);
    }
    return *this;
}

FileHandle::~FileHandle()
{
    Close();
}

bool FileHandle::IsOpen() const
{
    return m_handle != kClosed;
}

FileHandle::Failure FileHandle::Failed() const
{
    return m_failure;
}

const QString& FileHandle::Error() const
{
    return m_error;
}

// Returns nullopt when the system cannot describe the handle.
std::optional<FileIdentity> FileHandle::Identity() const
{
    return FileIdentity::OfOpen(m_handle);
}

#ifdef _WIN32

namespace {

HANDLE Handle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Far past the end of any scenario file: Windows keeps others from reading
// and writing the bytes a lock covers, and none of these exists.
constexpr DWORD kLockedByteHigh = 0x40000000;

HANDLE Create(const QString& path, DWORD access, DWORD disposition)
{
    const QString native = QDir::toNativeSeparators(path);
    // Shared in every way, as Linux shares files: others may read, write,
    // rename or delete it meanwhile, and a save replaces it.
    return CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Read and Write both start here, because ReadFile and WriteFile move the Windows file pointer,
// unlike pread and pwrite on Linux.
bool SeekToStart(HANDLE file)
{
    return SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

FileHandle FileHandle::Open(const QString& path, Access access)
{
    // Writing also asks for read access; OPEN_EXISTING neither creates the file nor truncates it.
    const DWORD rights = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    FileHandle file(reinterpret_cast<std::intptr_t>(Create(path, rights, OPEN_EXISTING)));
    if (!file.IsOpen()) {
        file.Fail();
    }
    return file;
}

// CREATE_NEW fails with ERROR_FILE_EXISTS wherever anything stands at the path; `made` has no
// effect here.
FileHandle FileHandle::Make(const QString& path, Made /*made*/)
{
    // A new file takes the folder's permissions, which the saved file's were too.
    FileHandle file(reinterpret_cast<std::intptr_t>(Create(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW)));
    if (!file.IsOpen()) {
        file.Fail();
    }
    return file;
}

void FileHandle::Fail()
{
    // Read before anything else can overwrite the thread's last error.
    const DWORD error = GetLastError();
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: m_failure = Failure::Missing; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: m_failure = Failure::Exists; break;
    default: m_failure = Failure::Other;
    }
    m_error = FileSystem::LastError();
}

void FileHandle::Close()
{
    if (IsOpen()) {
        CloseHandle(Handle(m_handle));
        m_handle = kClosed;
    }
}

// For a 4-byte file and a limit of 10: the buffer grows to 10, one ReadFile gets 4, the next gets
// 0, and the buffer is cut back to 4.
bool FileHandle::Read(qint64 limit, QByteArray& bytes)
{
    bytes.resize(limit);
    qint64 got = 0;
    if (!SeekToStart(Handle(m_handle))) {
        Fail();
        return false;
    }
    while (got < limit) {
        DWORD step = 0;
        // At most 1 << 20 = 1,048,576 bytes per call, so the count always fits the DWORD ReadFile
        // takes.
        const auto want = static_cast<DWORD>(std::min<qint64>(limit - got, 1 << 20));
        if (!ReadFile(Handle(m_handle), bytes.data() + got, want, &step, nullptr)) {
            Fail();
            return false;
        }
        // Zero bytes with success means end of file, so a file shorter than `limit` ends the loop.
        if (step == 0) {
            break;
        }
        got += step;
    }
    bytes.resize(got);
    return true;
}

bool FileHandle::Write(const QByteArray& bytes)
{
    if (!SeekToStart(Handle(m_handle))) {
        Fail();
        return false;
    }
    for (qint64 written = 0; written < bytes.size();) {
        DWORD step = 0;
        const auto want = static_cast<DWORD>(std::min<qint64>(bytes.size() - written, 1 << 20));
        // A call that writes nothing counts as a failure; otherwise the loop could spin for ever.
        if (!WriteFile(Handle(m_handle), bytes.constData() + written, want, &step, nullptr) || step == 0) {
            Fail();
            return false;
        }
        written += step;
    }
    return true;
}

bool FileHandle::Reserve(qint64 size)
{
    LARGE_INTEGER now{};
    // A file already at least `size` long needs no room, and a size that cannot be read is passed
    // over without failing.
    if (!GetFileSizeEx(Handle(m_handle), &now) || now.QuadPart >= size) {
        return true;
    }
    FILE_ALLOCATION_INFO room{};
    room.AllocationSize.QuadPart = size;
    if (SetFileInformationByHandle(Handle(m_handle), FileAllocationInfo, &room, sizeof room)) {
        return true;
    }
    // Only a full disk fails; any other refusal is treated like a file system that cannot reserve
    // room.
    if (GetLastError() != ERROR_DISK_FULL) {
        return true;
    }
    Fail();
    return false;
}

bool FileHandle::Truncate(qint64 size)
{
    LARGE_INTEGER end{};
    end.QuadPart = size;
    // Moves the file pointer to `size`, then makes that the end; this can grow the file as well as
    // shorten it.
    if (SetFilePointerEx(Handle(m_handle), end, nullptr, FILE_BEGIN) && SetEndOfFile(Handle(m_handle))) {
        return true;
    }
    Fail();
    return false;
}

bool FileHandle::Flush()
{
    if (FlushFileBuffers(Handle(m_handle))) {
        return true;
    }
    Fail();
    return false;
}

FileHandle::Lock FileHandle::TryLock()
{
    // One byte at offset 0x40000000 << 32, that is 2^62, locked exclusively and without waiting.
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    if (LockFileEx(Handle(m_handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        return Lock::Held;
    }
    // Both codes mean another handle holds the byte now, so the caller may retry rather than give
    // up.
    if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING) {
        return Lock::Busy;
    }
    Fail();
    return Lock::Failed;
}

FileHandle::Kept FileHandle::TakeOwnerAndMode(const FileIdentity& like)
{
    // Windows has no owner to give here; a read-only file stays read-only.
    if ((like.Mode & 0222) == 0) {
        FILE_BASIC_INFO basic{};
        if (GetFileInformationByHandleEx(Handle(m_handle), FileBasicInfo, &basic, sizeof basic)) {
            basic.FileAttributes |= FILE_ATTRIBUTE_READONLY;
            SetFileInformationByHandle(Handle(m_handle), FileBasicInfo, &basic, sizeof basic);
        }
    }
    return {};
}

#else

namespace {

int Descriptor(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

}  // namespace

FileHandle FileHandle::Open(const QString& path, Access access)
{
    // Not blocking: a pipe where the file was would wait for a writer for ever.
    const int flags = (access == Access::Read ? O_RDONLY : O_WRONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // encodeName turns the path into the system's local 8-bit file name.
    FileHandle file(open(QFile::encodeName(path).constData(), flags));
    if (!file.IsOpen()) {
        file.Fail();
    }
    return file;
}

FileHandle FileHandle::Make(const QString& path, Made made)
{
    // The open mode is further reduced by the process umask: Private gives 0600, owner only;
    // AsUsual gives 0666 minus the umask, e.g. 0644 with a umask of 022.
    const mode_t mode = made == Made::Private ? 0600 : 0666;
    FileHandle file(
        open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!file.IsOpen()) {
        file.Fail();
    }
    return file;
}

void FileHandle::Fail()
{
    const int error = errno;
    // ENOTDIR, where part of the path is not a folder, counts as Missing like ENOENT.
    m_failure = error == ENOENT || error == ENOTDIR ? Failure::Missing
                : error == EEXIST                   ? Failure::Exists
                                                    : Failure::Other;
    m_error = FileSystem::LastError();
}

void FileHandle::Close()
{
    if (IsOpen()) {
        close(Descriptor(m_handle));
        m_handle = kClosed;
    }
}

bool FileHandle::Read(qint64 limit, QByteArray& bytes)
{
    bytes.resize(limit);
    qint64 got = 0;
    while (got < limit) {
        // pread reads at offset `got` without moving a file position, so no seek is needed; an
        // interrupted call (EINTR) is simply retried.
        const ssize_t step = pread(Descriptor(m_handle), bytes.data() + got, static_cast<size_t>(limit - got), got);
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail();
            return false;
        }
        if (step == 0) {
            break;
        }
        got += step;
    }
    bytes.resize(got);
    return true;
}

bool FileHandle::Write(const QByteArray& bytes)
{
    // A full disk takes part of a write without an error; the next brings it out.
    for (qint64 written = 0; written < bytes.size();) {
        const ssize_t step = pwrite(Descriptor(m_handle), bytes.constData() + written,
                                    static_cast<size_t>(bytes.size() - written), written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        // A zero-byte write is treated as a failure so the loop always moves forward or stops.
        if (step <= 0) {
            Fail();
            return false;
        }
        written += step;
    }
    return true;
}

bool FileHandle::Reserve(qint64 size)
{
    // FALLOC_FL_KEEP_SIZE takes the room without changing the file's visible size; a size of 0 is
    // skipped because fallocate rejects a zero length.
    if (size == 0 || fallocate(Descriptor(m_handle), FALLOC_FL_KEEP_SIZE, 0, size) == 0) {
        return true;
    }
    // File systems or kernels without fallocate support give these; the write then goes ahead
    // without reserved room.
    if (errno == EOPNOTSUPP || errno == ENOSYS) {
        return true;
    }
    Fail();
    return false;
}

bool FileHandle::Truncate(qint64 size)
{
    if (ftruncate(Descriptor(m_handle), size) == 0) {
        return true;
    }
    Fail();
    return false;
}

bool FileHandle::Flush()
{
    // The bytes and the size; its times may follow later.
    if (fdatasync(Descriptor(m_handle)) == 0) {
        return true;
    }
    Fail();
    return false;
}

FileHandle::Lock FileHandle::TryLock()
{
    // flock locks the open file itself, not a path, so a save through any of its names meets the
    // same lock.
    if (flock(Descriptor(m_handle), LOCK_EX | LOCK_NB) == 0) {
        return Lock::Held;
    }
    // EWOULDBLOCK is returned only because LOCK_NB asks not to wait while another holds the lock.
    if (errno == EWOULDBLOCK) {
        return Lock::Busy;
    }
    Fail();
    return Lock::Failed;
}

FileHandle::Kept FileHandle::TakeOwnerAndMode(const FileIdentity& like)
{
    const int descriptor = Descriptor(m_handle);
    Kept kept;
    const auto now = Identity();
    // fchown is tried only when the owner or group differs; when the file's own identity cannot be
    // read, nothing is changed and both flags stay true.
    if (now && (now->Owner != like.Owner || now->Group != like.Group)
        && fchown(descriptor, like.Owner, like.Group) != 0) {
        // Only root gives a file away; its owner may still give it a group of its own.
        kept.Owner = now->Owner == like.Owner;
        // A uid of -1 leaves the owner as it is and changes only the group.
        kept.Group = now->Group == like.Group || fchown(descriptor, static_cast<uid_t>(-1), like.Group) == 0;
    }
    // Set after the owner, which clears the set-user-ID bits.
    const std::uint32_t mode = kept.Group ? like.Mode : like.Mode & ~std::uint32_t{070};
    fchmod(descriptor, mode);
    return kept;
}

#endif
