#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "files/FileIdentity.h"
#include "files/StoreError.h"
#include "files/StoreNote.h"

// The bytes of one scenario file, read and saved for the window and the
// command line alike. Every failure comes back as a StoreError naming the
// file and the reason; whatever fails, the file keeps the bytes it had, and
// NAME.bak too.
//
// A name that is a symbolic link is followed: the file it leads to is read
// and saved, its backup and lock stand beside it, and the link stays a link.
// Saves into one file take turns under SaveLock, whatever name they came by.
class ScenarioStore {
public:
    // Scenario files are a few kilobytes; anything past this is no scenario
    // and is refused before it is read.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    // A file written to while it is read (the simulator in the middle of its
    // own save) is read once it has been still this long, waited for up to
    // kLongestWait.
    static constexpr std::chrono::milliseconds kStill{200};
    static constexpr std::chrono::milliseconds kLongestWait{5000};

    explicit ScenarioStore(QString path);

    const QString& Path() const;

    // The bytes the last Read or Save left; empty before either.
    const QByteArray& Bytes() const;

    // Reads the whole file, once it holds still, and remembers its bytes,
    // for Save to check.
    std::optional<StoreError> Read();

    // Puts `bytes` in the file. A file that was read must still hold the
    // bytes it was read with (whatever its time of last change says); one
    // that was not read may not exist yet. The steps:
    //  - refused before anything is written: a file the user may not write,
    //    a NAME.bak that is a link or no regular file, a name with no room
    //    for NAME.bak beside it;
    //  - the new bytes written beside the file, and its previous bytes beside
    //    it too, each in a new file with the file's owner, group and mode (the
    //    backup's mode no looser), flushed to the disk;
    //  - the last look: the file must still be the one read, with the bytes
    //    read; else ChangedOnDisk, and nothing was written;
    //  - the new file renamed over the file, so that it holds either its old
    //    bytes or all the new ones; then the backup over NAME.bak.
    // A file with several hard links, or whose owner or group this process
    // cannot give a new file, is written in place instead, after the full
    // backup copy: every link still names the one file, owner and group unchanged.
    // Afterwards the store remembers the file as saved.
    std::optional<StoreError> Save(const QByteArray& bytes);

    // What Save would refuse at its last look: a file changed since it was
    // read, or one standing where a file not read would go. A dry run
    // refuses by it what the real save would.
    std::optional<StoreError> CheckSave() const;

    // What keeps any save from starting, seen from the names alone: no room
    // for NAME.bak beside the file. Checked before the lock is taken.
    std::optional<StoreError> CheckNames() const;

    // Whether Save copies the previous bytes to PATH.bak; yes unless told
    // otherwise, as when PATH.bak already holds what a series of saves started from.
    void SetBackup(bool write);
    // Whether the last Save wrote PATH.bak.
    bool WroteBackup() const;
    // What the last Save could not do as it should, though it saved.
    const std::vector<StoreNote>& Notes() const;

    // Called just before the last look of every Save, for tests that change
    // the file at that moment; returns the previous one.
    using Hook = std::function<void(const QString& file)>;
    static Hook setBeforeLastLook(Hook hook);

private:
    // The file the name leads to now, and its backup's name.
    QString Real() const;
    // The file's bytes as they are now, read once they hold still.
    std::optional<StoreError> ReadStill(const QString& real, QByteArray& bytes, FileIdentity& state) const;
    // The file must hold the bytes it was last read or saved with.
    std::optional<StoreError> CheckUnchanged(const QString& real) const;
    // What is refused before anything is written into a file that is there.
    std::optional<StoreError> CheckWritable(const QString& real, const FileIdentity& file) const;
    // A new file beside `real`, `bytes` in it, flushed; owner and mode of `like` when given.
    std::optional<StoreError> WriteBeside(const QString& real, const QByteArray& bytes, const FileIdentity* like,
                                          StoreError::Reason failure, QString& made, bool& ownerKept) const;
    std::optional<StoreError> SaveNew(const QString& real, const QByteArray& bytes);
    std::optional<StoreError> SaveByRename(const QString& real, const FileIdentity& file, const QByteArray& bytes);
    std::optional<StoreError> SaveInPlace(const QString& real, const FileIdentity& file, const QByteArray& bytes);
    // The backup made beside the file put at NAME.bak, once the file is saved.
    void PlaceBackup(const QString& real, const QString& made);

    QString m_path;
    QByteArray m_bytes;
    FileIdentity m_state;  // the file as it was read or saved
    bool m_known = false;  // whether m_bytes are the file's, read or saved
    bool m_backup = true;
    bool m_wroteBackup = false;
    std::vector<StoreNote> m_notes;
};
