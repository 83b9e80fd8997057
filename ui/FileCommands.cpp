#include "ui/FileCommands.h"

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
#include "scenario/ScenarioCheck.h"
#include "scenario/ScenarioLines.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselName.h"
#include "scenario/VesselReader.h"
#include "ui/form/Notice.h"

namespace {

const QString kFilter = QStringLiteral("Scenarios (*.scn);;All files (*)");
const QString kFolderKey = QStringLiteral("files/lastFolder");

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

// Sentences one under the other, each with a bullet.
QString Bulleted(const std::vector<std::string>& sentences)
{
    QStringList lines;
    for (const std::string& sentence : sentences) {
        lines << QStringLiteral("\u2022 ") + QString::fromStdString(sentence);
    }
    return lines.join(QLatin1Char('\n'));
}

std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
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

bool FileCommands::changedSinceSeen(const ScenarioSave& save) const
{
    return m_lastFile && QFileInfo(m_lastFile->path) == QFileInfo(save.Path()) && save.Bytes() != m_lastFile->bytes;
}

void FileCommands::remember(const QString& path, const QByteArray& bytes)
{
    m_lastFile = Seen{path, bytes};
}

void FileCommands::refuse(const ScenarioSave& save, const SaveFailure& failure)
{
    if (const auto* error = std::get_if<StoreError>(&failure)) {
        Notice::refuse(m_window, error->Message());
        return;
    }
    const QString text = save.What() == ScenarioSave::Mode::Into ? QStringLiteral("Nothing was saved into %1: %2")
                                                                 : QStringLiteral("Nothing was saved as %1: %2");
    Notice::refuse(m_window, text.arg(Named(save.Path()), Shown(std::get<ScenarioConflict>(failure).Message)));
}

bool FileCommands::store(ScenarioSave& save, const VesselSetup& setup)
{
    const QString file = Named(save.Path());
    const bool into = save.What() == ScenarioSave::Mode::Into;
    // The user chose to save into the file as it is on disk now.
    bool changeAccepted = false;
    // The craft's blocks the user agreed to have replaced.
    std::optional<std::vector<std::string>> replaceAccepted;
    for (;;) {
        if (const auto failure = save.Prepare(setup, ScenarioSave::Today())) {
            refuse(save, *failure);
            return false;
        }
        if (into && !changeAccepted && changedSinceSeen(save)) {
            if (!Notice::ask(m_window, QStringLiteral("%1 has changed on disk since it was last opened or saved here. "
                                                      "Save the craft into it as it is now?")
                                           .arg(file))) {
                return false;
            }
            changeAccepted = true;
        }
        if (!save.Replaced().empty() && replaceAccepted != save.Replaced()) {
            // What the file already does wrong to this craft is shown with the question, to decide with it in view.
            const std::vector<ScenarioFinding> findings = FindingsAbout(
                ScenarioCheck::Check(View(save.Bytes())), std::string(VesselName::Effective(setup.VesselName)));
            const QString question =
                findings.empty() ? QStringLiteral("%1 already holds %2. Replace them with the craft as it is now?")
                                 : QStringLiteral(
                                     "%1 already holds %2. The simulator reads the craft otherwise than the file "
                                     "seems to say; see Details. Replace them with the craft as it is now?");
            if (!Notice::ask(m_window, question.arg(file, Listed(save.Replaced())), FindingLines(findings))) {
                return false;
            }
            replaceAccepted = save.Replaced();
        }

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

void FileCommands::saveCraft(Purpose purpose, ScenarioSave::Mode mode)
{
    const std::optional<VesselSetup> setup = m_hooks.gather();
    if (!setup) {
        return;
    }
    const QString path = choosePath(purpose);
    if (path.isEmpty()) {
        return;
    }
    ScenarioSave save(mode, path);
    if (!store(save, *setup)) {
        return;
    }
    remember(save.Path(), save.Bytes());
    m_hooks.showText(save.Generated());
    // The craft is saved; what the simulator would stumble over in the file is told after.
    if (!save.Warnings().empty()) {
        Notice::warn(m_window, QStringLiteral("The craft is saved into %1, but the simulator may not load the file "
                                              "as meant:\n\n%2")
                                   .arg(Named(path), Bulleted(save.Warnings())));
    }
}

void FileCommands::saveInto()
{
    saveCraft(Purpose::SaveInto, ScenarioSave::Mode::Into);
}

void FileCommands::saveAsNew()
{
    // The user has agreed to replace a file already there; its bytes go to NAME.bak.
    saveCraft(Purpose::SaveAsNew, ScenarioSave::Mode::Replace);
}

void FileCommands::open()
{
    const QString path = choosePath(Purpose::Open);
    if (!path.isEmpty()) {
        openFile(path);
    }
}

void FileCommands::openFile(const QString& path)
{
    ScenarioStore store(path);
    if (const auto error = store.Read()) {
        Notice::refuse(m_window, error->Message());
        return;
    }
    const std::string_view text = View(store.Bytes());
    const auto listed = VesselReader::ListCraft(text);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&listed)) {
        Notice::refuse(m_window, QStringLiteral("%1 cannot be opened: %2").arg(Named(path), Shown(conflict->Message)));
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
        Notice::refuse(m_window, QStringLiteral("%1 cannot be opened: %2").arg(Named(path), Shown(conflict->Message)));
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
    remember(store.Path(), store.Bytes());
}
