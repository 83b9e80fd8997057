#include "ui/ScenarioDocument.h"

#include <utility>
#include <variant>

#include <QFileInfo>

#include "files/ScenarioStore.h"
#include "files/TextOf.h"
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
    return isCurrent(file) && bytes != m_current->bytes;
}

bool ScenarioDocument::backsUp(const QString& file, bool changed) const
{
    const bool sessionGoesOn = isCurrent(file) && m_current->saved;
    return !sessionGoesOn || changed;
}

ScenarioDocument::Backup ScenarioDocument::backupAfter(const QString& file, bool wroteBackup) const
{
    const bool sessionGoesOn = isCurrent(file) && m_current->saved;
    if (wroteBackup) {
        return sessionGoesOn ? Backup::Restarted : Backup::First;
    }
    // A file this session started has no backup to speak of.
    return sessionGoesOn && m_current->backupWritten ? Backup::Kept : Backup::None;
}

void ScenarioDocument::opened(const QString& file, const std::string& craft, const QByteArray& bytes)
{
    makeCurrent({file, craft, bytes, false, false});
}

void ScenarioDocument::saved(const QString& file, const std::string& craft, const QByteArray& bytes, Backup backup)
{
    makeCurrent({file, craft, bytes, true, backup != Backup::None});
}

void ScenarioDocument::makeCurrent(Current current)
{
    const bool another = !m_current || m_current->path != current.path;
    remember(current.path);
    m_current = std::move(current);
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
    const QString absolute = QFileInfo(file).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    ProgramSettings().setValue(kRecentKey, files.mid(0, kRecentFiles));
}

void ScenarioDocument::forget(const QString& file)
{
    QStringList files = recentFiles();
    files.removeAll(file);
    ProgramSettings().setValue(kRecentKey, files);
}

int ScenarioDocument::firstFreePad(const std::string& name) const
{
    if (!m_current) {
        return 0;
    }
    ScenarioStore store(m_current->path);
    if (store.Read()) {
        return 0;
    }
    const auto section = CraftSection::Read(TextOf(store.Bytes()));
    if (!std::holds_alternative<CraftSection>(section)) {
        return 0;
    }
    const CraftSection& read = std::get<CraftSection>(section);
    // A craft the file holds is not in its own way; a name the file cannot hold stands for a new craft.
    const auto own = read.FindCraft(name);
    const auto pad = Placement::ChoosePad(
        read, std::holds_alternative<CraftBlocks>(own) ? std::get<CraftBlocks>(own) : CraftBlocks{}, 0);
    return std::holds_alternative<int>(pad) ? std::get<int>(pad) : 0;
}
