#include "ui/frmMain.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QStringList>
#include <QToolTip>
#include <QUrl>

#include "scenario/ScenarioWriter.h"
#include "scenario/VesselName.h"
#include "ui/BakedBackground.h"
#include "ui/FailureText.h"
#include "ui/FileCommands.h"
#include "ui/Layout.h"
#include "ui/PositionSummary.h"
#include "ui/RecentFilesMenu.h"
#include "ui/ScenarioDocument.h"
#include "ui/StartPositionDialog.h"
#include "ui/form/ClickArea.h"
#include "ui/form/ComboBox.h"
#include "ui/form/ErrorTrap.h"
#include "ui/form/ImageBox.h"
#include "ui/form/Int16.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/Notice.h"
#include "ui/form/NoticeLabel.h"
#include "ui/form/PictureBox.h"
#include "ui/form/RuntimeError.h"
#include "ui/form/TextBox.h"

namespace {

using namespace std::string_view_literals;

constexpr auto kCaption = "Scenario code generator for Vardun v1.2"sv;

// Where each control sits over the painted picture: left, top, width and
// height in twips, its place in the Tab order (-1: takes no focus), and what
// its painted label says, for screen readers and tooltips.
struct ControlPlace {
    std::string_view name;
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
    std::string_view accessibleName;
    std::string_view description;
};

constexpr ControlPlace kPlacements[] = {
    {"picFuel", 240, 6000, 2175, 375, 10, "Fuel",
     "Fuel level in percent: click the gauge, or use the arrow, Page and Home/End keys"},
    {"cmbStatus", 240, 5040, 2175, 315, 9, "Status", "Landed on the Moon or orbiting it"},
    {"cmbPods", 7560, 480, 2655, 315, 8, "Pods", "Angle of the pods"},
    {"txtName", 240, 4560, 2175, 285, 7, "Vessel name", "Name of the vessel in the scenario"},
    {"PicGenerate", 8520, 3720, 255, 255, 5, "Generate code", "Write the scenario code for these choices"},
    {"picDocking", 240, 1320, 255, 255, 4, "Docking port", "Docking port switch"},
    {"cmbSlot2", 5880, 6720, 2655, 315, 3, "Slot 2", "Payload module in slot 2"},
    {"cmbSlot1", 2640, 6720, 2655, 315, 2, "Slot 1", "Payload module in slot 1"},
    {"picRadiator", 3240, 480, 255, 255, 1, "Radiator", "Radiator: click to extend or retract it"},
    {"txtScenario", 8760, 4200, 2895, 2895, 0, "Scenario code", "The scenario code to copy into the simulator"},
    {"Label1", 120, 6600, 2295, 495, -1, "", ""},
    // The payload pictures wait below the client area, never seen themselves.
    {"imgPayload0", 240, 8160, 855, 615, -1, "", ""},
    {"imgPayload1", 1200, 8160, 855, 615, -1, "", ""},
    {"imgPayload2", 2160, 8160, 855, 615, -1, "", ""},
    {"imgPayload3", 3120, 8160, 855, 615, -1, "", ""},
    {"imgSlot2", 6000, 4320, 2415, 2055, -1, "Slot 2 module", "Picture of the module in slot 2"},
    {"imgSlot1", 2760, 4320, 2415, 2055, -1, "Slot 1 module", "Picture of the module in slot 1"},
    // The fuel level as a number, right of the painted word Fuel and flush with the gauge.
    {"lblFuelLevel", 1830, 5640, 585, 240, -1, "Fuel level", "The fuel level in percent"},
    // The painted words Generate code, which act as the button beside them.
    {"areaGenerate", 8880, 3795, 2760, 210, -1, "Generate code", "Write the scenario code for these choices"},
    // The start position in a word, in the strip between the status box and the painted word Fuel.
    {"lblPosition", 240, 5370, 2175, 210, -1, "Start position", "Where the craft starts: right-click to change it"},
    // What a save did, for a while, over the painted grid between the craft and the slot frames.
    {"lblNotice", 1800, 3660, 6600, 510, -1, "Notice", "What the last save did"},
};

// The most a notice grows downwards, over the slot pictures, never over the slot boxes.
constexpr int kNoticeMaxHeight = 120;

constexpr std::string_view kPayloadPictures[] = {
    ":/art/payload-tank.jpg",
    ":/art/payload-passengers.jpg",
    ":/art/payload-vip.jpg",
    ":/art/payload-cargo.jpg",
};

// Colours of the controls and of what the handlers paint.
const QColor kControlText{0x00, 0xFF, 0x00};
const QColor kControlBack{0x00, 0x00, 0x00};
const QColor kGaugeBack{0x00, 0x40, 0x00};
const QColor kIndicatorBack{0x40, 0x40, 0x40};
const QColor kGenerateBack{0xFF, 0x00, 0x00};
const QColor kIndicatorOn{255, 0, 0};
const QColor kIndicatorOff{75, 75, 75};
const QColor kFuelBar{0, 255, 0};

// The indicators' whole inner area, in their twips.
constexpr float kIndicatorSide = 225.0F;

// A control's row of the table, found while compiling: a name missing from
// the table stops the build.
consteval const ControlPlace& At(std::string_view name)
{
    for (const ControlPlace& placement : kPlacements) {
        if (placement.name == name) {
            return placement;
        }
    }
    throw "no such control in kPlacements";
}

// A control that takes the focus, with its place in the Tab order.
struct TabStop {
    int index;
    QWidget* control;
};

QString Text(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Names the control, puts it where the table says, tells screen readers what
// it is and notes its place in the Tab order.
template <typename Control>
Control* Place(Control* control, const ControlPlace& placement, std::vector<TabStop>& tabStops)
{
    control->setObjectName(Text(placement.name));
    control->setGeometry(placement.left / Layout::kTwipsPerPixel, placement.top / Layout::kTwipsPerPixel,
                         placement.width / Layout::kTwipsPerPixel, placement.height / Layout::kTwipsPerPixel);
    control->setAccessibleName(Text(placement.accessibleName));
    control->setAccessibleDescription(Text(placement.description));
    if (placement.tabIndex >= 0) {
        tabStops.push_back({placement.tabIndex, control});
    }
    return control;
}

void ColourAsControl(QWidget* control)
{
    QPalette palette = control->palette();
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
        palette.setColor(role, kControlBack);
    }
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(role, kControlText);
    }
    control->setPalette(palette);
}

// The desktop's keys for a standard command, and the program's own beside
// them where the desktop has none or others, so that they work everywhere.
QList<QKeySequence> Shortcuts(QKeySequence::StandardKey standard, const QKeySequence& own)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    if (!own.isEmpty() && !keys.contains(own)) {
        keys.append(own);
    }
    return keys;
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
    , m_background(BakedBackground())
    , m_denseBackground(Picture::fromFile(QStringLiteral(":/art/background@2x.jpg")))
{
    setObjectName(QStringLiteral("frmMain"));
    const QString caption = QString::fromLatin1(kCaption.data(), static_cast<qsizetype>(kCaption.size()));
    setWindowTitle(caption);
    // Message boxes take the caption as their title, whatever file the title bar names.
    setProperty("caption", caption);
    // The sail as PNG, which Qt reads without loading an image-format plugin.
    setWindowIcon(QIcon(QStringLiteral(":/art/icon-48.png")));
    setFixedSize(Layout::kClientSize);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel

    CreateControls();
    CreateCommands();
    ConnectHandlers();
    Trap(&frmMain::Form_Load);
}

void frmMain::CreateControls()
{
    // The hot spot is in device-independent pixels, whichever picture is drawn.
    const bool dense = devicePixelRatioF() > 1.0;
    QPixmap handPicture(dense ? QStringLiteral(":/art/hand@2x.png") : QStringLiteral(":/art/hand.png"));
    handPicture.setDevicePixelRatio(dense ? 2.0 : 1.0);
    const QCursor hand(handPicture, Layout::kHandHotSpot.x(), Layout::kHandHotSpot.y());

    std::vector<TabStop> tabStops;
    auto pictureBox = [this, &hand, &tabStops](const ControlPlace& placement, const QColor& back,
                                               QAccessible::Role role) {
        auto* box = Place(new PictureBox(this), placement, tabStops);
        box->setBackColor(back);
        box->setCursor(hand);
        box->setToolTip(box->accessibleDescription());
        box->setAccessibleRole(role);
        return box;
    };
    auto comboBox = [this, &tabStops](const ControlPlace& placement) {
        auto* combo = Place(new ComboBox(this), placement, tabStops);
        ColourAsControl(combo);
        // On Linux a combo box is heard by its current text; the edit field,
        // which holds the focus, carries the name of the painted label.
        combo->lineEdit()->setAccessibleName(combo->accessibleName());
        combo->lineEdit()->setAccessibleDescription(combo->accessibleDescription());
        return combo;
    };

    picFuel = pictureBox(At("picFuel"), kGaugeBack, QAccessible::Slider);
    picFuel->setScale(0.0F, 0.0F, 100.0F, 100.0F);
    cmbStatus = comboBox(At("cmbStatus"));
    cmbStatus->setRows(VesselStatusTexts, VesselStatusWords);
    cmbPods = comboBox(At("cmbPods"));
    cmbPods->setRows(PodPositionTexts, PodPositionWords);
    txtName = Place(new TextBox(this), At("txtName"), tabStops);
    ColourAsControl(txtName);
    txtName->setAlignment(Qt::AlignCenter);
    txtName->setUtf8Text("Vardun");
    PicGenerate = pictureBox(At("PicGenerate"), kGenerateBack, QAccessible::Button);
    picDocking = pictureBox(At("picDocking"), kIndicatorBack, QAccessible::CheckBox);
    picDocking->hide();
    cmbSlot2 = comboBox(At("cmbSlot2"));
    cmbSlot2->setRows(PayloadKindTexts, PayloadKindWords);
    cmbSlot1 = comboBox(At("cmbSlot1"));
    cmbSlot1->setRows(PayloadKindTexts, PayloadKindWords);
    picRadiator = pictureBox(At("picRadiator"), kIndicatorBack, QAccessible::CheckBox);
    txtScenario = Place(new MultiLineTextBox(this), At("txtScenario"), tabStops);
    ColourAsControl(txtScenario);

    Label1 = Place(new QLabel(QStringLiteral("Vardun v1.2\nscenario code generator"), this), At("Label1"), tabStops);
    ColourAsControl(Label1);
    Label1->setAutoFillBackground(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    // The face the credit was set in; a font substitution maps it to a close face the system has.
    QFont credit(QStringLiteral("MS Sans Serif"));
    credit.setPointSizeF(8.25);
    credit.setBold(true);
    Label1->setFont(credit);

    constexpr std::array<const ControlPlace*, 4> kPayloadPlacements{&At("imgPayload0"), &At("imgPayload1"),
                                                                    &At("imgPayload2"), &At("imgPayload3")};
    for (std::size_t index = 0; index < imgPayload.size(); ++index) {
        imgPayload[index] = Place(new ImageBox(this), *kPayloadPlacements[index], tabStops);
        imgPayload[index]->setPicture(Picture::fromFile(QString::fromLatin1(kPayloadPictures[index].data())));
        imgPayload[index]->hide();
    }
    imgSlot2 = Place(new ImageBox(this), At("imgSlot2"), tabStops);
    imgSlot1 = Place(new ImageBox(this), At("imgSlot1"), tabStops);

    lblFuelLevel = Place(new QLabel(this), At("lblFuelLevel"), tabStops);
    ColourAsControl(lblFuelLevel);
    lblFuelLevel->setAutoFillBackground(true);
    lblFuelLevel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    areaGenerate = Place(new ClickArea(this), At("areaGenerate"), tabStops);
    areaGenerate->setCursor(hand);
    areaGenerate->setToolTip(areaGenerate->accessibleDescription());
    lblPosition = Place(new QLabel(this), At("lblPosition"), tabStops);
    ColourAsControl(lblPosition);
    lblPosition->setAutoFillBackground(true);
    lblPosition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPosition->setToolTip(lblPosition->accessibleDescription());
    lblPosition->installEventFilter(this);

    // Tab order by the table's positions; Qt passes over the hidden indicator.
    std::sort(tabStops.begin(), tabStops.end(), [](const TabStop& a, const TabStop& b) { return a.index < b.index; });
    for (std::size_t stop = 1; stop < tabStops.size(); ++stop) {
        setTabOrder(tabStops[stop - 1].control, tabStops[stop].control);
    }
    txtScenario->setFocus();
}

void frmMain::ConnectHandlers()
{
    connect(picRadiator, &PictureBox::clicked, this, [this] { Trap(&frmMain::picRadiator_Click); });
    connect(picDocking, &PictureBox::clicked, this, [this] { Trap(&frmMain::picDocking_Click); });
    connect(PicGenerate, &PictureBox::clicked, this, [this] { Trap(&frmMain::PicGenerate_Click); });
    connect(areaGenerate, &ClickArea::clicked, this, [this] { Trap(&frmMain::PicGenerate_Click); });
    // Generate from anywhere in the window, the output box included.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this), &QShortcut::activated, this,
            [this] { Trap(&frmMain::PicGenerate_Click); });
    // The position's line follows the status: a pad or a site while landed, an orbit while orbiting.
    connect(cmbStatus, &ComboBox::clicked, this, &frmMain::ShowState);
    connect(cmbSlot1, &ComboBox::clicked, this, [this] { Trap(&frmMain::cmbSlot1_Click); });
    connect(cmbSlot2, &ComboBox::clicked, this, [this] { Trap(&frmMain::cmbSlot2_Click); });
    connect(picFuel, &PictureBox::keyDown, this,
            [this](int key, std::int16_t shift) { Trap([=, this] { picFuel_KeyDown(key, shift); }); });
    connect(picFuel, &PictureBox::mouseUp, this, [this](std::int16_t button, std::int16_t shift, float x, float y) {
        Trap([=, this] { picFuel_MouseUp(button, shift, x, y); });
    });
    // Typing changes the choices without a handler; the document hears of it all the same.
    connect(txtName, &QLineEdit::textChanged, this, &frmMain::ShareChoices);
    for (ComboBox* box : {cmbStatus, cmbPods, cmbSlot1, cmbSlot2}) {
        connect(box, &QComboBox::currentTextChanged, this, &frmMain::ShareChoices);
    }
}

void frmMain::ShowState()
{
    picRadiator->setAccessibleChecked(Radiator != 0);
    picDocking->setAccessibleChecked(DockingPort != 0);
    picFuel->setAccessibleLevel(Fuel);
    lblFuelLevel->setText(QStringLiteral("%1 %").arg(Fuel));
    // A status box holding typed text shows the position of its first row's kind.
    const auto status = cmbStatus->listIndex() == static_cast<std::int16_t>(VesselStatus::Orbiting)
                            ? VesselStatus::Orbiting
                            : VesselStatus::Landed;
    // The strip is narrow: a long line keeps both ends, and shows whole as its tip.
    const QString line = PositionSummary::Of(status, m_position);
    const QString shown = lblPosition->fontMetrics().elidedText(line, Qt::ElideMiddle,
                                                                lblPosition->contentsRect().width());
    lblPosition->setText(shown);
    lblPosition->setToolTip(shown == line ? lblPosition->accessibleDescription() : line);
    ShareChoices();
}

VesselSetup frmMain::ShownSetup() const
{
    // The row whose text the box shows, whether picked or typed; -1 for typed text that is no row's.
    // The chosen row is looked at first: the box shows its text but for a moment while another is picked.
    const auto row = [](const ComboBox* box) {
        const QString shown = box->currentText();
        const std::int16_t chosen = box->listIndex();
        return chosen >= 0 && box->itemText(chosen) == shown ? chosen : static_cast<std::int16_t>(box->findText(shown));
    };
    VesselSetup setup;
    setup.VesselName = txtName->utf8Text();
    setup.Status = static_cast<VesselStatus>(row(cmbStatus));
    setup.StatusText = cmbStatus->currentText().toStdString();
    setup.Pods = static_cast<PodPosition>(row(cmbPods));
    // Out or in, whatever the figure, as the writer reads it.
    setup.Radiator = Radiator != 0 ? std::int16_t{-1} : std::int16_t{0};
    setup.Fuel = Fuel;
    setup.Slot1 = static_cast<PayloadKind>(row(cmbSlot1));
    setup.Slot2 = static_cast<PayloadKind>(row(cmbSlot2));
    setup.Position = m_position;
    return setup;
}

void frmMain::ShareChoices()
{
    m_document->setShown(ShownSetup());
}

void frmMain::ShowFile(const QString& path)
{
    setWindowFilePath(path);
    setWindowTitle(tr("%1[*] \u2013 %2").arg(QFileInfo(path).fileName(), property("caption").toString()));
}

void frmMain::ShowNotice(const QString& text)
{
    if (lblNotice == nullptr) {
        std::vector<TabStop> none;
        lblNotice = Place(new NoticeLabel(this, At("lblNotice").height / Layout::kTwipsPerPixel, kNoticeMaxHeight),
                          At("lblNotice"), none);
        ColourAsControl(lblNotice);
    }
    lblNotice->tell(text);
}

void frmMain::Trap(void (frmMain::*handler)())
{
    Trap([this, handler] { (this->*handler)(); });
}

// Whatever the handler changed, the level's figure and screen readers show
// the new state after it.
void frmMain::Trap(const std::function<void()>& handler)
{
    ErrorTrap::run(this, handler);
    ShowState();
}

void frmMain::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // Painted at its own size from the top-left corner; on a high-density
    // screen the finer picture, decoded the first time it is needed.
    painter.drawImage(QPoint(0, 0), devicePixelRatioF() > 1.0 ? m_denseBackground.image() : m_background);
}

void frmMain::Form_Load()
{
    cmbPods->setListIndex(0);
    cmbStatus->setListIndex(0);
    cmbSlot1->setListIndex(0);
    cmbSlot2->setListIndex(0);
    Radiator = 0;
    Fuel = 100;
    DockingPort = 0;
    DrawFuel(Fuel);
}

void frmMain::ToggleIndicator(PictureBox* indicator, std::int16_t& flag)
{
    // The colour is painted before the flag changes, so a failed paint leaves the flag as it was.
    if (flag != 0) {
        indicator->fillBox(0.0F, 0.0F, kIndicatorSide, kIndicatorSide, kIndicatorOff);
        flag = 0;
    } else {
        indicator->fillBox(0.0F, 0.0F, kIndicatorSide, kIndicatorSide, kIndicatorOn);
        flag = -1;
    }
}

void frmMain::picRadiator_Click()
{
    ToggleIndicator(picRadiator, Radiator);
}

void frmMain::picDocking_Click()
{
    ToggleIndicator(picDocking, DockingPort);
}

void frmMain::picFuel_MouseUp(std::int16_t /*Button*/, std::int16_t /*Shift*/, float X, float /*Y*/)
{
    // A release beside the gauge sets the nearest end: a tank holds 0 to 100 %.
    // Converted before the gauge is cleared: a level that cannot be held
    // leaves both the bar and Fuel as they were.
    const std::int16_t level = roundToInt16(std::clamp(X, 0.0F, 100.0F));
    picFuel->clearSurface();
    Fuel = level;
    DrawFuel(Fuel);
}

// The keys move the level through the same path as a release of the mouse
// over the gauge, so the keyboard can do all the mouse does and stops where it stops.
void frmMain::picFuel_KeyDown(int KeyCode, std::int16_t /*Shift*/)
{
    int level = Fuel;
    switch (KeyCode) {
    case Qt::Key_Left:
    case Qt::Key_Down: level -= 1; break;
    case Qt::Key_Right:
    case Qt::Key_Up: level += 1; break;
    case Qt::Key_PageDown: level -= 10; break;
    case Qt::Key_PageUp: level += 10; break;
    case Qt::Key_Home: level = 0; break;
    case Qt::Key_End: level = 100; break;
    default: return;
    }
    picFuel_MouseUp(0, 0, static_cast<float>(level), 50.0F);
}

void frmMain::DrawFuel(float n)
{
    picFuel->fillBox(0.0F, 0.0F, n, 100.0F, kFuelBar);
}

void frmMain::ShowPayload(const ComboBox* slot, ImageBox* preview)
{
    const std::int16_t kind = slot->listIndex();
    if (kind == 0) {
        preview->setPicture(Picture());
    } else if (kind >= 1 && kind <= static_cast<std::int16_t>(imgPayload.size())) {
        preview->setPicture(imgPayload[static_cast<std::size_t>(kind - 1)]->picture());
    }
}

void frmMain::cmbSlot1_Click()
{
    ShowPayload(cmbSlot1, imgSlot1);
}

void frmMain::cmbSlot2_Click()
{
    ShowPayload(cmbSlot2, imgSlot2);
}

std::optional<VesselSetup> frmMain::GatheredSetup()
{
    // Typed text that names a row counts as that row; any other typed text is
    // refused rather than written, since the simulator would not read it.
    for (ComboBox* box : {cmbStatus, cmbPods, cmbSlot1, cmbSlot2}) {
        box->commit();
        if (box->listIndex() < 0) {
            QStringList rows;
            for (int row = 0; row < box->count(); ++row) {
                rows << box->itemText(row);
            }
            Notice::refuse(this, tr("The %1 box holds \"%2\", which is none of its choices: %3.")
                                     .arg(box->accessibleName(), box->currentText(), rows.join(QStringLiteral(", "))));
            return std::nullopt;
        }
    }

    VesselSetup setup;
    setup.VesselName = VesselName::Trimmed(txtName->utf8Text());
    const std::int16_t status = cmbStatus->listIndex();
    setup.Status = static_cast<VesselStatus>(status);
    setup.StatusText = cmbStatus->choiceText(status).toStdString();
    setup.Pods = static_cast<PodPosition>(cmbPods->listIndex());
    setup.Radiator = Radiator;
    setup.Fuel = Fuel;
    setup.Slot1 = static_cast<PayloadKind>(cmbSlot1->listIndex());
    setup.Slot2 = static_cast<PayloadKind>(cmbSlot2->listIndex());
    setup.Position = m_position;
    if (const auto why = VesselName::Refusal(VesselName::Effective(setup.VesselName), HoldsPayload(setup))) {
        Notice::refuse(this, QString::fromStdString(*why));
        return std::nullopt;
    }
    return setup;
}

void frmMain::PicGenerate_Click()
{
    const std::optional<VesselSetup> setup = GatheredSetup();
    if (!setup) {
        return;
    }
    // With a current file, the craft as a save into it would put it there.
    const auto start = m_document->startIn(*setup);
    if (start && std::holds_alternative<ScenarioConflict>(*start)) {
        Notice::refuse(this, FailureText::Of(std::get<ScenarioConflict>(*start)));
        return;
    }
    txtScenario->setUtf8Text({});
    ShowText(start ? std::get<ScenarioFile::CraftStart>(*start).Generated : ScenarioWriter::WriteScenario(*setup));
}

void frmMain::ShowText(const std::string& text)
{
    txtScenario->setUtf8Text(text);
    m_shownText = text;
    txtScenario->setFocus();
    txtScenario->selectAll();
}

void frmMain::ShowSetup(const VesselSetup& setup)
{
    txtName->setUtf8Text(setup.VesselName);
    cmbStatus->setListIndex(static_cast<std::int16_t>(setup.Status));
    cmbPods->setListIndex(static_cast<std::int16_t>(setup.Pods));
    cmbSlot1->setListIndex(static_cast<std::int16_t>(setup.Slot1));
    cmbSlot2->setListIndex(static_cast<std::int16_t>(setup.Slot2));
    if ((setup.Radiator != 0) != (Radiator != 0)) {
        ToggleIndicator(picRadiator, Radiator);
    }
    picFuel->clearSurface();
    Fuel = setup.Fuel;
    DrawFuel(Fuel);
    m_position = setup.Position;
}

void frmMain::CopyAll()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(txtScenario->utf8Text()));
}

void frmMain::ChooseStartPosition()
{
    cmbStatus->commit();
    const auto status = static_cast<VesselStatus>(cmbStatus->listIndex());
    if (status != VesselStatus::Landed && status != VesselStatus::Orbiting) {
        Notice::refuse(this, tr("Choose Landed or Orbiting first: the start position follows the status."));
        return;
    }
    if (m_positionDialog == nullptr) {
        m_positionDialog = new StartPositionDialog(this);
        connect(m_positionDialog, &QDialog::accepted, this,
                [this] { Trap([this] { m_position = m_positionDialog->choice(); }); });
    }
    m_positionDialog->setChoice(status, m_position, Surroundings());
    m_positionDialog->open();
}

StartPositionDialog::Pads frmMain::Surroundings() const
{
    // The pad the first free one stands for in the current file, as a save would choose it.
    VesselSetup onFirstFree;
    onFirstFree.VesselName = txtName->utf8Text();
    onFirstFree.StatusText = std::string(VesselStatusTexts[0]);
    const auto start = m_document->startIn(onFirstFree);
    const auto* placed = start ? std::get_if<ScenarioFile::CraftStart>(&*start) : nullptr;
    StartPositionDialog::Pads pads;
    pads.FirstFree = placed != nullptr ? placed->Written.Position.Pad : 0;
    const auto holders = m_document->padHolders(onFirstFree);
    std::transform(holders.begin(), holders.end(), pads.Holders.begin(),
                   [](const std::string& holder) { return QString::fromStdString(holder); });
    pads.Others = m_document->othersPlaced(onFirstFree);
    return pads;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The start position's tip: a small copy of the dialog's picture above the line's words.
    if (watched == lblPosition && event->type() == QEvent::ToolTip) {
        Trap([this, event] { ShowPositionTip(static_cast<QHelpEvent*>(event)->globalPos()); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::ShowPositionTip(const QPoint& at)
{
    const auto status = cmbStatus->listIndex() == static_cast<std::int16_t>(VesselStatus::Orbiting)
                            ? VesselStatus::Orbiting
                            : VesselStatus::Landed;
    constexpr QSize kTipPicture(200, 130);
    const QPixmap picture = StartPositionDialog::picture(status, m_position, Surroundings(), kTipPicture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QToolTip::showText(at,
                       QStringLiteral("<img src=\"data:image/png;base64,%1\"><br>%2")
                           .arg(QString::fromLatin1(png.toBase64()), lblPosition->toolTip().toHtmlEscaped()),
                       lblPosition);
}

void frmMain::ShowAbout()
{
    Notice::inform(this, tr("About Vardun Scenario Generator"),
                   tr("Vardun Scenario Generator %1\n\nWrites scenario text for a craft of the Vardun family, and "
                      "saves it into scenario files.\n\nReleased under the MIT licence.")
                       .arg(QStringLiteral(VARDUN_VERSION)));
}

bool frmMain::HandEdited() const
{
    return txtScenario->utf8Text() != m_shownText;
}

bool frmMain::Save(bool (FileCommands::*command)(const VesselSetup&, bool))
{
    const std::optional<VesselSetup> setup = GatheredSetup();
    return setup && (m_files->*command)(*setup, HandEdited());
}

bool frmMain::MaySetAside()
{
    switch (m_files->askToSaveChanges()) {
    case Notice::Unsaved::Save: return Save(&FileCommands::save);
    case Notice::Unsaved::Discard: return true;
    case Notice::Unsaved::Cancel: break;
    }
    return false;
}

void frmMain::Open()
{
    if (MaySetAside()) {
        m_files->open();
    }
}

void frmMain::OpenRecent(const QString& path)
{
    // A file that is gone only leaves the list: nothing is set aside for it.
    if (!QFileInfo::exists(path) || MaySetAside()) {
        m_files->openRecent(path);
    }
}

void frmMain::CreateCommands()
{
    m_document = new ScenarioDocument(this);
    m_files = new FileCommands(this, m_document);
    connect(m_files, &FileCommands::opened, this,
            [this](const VesselSetup& setup) { Trap([this, &setup] { ShowSetup(setup); }); });
    connect(m_files, &FileCommands::textWritten, this, &frmMain::ShowText);
    connect(m_files, &FileCommands::told, this, &frmMain::ShowNotice);
    connect(m_document, &ScenarioDocument::pathChanged, this, &frmMain::ShowFile);
    connect(m_document, &ScenarioDocument::modifiedChanged, this, &QWidget::setWindowModified);

    // The window's commands, in the order of the right-click menus.
    struct Command {
        QAction** action;
        QString text;
        QKeySequence::StandardKey standard;
        QKeySequence own;
        std::function<void()> run;
    };
    const Command commands[] = {
        {&m_save, tr("Save into scenario\u2026"), QKeySequence::Save, Qt::CTRL | Qt::Key_S,
         [this] { Save(&FileCommands::save); }},
        {&m_saveIntoAnother, tr("Save into another scenario\u2026"), QKeySequence::UnknownKey,
         Qt::CTRL | Qt::ALT | Qt::Key_S, [this] { Save(&FileCommands::saveIntoAnother); }},
        {&m_saveAsNew, tr("Save as new scenario\u2026"), QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S,
         [this] { Save(&FileCommands::saveAsNew); }},
        {&m_open, tr("Open scenario\u2026"), QKeySequence::Open, Qt::CTRL | Qt::Key_O, [this] { Open(); }},
        {&m_startPosition, tr("Start position\u2026"), QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_L,
         [this] { ChooseStartPosition(); }},
        {&m_copyAll, tr("Copy all"), QKeySequence::UnknownKey, {}, [this] { CopyAll(); }},
        {&m_about, tr("About Vardun Scenario Generator"), QKeySequence::UnknownKey, {}, [this] { ShowAbout(); }},
    };
    for (const Command& command : commands) {
        auto* action = new QAction(command.text, this);
        action->setShortcuts(Shortcuts(command.standard, command.own));
        action->setShortcutContext(Qt::WindowShortcut);
        // Each command is a handler like the others: whatever it throws is reported and the window goes on.
        connect(action, &QAction::triggered, this, [this, run = command.run] { Trap(run); });
        addAction(action);
        *command.action = action;
    }

    // The painted window has no menu bar: the commands live in the right-click
    // menus, and the tooltips say so.
    const QString hint = tr(
        "Right-click for Save (Ctrl+S), Save into another scenario (Ctrl+Alt+S), Save as new scenario "
        "(Ctrl+Shift+S), Open scenario (Ctrl+O), Recent scenarios, Start position (Ctrl+L), Copy all and About");
    setToolTip(hint);
    txtScenario->setToolTip(hint);
    txtScenario->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtScenario, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Trap([this, &at] {
            const std::unique_ptr<QMenu> menu(txtScenario->createStandardContextMenu(at));
            menu->addSeparator();
            AddCommands(menu.get());
            menu->exec(txtScenario->viewport()->mapToGlobal(at));
        });
    });
    setAcceptDrops(true);
}

void frmMain::AddCommands(QMenu* menu)
{
    // Save names the file it saves into without asking; without one it asks, as its dots say.
    const QString current = m_document->path();
    m_save->setText(
        !current.isEmpty() && QFileInfo::exists(current)
            ? tr("Save into %1").arg(QFileInfo(current).fileName().replace(QLatin1Char('&'), QStringLiteral("&&")))
            : tr("Save into scenario\u2026"));
    menu->addAction(m_save);
    menu->addAction(m_saveIntoAnother);
    menu->addAction(m_saveAsNew);
    menu->addAction(m_open);
    auto* recent = new RecentFilesMenu(ScenarioDocument::recentFiles(), menu);
    connect(recent, &RecentFilesMenu::chosen, this,
            [this](const QString& path) { Trap([this, &path] { OpenRecent(path); }); });
    menu->addMenu(recent);
    menu->addSeparator();
    menu->addAction(m_startPosition);
    menu->addSeparator();
    menu->addAction(m_copyAll);
    menu->addSeparator();
    menu->addAction(m_about);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    Trap([this, &mayClose] { mayClose = MaySetAside(); });
    if (mayClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

void frmMain::contextMenuEvent(QContextMenuEvent* event)
{
    Trap([this, event] {
        QMenu menu(this);
        AddCommands(&menu);
        menu.exec(event->globalPos());
    });
}

void frmMain::OpenFile(const QString& path)
{
    Trap([this, &path] {
        if (MaySetAside()) {
            m_files->openFile(path);
        }
    });
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    Trap([event] {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty() && urls.front().isLocalFile()) {
            event->acceptProposedAction();
        }
    });
}

void frmMain::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        event->acceptProposedAction();
        OpenFile(urls.front().toLocalFile());
    }
}
