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
    };

    enum class Purpose { SaveInto, SaveAsNew, Open };

    // Asks for a file to act on, starting in `folder`; empty when the user cancels.
    using PathChooser = std::function<QString(Purpose purpose, const QString& folder)>;

    // How long a save tries for the lock of a file another save holds before
    // it offers to try again: short enough that the window never seems to hang.
    static constexpr std::chrono::milliseconds kLockWait{250};

    FileCommands(QWidget* window, Window hooks);

    void saveInto();
    void saveAsNew();
    void open();
    // Opens `path` without asking for it, as a drop on the window does.
    void openFile(const QString& path);

    // Returns the previous chooser; an empty one brings back the file dialogs.
    // What a chooser gives for a new scenario gets the suffix the dialog adds.
    static PathChooser setPathChooser(PathChooser chooser);

    // The file a new scenario goes to when `chosen` is typed: with ".scn"
    // added when its name has no extension, as the dialog adds it.
    static QString WithScenarioSuffix(const QString& chosen);

private:
    QString choosePath(Purpose purpose);
    // Gathers the craft, asks for the file and saves the craft into it as `mode` says.
    void saveCraft(Purpose purpose, ScenarioSave::Mode mode);
    // Prepares the save, asks what there is to ask, and commits it, offering
    // to try again while another save holds the file. True when it is saved.
    bool store(ScenarioSave& save, const VesselSetup& setup);
    void refuse(const ScenarioSave& save, const SaveFailure& failure);
    // Whether the file Prepare read differs from what this window last opened or saved there.
    bool changedSinceSeen(const ScenarioSave& save) const;
    void remember(const QString& path, const QByteArray& bytes);

    QWidget* m_window;
    Window m_hooks;
    // The file last opened or saved, and its bytes then.
    struct Seen {
        QString path;
        QByteArray bytes;
    };
    std::optional<Seen> m_lastFile;
};
