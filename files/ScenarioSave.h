#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QString>

#include "files/ScenarioStore.h"
#include "files/StoreError.h"
#include "scenario/CraftChange.h"
#include "scenario/SavedCraft.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/VesselSetup.h"

// Why a save did not happen: the file could not be read, locked or written
// (StoreError), or its text cannot take the craft (ScenarioConflict). Either
// way the file is as it was.
using SaveFailure = std::variant<StoreError, ScenarioConflict>;

// One craft saved into one scenario file, the one way the window and the
// command line both save. A save is one row of steps, run here:
//
//   read the file (ScenarioStore)
//   the scenario's steps on its bytes: the craft renamed where it stands when
//     asked (CraftRename), then found, placed, merged, spliced and checked
//     (ScenarioFile); or a new scenario that holds the craft alone (NewScenario)
//   under the file's lock (SaveLock): the last look at the file, NAME.bak,
//     and the file replaced (ScenarioStore)
//
// It goes in two parts, so that a front end can ask its questions in
// between while holding nothing: Prepare reads the file and runs the steps;
// Commit takes the lock and writes what Prepare made only while the file
// still holds the bytes Prepare read, so that the craft is placed in the very
// bytes the save replaces. The steps are pure: on those bytes they give what
// Prepare made. A file that changed meanwhile is refused, or read again and
// the steps run again on it, still under the lock. No other save comes
// between the last look and the replacement, and none is lost to another. A
// save into a file that already holds the craft as asked changes no byte: it
// writes nothing, and NAME.bak keeps the bytes it had.
//
// Whatever fails or is refused leaves the file as it was.
class ScenarioSave {
public:
    enum class Mode {
        Into,     // the file exists and keeps every byte but the craft's blocks
        New,      // a new scenario file; refused when a file is already there
        Replace,  // a new scenario file over whatever is there, which goes to NAME.bak
    };

    // What Commit does when the file no longer holds the bytes Prepare read.
    enum class OnChange {
        Refuse,        // gives ChangedOnDisk, for a front end that asks the user first
        PrepareAgain,  // saves the craft into the file as it is now, still under the lock (Into only),
                       // up to kTries times, then gives ChangedWhileSaving
    };

    // How a file's text takes the craft: ScenarioFile::Save, unless a test has set another.
    using Survey = std::function<std::variant<SavedCraft, ScenarioConflict>(
        std::string_view text, const VesselSetup& setup, const CraftChange& change)>;

    ScenarioSave(Mode mode, QString path);

    // Now, as the Modified Julian Date that dates a new scenario.
    static double Today();

    // The craft starts where the file has it, with these fields changed
    // (Into; see ScenarioFile::SaveCraft). For the next Prepare or Commit on.
    void SetCraftChange(const CraftChange& change);

    // Saves the craft in place of the craft `name` (Into), which takes the
    // craft's name where it stands first, its modules' ATTACHED lines with it
    // (CraftRename); empty for a save under the craft's own name. For the
    // next Prepare or Commit on.
    void SetRenamedFrom(std::string name);

    // Whether Commit keeps the file's previous bytes in NAME.bak (yes unless
    // told otherwise), and whether the last Commit did.
    void SetBackup(bool write);
    bool WroteBackup() const;

    // Reads the file (Into; Replace when one is there) and runs the steps
    // for `setup` on its bytes; `modifiedJulianDate` dates a new scenario.
    // Refuses what Commit would refuse before writing. May be called again,
    // to start over from the file as it is then.
    std::optional<SaveFailure> Prepare(const VesselSetup& setup, double modifiedJulianDate);

    // How many times Commit told to PrepareAgain writes before it gives up
    // on a file that changes under every try, with ChangedWhileSaving.
    static constexpr int kTries = 5;

    // Takes the lock, waiting up to `wait` while another save holds it, and
    // writes what Prepare made; see OnChange. Writes nothing when the save
    // changes no byte, so long as the file still holds what Prepare read.
    std::optional<SaveFailure> Commit(std::chrono::milliseconds wait, OnChange onChange);

    Mode What() const;
    const QString& Path() const;
    // The file's bytes when Prepare last read them, and after a Commit the
    // bytes it holds; empty for a file that was not there.
    const QByteArray& Bytes() const;
    // The file's new text, which a dry run prints.
    const std::string& Text() const;
    // The craft's blocks as the writer gives them (CR LF), for the output box.
    const std::string& Generated() const;
    // The craft's blocks in the file that the save changes or removes.
    const std::vector<std::string>& Replaced() const;
    // How many blocks the save adds to the file, and how many of Replaced it removes.
    std::size_t Added() const;
    std::size_t Removed() const;
    // True when the file already holds the craft as asked: the save changes
    // no byte, and Commit writes nothing. A front end says so.
    bool Unchanged() const;
    // What in the file would stop or mislead the simulator's load, one
    // sentence each; the save goes on, and the front ends pass them on.
    const std::vector<std::string>& Warnings() const;
    // What the save decided on its own, one sentence each (the pad the craft
    // took, how far its orbit moved, its modules' radio channels); the front
    // ends pass them on. After a Commit, what the store could not do as it
    // should though it saved (StoreNote) too.
    const std::vector<std::string>& Notes() const;

    // Returns the previous survey; an empty one brings back ScenarioFile::Save.
    static Survey setSurvey(Survey survey);

private:
    // The steps of a save into the file, on the bytes the store read.
    std::optional<SaveFailure> SpliceInto();
    // The last look at the file, NAME.bak and the file replaced; the look
    // alone when nothing changes.
    std::optional<StoreError> Write();

    Mode m_mode;
    ScenarioStore m_store;
    VesselSetup m_setup;
    CraftChange m_change;
    std::string m_renamedFrom;
    std::string m_text;
    SavedCraft m_craft;  // what the steps made, but its splices, which m_text holds
    bool m_unchanged = false;
};
