/*
 * Builds the new text of a scenario file for one craft, then writes it. Prepare must come first.
 * With Into it reads the file and joins the saved craft into the old text; with New it checks that
 * the file may be created and makes a scenario holding the craft alone. Commit writes what Prepare
 * made through the same store. Every failure comes back as a sentence naming the file.
 */
#include "cli/ScenarioSave.h"

#include <string_view>
#include <variant>

#include "cli/FileFailure.h"
#include "scenario/ScenarioFile.h"

ScenarioSave::ScenarioSave(Mode mode, const std::string& path)
    : m_mode(mode), m_path(path), m_store(FileFailure::Path(path))
{
}

std::optional<std::string> ScenarioSave::Prepare(const VesselSetup& setup, std::int64_t unixSeconds)
{
    if (m_mode == Mode::Into) {
        if (const auto error = m_store.Read()) {
            return FileFailure::Of(*error);
        }
        const QByteArray& bytes = m_store.Bytes();
        // The view borrows the store's bytes, which live as long as m_store does.
        const std::string_view old(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        const auto saved = ScenarioFile::Save(old, setup);
        if (const auto* conflict = std::get_if<ScenarioConflict>(&saved)) {
            return FileFailure::Of(m_path, *conflict);
        }
        m_text = ScenarioFile::Join(old, std::get<SavedCraft>(saved));
    } else {
        // A dry run must refuse a file already there as the real run would.
        if (const auto error = m_store.CheckSave()) {
            return FileFailure::Of(*error);
        }
        // unixSeconds becomes the date written into the new scenario.
        auto scenario = ScenarioFile::NewScenario(setup, ScenarioFile::ModifiedJulianDate(unixSeconds));
        if (const auto* conflict = std::get_if<ScenarioConflict>(&scenario)) {
            return FileFailure::Of(m_path, *conflict);
        }
        m_text = std::move(std::get<std::string>(scenario));
    }
    return std::nullopt;
}

const std::string& ScenarioSave::Text() const
{
    return m_text;
}

std::optional<std::string> ScenarioSave::Commit()
{
    // The store is handed the text Prepare made; before Prepare it is empty.
    if (const auto error = m_store.Save(QByteArray::fromStdString(m_text))) {
        return FileFailure::Of(*error);
    }
    return std::nullopt;
}
