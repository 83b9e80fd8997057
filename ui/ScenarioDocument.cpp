/*
 * Keeps what the window knows of the current file: its path, its craft, the bytes last read or
 * written, and whether this session saved it and wrote a backup; makeCurrent replaces all of it on
 * an open or a save. m_settled copies the shown choices at that moment, and the modified flag
 * follows whether setShown has moved them since, signalling only when the flag changes. Each open
 * or save puts the file first in the recent list. startIn, padHolders and othersPlaced read the
 * current file from disk again on every call.
 */
#include "ui/ScenarioDocument.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>

#include <QFileInfo>

#include "files/ScenarioStore.h"
#include "files/TextOf.h"
#include "scenario/CraftLookup.h"
#include "scenario/CraftSection.h"
#include "scenario/Placement.h"
#include "ui/ProgramSettings.h"

namespace {

const QString kRecentKey = QStringLiteral("files/recent");

}  // namespace

ScenarioDocument::ScenarioDocument(QObject* parent) : QObject(parent) {}

QString ScenarioDocument::path() const
{
    return m_current ? m_current->path : QString();
}

bool ScenarioDocument::isCurrent(const QString& file) const
{
    return m_current && QFileInfo(m_current->path) == QFileInfo(file);
}

std::string ScenarioDocument::craft() const
{
    return m_current ? m_current->craft : std::string();
}

bool ScenarioDocument::changedSinceSeen(const QString& file, const QByteArray& bytes) const
{
    // Only the current file can have changed since it was seen; any other file gives false.
    return isCurrent(file) && bytes != m_current->bytes;
}

bool ScenarioDocument::backsUp(const QString& file, bool changed) const
{
    // A backup is due unless this session already saved this same file and it is unchanged since;
    // e.g. a second save over unchanged bytes writes none.
    const bool sessionGoesOn = isCurrent(file) && m_current->saved;
    return !sessionGoesOn || changed;
}

ScenarioDocument::Backup ScenarioDocument::backupAfter(const QString& file, bool wroteBackup) const
{
    const bool sessionGoesOn = isCurrent(file) && m_current->saved;
    if (wroteBackup) {
        // Restarted when this session had saved the file before, First otherwise.
        return sessionGoesOn ? Backup::Restarted : Backup::First;
    }
    // A file this session started has no backup to speak of.
    return sessionGoesOn && m_current->backupWritten ? Backup::Kept : Backup::None;
}

void ScenarioDocument::opened(const QString& file, const std::string& craft, const QByteArray& bytes)
{
    // An open counts neither as a save nor as a backup written in this session.
    makeCurrent({file, craft, bytes, false, false});
}

void ScenarioDocument::saved(const QString& file, const std::string& craft, const QByteArray& bytes, Backup backup)
{
    // Any backup other than None counts as written, which backupAfter later reports as Kept.
    makeCurrent({file, craft, bytes, true, backup != Backup::None});
}

void ScenarioDocument::makeCurrent(Current current)
{
    // Paths are compared as strings here, not as files the way isCurrent compares them, so the
    // same file under another spelling of its path emits pathChanged again.
    const bool another = !m_current || m_current->path != current.path;
    remember(current.path);
    m_current = std::move(current);
    // The choices shown now become the settled ones, so an open or a save clears the modified
    // flag.
    m_settled = m_shown;
    if (another) {
        emit pathChanged(m_current->path);
    }
    showModified();
}

void ScenarioDocument::setShown(const VesselSetup& setup)
{
    m_shown = setup;
    showModified();
}

bool ScenarioDocument::isModified() const
{
    return m_modified;
}

void ScenarioDocument::showModified()
{
    // Without a current file nothing counts as modified.
    const bool modified = m_current && m_shown != m_settled;
    if (modified != m_modified) {
        m_modified = modified;
        emit modifiedChanged(modified);
    }
}

QStringList ScenarioDocument::recentFiles()
{
    return ProgramSettings().value(kRecentKey).toStringList();
}

void ScenarioDocument::remember(const QString& file)
{
    // Stored as an absolute path, once only, the latest first, and at most kRecentFiles of them.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    ProgramSettings().setValue(kRecentKey, files.mid(0, kRecentFiles));
}

void ScenarioDocument::forget(const QString& file)
{
    QStringList files = recentFiles();
    // Removes only an exact match of the path as given; unlike remember, it does not make the path
    // absolute.
    files.removeAll(file);
    ProgramSettings().setValue(kRecentKey, files);
}

namespace {

// The current file's bytes and its craft section; none when it cannot be read as a scenario.
struct CurrentSection {
    std::string Bytes;
    std::optional<CraftSection> Section;
};

std::unique_ptr<CurrentSection> ReadSection(const QString& path)
{
    ScenarioStore store(path);
    // A true result from Read is taken as a failure and gives null.
    if (store.Read()) {
        return nullptr;
    }
    // The section's views point into the bytes, which stay where the pointer keeps them.
    auto current = std::make_unique<CurrentSection>();
    current->Bytes = std::string(TextOf(store.Bytes()));
    auto section = CraftSection::Read(current->Bytes);
    // Bytes that do not read as a craft section also give null.
    if (!std::holds_alternative<CraftSection>(section)) {
        return nullptr;
    }
    current->Section.emplace(std::get<CraftSection>(std::move(section)));
    return current;
}

}  // namespace

std::optional<std::variant<ScenarioFile::CraftStart, ScenarioConflict>> ScenarioDocument::startIn(
    const VesselSetup& setup) const
{
    // Read again on each call; nothing when there is no current file or it cannot be read.
    const auto current = m_current ? ReadSection(m_current->path) : nullptr;
    if (!current) {
        return std::nullopt;
    }
    auto start = ScenarioFile::Start(*current->Section, setup);
    // Either the conflict or the craft's start is returned, moved out of the result of Start.
    if (auto* conflict = std::get_if<ScenarioConflict>(&start)) {
        return std::move(*conflict);
    }
    return std::get<ScenarioFile::CraftStart>(std::move(start));
}

std::array<std::string, kPadCount> ScenarioDocument::padHolders(const VesselSetup& setup) const
{
    return AroundCraft(setup, Placement::PadHolders);
}

std::vector<Placement::OtherPlace> ScenarioDocument::othersPlaced(const VesselSetup& setup) const
{
    return AroundCraft(setup, Placement::OthersPlaced);
}

template <class Answer>
Answer ScenarioDocument::AroundCraft(const VesselSetup& setup,
                                     Answer (*ask)(const CraftSection& section, const CraftBlocks& own)) const
{
    const auto current = m_current ? ReadSection(m_current->path) : nullptr;
    if (!current) {
        return {};
    }
    const auto craft = CraftLookup::Find(*current->Section, setup);
    const auto* found = std::get_if<FoundCraft>(&craft);
    // When the craft is not found, ask gets empty CraftBlocks, so it answers as though the craft
    // held nothing.
    return ask(*current->Section, found != nullptr ? found->Own : CraftBlocks{});
}
