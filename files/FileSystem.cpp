/*
 * Wraps the few name-level calls a save makes. Each has a Win32 body and a POSIX body, and the
 * build picks one; only Resolved is shared. Windows gets paths as wide strings with native
 * separators, and Linux gets bytes from QFile::encodeName. A failing call hands back LastError's
 * text, read right after the failure so the error code is still the one that call set.
 */
#include "files/FileSystem.h"

#include <QDir>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#endif

namespace FileSystem {

QString Resolved(const QString& path)
{
    const QFileInfo info(path);
    // canonicalFilePath is empty for a missing file. Unless the name is then a dangling symbolic
    // link, the folder is resolved instead and the name joined to it: with link -> /data and
    // link/a.sfs not there yet, this gives /data/a.sfs. A dangling link, or a missing folder,
    // gives `path` back as it was.
    QString real = info.canonicalFilePath();
    if (real.isEmpty() && !info.isSymLink()) {
        const QString folder = info.dir().canonicalPath();
        real = folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
    }
    return real.isEmpty() ? path : real;
}

#ifdef _WIN32

namespace {

const wchar_t* Native(const QString& path, QString& kept)
{
    // `kept` owns the converted text, so the pointer stays valid only while the caller's `kept`
    // lives; each path in one call needs its own.
    kept = QDir::toNativeSeparators(path);
    return reinterpret_cast<const wchar_t*>(kept.utf16());
}

}  // namespace

NameKind KindOf(const QString& path)
{
    QString kept;
    const DWORD attributes = GetFileAttributesW(Native(path, kept));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return NameKind::None;
    }
    // Checked before the folder bit, since a link or junction to a folder carries both and must
    // count as a link.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return NameKind::Link;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return NameKind::Folder;
    }
    return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? NameKind::Other : NameKind::File;
}

QString LastError()
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The buffer the system allocated is freed with LocalFree; trimmed drops the line break that
    // system messages end with.
    QString said = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    LocalFree(text);
    return said;
}

std::optional<QString> Replace(const QString& from, const QString& to)
{
    QString keptFrom;
    QString keptTo;
    if (MoveFileExW(Native(from, keptFrom), Native(to, keptTo), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::nullopt;
    }
    return LastError();
}

std::optional<QString> PlaceNew(const QString& from, const QString& to, bool& taken)
{
    QString keptFrom;
    QString keptTo;
    taken = false;
    if (MoveFileExW(Native(from, keptFrom), Native(to, keptTo), MOVEFILE_WRITE_THROUGH)) {
        return std::nullopt;
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists. The code is set back
    // afterwards because LastError reads it again.
    const DWORD error = GetLastError();
    taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
    SetLastError(error);
    return LastError();
}

void Remove(const QString& path)
{
    QString kept;
    DeleteFileW(Native(path, kept));
}

void FlushFolder(const QString& /*folder*/)
{
    // NTFS writes its names through its journal; Windows has no call to flush a folder.
}

std::optional<QString> WriteRefusal(const QString& path)
{
    QString kept;
    const DWORD attributes = GetFileAttributesW(Native(path, kept));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return QString();
    }
    return std::nullopt;
}

bool NameFits(const QString& /*folder*/, const QString& name)
{
    // NTFS and FAT alike take names of up to 255 UTF-16 units.
    return name.size() <= 255;
}

#else

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

}  // namespace

NameKind KindOf(const QString& path)
{
    struct stat status {};
    if (lstat(Encoded(path).constData(), &status) != 0) {
        return NameKind::None;
    }
    if (S_ISLNK(status.st_mode)) {
        return NameKind::Link;
    }
    if (S_ISDIR(status.st_mode)) {
        return NameKind::Folder;
    }
    return S_ISREG(status.st_mode) ? NameKind::File : NameKind::Other;
}

QString LastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

std::optional<QString> Replace(const QString& from, const QString& to)
{
    if (std::rename(Encoded(from).constData(), Encoded(to).constData()) == 0) {
        return std::nullopt;
    }
    return LastError();
}

std::optional<QString> PlaceNew(const QString& from, const QString& to, bool& taken)
{
    taken = false;
    // RENAME_NOREPLACE fails with EEXIST where `to` exists. EINVAL or ENOSYS mean the file system
    // or kernel cannot rename so, and only those fall through to link.
    if (renameat2(AT_FDCWD, Encoded(from).constData(), AT_FDCWD, Encoded(to).constData(), RENAME_NOREPLACE) == 0) {
        return std::nullopt;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        taken = errno == EEXIST;
        return LastError();
    }
    // A file system that cannot rename so: a second name for the file, made
    // only where none is, then the first taken away.
    if (link(Encoded(from).constData(), Encoded(to).constData()) != 0) {
        taken = errno == EEXIST;
        return LastError();
    }
    // link fails with EEXIST rather than replace, so the check and the placing are one step; the
    // old name goes only once the new one exists.
    unlink(Encoded(from).constData());
    return std::nullopt;
}

void Remove(const QString& path)
{
    unlink(Encoded(path).constData());
}

void FlushFolder(const QString& folder)
{
    // An fsync on the folder's descriptor makes the renames in it durable; a folder that cannot be
    // opened is passed over.
    const int descriptor = open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

std::optional<QString> WriteRefusal(const QString& path)
{
    const QByteArray name = Encoded(path);
    // AT_EACCESS checks against the effective ids that writes use. EACCES means the mode bits deny
    // it and gives the empty text; EROFS and the like give their reason.
    if (faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0) {
        if (errno == EACCES) {
            return QString();
        }
        return LastError();
    }
    // Root may write anything; a file that nobody may write is still read-only to it.
    struct stat status {};
    // For example, mode 0444 masked with 0222 is 0 and is refused to root, while 0644 keeps 0200
    // and passes.
    if (geteuid() == 0 && stat(name.constData(), &status) == 0 && (status.st_mode & 0222) == 0) {
        return QString();
    }
    return std::nullopt;
}

bool NameFits(const QString& folder, const QString& name)
{
    // pathconf gives -1 when the limit is unknown or there is none, and the name then fits. The
    // length compared is that of the encoded bytes, not of the characters.
    const long longest = pathconf(Encoded(folder).constData(), _PC_NAME_MAX);
    return longest < 0 || Encoded(name).size() <= longest;
}

#endif

}  // namespace FileSystem
