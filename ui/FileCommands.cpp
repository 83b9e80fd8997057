#include "ui/FileCommands.h"

#include <chrono>
#include <string_view>
#include <utility>
#include <variant>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QWidget>

#include "scenario/ScenarioFile.h"
#include "scenario/ScenarioWriter.h"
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

std::string JoinedSentences(const std::vector<std::string>& sentences)
{
    std::string text;
    for (const std::string& sentence : sentences) {
        text.append(text.empty() ? "" : " ").append(sentence);
    }
    return text;
}

std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString Named(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

double Today()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return ScenarioFile::ModifiedJulianDate(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace

FileCommands::FileCommands(QWidget* window, Window hooks) : QObject(window), m_window(window), m_hooks(std::move(hooks))
{
}

FileCommands::PathChooser FileCommands::setPathChooser(PathChooser chooser)
{
    return std::exchange(CurrentChooser(), std::move(chooser));
}

QString FileCommands::choosePath(Purpose purpose)
{
    const QString folder = Settings().value(kFolderKey, QDir::homePath()).toString();
    QString path;
    if (const PathChooser& chooser = CurrentChooser()) {
        path = chooser(purpose, folder);
    } else {
        switch (purpose) {
        case Purpose::SaveInto:
            path = QFileDialog::getOpenFileName(m_window, QStringLiteral("Save into scenario"), folder, kFilter);
            break;
        case Purpose::SaveAsNew:
            path = QFileDialog::getSaveFileName(m_window, QStringLiteral("Save as new scenario"), folder, kFilter);
            break;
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

std::optional<ScenarioStore> FileCommands::readForSaving(const QString& path)
{
    ScenarioStore store(path);
    if (const auto error = store.Read()) {
        Notice::refuse(m_window, error->Message());
        return std::nullopt;
    }
    const bool seenHere = m_lastFile && QFileInfo(m_lastFile->Path()) == QFileInfo(path);
    if (seenHere && store.Bytes() != m_lastFile->Bytes()
        && !Notice::ask(m_window, QStringLiteral("%1 has changed on disk since it was last opened or saved here. "
                                                 "Save the craft into it as it is now?")
                                      .arg(Named(path)))) {
        return std::nullopt;
    }
    return store;
}

void FileCommands::remember(const ScenarioStore& store)
{
    m_lastFile = store;
}

void FileCommands::saveInto()
{
    const std::optional<VesselSetup> setup = m_hooks.gather();
    if (!setup) {
        return;
    }
    const QString path = choosePath(Purpose::SaveInto);
    if (path.isEmpty()) {
        return;
    }
    std::optional<ScenarioStore> store = readForSaving(path);
    if (!store) {
        return;
    }
    const std::string_view old = View(store->Bytes());
    const auto saved = ScenarioFile::Save(old, *setup);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&saved)) {
        Notice::refuse(m_window,
                       QStringLiteral("Nothing was saved into %1: %2").arg(Named(path), Shown(conflict->Message)));
        return;
    }
    const auto& craft = std::get<SavedCraft>(saved);
    if (!craft.Replaced.empty()
        && !Notice::ask(m_window, QStringLiteral("%1 already holds %2. Replace them with the craft as it is now?")
                                      .arg(Named(path), Listed(craft.Replaced)))) {
        return;
    }
    const std::string text = ScenarioFile::Join(old, craft);
    if (const auto error = store->Save(QByteArray::fromStdString(text))) {
        Notice::refuse(m_window, error->Message());
        return;
    }
    remember(*store);
    m_hooks.showText(craft.Generated);
}

void FileCommands::saveAsNew()
{
    const std::optional<VesselSetup> setup = m_hooks.gather();
    if (!setup) {
        return;
    }
    const QString path = choosePath(Purpose::SaveAsNew);
    if (path.isEmpty()) {
        return;
    }
    const auto scenario = ScenarioFile::NewScenario(*setup, Today());
    if (const auto* conflict = std::get_if<ScenarioConflict>(&scenario)) {
        Notice::refuse(m_window,
                       QStringLiteral("Nothing was saved as %1: %2").arg(Named(path), Shown(conflict->Message)));
        return;
    }
    ScenarioStore store(path);
    // The user has agreed to replace a file already there; its bytes go to NAME.bak.
    if (QFileInfo::exists(path)) {
        if (const auto error = store.Read()) {
            Notice::refuse(m_window, error->Message());
            return;
        }
    }
    if (const auto error = store.Save(QByteArray::fromStdString(std::get<std::string>(scenario)))) {
        Notice::refuse(m_window, error->Message());
        return;
    }
    remember(store);
    m_hooks.showText(ScenarioWriter::WriteScenario(*setup));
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
    if (!reading.Warnings.empty()) {
        Notice::inform(m_window, m_window->windowTitle(),
                       QStringLiteral("The simulator would not load %1 as it stands. %2")
                           .arg(Named(path), Shown(JoinedSentences(reading.Warnings))));
    }
    if (!reading.Unrepresented.empty()
        && !Notice::ask(m_window, QStringLiteral("The window cannot show everything %1 holds for %2: %3. Saving the "
                                                 "craft again would write these differently. Open the rest?")
                                      .arg(Named(path), Shown(craft[chosen]), Listed(reading.Unrepresented)))) {
        return;
    }
    m_hooks.show(reading.Setup);
    m_hooks.showText(ScenarioWriter::WriteScenario(reading.Setup));
    remember(store);
}
