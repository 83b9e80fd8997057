#pragma once

#include <QString>

// Why the store could not read or save a file, and which file: a value that
// the window turns into a message box and the command line into one line on
// standard error.
class StoreError {
public:
    enum class Reason {
        Unreadable,          // the system would not open or read it; Detail() says why
        NotARegularFile,     // a folder, a device or a pipe
        TooLarge,            // more than ScenarioStore::kMaxBytes
        WideText,            // UTF-16 or UTF-32 text, which Detail() names
        KeptChanging,        // written to all the time it was waited for, so never read whole
        AlreadyExists,       // a file the store did not read stands where it would save
        Vanished,            // deleted or moved away, or its folder, since it was read
        ChangedOnDisk,       // written by someone else since it was read
        ChangedWhileSaving,  // written by someone else again and again while the save tried
        ReadOnly,            // the user may not write it; Detail() has the system's reason, if any
        NoRoomForBackup,     // its name is too long for NAME.bak beside it
        NoRoomForLock,       // its name is too long for NAME.lock beside it
        BackupIsLink,        // NAME.bak is a symbolic link, which a backup is never written through
        BackupNotAFile,      // NAME.bak is a folder or something else than a regular file
        BackupFailed,        // the previous bytes could not be kept in NAME.bak; Detail() says why
        WriteFailed,         // the new bytes could not be written; Detail() says why
        HeldOpen,      // another program has it open and Windows will not replace it; Detail() has the system's words
        Locked,        // another save into it holds its lock, NAME.lock, and did not let go in time
        LockFailed,    // its lock, NAME.lock, could not be made; Detail() says why
        LockIsFolder,  // a folder stands where NAME.lock goes
        LockNotAFile,  // something else than a regular file stands where NAME.lock goes
    };

    // `beside` is the lock or backup file the reason is about, where it is
    // not the file's name with .lock or .bak added: the one beside the file
    // a link leads to.
    StoreError(Reason reason, QString file, QString detail = {}, QString beside = {});

    Reason What() const;
    const QString& File() const;
    // The system's words for what went wrong, where it gave any.
    const QString& Detail() const;
    // The lock or backup file concerned.
    const QString& Beside() const;

    // One sentence naming the file: "craft.scn changed on disk since it was read".
    QString Message() const;

private:
    Reason m_reason;
    QString m_file;
    QString m_detail;
    QString m_beside;
};
