/*
 * Carries out a save in two calls. Prepare resets the results and reads through m_store. It builds
 * m_text by splicing the craft into the bytes read (Into, after a rename when asked) or by writing
 * a new scenario. Commit checks the names, takes the SaveLock and writes m_text, or only checks
 * the file when nothing changed. For Into with PrepareAgain, it reads and splices again while the
 * store reports a change. The step that fits the craft into text is one process-wide function that
 * setSurvey can swap.
 */
#include "files/ScenarioSave.h"

#include <utility>

#include <QFileInfo>

#include "files/SaveLock.h"
#include "files/TextOf.h"
#include "scenario/CraftRename.h"
#include "scenario/NewScenario.h"
#include "scenario/ScenarioFile.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselName.h"

namespace {

ScenarioSave::Survey& CurrentSurvey()
{
    // One function for every ScenarioSave in the process; it stays empty until setSurvey sets one,
    // and while empty Surveyed uses ScenarioFile::Save.
    static ScenarioSave::Survey survey;
    return survey;
}

std::variant<SavedCraft, ScenarioConflict> Surveyed(std::string_view text, const VesselSetup& setup,
                                                    const CraftChange& change)
{
    if (const ScenarioSave::Survey& survey = CurrentSurvey()) {
        return survey(text, setup, change);
    }
    return ScenarioFile::Save(text, setup, change);
}

bool Is(const std::optional<StoreError>& error, StoreError::Reason reason)
{
    return error && error->What() == reason;
}

}  // namespace

ScenarioSave::ScenarioSave(Mode mode, QString path) : m_mode(mode), m_store(std::move(path)) {}

double ScenarioSave::Today()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return NewScenario::ModifiedJulianDate(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

ScenarioSave::Survey ScenarioSave::setSurvey(Survey survey)
{
    // Handing back the previous survey lets a test put it back when done.
    return std::exchange(CurrentSurvey(), std::move(survey));
}

void ScenarioSave::SetCraftChange(const CraftChange& change)
{
    m_change = change;
}

void ScenarioSave::SetRenamedFrom(std::string name)
{
    m_renamedFrom = std::move(name);
}

void ScenarioSave::SetBackup(bool write)
{
    m_store.SetBackup(write);
}

bool ScenarioSave::WroteBackup() const
{
    return m_store.WroteBackup();
}

std::optional<SaveFailure> ScenarioSave::SpliceInto()
{
    std::string_view old = TextOf(m_store.Bytes());
    // `old` views the store's bytes, and after a rename it views `renamed`, which must outlive
    // Join below.
    std::string renamed;
    if (!m_renamedFrom.empty()) {
        auto text = CraftRename::Rename(old, m_renamedFrom, VesselName::Effective(m_setup.VesselName));
        // A refused rename returns before m_craft or m_text is set.
        if (auto* conflict = std::get_if<ScenarioConflict>(&text)) {
            return std::move(*conflict);
        }
        renamed = std::move(std::get<std::string>(text));
        old = renamed;
    }
    auto saved = Surveyed(old, m_setup, m_change);
    if (auto* conflict = std::get_if<ScenarioConflict>(&saved)) {
        return std::move(*conflict);
    }
    m_craft = std::move(std::get<SavedCraft>(saved));
    m_text = ScenarioFile::Join(old, m_craft);
    // A rename alone changes the file too.
    m_unchanged = m_craft.Splices.empty() && renamed.empty();
    // The splices are dropped once Join has put them into m_text, leaving in m_craft what the
    // accessors read.
    m_craft.Splices.clear();
    return std::nullopt;
}

std::optional<SaveFailure> ScenarioSave::Prepare(const VesselSetup& setup, double modifiedJulianDate)
{
    // Every result is reset first, so a failed call leaves none from an earlier one.
    m_setup = setup;
    m_text.clear();
    m_craft = {};
    m_unchanged = false;
    if (m_mode == Mode::Into) {
        if (auto error = m_store.Read()) {
            return std::move(*error);
        }
        return SpliceInto();
    }

    const QFileInfo info(m_store.Path());
    // exists() follows links and is false for a dangling link; isSymLink sends that name down the
    // Read path too, instead of CheckSave.
    if (m_mode == Mode::Replace && (info.exists() || info.isSymLink())) {
        // Kept in NAME.bak, and looked at again before it is replaced.
        if (auto error = m_store.Read()) {
            return std::move(*error);
        }
    } else if (auto error = m_store.CheckSave()) {
        // A dry run must refuse a file already there as the real run would.
        return std::move(*error);
    }
    auto scenario = NewScenario::Text(setup, modifiedJulianDate);
    if (auto* conflict = std::get_if<ScenarioConflict>(&scenario)) {
        return std::move(*conflict);
    }
    m_text = std::move(std::get<std::string>(scenario));
    m_craft.Generated = ScenarioWriter::WriteScenario(setup);
    return std::nullopt;
}

std::optional<StoreError> ScenarioSave::Write()
{
    // Nothing to write: the file need only still hold what the save was made from.
    return m_unchanged ? m_store.CheckSave() : m_store.Save(QByteArray::fromStdString(m_text));
}

std::optional<SaveFailure> ScenarioSave::Commit(std::chrono::milliseconds wait, OnChange onChange)
{
    // Names are checked before the lock, so a bad name fails without waiting on another save.
    if (auto error = m_store.CheckNames()) {
        return std::move(*error);
    }
    // The lock is released when `lock` goes out of scope at any return, so every rewrite below
    // happens under it.
    SaveLock lock(m_store.Path());
    if (auto error = lock.Take(wait)) {
        return std::move(*error);
    }
    auto error = Write();
    // In Refuse mode, and for New and Replace, a ChangedOnDisk from the first write is returned as
    // it is.
    if (m_mode == Mode::Into && onChange == OnChange::PrepareAgain) {
        // Another save came first, or another program wrote the file: the
        // craft goes into the file as it is now, and no other save can come
        // between while the lock is held. A program that keeps writing it
        // wins in the end.
        for (int tries = 1; Is(error, StoreError::Reason::ChangedOnDisk); ++tries) {
            // The first Write is try 1. With kTries 5, the file is read and spliced again after
            // writes 1 to 4, and a fifth ChangedOnDisk gives ChangedWhileSaving, five writes in
            // all.
            if (tries == kTries) {
                return StoreError(StoreError::Reason::ChangedWhileSaving, m_store.Path());
            }
            if (auto readError = m_store.Read()) {
                return std::move(*readError);
            }
            if (auto refused = SpliceInto()) {
                return refused;
            }
            error = Write();
        }
    }
    if (error) {
        return std::move(*error);
    }
    // The store's notes are added after those the steps gave, and only once the write has
    // succeeded.
    for (const StoreNote& note : m_store.Notes()) {
        m_craft.Notes.push_back(note.Message().toStdString());
    }
    return std::nullopt;
}

ScenarioSave::Mode ScenarioSave::What() const
{
    return m_mode;
}

const QString& ScenarioSave::Path() const
{
    return m_store.Path();
}

const QByteArray& ScenarioSave::Bytes() const
{
    return m_store.Bytes();
}

const std::string& ScenarioSave::Text() const
{
    return m_text;
}

const std::string& ScenarioSave::Generated() const
{
    return m_craft.Generated;
}

// After a New or Replace Prepare, these read a default-made SavedCraft on which only Generated was
// set.
std::size_t ScenarioSave::Added() const
{
    return m_craft.Added;
}

std::size_t ScenarioSave::Removed() const
{
    return m_craft.Removed;
}

const std::vector<std::string>& ScenarioSave::Replaced() const
{
    return m_craft.Replaced;
}

bool ScenarioSave::Unchanged() const
{
    return m_unchanged;
}

const std::vector<std::string>& ScenarioSave::Notes() const
{
    return m_craft.Notes;
}

const std::vector<std::string>& ScenarioSave::Warnings() const
{
    return m_craft.Warnings;
}
