// The window's file commands on real files in a folder of the test's own:
// what ends up in the file, what the window shows, and that a refusal leaves
// both as they were.

#include "ui/FileCommands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QStandardItemModel>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "files/ScenarioSave.h"
#include "tests/support/ScenarioText.h"
#include "tests/window/WindowProbe.h"
#include "ui/ScenarioDocument.h"
#include "ui/form/ComboBox.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/Notice.h"
#include "ui/form/PictureBox.h"
#include "ui/form/TextBox.h"

namespace {

std::string ReadBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// A scenario of the user's, with LF line ends and a craft of another family.
const std::string kUserScenario =
    "BEGIN_DESC\n"
    "A quiet day on the Moon.\n"
    "END_DESC\n"
    "BEGIN_SHIPS\n"
    "Lander7:Hauler\n"
    "  STATUS Landed Moon\n"
    "END\n"
    "END_SHIPS\n"
    "BEGIN_FOCUS\n"
    "  Ship Lander7\n"
    "END_FOCUS\n";

// The craft as the window starts, in the file's own line ends.
const std::string kStartUpBlock =
    "Vardun:Vardun\n"
    "  STATUS Landed Moon\n"
    "  BASE Brighton Beach:1\n"
    "  HEADING 65.00 \n"
    "  PRPLEVEL 0:1 1:1.000 2:1.0\n"
    "  PODANGLE 3.1416 3.1416\n"
    "  RADIATOR 0 0.0000\n"
    "  AIRLOCK 0 0.0000\n"
    "  SEAT 0\n"
    "  HATCH 0 0.000\n"
    "  LOCK 0 0.000\n"
    "END\n";

class FileCommandsTest : public testing::Test {
protected:
    FileCommandsTest()
    {
        m_previousPaths = FileCommands::setPathChooser([this](FileCommands::Purpose purpose, const QString& folder) {
            m_purposes.push_back(purpose);
            m_folders.push_back(folder);
            const auto given = m_pathFor.find(purpose);
            return given != m_pathFor.end() ? given->second : m_nextPath;
        });
        m_previousChooser = Notice::setChooser([this](const QString&, const QStringList& items) {
            m_offered = items;
            return m_pick;
        });
    }

    ~FileCommandsTest() override
    {
        FileCommands::setPathChooser(m_previousPaths);
        Notice::setChooser(m_previousChooser);
    }

    QString Path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    // The user's scenario with `blocks` at the end of its craft section.
    static std::string WithBlocks(const std::string& blocks)
    {
        const auto end = kUserScenario.find("END_SHIPS");
        return kUserScenario.substr(0, end) + blocks + kUserScenario.substr(end);
    }

    // What the window's notice says now.
    std::string Notice()
    {
        auto* notice = m_probe.Find<QLabel>("lblNotice");
        return notice != nullptr && notice->isVisible() ? notice->text().toStdString() : std::string("(no notice)");
    }

    // The shortcut, as a person presses it in the window.
    void Press(QKeyCombination keys)
    {
        QApplication::setActiveWindow(&m_window.form);
        QTest::keyClick(m_window.txtName, keys.key(), keys.keyboardModifiers());
    }

    void SaveInto(const QString& path)
    {
        m_nextPath = path;
        Press(Qt::CTRL | Qt::Key_S);
    }
    void SaveAsNew(const QString& path)
    {
        m_nextPath = path;
        Press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    }
    void Open(const QString& path)
    {
        m_nextPath = path;
        Press(Qt::CTRL | Qt::Key_O);
    }

    QTemporaryDir m_folder;
    WindowProbe m_probe;
    WindowView& m_window = m_probe.Window();
    QString m_nextPath;
    // What the dialog gives for one purpose instead of m_nextPath.
    std::map<FileCommands::Purpose, QString> m_pathFor;
    std::vector<FileCommands::Purpose> m_purposes;
    std::vector<QString> m_folders;
    QStringList m_offered;
    std::optional<int> m_pick;
    FileCommands::PathChooser m_previousPaths;
    Notice::Chooser m_previousChooser;
};

TEST_F(FileCommandsTest, SaveIntoAddsTheCraftAndKeepsEveryOtherByte)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);

    SaveInto(path);

    const std::string expected = kUserScenario.substr(0, kUserScenario.find("END_SHIPS")) + kStartUpBlock
                                 + kUserScenario.substr(kUserScenario.find("END_SHIPS"));
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(ReadBytes(path + ".bak"), kUserScenario);
    EXPECT_TRUE(m_probe.Refusals().empty());
    EXPECT_TRUE(m_probe.Questions().empty()) << "nothing was replaced";
    // The output box shows the text as saved, in the writer's own line ends.
    EXPECT_EQ(SplitCrLf(m_window.txtScenario->utf8Text()).front(), "Vardun:Vardun");
}

// A craft of the name that this window never opened or saved is another's:
// the window asks before replacing its blocks, and shows the change.
TEST_F(FileCommandsTest, SaveIntoAsksBeforeReplacingAnotherCraftsBlocksAndShowsTheChange)
{
    const QString path = Path("moon.scn");
    const std::string theirs = WithBlocks(kStartUpBlock);
    WriteBytes(path, theirs);
    WindowProbe::Pick(m_window.cmbPods, 2);

    SaveInto(path);  // answered no
    ASSERT_EQ(m_probe.Questions().size(), 1U);
    const std::string& question = m_probe.Questions().front();
    EXPECT_NE(question.find("moon.scn already holds the craft Vardun. Replace them"), std::string::npos) << question;
    // Under Details, the lines removed and added, as diff -u shows them.
    EXPECT_NE(question.find("--- moon.scn\n+++ moon.scn\n@@ -10,7 +10,7 @@\n"), std::string::npos) << question;
    EXPECT_NE(question.find("\n-  PODANGLE 3.1416 3.1416\n+  PODANGLE 0.0000 0.0000\n"), std::string::npos) << question;
    EXPECT_EQ(ReadBytes(path), theirs);

    m_probe.AnswerQuestions(true);
    SaveInto(path);
    const std::string saved = ReadBytes(path);
    EXPECT_NE(saved.find("  PODANGLE 0.0000 0.0000\n"), std::string::npos);
    EXPECT_EQ(saved.find("  PODANGLE 3.1416"), std::string::npos) << "the old block stayed";
    EXPECT_EQ(ReadBytes(path + ".bak"), theirs);
    EXPECT_EQ(m_purposes, (std::vector{FileCommands::Purpose::SaveInto, FileCommands::Purpose::SaveInto}))
        << "a file that was never saved into is no current file";
}

// The file opened or saved last is the current one: Ctrl+S saves its craft
// back into it with no dialog and, while it holds what this window last saw
// there, no question; Ctrl+Alt+S asks for another file.
TEST_F(FileCommandsTest, CtrlSSavesTheCurrentCraftBackIntoTheCurrentFileWithoutAsking)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    SaveInto(path);
    EXPECT_EQ(Notice(),
              "Saved Vardun into moon.scn: 1 block added; the old file is moon.scn.bak; Vardun stands on "
              "pad 1 of Brighton Beach, the first free one");
    const std::string once = ReadBytes(path);

    WindowProbe::Pick(m_window.cmbPods, 2);
    SaveInto(QString());  // a dialog would be cancelled
    EXPECT_EQ(m_purposes, std::vector{FileCommands::Purpose::SaveInto}) << "a dialog asked for the file";
    EXPECT_TRUE(m_probe.Questions().empty());
    EXPECT_NE(ReadBytes(path).find("  PODANGLE 0.0000 0.0000\n"), std::string::npos);
    EXPECT_EQ(Notice(),
              "Saved Vardun into moon.scn: 1 block replaced; moon.scn.bak still holds the file as it was before the "
              "first save");

    // Into another file, which becomes the current one.
    const QString other = Path("other.scn");
    WriteBytes(other, kUserScenario);
    m_nextPath = other;
    Press(Qt::CTRL | Qt::ALT | Qt::Key_S);
    EXPECT_EQ(m_purposes.back(), FileCommands::Purpose::SaveIntoAnother);
    EXPECT_NE(ReadBytes(other).find("Vardun:Vardun\n"), std::string::npos);
    WindowProbe::Pick(m_window.cmbPods, 1);
    SaveInto(QString());
    EXPECT_NE(ReadBytes(other).find("  PODANGLE 1.5708 1.5708\n"), std::string::npos) << ReadBytes(other);
    EXPECT_EQ(ReadBytes(path).find("  PODANGLE 1.5708"), std::string::npos);

    // A current file that is gone: Ctrl+S asks for a file again, and the
    // craft in a file no longer current is asked about.
    QFile::remove(other);
    m_probe.AnswerQuestions(true);
    SaveInto(path);
    EXPECT_EQ(m_purposes.back(), FileCommands::Purpose::SaveInto);
    EXPECT_EQ(m_probe.Questions().size(), 1U);
    EXPECT_NE(ReadBytes(path).find("  PODANGLE 1.5708 1.5708\n"), std::string::npos);
}

// Recent scenarios: the last eight files opened or saved, the latest first;
// one that is gone leaves the list with a word when it is chosen.
TEST_F(FileCommandsTest, RecentScenariosListTheLastEightFilesAndDropOneThatIsGone)
{
    QSettings(QStringLiteral("vardun-scenario"), QStringLiteral("vardun-scenario"))
        .remove(QStringLiteral("files/recent"));
    QStringList paths;
    for (const char* name : {"a.scn", "b.scn", "c.scn", "d.scn", "e.scn", "f.scn", "g.scn", "h.scn", "i.scn"}) {
        const QString path = Path(name);
        WriteBytes(path, "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\nEND\nEND_SHIPS\n");
        Open(path);
        paths.prepend(QFileInfo(path).absoluteFilePath());
    }
    Open(paths.at(3));  // again: to the top
    paths.move(3, 0);
    EXPECT_EQ(ScenarioDocument::recentFiles(), paths.mid(0, 8));

    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr && action->text() == QStringLiteral("Recent scenarios")) {
                for (QAction* file : action->menu()->actions()) {
                    shown << file->text() + QLatin1Char(' ') + file->toolTip();
                }
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), m_window.form.mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(&m_window.form, &event);
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown.front(), QStringLiteral("f.scn ") + QDir::toNativeSeparators(paths.front()));

    auto* files = m_window.form.findChild<FileCommands*>();
    ASSERT_NE(files, nullptr);
    QFile::remove(paths.at(1));
    files->openRecent(paths.at(1));
    ASSERT_EQ(m_probe.Refusals().size(), 1U);
    EXPECT_EQ(m_probe.Refusals().front(), QDir::toNativeSeparators(paths.at(1)).toStdString()
                                              + " no longer exists. It is taken off the recent scenarios.");
    paths.removeAt(1);
    EXPECT_EQ(ScenarioDocument::recentFiles(), paths.mid(0, 7));
}

// NAME.bak holds the file as the session found it, through a series of saves;
// a file saved over by another program starts a new backup, and the notice says so.
TEST_F(FileCommandsTest, TheBackupKeepsTheFileAsTheSessionFoundItUntilItChangesOnDisk)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    SaveInto(path);
    for (const int pods : {2, 1}) {
        WindowProbe::Pick(m_window.cmbPods, pods);
        SaveInto(QString());
        EXPECT_EQ(ReadBytes(path + ".bak"), kUserScenario);
    }

    const std::string theirs = ReadBytes(path) + "; saved by the simulator\n";
    WriteBytes(path, theirs);
    m_probe.OnDecision([](const std::string&) { return std::optional<std::string>("Save over"); });
    WindowProbe::Pick(m_window.cmbPods, 0);
    SaveInto(QString());
    ASSERT_EQ(m_probe.Decisions().size(), 1U);
    EXPECT_NE(m_probe.Decisions().front().find("changed on disk"), std::string::npos);
    EXPECT_TRUE(m_probe.Questions().empty()) << "saving over is the one question";
    EXPECT_EQ(ReadBytes(path + ".bak"), theirs);
    EXPECT_EQ(Notice(),
              "Saved Vardun into moon.scn: 1 block replaced; the file had changed on disk, so moon.scn.bak now holds "
              "it as it was before this save");

    // From then on the session goes on from there.
    WindowProbe::Pick(m_window.cmbPods, 2);
    SaveInto(QString());
    EXPECT_EQ(ReadBytes(path + ".bak"), theirs);
}

// The title bar names the current file and marks choices that differ from it;
// message boxes keep the plain caption.
TEST_F(FileCommandsTest, TheTitleNamesTheCurrentFileAndMarksUnsavedChoices)
{
    const QString caption = QStringLiteral("Scenario code generator for Vardun v1.2");
    WindowProbe::Pick(m_window.cmbPods, 2);
    EXPECT_EQ(m_window.form.windowTitle(), caption);
    EXPECT_FALSE(m_window.form.isWindowModified());

    const QString path = Path("moon base.scn");
    WriteBytes(path, kUserScenario);
    SaveInto(path);
    EXPECT_EQ(m_window.form.windowTitle(), QStringLiteral("moon base.scn[*] \u2013 ") + caption);
    EXPECT_FALSE(m_window.form.isWindowModified());

    WindowProbe::Pick(m_window.cmbPods, 1);
    EXPECT_TRUE(m_window.form.isWindowModified());
    WindowProbe::Pick(m_window.cmbPods, 2);
    EXPECT_FALSE(m_window.form.isWindowModified()) << "the choices are the saved ones again";
    QTest::keyClicks(m_window.txtName, "x");
    EXPECT_TRUE(m_window.form.isWindowModified());
    QTest::keyClick(m_window.txtName, Qt::Key_Backspace);
    WindowProbe::Click(m_window.picRadiator);
    EXPECT_TRUE(m_window.form.isWindowModified());
    WindowProbe::Click(m_window.picRadiator);
    WindowProbe::ReleaseOverGauge(m_window.picFuel, 40.0F);
    EXPECT_TRUE(m_window.form.isWindowModified());

    // A real message box, caught as it shows: a file that cannot be opened.
    const QString hauler = Path("hauler.scn");
    WriteBytes(hauler, "BEGIN_SHIPS\nLander7:Hauler\nEND\nEND_SHIPS\n");
    m_probe.OnDecision([](const std::string&) { return std::optional<std::string>("Discard"); });
    const Notice::Responder recorder = Notice::setResponder({});
    QString boxTitle;
    int polls = 0;
    // Ends the polls with the test: one still due would reach its locals after they are gone.
    const QObject scope;
    std::function<void()> poll = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxTitle = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        } else if (++polls < 1000) {
            QTimer::singleShot(10, &scope, poll);
        }
    };
    QTimer::singleShot(0, &scope, poll);
    Open(hauler);
    Notice::setResponder(recorder);
    EXPECT_EQ(boxTitle, caption);
}

// Unsaved changes to the current file: Save, Discard or Cancel before the
// window sets them aside; a save that does not happen leaves it as it was.
TEST_F(FileCommandsTest, UnsavedChangesAreOfferedToBeSavedBeforeTheyAreSetAside)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    SaveInto(path);
    const QString other = Path("dropped.scn");
    WriteBytes(other,
               "BEGIN_SHIPS\nDropped:Vardun\n  STATUS Landed Moon\n  PRPLEVEL 0:0.6 1:1.000 2:1.0\nEND\nEND_SHIPS\n");
    WindowProbe::Pick(m_window.cmbPods, 2);

    Open(other);  // cancelled
    EXPECT_EQ(m_probe.Decisions().size(), 1U);
    EXPECT_EQ(m_probe.Decisions().front(),
              "The craft has changed since moon.scn was last opened or saved. Save the changes into it?");
    EXPECT_EQ(m_purposes.size(), 1U) << "the dialog came after a Cancel";
    EXPECT_EQ(m_window.txtName->utf8Text(), "Vardun");
    EXPECT_FALSE(m_window.form.close()) << "the window closed after a Cancel";
    EXPECT_TRUE(m_window.form.isVisible());

    // A save that fails: the current file is gone and no other is chosen.
    const std::string saved = ReadBytes(path);
    QFile::rename(path, Path("away.scn"));
    m_pathFor[FileCommands::Purpose::SaveInto] = QString();
    m_probe.OnDecision([](const std::string&) { return std::optional<std::string>("Save"); });
    Open(other);
    EXPECT_EQ(m_window.txtName->utf8Text(), "Vardun");
    EXPECT_EQ(m_window.cmbPods->listIndex(), 2);
    EXPECT_EQ(ReadBytes(Path("away.scn")), saved);
    QFile::rename(Path("away.scn"), path);
    m_pathFor.clear();

    Open(other);  // saved, then opened
    EXPECT_NE(ReadBytes(path).find("  PODANGLE 0.0000 0.0000\n"), std::string::npos);
    EXPECT_EQ(m_window.txtName->utf8Text(), "Dropped");
    EXPECT_FALSE(m_window.form.isWindowModified());

    // A drop, discarded.
    WindowProbe::Pick(m_window.cmbPods, 1);
    m_probe.OnDecision([](const std::string&) { return std::optional<std::string>("Discard"); });
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(path)});
    const QPointF over(400.0, 100.0);
    QDragEnterEvent enter(over.toPoint(), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window.form, &enter);
    QDropEvent drop(over, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window.form, &drop);
    EXPECT_EQ(m_window.txtName->utf8Text(), "Vardun");
    EXPECT_EQ(ReadBytes(other).find("PODANGLE"), std::string::npos) << "the discarded changes were saved";

    WindowProbe::Pick(m_window.cmbPods, 1);
    EXPECT_TRUE(m_window.form.close());
    EXPECT_EQ(m_probe.Decisions().size(), 6U);
}

// A craft renamed in the window is renamed in its file, its modules with it,
// or added beside the old one, as the user says.
TEST_F(FileCommandsTest, ARenamedCraftIsRenamedInItsFileOrAddedBesideIt)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    WindowProbe::Pick(m_window.cmbSlot1, 1);
    SaveInto(path);
    const std::string once = ReadBytes(path);
    m_window.txtName->selectAll();
    QTest::keyClicks(m_window.txtName, "Kestrel");

    SaveInto(QString());  // cancelled
    ASSERT_EQ(m_probe.Decisions().size(), 1U);
    EXPECT_EQ(m_probe.Decisions().front(),
              "The craft was called Vardun in " + QDir::toNativeSeparators(path).toStdString()
                  + " and is now called Kestrel. Rename Vardun in the file, its modules with it, or add Kestrel "
                    "beside it?");
    EXPECT_EQ(ReadBytes(path), once);

    m_probe.OnDecision([](const std::string&) { return std::optional<std::string>("Rename"); });
    SaveInto(QString());
    std::string saved = ReadBytes(path);
    EXPECT_NE(saved.find("Kestrel:Vardun\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("  ATTACHED 0:0,Kestrel\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Vardun:Vardun"), std::string::npos) << saved;
    EXPECT_TRUE(m_probe.Questions().empty());
    EXPECT_EQ(Notice(),
              "Saved Kestrel into moon.scn, renamed from Vardun; moon.scn.bak still holds the file as it was before "
              "the first save");

    m_window.txtName->selectAll();
    QTest::keyClicks(m_window.txtName, "Heron");
    m_probe.OnDecision([](const std::string&) { return std::optional<std::string>("Add beside"); });
    SaveInto(QString());
    saved = ReadBytes(path);
    EXPECT_NE(saved.find("Kestrel:Vardun\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Heron:Vardun\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("  ATTACHED 0:0,Heron\n"), std::string::npos) << saved;
    EXPECT_EQ(m_probe.Decisions().size(), 3U);
}

// A craft on a pad renamed in the window keeps its pad: its old name holds it.
TEST_F(FileCommandsTest, ACraftRenamedOnItsPadKeepsIt)
{
    const QString path = Path("moon.scn");
    WriteBytes(path,
               "BEGIN_SHIPS\nVardun:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:3\n  HEADING 65.00\nEND\n"
               "END_SHIPS\n");
    Open(path);
    m_window.txtName->selectAll();
    QTest::keyClicks(m_window.txtName, "Kestrel");
    m_probe.OnDecision([](const std::string&) { return std::optional<std::string>("Rename"); });
    SaveInto(QString());
    const std::string saved = ReadBytes(path);
    EXPECT_NE(saved.find("Kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:3\n"), std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("Vardun:Vardun"), std::string::npos) << saved;
    EXPECT_EQ(m_probe.Decisions().size(), 1U);
}

// The output box edited by hand: a save says the edits are not what it saves, and asks.
TEST_F(FileCommandsTest, ASaveAfterEditsInTheOutputBoxSaysTheyAreNotSavedAndAsks)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    WindowProbe::Click(m_window.PicGenerate);
    QTest::keyClicks(m_window.txtScenario, "my own line");

    SaveInto(path);  // answered no
    ASSERT_EQ(m_probe.Questions().size(), 1U);
    EXPECT_NE(m_probe.Questions().front().find("edited by hand since the last Generate"), std::string::npos);
    EXPECT_TRUE(m_purposes.empty()) << "asked for the file first";
    EXPECT_EQ(ReadBytes(path), kUserScenario);

    m_probe.AnswerQuestions(true);
    SaveInto(path);
    EXPECT_NE(ReadBytes(path).find("Vardun:Vardun\n"), std::string::npos);
    EXPECT_EQ(m_window.txtScenario->utf8Text().find("my own line"), std::string::npos);
    SaveInto(QString());
    EXPECT_EQ(m_probe.Questions().size(), 2U) << "the box holds what the save put there";
}

TEST_F(FileCommandsTest, SaveAsNewThenOpenBringsTheChoicesBack)
{
    m_window.txtName->selectAll();
    QTest::keyClicks(m_window.txtName, "Moon-Hopper");
    m_probe.MakeOneRequest();
    const QString path = Path("new.scn");
    SaveAsNew(path);
    const std::string saved = ReadBytes(path);
    EXPECT_NE(saved.find("BEGIN_ENVIRONMENT\r\n  System Sol\r\n  Date MJD "), std::string::npos) << saved;
    EXPECT_NE(saved.find("BEGIN_FOCUS\r\n  Ship Moon-Hopper\r\n"), std::string::npos) << saved;

    // Everything set back by hand, then opened again.
    WindowProbe::Pick(m_window.cmbStatus, 0);
    WindowProbe::Pick(m_window.cmbSlot1, 0);
    WindowProbe::Click(m_window.picRadiator);
    WindowProbe::ReleaseOverGauge(m_window.picFuel, 90.0F);
    m_probe.OnDecision([](const std::string&) { return std::optional<std::string>("Discard"); });
    Open(path);

    EXPECT_TRUE(m_probe.Refusals().empty());
    EXPECT_EQ(m_window.txtName->utf8Text(), "Moon-Hopper");
    EXPECT_EQ(m_window.cmbStatus->listIndex(), 1);
    EXPECT_EQ(m_window.cmbPods->listIndex(), 1);
    EXPECT_EQ(m_window.Radiator, -1);
    EXPECT_EQ(WindowProbe::ColourAt(m_window.picRadiator, 8, 8), QColor(255, 0, 0));
    EXPECT_EQ(m_window.Fuel, 37);
    EXPECT_EQ(WindowProbe::BarWidth(m_window.picFuel), 53);
    EXPECT_EQ(m_window.cmbSlot1->listIndex(), 1);
    EXPECT_EQ(m_window.cmbSlot2->listIndex(), 3);
    EXPECT_EQ(m_purposes, (std::vector{FileCommands::Purpose::SaveAsNew, FileCommands::Purpose::Open}));
    EXPECT_EQ(m_folders.back(), m_folder.path()) << "the dialog starts in the folder last used";
}

TEST_F(FileCommandsTest, OpenOffersEachCraftOfAFileWithSeveral)
{
    const QString path = Path("two.scn");
    WriteBytes(path,
               "BEGIN_SHIPS\n"
               "Kestrel:Vardun\n"
               "  STATUS Landed Moon\n"
               "  PRPLEVEL 0:1 1:1.000 2:1.0\n"
               "END\n"
               "Heron:Vardun\n"
               "  STATUS Orbiting Moon\n"
               "  RPOS -421295.01 -1415762.97 1093786.88\n"
               "  RVEL -1589.754 296.276 -228.838\n"
               "  PRPLEVEL 0:0.2 1:1.000 2:1.0\n"
               "END\n"
               "VD-PL04:Vardun_pa\n"
               "  STATUS Orbiting Moon\n"
               "  ATTACHED 0:1,Heron\n"
               "END\n"
               "END_SHIPS\n");
    m_pick = 1;
    m_probe.AnswerQuestions(true);
    Open(path);
    EXPECT_EQ(m_offered, (QStringList{QStringLiteral("Kestrel"), QStringLiteral("Heron")}));
    EXPECT_EQ(m_window.txtName->utf8Text(), "Heron");
    EXPECT_EQ(m_window.cmbStatus->listIndex(), 1);
    EXPECT_EQ(m_window.Fuel, 20);
    EXPECT_EQ(m_window.cmbSlot1->listIndex(), 0);
    EXPECT_EQ(m_window.cmbSlot2->listIndex(), 2);
}

// Values the window cannot show are named, and the user decides.
TEST_F(FileCommandsTest, OpenNamesWhatTheWindowCannotShowAndMayStop)
{
    const QString path = Path("mars.scn");
    WriteBytes(path,
               "BEGIN_SHIPS\n"
               "Red One:Vardun\n"
               "  STATUS Landed Mars\n"
               "  BASE Olympus:2\n"
               "  PRPLEVEL 0:0.5 1:1.000 2:1.0\n"
               "END\n"
               "END_SHIPS\n");
    Open(path);  // answered no
    ASSERT_EQ(m_probe.Questions().size(), 1U);
    EXPECT_NE(m_probe.Questions().front().find("Mars"), std::string::npos) << m_probe.Questions().front();
    EXPECT_EQ(m_window.txtName->utf8Text(), "Vardun") << "the window changed after all";
    EXPECT_EQ(m_window.Fuel, 100);

    m_probe.AnswerQuestions(true);
    Open(path);
    EXPECT_EQ(m_window.txtName->utf8Text(), "Red One");
    EXPECT_EQ(m_window.Fuel, 50);
}

// A file the simulator would stop on is opened all the same, after a word on why.
TEST_F(FileCommandsTest, OpenWarnsOfWhatWouldStopTheSimulatorsLoad)
{
    const QString path = Path("gap.scn");
    WriteBytes(path,
               "BEGIN_SHIPS\n"
               "Kestrel:Vardun\n"
               "  STATUS Landed Moon\n"
               "  PRPLEVEL 0:0.5 1:1.000 2:1.0\n"
               "END\n"
               "\n"
               "END_SHIPS\n");
    Open(path);
    ASSERT_EQ(m_probe.FindingsNotices().size(), 1U);
    const std::string& notice = m_probe.FindingsNotices().front();
    EXPECT_NE(notice.find("gap.scn otherwise than it seems to say for Kestrel, in one place"), std::string::npos)
        << notice;
    EXPECT_NE(notice.find("\nLine 6: error: blank line where a craft's head line is due"), std::string::npos) << notice;
    EXPECT_EQ(m_window.txtName->utf8Text(), "Kestrel");
    EXPECT_EQ(m_window.Fuel, 50);
}

// What concerns other craft of the file is one line; what concerns none, no notice at all.
TEST_F(FileCommandsTest, OpenNamesFindingsAboutOtherCraftInOneLine)
{
    const QString path = Path("base.scn");
    WriteBytes(path,
               "BEGIN_SHIPS\n"
               "Tug-2:Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:1\nEND\n"
               "Tug-3:Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:1\nEND\n"
               "Mir\nEND\n"  // a note, not shown
               "Kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:2\n  NAVFREQ 484 486\nEND\n"
               "END_SHIPS\n");
    m_probe.AnswerQuestions(true);  // the NAVFREQ line the window does not show
    Open(path);
    ASSERT_EQ(m_probe.FindingsNotices().size(), 1U);
    const std::string& notice = m_probe.FindingsNotices().front();
    EXPECT_NE(notice.find("The check finds nothing to show about Kestrel in "), std::string::npos) << notice;
    EXPECT_TRUE(notice.ends_with("\n\n1 finding about other craft in this file")) << notice;
    EXPECT_EQ(m_window.txtName->utf8Text(), "Kestrel");

    WriteBytes(path,
               "BEGIN_SHIPS\n"
               "Mir\nEND\n"
               "Kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:2\n  NAVFREQ 484 486\nEND\n"
               "END_SHIPS\n");
    Open(path);
    EXPECT_EQ(m_probe.FindingsNotices().size(), 1U) << m_probe.FindingsNotices().back();
}

// The question before changing a craft's blocks (here its fuel) shows what the file already does wrong to that craft.
TEST_F(FileCommandsTest, TheReplaceQuestionShowsTheFindingsAboutTheCraft)
{
    const QString path = Path("pads.scn");
    WriteBytes(path,
               "BEGIN_SHIPS\n"
               "Tug-2:Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:1\nEND\n"
               "Kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:1\n  PRPLEVEL 0:0.5\nEND\n"
               "END_SHIPS\n");
    m_window.txtName->selectAll();
    QTest::keyClicks(m_window.txtName, "Kestrel");
    SaveInto(path);  // answered no
    ASSERT_EQ(m_probe.Questions().size(), 1U);
    const std::string& question = m_probe.Questions().front();
    EXPECT_NE(question.find("see Details"), std::string::npos) << question;
    EXPECT_NE(question.find("Line 8: warning: craft Kestrel stands on pad 1 of Brighton Beach, as Tug-2 does"),
              std::string::npos)
        << question;
}

// Refused with a message naming the file; the file and the window stay as they were.
struct RefusalCase {
    const char* label;
    std::string bytes;
    bool open;  // else save into
};

class FileRefusals : public FileCommandsTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(FileRefusals, LeaveTheFileAndTheWindowAsTheyWere)
{
    const QString path = Path("bad.scn");
    WriteBytes(path, GetParam().bytes);
    WindowProbe::Click(m_window.PicGenerate);
    const std::string output = m_window.txtScenario->utf8Text();

    if (GetParam().open) {
        Open(path);
    } else {
        SaveInto(path);
    }

    ASSERT_EQ(m_probe.Refusals().size(), 1U);
    EXPECT_NE(m_probe.Refusals().front().find("bad.scn"), std::string::npos) << m_probe.Refusals().front();
    EXPECT_EQ(ReadBytes(path), GetParam().bytes);
    EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
    EXPECT_EQ(m_window.txtScenario->utf8Text(), output);
    EXPECT_EQ(m_window.txtName->utf8Text(), "Vardun");
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileRefusals,
    testing::Values(RefusalCase{"OpenBinaryBytes", std::string("BEGIN_SHIPS\n\0\xFF\nEND_SHIPS\n", 23), true},
                    RefusalCase{"OpenNoVardunCraft", "BEGIN_SHIPS\nLander7:Hauler\nEND\nEND_SHIPS\n", true},
                    RefusalCase{"SaveIntoNoCraftSection", "BEGIN_DESC\nnothing\nEND_DESC\n", false},
                    RefusalCase{"SaveIntoAnotherClassOfTheSameName", "BEGIN_SHIPS\nVardun:Hauler\nEND\nEND_SHIPS\n",
                                false}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(FileCommandsTest, SavingIntoAFileChangedOnDiskAsksFirst)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    SaveInto(path);
    const std::string edited = ReadBytes(path) + "; a note added in an editor\n";
    WriteBytes(path, edited);

    SaveInto(path);  // answered Cancel

    ASSERT_EQ(m_probe.Decisions().size(), 1U);
    EXPECT_NE(m_probe.Decisions().front().find("changed on disk"), std::string::npos);
    EXPECT_TRUE(m_probe.Questions().empty());
    EXPECT_EQ(ReadBytes(path), edited);
}

// The file changed on disk, and the user set their own choices aside for it:
// one question, whose answer Reload opens the craft as the file holds it now.
TEST_F(FileCommandsTest, AFileChangedOnDiskIsSavedOverOrReloadedInOneQuestion)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, WithBlocks(kStartUpBlock));
    SaveInto(path);
    std::string theirs = ReadBytes(path);
    const auto tank = theirs.find("PRPLEVEL 0:1 ");
    ASSERT_NE(tank, std::string::npos) << theirs;
    theirs.replace(tank, 13, "PRPLEVEL 0:0.25 ");
    WriteBytes(path, theirs);
    WindowProbe::Pick(m_window.cmbPods, 2);
    m_probe.OnDecision([](const std::string&) { return std::optional<std::string>("Reload"); });

    SaveInto(QString());

    ASSERT_EQ(m_probe.Decisions().size(), 1U);
    const std::string& decision = m_probe.Decisions().front();
    EXPECT_NE(decision.find("moon.scn has changed on disk"), std::string::npos) << decision;
    EXPECT_NE(decision.find("replacing the craft Vardun with the craft as it is here"), std::string::npos) << decision;
    EXPECT_NE(decision.find("-  PRPLEVEL 0:0.25 "), std::string::npos) << "the diff is under Details: " << decision;
    EXPECT_TRUE(m_probe.Questions().empty());
    EXPECT_EQ(ReadBytes(path), theirs);
    EXPECT_FALSE(QFileInfo::exists(path + ".bak") && ReadBytes(path + ".bak") == theirs);
    EXPECT_EQ(m_window.Fuel, 25) << "the craft as the file holds it now";
    EXPECT_EQ(m_window.cmbPods->currentIndex(), 0);
}

TEST_F(FileCommandsTest, AFileDroppedOnTheWindowIsOpened)
{
    const QString path = Path("dropped.scn");
    WriteBytes(path,
               "BEGIN_SHIPS\nDropped:Vardun\n  STATUS Landed Moon\n  PRPLEVEL 0:0.6 1:1.000 2:1.0\nEND\nEND_SHIPS\n");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(path)});
    const QPointF over(400.0, 100.0);
    QDragEnterEvent enter(over.toPoint(), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window.form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(over, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window.form, &drop);
    EXPECT_EQ(m_window.txtName->utf8Text(), "Dropped");
    EXPECT_EQ(m_window.Fuel, 60);
}

// Another save holds the file's lock: the window tries briefly, then offers
// Retry or Cancel and holds nothing while it waits for the answer.
TEST_F(FileCommandsTest, SaveIntoOffersToRetryWhileAnotherSaveHoldsTheFile)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.tryLock());
    m_probe.OnRetry([&other](const std::string&) {
        other.unlock();  // the other save is done
        return true;
    });

    SaveInto(path);

    ASSERT_EQ(m_probe.Retries().size(), 1U);
    EXPECT_NE(m_probe.Retries().front().find("Another save into " + QDir::toNativeSeparators(path).toStdString()
                                             + " is under way"),
              std::string::npos)
        << m_probe.Retries().front();
    EXPECT_TRUE(m_probe.Refusals().empty());
    EXPECT_NE(ReadBytes(path).find("Vardun:Vardun\n"), std::string::npos) << "the craft was not saved";
    EXPECT_EQ(ReadBytes(path + ".bak"), kUserScenario);
    EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
}

TEST_F(FileCommandsTest, ACancelledRetryLeavesTheFileAndTheWindowAsTheyWere)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    WindowProbe::Click(m_window.PicGenerate);
    const std::string output = m_window.txtScenario->utf8Text();
    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.tryLock());

    const auto start = std::chrono::steady_clock::now();
    SaveInto(path);  // answered Cancel
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(m_probe.Retries().size(), 1U);
    EXPECT_TRUE(m_probe.Refusals().empty()) << "the user cancelled: nothing more to say";
    EXPECT_LT(took, std::chrono::seconds(2)) << "the window waited for the lock";
    EXPECT_EQ(ReadBytes(path), kUserScenario);
    EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
    EXPECT_EQ(m_window.txtScenario->utf8Text(), output);

    // Save as new takes the lock too.
    const QString fresh = Path("fresh.scn");
    QLockFile freshLock(fresh + ".lock");
    ASSERT_TRUE(freshLock.tryLock());
    SaveAsNew(fresh);
    EXPECT_EQ(m_probe.Retries().size(), 2U);
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

// The questions come between preparing the save and committing it, with the
// lock not held; a file changed meanwhile is asked about again.
TEST_F(FileCommandsTest, AFileChangedWhileTheWindowAskedIsAskedAboutAndSavedAsItIsThen)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, WithBlocks(kStartUpBlock));
    WindowProbe::Pick(m_window.cmbPods, 2);
    const std::string note = "; a note added in an editor\n";
    bool lockedWhileAsking = false;
    m_probe.OnQuestion([&](const std::string& question) {
        lockedWhileAsking = lockedWhileAsking || QFileInfo::exists(path + ".lock");
        if (question.find("already holds") != std::string::npos) {
            WriteBytes(path, ReadBytes(path) + note);  // while the user thinks
        }
        return true;
    });
    m_probe.OnDecision([&](const std::string&) {
        lockedWhileAsking = lockedWhileAsking || QFileInfo::exists(path + ".lock");
        return std::optional<std::string>("Save over");
    });

    SaveInto(path);

    ASSERT_EQ(m_probe.Questions().size(), 1U);
    EXPECT_NE(m_probe.Questions()[0].find("already holds the craft Vardun"), std::string::npos)
        << m_probe.Questions()[0];
    ASSERT_EQ(m_probe.Decisions().size(), 1U);
    EXPECT_NE(m_probe.Decisions()[0].find("changed on disk while the craft was being saved"), std::string::npos)
        << m_probe.Decisions()[0];
    EXPECT_FALSE(lockedWhileAsking);
    EXPECT_TRUE(m_probe.Refusals().empty());
    const std::string saved = ReadBytes(path);
    EXPECT_TRUE(saved.ends_with(note)) << saved;
    EXPECT_NE(saved.find("  PODANGLE 0.0000 0.0000\n"), std::string::npos) << saved;
    EXPECT_TRUE(ReadBytes(path + ".bak").ends_with(note));
}

// What in the file would trouble the simulator comes with the notice of the save, which stops nobody.
TEST_F(FileCommandsTest, WarningsAboutTheFileComeWithTheNoticeOfTheSave)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, "BEGIN_SHIPS\n; the hauler\nLander7:Hauler\n  STATUS Landed Moon\nEND\n\nEND_SHIPS\n");
    SaveInto(path);

    EXPECT_NE(ReadBytes(path).find("Vardun:Vardun\n"), std::string::npos) << "the craft was not saved";
    EXPECT_TRUE(m_probe.Refusals().empty());
    EXPECT_TRUE(m_probe.Warnings().empty()) << "a message box stopped the user";
    const std::string warning = Notice();
    EXPECT_TRUE(
        warning.starts_with("Saved Vardun into moon.scn: 1 block added; the old file is moon.scn.bak; Vardun "
                            "stands on pad 1 of Brighton Beach, the first free one\n"))
        << warning;
    EXPECT_NE(warning.find("\nLine 2 is blank or a comment"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\nLine 6 is blank or a comment"), std::string::npos) << warning;
}

// A name typed without an extension gets .scn, as the dialog gives it.
TEST_F(FileCommandsTest, SaveAsNewGivesANameWithoutAnExtensionScn)
{
    SaveAsNew(Path("moon"));
    EXPECT_TRUE(QFileInfo::exists(Path("moon.scn")));
    EXPECT_FALSE(QFileInfo::exists(Path("moon")));

    SaveAsNew(Path("notes.txt"));
    EXPECT_TRUE(QFileInfo::exists(Path("notes.txt")));
    EXPECT_FALSE(QFileInfo::exists(Path("notes.txt.scn")));
    EXPECT_TRUE(m_probe.Questions().empty());

    EXPECT_EQ(FileCommands::WithScenarioSuffix(QStringLiteral("/a/moon")), QStringLiteral("/a/moon.scn"));
    EXPECT_EQ(FileCommands::WithScenarioSuffix(QStringLiteral("/a.d/moon")), QStringLiteral("/a.d/moon.scn"));
    EXPECT_EQ(FileCommands::WithScenarioSuffix(QStringLiteral("/a/moon.SCN")), QStringLiteral("/a/moon.SCN"));
    EXPECT_EQ(FileCommands::WithScenarioSuffix(m_folder.path()), m_folder.path()) << "a folder";
}

// The chooser was never asked about the file the suffix names, so the window asks.
TEST_F(FileCommandsTest, SaveAsNewAsksBeforeReplacingTheFileTheSuffixNames)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);

    SaveAsNew(Path("moon"));  // answered no
    ASSERT_EQ(m_probe.Questions().size(), 1U);
    EXPECT_NE(m_probe.Questions().front().find(QDir::toNativeSeparators(path).toStdString() + " already exists"),
              std::string::npos)
        << m_probe.Questions().front();
    EXPECT_EQ(ReadBytes(path), kUserScenario);

    m_probe.AnswerQuestions(true);
    SaveAsNew(Path("moon"));
    EXPECT_TRUE(ReadBytes(path).starts_with("BEGIN_DESC\r\n"));
    EXPECT_EQ(ReadBytes(path + ".bak"), kUserScenario);
}

// The file dialog itself: it adds .scn before it looks for the file, so that
// its question before replacing one names the file that is replaced.
TEST_F(FileCommandsTest, TheNewScenarioDialogAddsScnAndNamesThatFileBeforeReplacingIt)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    FileCommands::setPathChooser({});
    QString title;
    QString suffix;
    bool saves = false;
    QString question;
    bool done = false;
    int polls = 0;
    // Ends the polls with the test: one still due would reach its locals after they are gone.
    const QObject scope;
    std::function<void()> poll = [&] {
        if (done || ++polls > 1000) {
            return;
        }
        // Set before acting: the dialog's question runs a loop of its own.
        QTimer::singleShot(10, &scope, poll);
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
            done = true;
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog != nullptr && title.isEmpty()) {
            title = dialog->windowTitle();
            suffix = dialog->defaultSuffix();
            saves = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->selectFile(Path("moon"));
            // As the Save button does.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        }
    };
    QTimer::singleShot(0, &scope, poll);

    SaveAsNew(QString());

    EXPECT_EQ(title, QStringLiteral("Save as new scenario"));
    EXPECT_EQ(suffix, QStringLiteral("scn"));
    EXPECT_TRUE(saves);
    EXPECT_TRUE(question.startsWith(QStringLiteral("moon.scn already exists"))) << question.toStdString();
    EXPECT_TRUE(ReadBytes(path).starts_with("BEGIN_DESC\r\n"));
    EXPECT_EQ(ReadBytes(path + ".bak"), kUserScenario);
    EXPECT_FALSE(QFileInfo::exists(Path("moon")));
}

// An error of any kind in a file command or a drop is reported, and the window goes on.
TEST_F(FileCommandsTest, AnErrorInAFileCommandIsReportedAndTheWindowGoesOn)
{
    FileCommands::setPathChooser(
        [](FileCommands::Purpose, const QString&) -> QString { throw std::runtime_error("no dialog today"); });
    SaveInto(Path("moon.scn"));
    FileCommands::setPathChooser([](FileCommands::Purpose, const QString&) -> QString { throw 42; });
    Open(Path("moon.scn"));
    EXPECT_EQ(m_probe.ReportedErrors(), (std::vector<int>{51, 51}));
    EXPECT_EQ(m_probe.ReportedMessages(),
              (std::vector<std::string>{"Internal error: no dialog today", "Internal error"}));

    // A drop whose question throws.
    const QString two = Path("two.scn");
    WriteBytes(two,
               "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\nEND\nHeron:Vardun\n  STATUS Landed Moon\nEND\n"
               "END_SHIPS\n");
    Notice::setChooser(
        [](const QString&, const QStringList&) -> std::optional<int> { throw std::logic_error("no choice today"); });
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(two)});
    const QPointF over(400.0, 100.0);
    QDragEnterEvent enter(over.toPoint(), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window.form, &enter);
    QDropEvent drop(over, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window.form, &drop);
    EXPECT_EQ(m_probe.ReportedErrors().size(), 3U);
    EXPECT_EQ(m_probe.ReportedMessages().back(), "Internal error: no choice today");
    EXPECT_EQ(m_window.txtName->utf8Text(), "Vardun");

    // The window goes on: the next command works.
    FileCommands::setPathChooser([this](FileCommands::Purpose, const QString&) { return m_nextPath; });
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    SaveInto(path);
    EXPECT_NE(ReadBytes(path).find("Vardun:Vardun\n"), std::string::npos);
    EXPECT_EQ(m_probe.ReportedErrors().size(), 3U);
}

// Right-clicks `target` and reads the menu that opens: the texts of its
// commands, and the command called `wanted`, if any.
struct OpenedMenu {
    QStringList texts;
    QAction* wanted = nullptr;
};

OpenedMenu RightClick(QWidget* target, const QString& wanted)
{
    OpenedMenu opened;
    QTimer::singleShot(0, [&opened, &wanted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                opened.texts.push_back(action->text());
            }
            if (action->text() == wanted) {
                opened.wanted = action;
            }
        }
        menu->close();
    });
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
    return opened;
}

const QStringList kWindowCommands{QStringLiteral("Save into scenario\u2026"),
                                  QStringLiteral("Save into another scenario\u2026"),
                                  QStringLiteral("Save as new scenario\u2026"),
                                  QStringLiteral("Open scenario\u2026"),
                                  QStringLiteral("Recent scenarios"),
                                  QStringLiteral("Start position\u2026"),
                                  QStringLiteral("Copy all"),
                                  QStringLiteral("About Vardun Scenario Generator")};

TEST_F(FileCommandsTest, TheRightClickMenusHoldTheWindowsCommands)
{
    EXPECT_EQ(RightClick(&m_window.form, QString()).texts, kWindowCommands);
    // The output box keeps its own editing commands and adds the window's after them.
    const QStringList inOutputBox = RightClick(m_window.txtScenario->viewport(), QString()).texts;
    ASSERT_GT(inOutputBox.size(), kWindowCommands.size());
    EXPECT_EQ(inOutputBox.mid(inOutputBox.size() - kWindowCommands.size()), kWindowCommands);
}

TEST_F(FileCommandsTest, AboutNamesTheProgramItsVersionAndLicence)
{
    QAction* about = RightClick(&m_window.form, QStringLiteral("About Vardun Scenario Generator")).wanted;
    ASSERT_NE(about, nullptr);
    about->trigger();
    ASSERT_EQ(m_probe.Informations().size(), 1U);
    const std::string& text = m_probe.Informations().front();
    EXPECT_TRUE(text.starts_with("Vardun Scenario Generator " VARDUN_VERSION "\n")) << text;
    EXPECT_NE(text.find("MIT licence"), std::string::npos) << text;
}

TEST_F(FileCommandsTest, CopyAllPutsTheWholeTextWithItsCrLfOnTheClipboard)
{
    WindowProbe::Click(m_window.PicGenerate);
    QAction* copyAll = RightClick(m_window.txtScenario->viewport(), QStringLiteral("Copy all")).wanted;
    ASSERT_NE(copyAll, nullptr);
    QApplication::clipboard()->clear();
    copyAll->trigger();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Vardun:Vardun\r\n  STATUS Landed Moon\r\n")));
    EXPECT_TRUE(copied.endsWith(QStringLiteral("  LOCK 0 0.000\r\nEND\r\n")));
}

// A file the window started has no backup to speak of, and the menu names
// the file Save goes into.
TEST_F(FileCommandsTest, AFileStartedHereIsSavedBackWithoutABackup)
{
    const QString path = Path("new.scn");
    SaveAsNew(path);
    EXPECT_EQ(Notice(), "Saved Vardun as a new scenario, new.scn");
    WindowProbe::Pick(m_window.cmbPods, 2);
    SaveInto(QString());
    EXPECT_EQ(m_purposes, std::vector{FileCommands::Purpose::SaveAsNew});
    EXPECT_EQ(Notice(), "Saved Vardun into new.scn: 1 block replaced");
    EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
    EXPECT_EQ(RightClick(&m_window.form, QString()).texts.front(), QStringLiteral("Save into new.scn"));
}

// The notice stands over the painted grid alone, takes neither the focus nor
// clicks, and goes away by itself.
TEST_F(FileCommandsTest, TheNoticeCoversNoControlAndTakesNoFocus)
{
    const QString path = Path("moon.scn");
    WriteBytes(path, kUserScenario);
    SaveInto(path);
    auto* notice = m_probe.Find<QLabel>("lblNotice");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isVisible());
    for (QWidget* control : m_window.form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control != notice && control->isVisible()) {
            EXPECT_FALSE(notice->geometry().intersects(control->geometry())) << control->objectName().toStdString();
        }
    }
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(QApplication::focusWidget(), m_window.txtScenario);
    EXPECT_TRUE(QTest::qWaitFor([notice] { return !notice->isVisible(); }, 10000)) << "the notice stayed";
}

// The start position's dialog names the pad the first free pad stands for in
// the current file: pads 1 and 2 are held there, by craft of any class.
TEST_F(FileCommandsTest, TheStartPositionDialogNamesTheFirstFreePadOfTheCurrentFile)
{
    const QString path = Path("moon.scn");
    WriteBytes(path,
               "BEGIN_SHIPS\nTug-1:Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:1\nEND\n"
               "Tug-2:Hauler\n  STATUS Landed Moon\n  BASE Brighton Beach:2\nEND\nEND_SHIPS\n");
    SaveInto(path);
    EXPECT_NE(ReadBytes(path).find("Vardun:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:3\n"), std::string::npos)
        << ReadBytes(path);
    QApplication::setActiveWindow(&m_window.form);
    m_window.txtName->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window.txtName, Qt::Key_L, Qt::ControlModifier);
    auto* where = m_probe.Find<QComboBox>("where");
    ASSERT_NE(where, nullptr);
    // Vardun stands on pad 3 already: the first free pad, for it, is where it stands.
    EXPECT_EQ(where->itemText(where->findData(0)), QStringLiteral("First free pad (pad 3)"));
    where->window()->close();
    m_window.txtName->selectAll();
    QTest::keyClicks(m_window.txtName, "Kestrel");
    QTest::keyClick(m_window.txtName, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(where->itemText(where->findData(0)), QStringLiteral("First free pad (pad 4)"));
}

// The dialog marks the pads other craft hold, by BASE or by POS, and with
// every pad held offers a site beside the base, its fields at the craft.
TEST_F(FileCommandsTest, TheStartPositionDialogMarksHeldPadsAndWithAllHeldOffersASite)
{
    const QString path = Path("moon.scn");
    std::string file =
        "BEGIN_SHIPS\nVardun:Vardun\n  STATUS Landed Moon\n  POS -33.4375 41.125\n  HEADING 65.00\nEND\n";
    const char* pads[] = {"BASE Brighton Beach:1", "base brighton beach: 2", "BASE Brighton Beach:3x",
                          "BASE Brighton Beach:4", "BASE Brighton Beach:5",  "POS -33.4299196 41.1217033"};
    for (int pad = 1; pad <= 6; ++pad) {
        file += "Tug-" + std::to_string(pad) + ":Pusher\n  STATUS Landed Moon\n  " + pads[pad - 1] + "\nEND\n";
    }
    WriteBytes(path, file + "END_SHIPS\n");
    Open(path);
    QApplication::setActiveWindow(&m_window.form);
    m_window.txtName->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window.txtName, Qt::Key_L, Qt::ControlModifier);
    auto* where = m_probe.Find<QComboBox>("where");
    ASSERT_NE(where, nullptr);
    const auto* rows = qobject_cast<QStandardItemModel*>(where->model());
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(where->itemText(0), QStringLiteral("No free pad: other craft hold all 6"));
    EXPECT_FALSE(rows->item(0)->isEnabled());
    for (int pad = 1; pad <= 6; ++pad) {
        EXPECT_EQ(where->itemText(pad), QStringLiteral("Pad %1 (held by Tug-%1)").arg(pad));
        EXPECT_FALSE(rows->item(pad)->isEnabled()) << pad;
    }
    EXPECT_EQ(where->currentText(), QStringLiteral("Landing site"));
    auto* longitude = m_probe.Find<QDoubleSpinBox>("longitude");
    ASSERT_NE(longitude, nullptr);
    EXPECT_EQ(longitude->text(), QStringLiteral("33.4375000\u00B0 W"));
    EXPECT_EQ(m_probe.Find<QDoubleSpinBox>("latitude")->text(), QStringLiteral("41.1250000\u00B0 N"));
    where->window()->close();
}

// Generate with a current file gives the craft where a save into it would put
// it: the pad the dialog names, not the first pad of an empty file.
TEST_F(FileCommandsTest, GenerateWithACurrentFileNamesItsFirstFreePad)
{
    const QString path = Path("moon.scn");
    WriteBytes(path,
               "BEGIN_SHIPS\nTug-1:Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:1x\nEND\n"
               "Tug-2:Hauler\n  STATUS Landed Moon\n  POS -33.4450804 41.1223956\nEND\nEND_SHIPS\n");
    SaveInto(path);
    m_window.txtName->selectAll();
    QTest::keyClicks(m_window.txtName, "Kestrel");
    WindowProbe::Click(m_window.PicGenerate);
    const std::string shown = m_window.txtScenario->utf8Text();
    EXPECT_NE(shown.find("Kestrel:Vardun\r\n  STATUS Landed Moon\r\n  BASE Brighton Beach:4\r\n"), std::string::npos)
        << shown;
}

}  // namespace
