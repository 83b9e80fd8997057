#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "files/ScenarioSave.h"
#include "scenario/VesselSetup.h"
#include "ui/ScenarioDocument.h"
#include "ui/form/Notice.h"

class QWidget;

// The window's file commands, with the dialogs around them: save the craft
// into a scenario file, start a new scenario with it, and open a craft of a
// file. Saves go through ScenarioSave, as the command line's do (atomic, with
// NAME.bak, under the lock NAME.lock); the questions come between preparing a
// save and committing it, never while the lock is held. Every refusal and
// failure is a message naming the file, and leaves the file and the window as
// they were.
//
// The commands know the window only as the parent of their dialogs. They
// take the craft as the window gathered it, ask the document what the window
// last saw of the current file, tell it what they did, and emit what the
// window is to show.
class FileCommands : public QObject {
    Q_OBJECT

public:
    enum class Purpose { SaveInto, SaveIntoAnother, SaveAsNew, Open };

    // Asks for a file to act on, starting in `folder`; empty when the user cancels.
    using PathChooser = std::function<QString(Purpose purpose, const QString& folder)>;

    // How long a save tries for the lock of a file another save holds before
    // it offers to try again: short enough that the window never seems to hang.
    static constexpr std::chrono::milliseconds kLockWait{250};

    FileCommands(QWidget* window, ScenarioDocument* document);

    // The saves take the craft as the window gathered it; `handEdited` says
    // that the output box was edited by hand since text was last put there,
    // which is not what gets saved. True when the craft was saved. Save goes
    // into the current file, without a question while it holds what the
    // window last saw there, and asks for a file when there is none or it is
    // gone; the others ask for a file.
    bool save(const VesselSetup& setup, bool handEdited);
    bool saveIntoAnother(const VesselSetup& setup, bool handEdited);
    bool saveAsNew(const VesselSetup& setup, bool handEdited);

    // Before the window sets its choices aside (close, open another file):
    // Save, Discard or Cancel, asked while they differ from the current
    // file's; Discard, unasked, when they do not.
    Notice::Unsaved askToSaveChanges();

    // Asks for a file and opens a craft of it.
    void open();
    // Opens a craft of `path` without asking for the file, as a drop on the window does.
    void openFile(const QString& path);
    // Opens a file of Recent scenarios; one that is gone leaves the list, with a word.
    void openRecent(const QString& path);

    // Returns the previous chooser; an empty one brings back the file dialogs.
    // What a chooser gives for a new scenario gets the suffix the dialog adds.
    static PathChooser setPathChooser(PathChooser chooser);

    // The file a new scenario goes to when `chosen` is typed: with ".scn"
    // added when its name has no extension, as the dialog adds it.
    static QString WithScenarioSuffix(const QString& chosen);

signals:
    // A craft was opened: its choices go on the picture.
    void opened(const VesselSetup& setup);
    // The craft as opened or saved, for the output box (CR LF, UTF-8).
    void textWritten(const std::string& text);
    // What a save did, to tell the user briefly without stopping them.
    void told(const QString& notice);

private:
    // What a save did beyond writing the file, for the notice that tells it.
    struct Outcome {
        ScenarioDocument::Backup backup = ScenarioDocument::Backup::None;
        std::string renamedFrom;  // the craft's name in the file before, when it was renamed there
    };

    QString choosePath(Purpose purpose);
    // Asks for the file and saves the craft into it as `mode` says.
    bool saveCraft(Purpose purpose, ScenarioSave::Mode mode, const VesselSetup& setup, bool handEdited);
    // Saves the craft into `path`, tells what was done, and makes the file current.
    bool saveTo(const QString& path, ScenarioSave::Mode mode, const VesselSetup& setup);
    // Whether to go on although the output box holds edits that are not saved.
    bool mayLeaveHandEdits(bool handEdited);
    // Prepares the save, asks what there is to ask, and commits it, offering
    // to try again while another save holds the file. True when it is saved.
    bool store(ScenarioSave& save, const VesselSetup& setup, Outcome& outcome);
    // Asks whether to rename the current craft in its file or to add the
    // craft beside it, when it was renamed in the window; false for Cancel.
    bool decideOnRename(ScenarioSave& save, const VesselSetup& setup, bool& renaming);
    // The file changed on disk (`what` says when, %1 the file): one question,
    // Save over (true), or Reload, which opens the craft as the file holds it
    // now, or Cancel (false for both).
    bool saveOverChange(const ScenarioSave& save, const std::string& name, const QString& what);
    // Opens a craft of `path`: `craftWanted` when the file holds it, else the
    // only craft, or the one the user picks.
    void openCraft(const QString& path, const std::string& craftWanted);
    void refuse(const ScenarioSave& save, const SaveFailure& failure);
    // The save's change to the file, as a unified diff.
    static QString changeDetails(const ScenarioSave& save);
    static QString savedNotice(const ScenarioSave& save, const VesselSetup& setup, const Outcome& outcome);

    QWidget* m_window;
    ScenarioDocument* m_document;
};
