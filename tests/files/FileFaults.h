#pragma once

#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <QFileDevice>
#include <QString>

// Faults the store must survive, made real on this machine. Tests run as root
// in CI, where permission bits stop nobody, so each fault uses a mechanism
// that holds for root too, and undoes it when it goes out of scope.

// A file or folder that cannot be written: the immutable attribute for root,
// the permission bits for anyone else. On Windows a file gets the read-only
// attribute; a folder cannot be made read-only there, and Failure() says so.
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

// The file open in another program that lets others read and write it but
// not delete or replace it, as many editors and viewers hold files on
// Windows. Linux has no such hold: there Failure() says so.
class HeldOpen {
public:
    explicit HeldOpen(const QString& path);
    ~HeldOpen();
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    // Lets go of the file, as the other program does when it closes it.
    void LetGo();
    // Empty when the file is held now, else why it could not be.
    const QString& Failure() const;

private:
    void* m_handle = nullptr;
    QString m_failure;
};

// A folder where writing more than a few hundred kilobytes fails as on a full
// disk: a small tmpfs mounted on it when running as root; else a limit on the
// size of the files this process writes, which fails the write the same way.
// Windows has neither: there the folder stays as it is, and How() is empty.
class FullDisk {
public:
    static constexpr qint64 kRoom = 256 * 1024;

    explicit FullDisk(QString folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // "tmpfs", "file size limit", or "" where no disk could be filled.
    const char* How() const;

private:
    QString m_folder;
    bool m_mounted = false;
#ifndef _WIN32
    rlimit m_limit{};
    void (*m_signal)(int) = SIG_DFL;
#endif
};
