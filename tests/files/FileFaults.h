#pragma once

#include <csignal>
#include <sys/resource.h>

#include <QFileDevice>
#include <QString>

// Faults the store must survive, made real on this machine. Tests run as root
// in CI, where permission bits stop nobody, so each fault uses a mechanism
// that holds for root too, and undoes it when it goes out of scope.

// A file or folder that cannot be written: the immutable attribute for root,
// the permission bits for anyone else.
class ReadOnly {
public:
    explicit ReadOnly(QString path);
    ~ReadOnly();
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    // Empty when the path is read-only now, else why it could not be made so.
    const QString& Failure() const;

private:
    QString m_path;
    QString m_failure;
    bool m_immutable = false;
    QFileDevice::Permissions m_permissions;
};

// A folder where writing more than a few hundred kilobytes fails as on a full
// disk: a small tmpfs mounted on it when running as root; else a limit on the
// size of the files this process writes, which fails the write the same way.
class FullDisk {
public:
    static constexpr qint64 kRoom = 256 * 1024;

    explicit FullDisk(QString folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // "tmpfs" or "file size limit".
    const char* How() const;

private:
    QString m_folder;
    bool m_mounted = false;
    rlimit m_limit{};
    void (*m_signal)(int) = SIG_DFL;
};
