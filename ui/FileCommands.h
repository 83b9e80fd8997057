#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "files/ScenarioSave.h"
#include "scenario/VesselSetup.h"

class QWidget;

// The window's file commands: save the craft into a scenario file, start a
// new scenario with it, and open a craft of a file back into the window.
// Saves go through ScenarioSave, as the command line's do (atomic, with
// NAME.bak, under the lock NAME.lock); the window asks its questions between
// preparing a save and committing it, never while it holds the lock. Every
// refusal and failure is a message naming the file, and leaves the file and
// the window as they were.
//
// The file last opened or saved is the current file, and its craft the
// current craft: Save puts the craft back into it without asking for it, and
// without a question while the file holds what this window last saw there.
// NAME.bak keeps the file as it was before the first save of the session (as
// long as the file stays current), unless the file changed on disk meanwhile.
class FileCommands : public QObject {
    Q_OBJECT

public:
    // What the commands need of the window.
    struct Window {
        // The record Generate would write, or nothing when the window refused it.
        std::function<std::optional<VesselSetup>()> gather;
        // Puts a record's choices on the picture.
        std::function<void(const VesselSetup&)> show;
        // Puts text in the output box.
        std::function<void(const std::string&)> showText;
        // Whether the output box was edited by hand since the text last put there.
        std::function<bool()> editedByHand;
        // Tells the user briefly what a save did, without stopping them.
        std::function<void(const QString&)> tell;
        // A file was opened or saved: the choices on screen are now the current file's.
        std::function<void()> settled;
    };

    enum class Purpose { SaveInto, SaveIntoAnother, SaveAsNew, Open };

    // Asks for a file to act on, starting in `folder`; empty when the user cancels.
    using PathChooser = std::function<QString(Purpose purpose, const QString& folder)>;

    // How long a save tries for the lock of a file another save holds before
    // it offers to try again: short enough that the window never seems to hang.
    static constexpr std::chrono::milliseconds kLockWait{250};

    // How many files Recent scenarios lists.
    static constexpr int kRecentFiles = 8;

    FileCommands(QWidget* window, Window hooks);

    // Into the current file; asks for a file when there is none or it is gone.
    // True when the craft was saved.
    bool save();
    void saveIntoAnother();
    void saveAsNew();
    void open();
    // Opens `path` without asking for it, as a drop on the window does.
    void openFile(const QString& path);
    // Opens a file of Recent scenarios; one that is gone leaves the list.
    void openRecent(const QString& path);
    // Whether the window may set its choices aside (close, open another
    // file): asks to save, discard or cancel when they differ from the
    // current file's. False when the user cancels or the save fails.
    bool maySetAside();

    // The current file; empty when there is none.
    QString currentPath() const;
    // The pad the first free pad stands for in the current file, for the
    // craft `name`; 0 with no current file, or none that can be read.
    int firstFreePad(const std::string& name) const;
    // The files last opened or saved, the latest first.
    static QStringList recentFiles();

    // Returns the previous chooser; an empty one brings back the file dialogs.
    // What a chooser gives for a new scenario gets the suffix the dialog adds.
    static PathChooser setPathChooser(PathChooser chooser);

    // The file a new scenario goes to when `chosen` is typed: with ".scn"
    // added when its name has no extension, as the dialog adds it.
    static QString WithScenarioSuffix(const QString& chosen);

private:
    // What NAME.bak holds after a save.
    enum class Backup {
        None,       // no file was there before
        First,      // the file before the session's first save
        Restarted,  // the file as it was before this save, changed on disk since this window saw it
        Kept,       // still the file before the session's first save
    };

    // What a save did beyond writing the file, for the notice that tells it.
    struct Outcome {
        Backup backup = Backup::None;
        std::string renamedFrom;  // the craft's name in the file before, when it was renamed there
    };

    QString choosePath(Purpose purpose);
    // Gathers the craft, asks for the file and saves the craft into it as `mode` says.
    bool saveCraft(Purpose purpose, ScenarioSave::Mode mode);
    // Saves the gathered craft into `path`, tells what was done, and makes the file current.
    bool saveTo(const QString& path, ScenarioSave::Mode mode, const VesselSetup& setup);
    // Whether to go on although the output box holds edits that are not saved.
    bool mayLeaveHandEdits();
    // Prepares the save, asks what there is to ask, and commits it, offering
    // to try again while another save holds the file. True when it is saved.
    bool store(ScenarioSave& save, const VesselSetup& setup, Outcome& outcome);
    // Asks whether to rename the current craft in its file or to add the
    // craft beside it, when it was renamed in the window; false for Cancel.
    bool decideOnRename(ScenarioSave& save, const VesselSetup& setup, bool& renaming);
    void refuse(const ScenarioSave& save, const SaveFailure& failure);
    bool isCurrent(const QString& path) const;
    // Whether the file Prepare read differs from what this window last opened or saved there.
    bool changedSinceSeen(const ScenarioSave& save) const;
    void openPath(const QString& path);
    void makeCurrent(const QString& path, const std::string& craft, const QByteArray& bytes, bool saved,
                     bool backupWritten);
    static void addRecent(const QString& path);
    static void removeRecent(const QString& path);
    static QString savedNotice(const ScenarioSave& save, const VesselSetup& setup, const Outcome& outcome);

    QWidget* m_window;
    Window m_hooks;
    // The current file, its craft, and its bytes as this window last read or wrote them.
    struct Current {
        QString path;
        std::string craft;
        QByteArray bytes;
        bool saved = false;          // saved into since it became current: the session's NAME.bak is settled
        bool backupWritten = false;  // and NAME.bak holds what the session started from
    };
    std::optional<Current> m_current;
};
