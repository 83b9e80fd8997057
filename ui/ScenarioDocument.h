#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include "scenario/Placement.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/ScenarioFile.h"
#include "scenario/VesselSetup.h"

// What the window works on: one scenario file at a time, as desktop editors
// do. The file last opened or saved is the current file, and its craft the
// current craft. The document keeps the file's bytes as the window last saw
// them, the backup policy of a series of saves into it, whether the choices
// on the picture differ from what was last opened or saved there, and the
// list of the files last opened or saved. It signals what changes; the
// window shows it, and the file commands ask it and tell it what they did.
class ScenarioDocument : public QObject {
    Q_OBJECT

public:
    // What NAME.bak holds after a save.
    enum class Backup {
        None,       // no file was there before, or this session started the file
        First,      // the file before the session's first save
        Restarted,  // the file as it was before this save, changed on disk since this window saw it
        Kept,       // still the file before the session's first save
    };

    // How many files Recent scenarios lists.
    static constexpr int kRecentFiles = 8;

    explicit ScenarioDocument(QObject* parent);

    // The current file; empty when there is none.
    QString path() const;
    // Whether `file` is the current file.
    bool isCurrent(const QString& file) const;
    // The current craft's name in the file; empty with no current file.
    std::string craft() const;
    // Whether `bytes`, read from `file`, differ from what this window last
    // opened or saved there.
    bool changedSinceSeen(const QString& file, const QByteArray& bytes) const;

    // NAME.bak keeps the file as it was before the first save of a session,
    // which lasts while the file stays current, so that a series of saves can
    // be undone to where it started; a file changed on disk meanwhile starts
    // the backup afresh. Whether a save into `file` writes NAME.bak, the file
    // having `changed` on disk since this window saw it:
    bool backsUp(const QString& file, bool changed) const;
    // What NAME.bak holds after a save into `file` that `wroteBackup` or not.
    Backup backupAfter(const QString& file, bool wroteBackup) const;

    // `file` was opened, its craft `craft` read from `bytes`: it becomes the
    // current file, and a session starts.
    void opened(const QString& file, const std::string& craft, const QByteArray& bytes);
    // The craft `craft` was saved into `file`, which now holds `bytes`: it
    // becomes the current file, or stays it, the session going on.
    void saved(const QString& file, const std::string& craft, const QByteArray& bytes, Backup backup);

    // The choices on the picture as a record, which the window gives each
    // time they change; without a refusal, so that a box holding typed text
    // counts as no choice.
    void setShown(const VesselSetup& setup);
    // Whether the choices differ from those when the current file was last
    // opened or saved; never without a current file.
    bool isModified() const;

    // The files last opened or saved, the latest first, across sessions.
    static QStringList recentFiles();
    // Takes a file off Recent scenarios, as one that no longer exists.
    static void forget(const QString& file);

    // Where `setup` starts in the current file, as a save into it would put
    // it (ScenarioFile::Start); none with no current file, or none that can
    // be read as a scenario.
    std::optional<std::variant<ScenarioFile::CraftStart, ScenarioConflict>> startIn(const VesselSetup& setup) const;
    // The craft that hold each pad of the base in the current file against
    // `setup`'s craft (Placement::PadHolders); all empty when none is known.
    std::array<std::string, kPadCount> padHolders(const VesselSetup& setup) const;
    // The other craft of the current file, landed or orbiting, as the rules
    // of placement see them (Placement::OthersPlaced); none when none is known.
    std::vector<Placement::OtherPlace> othersPlaced(const VesselSetup& setup) const;

signals:
    // Another file is current: the window names it in its title.
    void pathChanged(const QString& path);
    // The choices came to differ from the current file's, or no longer do.
    void modifiedChanged(bool modified);

private:
    // What `ask` answers of the current file about the other craft than `setup`'s; none when none is known.
    template <class Answer>
    Answer AroundCraft(const VesselSetup& setup,
                       Answer (*ask)(const CraftSection& section, const CraftBlocks& own)) const;

    struct Current {
        QString path;
        std::string craft;
        QByteArray bytes;            // as this window last read or wrote them
        bool saved = false;          // saved into since it became current: the session's NAME.bak is settled
        bool backupWritten = false;  // and NAME.bak holds what the session started from
    };

    // The file becomes current, its choices those on the picture now.
    void makeCurrent(Current current);
    void showModified();
    static void remember(const QString& file);

    std::optional<Current> m_current;
    VesselSetup m_shown;
    VesselSetup m_settled;  // the choices when the current file was last opened or saved
    bool m_modified = false;
};
