#pragma once

#include <QString>

// Why the store could not read or save a file, and which file: a value that
// the window turns into a message box and the command line into one line on
// standard error.
class StoreError {
public:
    enum class Reason {
        Unreadable,       // the system would not open or read it; Detail() says why
        NotARegularFile,  // a folder, a device or a pipe
        TooLarge,         // more than ScenarioStore::kMaxBytes
        AlreadyExists,    // a file the store did not read stands where it would save
        Vanished,         // deleted or moved away, or its folder, since it was read
        ChangedOnDisk,    // written by someone else since it was read
        BackupFailed,     // the previous bytes could not be kept in NAME.bak; Detail() says why
        WriteFailed,      // the new bytes could not be written; Detail() says why
        HeldOpen,    // another program has it open and Windows will not replace it; Detail() has the system's words
        Locked,      // another save into it holds its lock, NAME.lock, and did not let go in time
        LockFailed,  // its lock, NAME.lock, could not be made; Detail() says why
    };

    StoreError(Reason reason, QString file, QString detail = {});

    Reason What() const;
    const QString& File() const;
    // The system's words for what went wrong, where it gave any.
    const QString& Detail() const;

    // One sentence naming the file: "craft.scn changed on disk since it was read".
    QString Message() const;

private:
    Reason m_reason;
    QString m_file;
    QString m_detail;
};
