#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QImage>
#include <QWidget>

#include "scenario/VesselSetup.h"
#include "ui/StartPositionDialog.h"
#include "ui/form/Picture.h"

class ClickArea;
class FileCommands;
class ScenarioDocument;
class QAction;
class QMenu;
class ComboBox;
class ImageBox;
class MultiLineTextBox;
class NoticeLabel;
class PictureBox;
class QLabel;
class TextBox;

// The one window: a painted picture of the craft with the controls on top.
// The controls and the state keep the names the handlers know them by, so
// that each handler reads like the steps it carries out.
class frmMain : public QWidget {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    // Opens a scenario file as a drop on the window does, unsaved changes asked about first.
    void OpenFile(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Unsaved changes to the current file are offered to be saved first.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tests read the state and set what no click can.
    friend class WindowProbe;

    // Event handlers. Each runs through ErrorTrap when the window calls it.
    void Form_Load();
    void picRadiator_Click();
    void picDocking_Click();
    void picFuel_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void picFuel_KeyDown(int KeyCode, std::int16_t Shift);
    void cmbSlot1_Click();
    void cmbSlot2_Click();
    void PicGenerate_Click();

    // Paints the fuel bar from the gauge's left edge to `n` percent of its width.
    void DrawFuel(float n);

    // The record Generate writes, from the choices on screen; nothing, with a
    // message saying why, when a choice cannot be written.
    std::optional<VesselSetup> GatheredSetup();
    // The choices on screen as a record, without a refusal or a commit: a box
    // holding typed text counts as the row its text is, else as no row.
    VesselSetup ShownSetup() const;
    // Puts a record's choices on the picture, as if the user had made them.
    void ShowSetup(const VesselSetup& setup);
    // Puts text in the output box, selected and ready to copy.
    void ShowText(const std::string& text);
    // Whether the output box was edited by hand since text was last put there.
    bool HandEdited() const;
    // The choices on screen go to the document, which tells whether they differ from the current file's.
    void ShareChoices();
    // The current file's name in the title bar.
    void ShowFile(const QString& path);
    // A short notice over the painted picture, gone after a while; it takes no focus and no clicks.
    void ShowNotice(const QString& text);
    void CopyAll();
    // Offers the start positions that fit the chosen status.
    void ChooseStartPosition();
    // What the current file holds around the craft, for the start position's picture.
    StartPositionDialog::Pads Surroundings() const;
    void ShowPositionTip(const QPoint& at);
    // The program's name, version and licence.
    void ShowAbout();

    // A save of the file commands, with the craft as gathered here; true when it was saved.
    bool Save(bool (FileCommands::*command)(const VesselSetup&, bool));
    void Open();
    void OpenRecent(const QString& path);
    // Whether the choices may be set aside (close, open another file): the
    // user saves them, discards them or cancels.
    bool MaySetAside();

    void CreateControls();
    void CreateCommands();
    void ConnectHandlers();
    // The file commands, Copy all and About, for the right-click menus.
    void AddCommands(QMenu* menu);
    void Trap(void (frmMain::*handler)());
    void Trap(const std::function<void()>& handler);
    void ShowState();
    static void ToggleIndicator(PictureBox* indicator, std::int16_t& flag);
    void ShowPayload(const ComboBox* slot, ImageBox* preview);

    // Controls, in creation order.
    PictureBox* picFuel;
    ComboBox* cmbStatus;
    ComboBox* cmbPods;
    TextBox* txtName;
    PictureBox* PicGenerate;
    PictureBox* picDocking;
    ComboBox* cmbSlot2;
    ComboBox* cmbSlot1;
    PictureBox* picRadiator;
    MultiLineTextBox* txtScenario;
    QLabel* Label1;
    std::array<ImageBox*, 4> imgPayload;
    ImageBox* imgSlot2;
    ImageBox* imgSlot1;
    QLabel* lblFuelLevel;
    ClickArea* areaGenerate;
    QLabel* lblPosition;
    NoticeLabel* lblNotice = nullptr;  // made when first needed

    // Window state; flags are 0 for off and -1 for on, any non-zero value counts as on.
    std::int16_t Radiator = 0;
    std::int16_t Fuel = 0;  // percent, as the gauge last set it
    std::int16_t DockingPort = 0;
    StartPosition m_position;

    ScenarioDocument* m_document = nullptr;
    FileCommands* m_files = nullptr;
    StartPositionDialog* m_positionDialog = nullptr;  // built when first asked for
    QAction* m_save = nullptr;
    QAction* m_saveIntoAnother = nullptr;
    QAction* m_saveAsNew = nullptr;
    QAction* m_open = nullptr;
    QAction* m_startPosition = nullptr;
    QAction* m_copyAll = nullptr;
    QAction* m_about = nullptr;

    // The text last put in the output box, to tell edits by hand.
    std::string m_shownText;

    QImage m_background;
    Picture m_denseBackground;
};
