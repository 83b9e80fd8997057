#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "files/ScenarioStore.h"
#include "scenario/VesselSetup.h"

class QWidget;

// The window's file commands: save the craft into a scenario file, start a
// new scenario with it, and open a craft of a file back into the window. The
// bytes go through ScenarioStore (atomic, with NAME.bak); every refusal and
// failure is a message naming the file, and leaves the window as it was.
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

    FileCommands(QWidget* window, Window hooks);

    void saveInto();
    void saveAsNew();
    void open();
    // Opens `path` without asking for it, as a drop on the window does.
    void openFile(const QString& path);

    // Returns the previous chooser; an empty one brings back the file dialogs.
    static PathChooser setPathChooser(PathChooser chooser);

private:
    QString choosePath(Purpose purpose);
    // A store holding the file's bytes as they are now; asks first when they
    // differ from what this window last opened or saved there.
    std::optional<ScenarioStore> readForSaving(const QString& path);
    void remember(const ScenarioStore& store);

    QWidget* m_window;
    Window m_hooks;
    // The file last opened or saved, as it was then.
    std::optional<ScenarioStore> m_lastFile;
};
