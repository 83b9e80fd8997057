/*
 * Makes the file faults real, with one implementation for Windows and one for Linux chosen by
 * _WIN32. Each constructor sets up its fault and, where it cannot, records why in a failure text
 * or leaves a flag unset. Each destructor undoes only what its constructor did. On Linux, ReadOnly
 * uses the immutable attribute when the effective user is root and the permission bits otherwise;
 * FullDisk mounts a tmpfs for root and otherwise lowers the file size limit. Failure() and How()
 * report which way was taken.
 */
#include "tests/files/FileFaults.h"

#include <utility>

#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>

HeldOpen::HeldOpen(const QString& path)
    : m_handle(CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
{
    if (m_handle == INVALID_HANDLE_VALUE) {
        // Reset to nullptr so that LetGo and the destructor treat a failed open as nothing held.
        m_handle = nullptr;
        m_failure = QStringLiteral("cannot open the file");
    }
}

void HeldOpen::LetGo()
{
    // The null check lets LetGo run twice, once from the test and again from the destructor,
    // closing the handle only once.
    if (m_handle != nullptr) {
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
}

ReadOnly::ReadOnly(QString path) : m_path(std::move(path)), m_permissions(QFile::permissions(m_path))
{
    if (QFileInfo(m_path).isDir()) {
        m_failure = QStringLiteral("Windows's read-only attribute does not stop files being made in a folder");
    } else if (!QFile::setPermissions(m_path, m_permissions
                                                  & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser
                                                      | QFileDevice::WriteGroup | QFileDevice::WriteOther))) {
        m_failure = QStringLiteral("cannot set the read-only attribute");
    }
}

ReadOnly::~ReadOnly()
{
    // Puts back the permissions read before the change, whether or not the constructor managed to
    // change them.
    QFile::setPermissions(m_path, m_permissions);
}

FullDisk::FullDisk(QString folder) : m_folder(std::move(folder)) {}

FullDisk::~FullDisk() = default;

const char* FullDisk::How() const
{
    // Empty because Windows has neither mechanism, so the folder is left as it is.
    return "";
}

#else

HeldOpen::HeldOpen(const QString& /*path*/) : m_failure(QStringLiteral("Linux replaces a file whoever has it open")) {}

void HeldOpen::LetGo() {}

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Sets or clears the immutable attribute; an error text when it cannot.
QString SetImmutable(const QString& path, bool on)
{
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (descriptor < 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    int flags = 0;
    QString failure;
    // Reads the current flags first, so that only the immutable bit changes and every other
    // attribute is kept.
    if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0) {
        failure = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (ioctl(descriptor, FS_IOC_SETFLAGS, &flags) != 0) {
            failure = QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    // Reached on every path once the open succeeded, so the descriptor is always closed; the last
    // error text seen is returned, empty on success.
    close(descriptor);
    return failure;
}

}  // namespace

ReadOnly::ReadOnly(QString path) : m_path(std::move(path)), m_permissions(QFile::permissions(m_path))
{
    // Permission bits do not stop root, so for root only the immutable attribute is tried.
    if (geteuid() == 0) {
        m_failure = SetImmutable(m_path, true);
        // Tells the destructor to clear the attribute rather than restore the permission bits.
        m_immutable = m_failure.isEmpty();
        if (!m_immutable) {
            m_failure = QStringLiteral("cannot set the immutable attribute, which alone stops root: ") + m_failure;
        }
        return;
    }
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup
                          | QFileDevice::WriteOther;
    if (!QFile::setPermissions(m_path, m_permissions & ~writable)) {
        m_failure = QStringLiteral("cannot take away the write permission");
    }
}

ReadOnly::~ReadOnly()
{
    if (m_immutable) {
        SetImmutable(m_path, false);
    } else {
        QFile::setPermissions(m_path, m_permissions);
    }
}

FullDisk::FullDisk(QString folder) : m_folder(std::move(folder))
{
    // With kRoom at 256 * 1024 this reads "size=262144,mode=0700".
    const QByteArray options = "size=" + QByteArray::number(kRoom) + ",mode=0700";
    if (geteuid() == 0) {
        // Mounted in a namespace of this process's own where it can have one,
        // so that the mount goes with the process even when a test crashes.
        if (unshare(CLONE_NEWNS) == 0) {
            // Marks every mount private, so the tmpfs mounted next stays out of other namespaces;
            // if unshare fails, the mount goes on in the shared namespace.
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        }
        m_mounted = mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                          options.constData())
                    == 0;
    }
    // Also taken when root's mount fails, so a fault is still set up.
    if (!m_mounted) {
        // Past the limit a write fails with EFBIG instead of ending the process with SIGXFSZ.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_limit);
        // Lowers only the soft limit to kRoom and keeps the hard limit, so that the destructor can
        // raise the soft limit back.
        const rlimit small{static_cast<rlim_t>(kRoom), m_limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
}

FullDisk::~FullDisk()
{
    if (m_mounted) {
        // MNT_DETACH unmounts even while files in the folder are still open.
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    } else {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
}

const char* FullDisk::How() const
{
    return m_mounted ? "tmpfs" : "file size limit";
}

#endif

const QString& ReadOnly::Failure() const
{
    return m_failure;
}

HeldOpen::~HeldOpen()
{
    LetGo();
}

const QString& HeldOpen::Failure() const
{
    return m_failure;
}
