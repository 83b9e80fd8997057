#include "ui/FileCommands.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QWidget>

#include "files/ScenarioStore.h"
#include "files/TextOf.h"
#include "files/UnifiedDiff.h"
#include "scenario/CraftSection.h"
#include "scenario/Placement.h"
#include "scenario/ScenarioCheck.h"
#include "scenario/ScenarioLines.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselName.h"
#include "scenario/VesselReader.h"
#include "ui/form/Notice.h"

namespace {

const QString kFilter = QStringLiteral("Scenarios (*.scn);;All files (*)");
const QString kFolderKey = QStringLiteral("files/lastFolder");
const QString kRecentKey = QStringLiteral("files/recent");

FileCommands::PathChooser& CurrentChooser()
{
    static FileCommands::PathChooser chooser;
    return chooser;
}

QSettings Settings()
{
    return QSettings(QStringLiteral("vardun-scenario"), QStringLiteral("vardun-scenario"));
}

QString Shown(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Listed(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items) {
        list << Shown(item);
    }
    return list.join(QStringLiteral(", "));
}

// The checker's findings, one a line, as compilers print them.
QString FindingLines(const std::vector<ScenarioFinding>& findings)
{
    QStringList lines;
    for (const ScenarioFinding& finding : findings) {
        const QString level = finding.Level == ScenarioFinding::Severity::Error ? QStringLiteral("error")
                                                                                : QStringLiteral("warning");
        const QString message = QString::fromStdString(finding.Message);
        lines << (finding.Line == 0 ? QStringLiteral("%1: %2").arg(level, message)
                                    : QStringLiteral("Line %1: %2: %3").arg(finding.Line).arg(level, message));
    }
    return lines.join(QLatin1Char('\n'));
}

// The findings that concern the craft `name`, ASCII case aside, as the simulator compares names.
std::vector<ScenarioFinding> FindingsAbout(std::vector<ScenarioFinding> findings, const std::string& name)
{
    std::erase_if(findings, [&](const ScenarioFinding& finding) {
        return !ScenarioLines::SameIgnoringCase(finding.Craft, name);
    });
    return findings;
}

QString Named(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool Is(const SaveFailure& failure, StoreError::Reason reason)
{
    const auto* error = std::get_if<StoreError>(&failure);
    return error != nullptr && error->What() == reason;
}

// The file dialog for a new scenario. A name typed without an extension gets
// .scn before the dialog looks for the file, so that its question before
// replacing one names the file that would be replaced.
QString ChooseNewFile(QWidget* window, const QString& folder)
{
    QFileDialog dialog(window, QStringLiteral("Save as new scenario"), folder, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("scn"));
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

}  // namespace

FileCommands::FileCommands(QWidget* window, Window hooks) : QObject(window), m_window(window), m_hooks(std::move(hooks))
{
}

FileCommands::PathChooser FileCommands::setPathChooser(PathChooser chooser)
{
    return std::exchange(CurrentChooser(), std::move(chooser));
}

QString FileCommands::WithScenarioSuffix(const QString& chosen)
{
    const QFileInfo info(chosen);
    // The dialog's own rule: a name without any dot, unless it is a folder's.
    if (chosen.isEmpty() || info.isDir() || info.fileName().contains(QLatin1Char('.'))) {
        return chosen;
    }
    return chosen + QStringLiteral(".scn");
}

QString FileCommands::choosePath(Purpose purpose)
{
    const QString folder = Settings().value(kFolderKey, QDir::homePath()).toString();
    QString path;
    if (const PathChooser& chooser = CurrentChooser()) {
        path = chooser(purpose, folder);
        if (purpose == Purpose::SaveAsNew && !path.isEmpty()) {
            const QString file = WithScenarioSuffix(path);
            // The chooser was not asked about the file the suffix makes, as the dialog would have been.
            if (file != path && QFileInfo::exists(file)
                && !Notice::ask(m_window,
                                QStringLiteral("%1 already exists. Do you want to replace it?").arg(Named(file)))) {
                return {};
            }
            path = file;
        }
    } else {
        switch (purpose) {
        case Purpose::SaveInto:
            path = QFileDialog::getOpenFileName(m_window, QStringLiteral("Save into scenario"), folder, kFilter);
            break;
        case Purpose::SaveIntoAnother:
            path = QFileDialog::getOpenFileName(m_window, QStringLiteral("Save into another scenario"), folder,
                                                kFilter);
            break;
        case Purpose::SaveAsNew: path = ChooseNewFile(m_window, folder); break;
        case Purpose::Open:
            path = QFileDialog::getOpenFileName(m_window, QStringLiteral("Open scenario"), folder, kFilter);
            break;
        }
    }
    if (!path.isEmpty()) {
        Settings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    }
    return path;
}

bool FileCommands::isCurrent(const QString& path) const
{
    return m_current && QFileInfo(m_current->path) == QFileInfo(path);
}

bool FileCommands::changedSinceSeen(const ScenarioSave& save) const
{
    return isCurrent(save.Path()) && save.Bytes() != m_current->bytes;
}

QString FileCommands::currentPath() const
{
    return m_current ? m_current->path : QString();
}

int FileCommands::firstFreePad(const std::string& name) const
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

void FileCommands::makeCurrent(const QString& path, const std::string& craft, const QByteArray& bytes, bool saved,
                               bool backupWritten)
{
    m_current = Current{path, craft, bytes, saved, backupWritten};
    addRecent(path);
    m_hooks.settled();
}

QStringList FileCommands::recentFiles()
{
    return Settings().value(kRecentKey).toStringList();
}

void FileCommands::addRecent(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(file);
    files.prepend(file);
    Settings().setValue(kRecentKey, files.mid(0, kRecentFiles));
}

void FileCommands::removeRecent(const QString& path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    Settings().setValue(kRecentKey, files);
}

void FileCommands::refuse(const ScenarioSave& save, const SaveFailure& failure)
{
    if (const auto* error = std::get_if<StoreError>(&failure)) {
        Notice::refuse(m_window, error->Message());
        return;
    }
    const QString text = save.What() == ScenarioSave::Mode::Into ? QStringLiteral("Nothing was saved into %1: %2")
                                                                 : QStringLiteral("Nothing was saved as %1: %2");
    Notice::refuse(m_window, text.arg(Named(save.Path()), Shown(std::get<ScenarioConflict>(failure).Message())));
}

bool FileCommands::decideOnRename(ScenarioSave& save, const VesselSetup& setup, bool& renaming)
{
    renaming = false;
    const std::string name(VesselName::Effective(setup.VesselName));
    if (!isCurrent(save.Path()) || ScenarioLines::SameIgnoringCase(m_current->craft, name)) {
        return true;
    }
    // Only a craft the file still holds can be renamed there.
    const auto listed = VesselReader::ListCraft(TextOf(save.Bytes()));
    const auto* craft = std::get_if<std::vector<std::string>>(&listed);
    if (craft == nullptr || std::none_of(craft->begin(), craft->end(), [this](const std::string& held) {
            return ScenarioLines::SameIgnoringCase(held, m_current->craft);
        })) {
        return true;
    }
    const auto answer = Notice::decide(
        m_window,
        QStringLiteral("The craft was called %1 in %2 and is now called %3. Rename %1 in the file, its modules "
                       "with it, or add %3 beside it?")
            .arg(Shown(m_current->craft), Named(save.Path()), Shown(name)),
        {QStringLiteral("Rename"), QStringLiteral("Add beside")});
    if (!answer) {
        return false;
    }
    renaming = *answer == 0;
    return true;
}

bool FileCommands::store(ScenarioSave& save, const VesselSetup& setup, Outcome& outcome)
{
    const QString file = Named(save.Path());
    const bool into = save.What() == ScenarioSave::Mode::Into;
    const std::string name(VesselName::Effective(setup.VesselName));
    // The user chose to save into the file as it is on disk now.
    bool changeAccepted = false;
    // The craft's blocks the user agreed to have replaced.
    std::optional<std::vector<std::string>> replaceAccepted;
    // Whether the craft takes the current craft's place under its new name; asked once.
    std::optional<bool> renaming;
    for (;;) {
        if (const auto failure = save.Prepare(setup, ScenarioSave::Today())) {
            refuse(save, *failure);
            return false;
        }
        const bool changed = changedSinceSeen(save);
        if (into && !changeAccepted && changed) {
            if (!Notice::ask(m_window, QStringLiteral("%1 has changed on disk since it was last opened or saved here. "
                                                      "Save the craft into it as it is now?")
                                           .arg(file))) {
                return false;
            }
            changeAccepted = true;
        }
        if (into && !renaming.has_value()) {
            bool rename = false;
            if (!decideOnRename(save, setup, rename)) {
                return false;
            }
            renaming = rename;
            if (rename) {
                outcome.renamedFrom = m_current->craft;
                save.SetRenamedFrom(m_current->craft);
                continue;  // prepared again, renamed
            }
        }
        // The current craft back into the current file, which holds what this
        // window last saw there: the user knows what is replaced.
        const bool ownCraft = into && isCurrent(save.Path()) && !changed
                              && (*renaming || ScenarioLines::SameIgnoringCase(m_current->craft, name));
        if (!ownCraft && !save.Replaced().empty() && replaceAccepted != save.Replaced()) {
            // What the file already does wrong to this craft is shown with the question, to decide with it in view.
            const std::vector<ScenarioFinding> findings = FindingsAbout(ScenarioCheck::Check(TextOf(save.Bytes())),
                                                                        name);
            const QString question =
                findings.empty() ? QStringLiteral(
                    "%1 already holds %2. Replace them with the craft as it is now? Details show "
                    "the change.")
                                 : QStringLiteral(
                                     "%1 already holds %2. The simulator reads the craft otherwise than the file "
                                     "seems to say; see Details. Replace them with the craft as it is now?");
            QString details = QString::fromStdString(
                UnifiedDiff::Diff(TextOf(save.Bytes()), save.Text(), QFileInfo(save.Path()).fileName().toStdString()));
            if (!findings.empty()) {
                details += QLatin1Char('\n') + FindingLines(findings);
            }
            if (!Notice::ask(m_window, question.arg(file, Listed(save.Replaced())), details)) {
                return false;
            }
            replaceAccepted = save.Replaced();
        }

        // NAME.bak keeps what the session started from, unless the file changed on disk since.
        const bool sessionGoesOn = isCurrent(save.Path()) && m_current->saved;
        save.SetBackup(!sessionGoesOn || changed);
        // Only a short wait for the lock here, so that the window goes on answering.
        std::optional<SaveFailure> failure = save.Commit(kLockWait, ScenarioSave::OnChange::Refuse);
        while (failure && Is(*failure, StoreError::Reason::Locked)) {
            if (!Notice::retry(m_window, QStringLiteral("Another save into %1 is under way. Retry when it is done, "
                                                        "or cancel to leave the file as it is.")
                                             .arg(file))) {
                return false;
            }
            failure = save.Commit(kLockWait, ScenarioSave::OnChange::Refuse);
        }
        if (!failure) {
            if (save.WroteBackup()) {
                outcome.backup = sessionGoesOn ? Backup::Restarted : Backup::First;
            } else {
                // A file this session started has no backup to speak of.
                outcome.backup = sessionGoesOn && m_current->backupWritten ? Backup::Kept : Backup::None;
            }
            return true;
        }
        if (!Is(*failure, StoreError::Reason::ChangedOnDisk)) {
            refuse(save, *failure);
            return false;
        }
        const QString question =
            into ? QStringLiteral(
                "%1 changed on disk while the craft was being saved into it. Save the craft into "
                "it as it is now?")
                 : QStringLiteral(
                     "%1 changed on disk while the new scenario was being saved. Replace it all the "
                     "same?");
        if (!Notice::ask(m_window, question.arg(file))) {
            return false;
        }
        // Started over from the file as it is now, the questions included.
        changeAccepted = true;
    }
}

QString FileCommands::savedNotice(const ScenarioSave& save, const VesselSetup& setup, const Outcome& outcome)
{
    const QString file = QFileInfo(save.Path()).fileName();
    const QString name = Shown(std::string(VesselName::Effective(setup.VesselName)));
    QString text;
    if (save.What() == ScenarioSave::Mode::Into) {
        const std::size_t removed = save.Removed();
        const std::size_t replaced = save.Replaced().size() - removed;
        const std::size_t added = save.Added();
        QStringList counts;
        if (replaced > 0) {
            counts << (replaced == 1 ? QStringLiteral("1 block replaced")
                                     : QStringLiteral("%1 blocks replaced").arg(replaced));
        }
        if (added > 0) {
            counts << (!counts.isEmpty() ? QStringLiteral("%1 added").arg(added)
                       : added == 1      ? QStringLiteral("1 block added")
                                         : QStringLiteral("%1 blocks added").arg(added));
        }
        if (removed > 0) {
            counts << (!counts.isEmpty() ? QStringLiteral("%1 removed").arg(removed)
                       : removed == 1    ? QStringLiteral("1 block removed")
                                         : QStringLiteral("%1 blocks removed").arg(removed));
        }
        const QString what = counts.join(QStringLiteral(", "));
        if (!outcome.renamedFrom.empty()) {
            text = QStringLiteral("Saved %1 into %2, renamed from %3").arg(name, file, Shown(outcome.renamedFrom));
            if (!what.isEmpty()) {
                text += QStringLiteral(": ") + what;
            }
        } else {
            text = QStringLiteral("Saved %1 into %2: %3")
                       .arg(name, file, what.isEmpty() ? QStringLiteral("the file already held it so") : what);
        }
    } else {
        text = QStringLiteral("Saved %1 as a new scenario, %2").arg(name, file);
    }
    const QString backup = file + QStringLiteral(".bak");
    switch (outcome.backup) {
    case Backup::None: break;
    case Backup::First: text += QStringLiteral("; the old file is %1").arg(backup); break;
    case Backup::Restarted:
        text += QStringLiteral("; the file had changed on disk, so %1 now holds it as it was before this save")
                    .arg(backup);
        break;
    case Backup::Kept: text += QStringLiteral("; %1 still holds the file as it was before the first save").arg(backup);
    }
    // What the save decided on its own, or found amiss in the file, goes with it.
    // Notes are the save's own doing, told on the same line; warnings each take one.
    for (const std::string& note : save.Notes()) {
        QString said = Shown(note);
        if (said.endsWith(QLatin1Char('.'))) {
            said.chop(1);
        }
        text += QStringLiteral("; ") + said;
    }
    for (const std::string& warning : save.Warnings()) {
        text += QLatin1Char('\n') + Shown(warning);
    }
    return text;
}

bool FileCommands::mayLeaveHandEdits()
{
    return !m_hooks.editedByHand()
           || Notice::ask(m_window, QStringLiteral("The output box was edited by hand since the last Generate. The "
                                                   "edits are not what gets saved: the craft is saved as the choices "
                                                   "on the picture give it. Save all the same?"));
}

bool FileCommands::saveTo(const QString& path, ScenarioSave::Mode mode, const VesselSetup& setup)
{
    ScenarioSave save(mode, path);
    Outcome outcome;
    if (!store(save, setup, outcome)) {
        return false;
    }
    makeCurrent(save.Path(), std::string(VesselName::Effective(setup.VesselName)), save.Bytes(), true,
                outcome.backup != Backup::None);
    m_hooks.showText(save.Generated());
    m_hooks.tell(savedNotice(save, setup, outcome));
    return true;
}

bool FileCommands::saveCraft(Purpose purpose, ScenarioSave::Mode mode)
{
    const std::optional<VesselSetup> setup = m_hooks.gather();
    if (!setup || !mayLeaveHandEdits()) {
        return false;
    }
    const QString path = choosePath(purpose);
    return !path.isEmpty() && saveTo(path, mode, *setup);
}

bool FileCommands::save()
{
    if (!m_current || !QFileInfo::exists(m_current->path)) {
        return saveCraft(Purpose::SaveInto, ScenarioSave::Mode::Into);
    }
    const std::optional<VesselSetup> setup = m_hooks.gather();
    return setup && mayLeaveHandEdits() && saveTo(m_current->path, ScenarioSave::Mode::Into, *setup);
}

void FileCommands::saveIntoAnother()
{
    saveCraft(Purpose::SaveIntoAnother, ScenarioSave::Mode::Into);
}

void FileCommands::saveAsNew()
{
    // The user has agreed to replace a file already there; its bytes go to NAME.bak.
    saveCraft(Purpose::SaveAsNew, ScenarioSave::Mode::Replace);
}

bool FileCommands::maySetAside()
{
    if (!m_current || !m_window->isWindowModified()) {
        return true;
    }
    switch (Notice::askToSave(m_window, QStringLiteral("The craft has changed since %1 was last opened or saved. "
                                                       "Save the changes into it?")
                                            .arg(QFileInfo(m_current->path).fileName()))) {
    case Notice::Unsaved::Save: return save();
    case Notice::Unsaved::Discard: return true;
    case Notice::Unsaved::Cancel: break;
    }
    return false;
}

void FileCommands::open()
{
    if (!maySetAside()) {
        return;
    }
    const QString path = choosePath(Purpose::Open);
    if (!path.isEmpty()) {
        openPath(path);
    }
}

void FileCommands::openFile(const QString& path)
{
    if (maySetAside()) {
        openPath(path);
    }
}

void FileCommands::openRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        removeRecent(path);
        Notice::refuse(m_window,
                       QStringLiteral("%1 no longer exists. It is taken off the recent scenarios.").arg(Named(path)));
        return;
    }
    openFile(path);
}

void FileCommands::openPath(const QString& path)
{
    ScenarioStore store(path);
    if (const auto error = store.Read()) {
        Notice::refuse(m_window, error->Message());
        return;
    }
    const std::string_view text = TextOf(store.Bytes());
    const auto listed = VesselReader::ListCraft(text);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&listed)) {
        Notice::refuse(m_window,
                       QStringLiteral("%1 cannot be opened: %2").arg(Named(path), Shown(conflict->Message())));
        return;
    }
    const auto& craft = std::get<std::vector<std::string>>(listed);
    if (craft.empty()) {
        Notice::refuse(m_window, QStringLiteral("%1 holds no Vardun craft.").arg(Named(path)));
        return;
    }
    std::size_t chosen = 0;
    if (craft.size() > 1) {
        QStringList names;
        for (const std::string& name : craft) {
            names << Shown(name);
        }
        const auto picked = Notice::choose(
            m_window, QStringLiteral("%1 holds several Vardun craft. Which one?").arg(Named(path)), names);
        if (!picked) {
            return;
        }
        chosen = static_cast<std::size_t>(*picked);
    }
    const auto read = VesselReader::ReadCraft(text, craft[chosen]);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&read)) {
        Notice::refuse(m_window,
                       QStringLiteral("%1 cannot be opened: %2").arg(Named(path), Shown(conflict->Message())));
        return;
    }
    const auto& reading = std::get<VesselReading>(read);
    // The whole file is checked once, for every craft in it; the craft opens all the same.
    const std::vector<ScenarioFinding> findings = ScenarioCheck::Check(text);
    if (!findings.empty()) {
        const QString places = findings.size() == 1 ? QStringLiteral("one place")
                                                    : QStringLiteral("%1 places").arg(findings.size());
        Notice::warn(m_window,
                     QStringLiteral("The simulator will read %1 otherwise than it seems to say, in %2 listed under "
                                    "Details. The craft opens all the same.")
                         .arg(Named(path), places),
                     FindingLines(findings));
    }
    if (!reading.Unrepresented.empty()
        && !Notice::ask(m_window, QStringLiteral("The window cannot show everything %1 holds for %2: %3. Saving the "
                                                 "craft again keeps these lines as they are, but for a value the "
                                                 "window shows otherwise, which it writes as shown. Open the rest?")
                                      .arg(Named(path), Shown(craft[chosen]), Listed(reading.Unrepresented)))) {
        return;
    }
    m_hooks.show(reading.Setup);
    m_hooks.showText(ScenarioWriter::WriteScenario(reading.Setup));
    // A file newly current starts a session: its first save backs it up.
    makeCurrent(store.Path(), craft[chosen], store.Bytes(), false, false);
}
