/*
 * Runs the window's open and save commands for scenario files: it picks a path, reads or saves
 * through the scenario library, and asks the user wherever a save would replace or lose something.
 * A save runs from save, saveIntoAnother or saveAsNew through saveCraft and choosePath to saveTo
 * and store. In store, a loop prepares the text, asks about renaming, changes on disk and replaced
 * blocks, then commits, retrying or starting over as the answers and failures require. Opening
 * runs from open or openRecent through openFile to openCraft, which lists the file's craft, picks
 * one and emits its reading. A ScenarioDocument shared with the window holds the current file, its
 * craft and the bytes last seen, and every successful open or save is reported back to it.
 */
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
#include <QLocale>
#include <QStringList>
#include <QWidget>

#include "files/ScenarioStore.h"
#include "files/TextOf.h"
#include "files/UnifiedDiff.h"
#include "scenario/ScenarioLines.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselName.h"
#include "scenario/VesselReader.h"
#include "ui/FailureText.h"
#include "ui/FindingsNotice.h"
#include "ui/ProgramSettings.h"
#include "ui/form/Notice.h"

namespace {

// Settings key under which the folder of the last chosen path is kept, so the next dialog opens
// there.
const QString kFolderKey = QStringLiteral("files/lastFolder");

FileCommands::PathChooser& CurrentChooser()
{
    // One chooser for the whole process, empty until setPathChooser fills it. While it is empty,
    // choosePath shows the real file dialogs.
    static FileCommands::PathChooser chooser;
    return chooser;
}

QString Shown(const std::string& text)
{
    return QString::fromStdString(text);
}

// Joins the items with ", ", for example {"a", "b"} gives "a, b". An empty list gives an empty
// string.
QString Listed(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items) {
        list << Shown(item);
    }
    return list.join(QStringLiteral(", "));
}

QString Named(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// "the craft Kestrel and its module Kestrel-1": the blocks a save replaces,
// the craft's own told from its modules'.
QString Replacing(const std::vector<std::string>& blocks, const std::string& craft)
{
    // Blocks whose names match the craft's, ignoring case, count as the craft's own block. Every
    // other block is listed as a module.
    QStringList modules;
    bool own = false;
    for (const std::string& block : blocks) {
        if (ScenarioLines::SameIgnoringCase(block, craft)) {
            own = true;
        } else {
            modules << Shown(block);
        }
    }
    // The locale's list form, which in English joins three modules as "A, B and C".
    const QString listed = QLocale().createSeparatedList(modules);
    // Without the craft's own block only modules are named, and the singular or plural wording
    // follows their count.
    if (!own) {
        return modules.size() == 1 ? FileCommands::tr("the module %1").arg(listed)
                                   : FileCommands::tr("the modules %1").arg(listed);
    }
    QString whole = FileCommands::tr("the craft %1").arg(Shown(craft));
    if (modules.isEmpty()) {
        return whole;
    }
    return modules.size() == 1 ? FileCommands::tr("%1 and its module %2").arg(whole, listed)
                               : FileCommands::tr("%1 and its modules %2").arg(whole, listed);
}

bool Is(const SaveFailure& failure, StoreError::Reason reason)
{
    // A ScenarioConflict never matches; only a StoreError with that exact reason does.
    const auto* error = std::get_if<StoreError>(&failure);
    return error != nullptr && error->What() == reason;
}

QString Filter()
{
    return FileCommands::tr("Scenarios (*.scn);;All files (*)");
}

// The file dialog for a new scenario. A name typed without an extension gets
// .scn before the dialog looks for the file, so that its question before
// replacing one names the file that would be replaced.
QString ChooseNewFile(QWidget* window, const QString& folder)
{
    QFileDialog dialog(window, FileCommands::tr("Save as new scenario"), folder, Filter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("scn"));
    // A cancelled dialog gives an empty path, which every caller takes as "do nothing".
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

}  // namespace

FileCommands::FileCommands(QWidget* window, ScenarioDocument* document)
    : QObject(window), m_window(window), m_document(document)
{
}

FileCommands::PathChooser FileCommands::setPathChooser(PathChooser chooser)
{
    // Returns the chooser that was in place, so the caller can put it back afterwards. An empty
    // chooser brings back the dialogs.
    return std::exchange(CurrentChooser(), std::move(chooser));
}

QString FileCommands::WithScenarioSuffix(const QString& chosen)
{
    // Worked cases: "orbit" becomes "orbit.scn", while "orbit.v2", an empty string and an existing
    // folder come back unchanged.
    const QFileInfo info(chosen);
    // The dialog's own rule: a name without any dot, unless it is a folder's.
    if (chosen.isEmpty() || info.isDir() || info.fileName().contains(QLatin1Char('.'))) {
        return chosen;
    }
    return chosen + QStringLiteral(".scn");
}

QString FileCommands::choosePath(Purpose purpose)
{
    // The folder starts at the user's home until a path has been chosen once.
    const QString folder = ProgramSettings().value(kFolderKey, QDir::homePath()).toString();
    QString path;
    if (const PathChooser& chooser = CurrentChooser()) {
        path = chooser(purpose, folder);
        // Only a new scenario gets the suffix. The other purposes open an existing file by the
        // exact name chosen.
        if (purpose == Purpose::SaveAsNew && !path.isEmpty()) {
            const QString file = WithScenarioSuffix(path);
            // The chooser was not asked about the file the suffix makes, as the dialog would have been.
            if (file != path && QFileInfo::exists(file)
                && !Notice::ask(m_window, tr("%1 already exists. Do you want to replace it?").arg(Named(file)))) {
                return {};
            }
            path = file;
        }
    } else {
        switch (purpose) {
        case Purpose::SaveInto:
            path = QFileDialog::getOpenFileName(m_window, tr("Save into scenario"), folder, Filter());
            break;
        case Purpose::SaveIntoAnother:
            path = QFileDialog::getOpenFileName(m_window, tr("Save into another scenario"), folder, Filter());
            break;
        case Purpose::SaveAsNew: path = ChooseNewFile(m_window, folder); break;
        case Purpose::Open: path = QFileDialog::getOpenFileName(m_window, tr("Open scenario"), folder, Filter()); break;
        }
    }
    if (!path.isEmpty()) {
        // Only the folder of a non-empty path is remembered, so a cancel leaves the remembered
        // folder as it was.
        ProgramSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    }
    return path;
}

void FileCommands::refuse(const ScenarioSave& save, const SaveFailure& failure)
{
    // A store error already names its file, so it is shown as it is. A conflict gets the path and
    // the save's mode put before it.
    if (const auto* error = std::get_if<StoreError>(&failure)) {
        Notice::refuse(m_window, FailureText::Of(*error));
        return;
    }
    const QString text = save.What() == ScenarioSave::Mode::Into ? tr("Nothing was saved into %1: %2")
                                                                 : tr("Nothing was saved as %1: %2");
    Notice::refuse(m_window, text.arg(Named(save.Path()), FailureText::Of(std::get<ScenarioConflict>(failure))));
}

bool FileCommands::decideOnRename(ScenarioSave& save, const VesselSetup& setup, bool& renaming)
{
    // Cleared first, so that renaming is false on every path that returns without asking.
    renaming = false;
    const std::string name(VesselName::Effective(setup.VesselName));
    const std::string current = m_document->craft();
    // No question arises when the path is not the current file or when the craft's name is
    // unchanged, ignoring case. The craft is then simply saved under its name.
    if (!m_document->isCurrent(save.Path()) || ScenarioLines::SameIgnoringCase(current, name)) {
        return true;
    }
    // Only a craft the file still holds can be renamed there.
    const auto listed = VesselReader::ListCraft(TextOf(save.Bytes()));
    const auto* craft = std::get_if<std::vector<std::string>>(&listed);
    // A file that cannot be listed, or that no longer holds the old name, has nothing to rename,
    // so the save goes on as an addition.
    if (craft == nullptr || std::none_of(craft->begin(), craft->end(), [&current](const std::string& held) {
            return ScenarioLines::SameIgnoringCase(held, current);
        })) {
        return true;
    }
    const auto answer = Notice::decide(m_window,
                                       tr("The craft was called %1 in %2 and is now called %3. Rename %1 in the file, "
                                          "its modules with it, or add %3 beside it?")
                                           .arg(Shown(current), Named(save.Path()), Shown(name)),
                                       {tr("Rename"), tr("Add beside")});
    // Only a cancelled question returns false. The first button means renaming and the second
    // means adding beside.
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
    // Each pass prepares the text afresh from the file's bytes, so that every question and the
    // final commit work from what the file holds now. The loop ends only by returning: true after
    // a commit, false after a cancel or a refusal.
    for (;;) {
        const auto prepared = save.Prepare(setup, ScenarioSave::Today());
        // Asked before a refusal of the file's contents is shown: the craft's
        // old self may be what holds the pad or site it is asked to take.
        const bool read = !prepared || std::holds_alternative<ScenarioConflict>(*prepared);
        if (into && read && !renaming.has_value()) {
            bool rename = false;
            if (!decideOnRename(save, setup, rename)) {
                return false;
            }
            renaming = rename;
            // Choosing Rename sets the old name on the save and starts the pass again, so the text
            // is prepared with the rename applied. Because renaming now has a value, the question
            // is not asked again.
            if (rename) {
                outcome.renamedFrom = m_document->craft();
                save.SetRenamedFrom(outcome.renamedFrom);
                continue;  // prepared again, renamed
            }
        }
        if (prepared) {
            refuse(save, *prepared);
            return false;
        }
        // The document compares the bytes just read with what this window last saw of that path.
        const bool changed = m_document->changedSinceSeen(save.Path(), save.Bytes());
        // The change is asked about only once per store call. After the user accepts it, the
        // blocks replaced at that moment count as already agreed, since the question that accepted
        // them named them.
        if (into && !changeAccepted && changed) {
            if (!saveOverChange(save, name, tr("%1 has changed on disk since it was last opened or saved here."))) {
                return false;
            }
            changeAccepted = true;
            replaceAccepted = save.Replaced();
        }
        // The current craft back into the current file, which holds what this
        // window last saw there: the user knows what is replaced.
        const bool ownCraft = into && m_document->isCurrent(save.Path()) && !changed
                              && (*renaming || ScenarioLines::SameIgnoringCase(m_document->craft(), name));
        // The question is asked again only if the set of replaced blocks differs from the one last
        // accepted. For example, a retry after a change on disk that now replaces one more module
        // asks again.
        if (!ownCraft && !save.Replaced().empty() && replaceAccepted != save.Replaced()) {
            // What the file already does wrong to this craft is shown with the question, to decide with it in view.
            const QString findings = FindingsNotice::linesAbout(TextOf(save.Bytes()), name);
            const QString question =
                findings.isEmpty() ? tr(
                    "%1 already holds %2. Replace them with the craft as it is now? Details show "
                    "the change.")
                                   : tr(
                                       "%1 already holds %2. The simulator reads the craft otherwise than the file "
                                       "seems to say; see Details. Replace them with the craft as it is now?");
            QString details = changeDetails(save);
            if (!findings.isEmpty()) {
                details += QLatin1Char('\n') + findings;
            }
            if (!Notice::ask(m_window, question.arg(file, Replacing(save.Replaced(), name)), details)) {
                return false;
            }
            replaceAccepted = save.Replaced();
        }

        // The document decides whether this save keeps a backup, given the path and whether the
        // file changed since it was seen.
        save.SetBackup(m_document->backsUp(save.Path(), changed));
        // Only a short wait for the lock here, so that the window goes on answering.
        std::optional<SaveFailure> failure = save.Commit(kLockWait, ScenarioSave::OnChange::Refuse);
        // A lock held by another save is offered for retry with the same short wait, as often as
        // the user asks. Any other failure leaves this inner loop.
        while (failure && Is(*failure, StoreError::Reason::Locked)) {
            if (!Notice::retry(m_window, tr("Another save into %1 is under way. Retry when it is done, or cancel to "
                                            "leave the file as it is.")
                                             .arg(file))) {
                return false;
            }
            failure = save.Commit(kLockWait, ScenarioSave::OnChange::Refuse);
        }
        if (!failure) {
            // The document is told whether a backup was written, and its answer decides what the
            // saved notice says about NAME.bak.
            outcome.backup = m_document->backupAfter(save.Path(), save.WroteBackup());
            return true;
        }
        // Only a change on disk during the commit leads to another pass. Every other failure is
        // shown and ends the save.
        if (!Is(*failure, StoreError::Reason::ChangedOnDisk)) {
            refuse(save, *failure);
            return false;
        }
        // For a save into the file, the text is prepared again over the new bytes, and the user
        // chooses between saving over and reloading with the new replacements in view. A new
        // scenario only needs a yes or no before its file is replaced.
        if (into) {
            // Prepared again over the file as it is now, to say what saving over it replaces.
            if (const auto again = save.Prepare(setup, ScenarioSave::Today())) {
                refuse(save, *again);
                return false;
            }
            if (!saveOverChange(save, name, tr("%1 changed on disk while the craft was being saved into it."))) {
                return false;
            }
            replaceAccepted = save.Replaced();
        } else if (!Notice::ask(m_window, tr("%1 changed on disk while the new scenario was being saved. Replace it "
                                             "all the same?")
                                              .arg(file))) {
            return false;
        }
        // Started over from the file as it is now.
        changeAccepted = true;
    }
}

QString FileCommands::changeDetails(const ScenarioSave& save)
{
    // The diff runs from the file's current text to the text that would be written, and is headed
    // by the bare file name.
    return QString::fromStdString(
        UnifiedDiff::Diff(TextOf(save.Bytes()), save.Text(), QFileInfo(save.Path()).fileName().toStdString()));
}

bool FileCommands::saveOverChange(const ScenarioSave& save, const std::string& name, const QString& what)
{
    const QString file = Named(save.Path());
    const QString over = save.Replaced().empty()
                             ? tr(
                                 "Save the craft into it as it is here, or reload the craft as the file holds it "
                                 "now?")
                             : tr("Save over it, replacing %1 with the craft as it is here, or reload the craft as "
                                  "the file holds it now? Details show the change.")
                                   .arg(Replacing(save.Replaced(), name));
    // The details pane is left empty when nothing is replaced, because there is no change to show.
    const auto answer = Notice::decide(m_window, what.arg(file) + QLatin1Char(' ') + over,
                                       {tr("Save over"), tr("Reload")},
                                       save.Replaced().empty() ? QString() : changeDetails(save));
    // Reload opens the same file again, preferring the current craft's name, so the window shows
    // the craft as the file now holds it without asking which one.
    if (answer == 1) {
        // What the window shows is set aside for what the file holds now, as asked.
        openCraft(save.Path(), m_document->craft());
    }
    // An answer of 0 (Save over) is the only one that lets the save go on. Reload and cancel both
    // stop it.
    return answer == 0;
}

QString FileCommands::savedNotice(const ScenarioSave& save, const VesselSetup& setup, const Outcome& outcome)
{
    const QString file = QFileInfo(save.Path()).fileName();
    const QString name = Shown(std::string(VesselName::Effective(setup.VesselName)));
    QString text;
    if (save.What() == ScenarioSave::Mode::Into) {
        const std::size_t removed = save.Removed();
        // Removed blocks are counted among Replaced, so they are taken out here. For example, 3
        // replaced with 1 removed and 2 added reads "2 blocks replaced, 2 added, 1 removed".
        const std::size_t replaced = save.Replaced().size() - removed;
        const std::size_t added = save.Added();
        QStringList counts;
        if (replaced > 0) {
            counts << (replaced == 1 ? tr("1 block replaced") : tr("%1 blocks replaced").arg(replaced));
        }
        if (added > 0) {
            // After the first count, the later ones drop the word "blocks", because the first
            // count already names what is counted.
            counts << (!counts.isEmpty() ? tr("%1 added").arg(added)
                       : added == 1      ? tr("1 block added")
                                         : tr("%1 blocks added").arg(added));
        }
        if (removed > 0) {
            counts << (!counts.isEmpty() ? tr("%1 removed").arg(removed)
                       : removed == 1    ? tr("1 block removed")
                                         : tr("%1 blocks removed").arg(removed));
        }
        const QString what = counts.join(QStringLiteral(", "));
        if (!outcome.renamedFrom.empty()) {
            text = tr("Saved %1 into %2, renamed from %3").arg(name, file, Shown(outcome.renamedFrom));
            if (!what.isEmpty()) {
                text += QStringLiteral(": ") + what;
            }
        } else {
            // A save that changed no block says the file already held the craft so, rather than
            // ending on an empty colon.
            text = tr("Saved %1 into %2: %3")
                       .arg(name, file, what.isEmpty() ? tr("the file already held it so") : what);
        }
    } else {
        text = tr("Saved %1 as a new scenario, %2").arg(name, file);
    }
    const QString backup = file + QStringLiteral(".bak");
    // Backup is named after the bare file name, for example Base.scn gives Base.scn.bak, and each
    // backup kind adds its own clause.
    switch (outcome.backup) {
    case ScenarioDocument::Backup::None: break;
    case ScenarioDocument::Backup::First: text += tr("; the old file is %1").arg(backup); break;
    case ScenarioDocument::Backup::Restarted:
        text += tr("; the file had changed on disk, so %1 now holds it as it was before this save").arg(backup);
        break;
    case ScenarioDocument::Backup::Kept:
        text += tr("; %1 still holds the file as it was before the first save").arg(backup);
    }
    // What the save decided on its own, or found amiss in the file, goes with it.
    // Notes are the save's own doing, told on the same line; warnings each take one.
    for (const std::string& note : save.Notes()) {
        QString said = Shown(note);
        // A note's own final full stop is dropped because each note goes on after a semicolon in
        // the same sentence.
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

bool FileCommands::mayLeaveHandEdits(bool handEdited)
{
    // Nothing is asked when the box was not edited by hand. Otherwise the user must agree that the
    // hand edits are left out of the save.
    return !handEdited
           || Notice::ask(m_window, tr("The output box was edited by hand since the last Generate. The edits are not "
                                       "what gets saved: the craft is saved as the choices on the picture give it. "
                                       "Save all the same?"));
}

bool FileCommands::saveTo(const QString& path, ScenarioSave::Mode mode, const VesselSetup& setup)
{
    ScenarioSave save(mode, path);
    Outcome outcome;
    // A save that was refused or cancelled leaves the document and the output box untouched.
    if (!store(save, setup, outcome)) {
        return false;
    }
    // Reported to the document first, so that the path, craft name, bytes and backup state are
    // current before the signals reach the window.
    m_document->saved(save.Path(), std::string(VesselName::Effective(setup.VesselName)), save.Bytes(), outcome.backup);
    emit textWritten(save.Generated());
    emit told(savedNotice(save, setup, outcome));
    return true;
}

bool FileCommands::saveCraft(Purpose purpose, ScenarioSave::Mode mode, const VesselSetup& setup, bool handEdited)
{
    if (!mayLeaveHandEdits(handEdited)) {
        return false;
    }
    const QString path = choosePath(purpose);
    return !path.isEmpty() && saveTo(path, mode, setup);
}

bool FileCommands::save(const VesselSetup& setup, bool handEdited)
{
    const QString current = m_document->path();
    // With no current file, or one that has vanished from disk, saving falls back to choosing a
    // file to save into.
    if (current.isEmpty() || !QFileInfo::exists(current)) {
        return saveCraft(Purpose::SaveInto, ScenarioSave::Mode::Into, setup, handEdited);
    }
    // Saving to the current file skips the path chooser but still asks about hand edits first.
    return mayLeaveHandEdits(handEdited) && saveTo(current, ScenarioSave::Mode::Into, setup);
}

bool FileCommands::saveIntoAnother(const VesselSetup& setup, bool handEdited)
{
    return saveCraft(Purpose::SaveIntoAnother, ScenarioSave::Mode::Into, setup, handEdited);
}

bool FileCommands::saveAsNew(const VesselSetup& setup, bool handEdited)
{
    // "As in the file" is the current file's position for the craft: a new file starts it there.
    VesselSetup placed = setup;
    if (setup.Position.AsInFile) {
        const auto start = m_document->startIn(setup);
        // When the current file gives no start for the craft, the setup goes on as given, with
        // AsInFile left set.
        if (const auto* where = start ? std::get_if<ScenarioFile::CraftStart>(&*start) : nullptr) {
            placed.Position = where->Written.Position;
        }
    }
    // The user has agreed to replace a file already there; its bytes go to NAME.bak.
    return saveCraft(Purpose::SaveAsNew, ScenarioSave::Mode::Replace, placed, handEdited);
}

Notice::Unsaved FileCommands::askToSaveChanges()
{
    // An unmodified craft is reported as Discard without asking, so the caller goes ahead at once.
    if (!m_document->isModified()) {
        return Notice::Unsaved::Discard;
    }
    return Notice::askToSave(m_window, tr("The craft has changed since %1 was last opened or saved. Save the changes "
                                          "into it?")
                                           .arg(QFileInfo(m_document->path()).fileName()));
}

void FileCommands::open()
{
    const QString path = choosePath(Purpose::Open);
    if (!path.isEmpty()) {
        openFile(path);
    }
}

void FileCommands::openRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        // A missing file is dropped from the recent list before the notice says so.
        ScenarioDocument::forget(path);
        Notice::refuse(m_window, tr("%1 no longer exists. It is taken off the recent scenarios.").arg(Named(path)));
        return;
    }
    openFile(path);
}

void FileCommands::openFile(const QString& path)
{
    openCraft(path, {});
}

void FileCommands::openCraft(const QString& path, const std::string& craftWanted)
{
    ScenarioStore store(path);
    // Read failures such as a missing file, a file that is too large or wide text are shown as
    // they are, and nothing changes in the window.
    if (const auto error = store.Read()) {
        Notice::refuse(m_window, FailureText::Of(*error));
        return;
    }
    const std::string_view text = TextOf(store.Bytes());
    const auto listed = VesselReader::ListCraft(text);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&listed)) {
        Notice::refuse(m_window, tr("%1 cannot be opened: %2").arg(Named(path), FailureText::Of(*conflict)));
        return;
    }
    const auto& craft = std::get<std::vector<std::string>>(listed);
    // A file that reads well but holds no Vardun craft is refused, because there would be nothing
    // to show.
    if (craft.empty()) {
        Notice::refuse(m_window, tr("%1 holds no Vardun craft.").arg(Named(path)));
        return;
    }
    std::size_t chosen = 0;
    if (craft.size() > 1) {
        QStringList names;
        for (const std::string& name : craft) {
            names << Shown(name);
        }
        // A wanted name matching one of the craft, ignoring case, opens that craft without asking.
        // Otherwise the user picks one, and a cancel ends the open.
        const auto preferred = std::find_if(craft.begin(), craft.end(), [&craftWanted](const std::string& name) {
            return ScenarioLines::SameIgnoringCase(name, craftWanted);
        });
        if (preferred != craft.end()) {
            chosen = static_cast<std::size_t>(preferred - craft.begin());
        } else {
            const auto picked = Notice::choose(m_window, tr("Open a craft"),
                                               tr("%1 holds several Vardun craft. Which one?").arg(Named(path)), names);
            if (!picked) {
                return;
            }
            chosen = static_cast<std::size_t>(*picked);
        }
    }
    const auto read = VesselReader::ReadCraft(text, craft[chosen]);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&read)) {
        Notice::refuse(m_window, tr("%1 cannot be opened: %2").arg(Named(path), FailureText::Of(*conflict)));
        return;
    }
    const auto& reading = std::get<VesselReading>(read);
    // The whole file is checked once, for every craft in it; the craft opens all the same.
    FindingsNotice::showAfterOpen(m_window, Named(path), text, craft[chosen]);
    // Lines the window cannot show are listed, and a refusal here leaves the window and the
    // document as they were.
    if (!reading.Unrepresented.empty()
        && !Notice::ask(m_window, tr("The window cannot show everything %1 holds for %2: %3. Saving the craft again "
                                     "keeps these lines as they are, but for a value the window shows otherwise, "
                                     "which it writes as shown. Open the rest?")
                                      .arg(Named(path), Shown(craft[chosen]), Listed(reading.Unrepresented)))) {
        return;
    }
    // The window gets the reading's setup, then the text that setup generates, then the document
    // records the file, craft and bytes.
    emit opened(reading.Setup);
    emit textWritten(ScenarioWriter::WriteScenario(reading.Setup));
    // A file newly current starts a session: its first save backs it up.
    m_document->opened(store.Path(), craft[chosen], store.Bytes());
}
