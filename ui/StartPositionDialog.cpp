/*
 * Builds the start-position dialog around a Where box whose rows carry codes: pad numbers, plus
 * kAsInFile, kFirstFreePad, kSite and kOrbit. setChoice fills the rows and every field from a
 * position and the base's pads, and choice() reads them back. Whenever the row changes, ShowFields
 * shows only the fields that row reads, redraws the picture and checks the shown figures. Picks on
 * the map or orbit sketch go into the fields, and each field's valueChanged redraws the picture
 * from them. picture() renders the same scene off screen through SetScene and ShowOn, without a
 * dialog.
 */
#include "ui/StartPositionDialog.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "scenario/CraftPlaces.h"
#include "ui/BaseMapWidget.h"
#include "ui/CompassSpinBox.h"
#include "ui/OrbitSketchWidget.h"
#include "ui/RangeSpinBox.h"

namespace {

// What a row of the Where box stands for, beside the pads 1 to kPadCount.
constexpr int kAsInFile = -1;
// Zero is also what setChoice reads from a position's Pad when it takes no numbered pad, so that
// Pad value selects this row directly.
constexpr int kFirstFreePad = 0;
// Site and orbit sit just past the last pad number, so no row code collides with a pad.
constexpr int kSite = kPadCount + 1;
constexpr int kOrbit = kPadCount + 2;

// The limits and decimals that Set hands to a spin box.
struct Range {
    double low;
    double high;
    int decimals;  // as the file writes the figure
};

// Figures the simulator reads; the heading stops short of a full turn.
constexpr Range kLongitude{-180.0, 180.0, 7};
constexpr Range kLatitude{-90.0, 90.0, 7};
constexpr Range kHeading{0.0, 359.99, 2};
// The same bounds appear in the altitude label and hint through AltitudeRange.
constexpr Range kAltitude{kMinAltitudeKm, kMaxAltitudeKm, 3};

// A template, so that it returns the derived box type (CompassSpinBox or RangeSpinBox) unchanged;
// decimals go in before the range because QDoubleSpinBox rounds the bounds it is given to its
// current decimals.
template <class Box>
Box* Set(Box* box, const char* name, const Range& range)
{
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(range.decimals);
    box->setRange(range.low, range.high);
    return box;
}

// Used for heading and altitude, which carry a unit suffix instead of compass letters.
QDoubleSpinBox* SpinBox(QWidget* parent, const char* name, const Range& range, const QString& suffix)
{
    auto* box = Set(new RangeSpinBox(parent), name, range);
    box->setSuffix(suffix);
    return box;
}

// "15 to 20,000": the altitudes the box takes, in the window's English.
QString AltitudeRange()
{
    // A fixed English locale gives the comma group separator whatever the system locale is.
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 to %2")
        .arg(english.toString(kMinAltitudeKm, 'f', 0), english.toString(kMaxAltitudeKm, 'f', 0));
}

}  // namespace

StartPositionDialog::StartPositionDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StartPositionDialog"));
    setWindowTitle(QStringLiteral("Start position"));
    m_where = new QComboBox(this);
    m_where->setObjectName(QStringLiteral("where"));
    // Longitude shows E or W, and latitude N or S, beside the figure, instead of a sign.
    m_longitude = Set(new CompassSpinBox(this, QLatin1Char('E'), QLatin1Char('W')), "longitude", kLongitude);
    m_latitude = Set(new CompassSpinBox(this, QLatin1Char('N'), QLatin1Char('S')), "latitude", kLatitude);
    m_heading = SpinBox(this, "heading", kHeading, QStringLiteral("\u00B0"));
    m_altitude = SpinBox(this, "altitude", kAltitude, QStringLiteral(" km"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Where:"), m_where);
    auto* site = new QHBoxLayout;
    site->addWidget(m_longitude);
    site->addWidget(m_latitude);
    m_siteLabel = new QLabel(QStringLiteral("&Site:"), this);
    // The buddy makes Alt+S go to the longitude box, the first of the pair.
    m_siteLabel->setBuddy(m_longitude);
    form->addRow(m_siteLabel, site);
    m_headingLabel = new QLabel(QStringLiteral("&Heading:"), this);
    m_headingLabel->setBuddy(m_heading);
    form->addRow(m_headingLabel, m_heading);
    // The label says what the box takes before anything is typed.
    m_altitudeLabel = new QLabel(QStringLiteral("&Altitude (%1 km):").arg(AltitudeRange()), this);
    m_altitudeLabel->setBuddy(m_altitude);
    form->addRow(m_altitudeLabel, m_altitude);

    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setWordWrap(true);
    // Stays hidden until ShowHint finds a bad figure or the map refuses a pick.
    m_hint->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept so that ShowHint can disable OK while a shown figure is out of range.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_map = new BaseMapWidget(this);
    m_orbit = new OrbitSketchWidget(this);
    auto* layout = new QVBoxLayout(this);
    // A stretch of 1 gives the pictures any spare height, while the form keeps its own size.
    layout->addWidget(m_map, 1);
    layout->addWidget(m_orbit, 1);
    layout->addLayout(form);
    layout->addWidget(m_hint);
    layout->addWidget(buttons);
    connect(m_where, &QComboBox::currentIndexChanged, this, &StartPositionDialog::ShowFields);
    // A figure beyond a box's range is said while it is typed, not swallowed.
    for (QDoubleSpinBox* field : {m_longitude, m_latitude, m_heading, m_altitude}) {
        // A figure the box does not accept never reaches valueChanged, so the hint follows the
        // editor's text instead.
        connect(field->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, &StartPositionDialog::ShowHint);
        // Every accepted change redraws the picture from the fields.
        connect(field, &QDoubleSpinBox::valueChanged, this, &StartPositionDialog::ShowOnPicture);
    }
    // What the picture takes goes into the fields, which the picture then shows.
    connect(m_map, &BaseMapWidget::padPicked, this,
            [this](int pad) { m_where->setCurrentIndex(std::max(0, m_where->findData(pad))); });
    connect(m_map, &BaseMapWidget::sitePicked, this, &StartPositionDialog::TakeSite);
    // setValue fires valueChanged, which redraws the picture with the new heading.
    connect(m_map, &BaseMapWidget::headingPicked, m_heading, &QDoubleSpinBox::setValue);
    // The refusal stands until the next ShowHint call replaces or hides it.
    connect(m_map, &BaseMapWidget::refused, this, [this](const QString& why) {
        m_hint->setText(why);
        m_hint->show();
    });
    connect(m_orbit, &OrbitSketchWidget::altitudePicked, m_altitude, &QDoubleSpinBox::setValue);
}

// Converts a point picked on the map into longitude and latitude and selects the Landing site row.
void StartPositionDialog::TakeSite(const BaseGround::Offset& site)
{
    const LandingSite taken = BaseGround::SiteAt(site);
    {
        // With both boxes quiet, the picture is never drawn from a new longitude paired with the
        // old latitude.
        const QSignalBlocker quietLongitude(m_longitude);
        const QSignalBlocker quietLatitude(m_latitude);
        m_longitude->setValue(taken.Longitude);
        m_latitude->setValue(taken.Latitude);
    }
    // findData gives -1 for a missing row; max turns that into the first row, as in every such
    // call here.
    m_where->setCurrentIndex(std::max(0, m_where->findData(kSite)));
    // Needed when the Site row was already current, since no index change then redraws the
    // picture.
    ShowOnPicture();
}

// The As in the file row shows the position setChoice was given, because the fields may not hold
// it.
void StartPositionDialog::ShowOnPicture()
{
    const int row = m_where->currentData().toInt();
    ShowOn(m_map, m_orbit, row == kAsInFile ? m_shown : choice(), m_firstFree);
}

void StartPositionDialog::SetScene(BaseMapWidget* map, OrbitSketchWidget* orbit, const Pads& pads)
{
    std::vector<BaseMapWidget::Other> ground;
    std::vector<OrbitSketchWidget::Other> orbiting;
    for (const Placement::OtherPlace& other : pads.Others) {
        const QString name = QString::fromStdString(other.Name);
        if (other.Orbiting) {
            orbiting.push_back(
                {name, std::hypot(other.At[0], other.At[1], other.At[2]), std::atan2(other.At[1], other.At[0])});
        } else {
            ground.push_back({name, BaseGround::OffsetOfPoint(other.At)});
        }
    }
    map->setScene(std::move(ground), pads.Holders);
    orbit->setScene(std::move(orbiting));
}

// A site is converted to a map offset only when the position has one; the altitude goes to the
// sketch whatever the status.
void StartPositionDialog::ShowOn(BaseMapWidget* map, OrbitSketchWidget* orbit, const StartPosition& position,
                                 int firstFree)
{
    std::optional<BaseGround::Offset> site;
    if (position.Site) {
        site = BaseGround::OffsetOf(*position.Site);
    }
    map->setChoice(position.Pad, site, position.Heading, firstFree);
    orbit->setAltitude(position.Altitude);
}

// The widgets live on the stack with no parent and are never shown; WA_DontShowOnScreen lets
// grab() render them anyway. Only the widget for the status is drawn: the sketch when orbiting,
// otherwise the map.
QPixmap StartPositionDialog::picture(VesselStatus status, const StartPosition& position, const Pads& pads, QSize size)
{
    BaseMapWidget map(nullptr);
    OrbitSketchWidget orbit(nullptr);
    SetScene(&map, &orbit, pads);
    ShowOn(&map, &orbit, position, pads.FirstFree);
    QWidget& shown = status == VesselStatus::Orbiting ? static_cast<QWidget&>(orbit) : map;
    shown.setAttribute(Qt::WA_DontShowOnScreen);
    shown.setMinimumSize(size);
    shown.resize(size);
    return shown.grab();
}

// The status, position and first free pad are stored before any field changes, because each field
// change redraws the picture from them.
void StartPositionDialog::setChoice(VesselStatus status, const StartPosition& position, const Pads& pads)
{
    m_status = status;
    m_shown = position;
    m_firstFree = pads.FirstFree;
    SetScene(m_map, m_orbit, pads);
    const bool landed = status == VesselStatus::Landed;
    const bool allHeld = std::all_of(pads.Holders.begin(), pads.Holders.end(),
                                     [](const QString& holder) { return !holder.isEmpty(); });
    // Rebuilding the rows would otherwise fire currentIndexChanged on a half-built list; the
    // blocker lasts to the end of the function, so ShowFields is called explicitly.
    const QSignalBlocker quiet(m_where);
    m_where->clear();
    // QComboBox's default model is a QStandardItemModel, whose items can be disabled one by one.
    auto* rows = qobject_cast<QStandardItemModel*>(m_where->model());
    const auto offer = [this, rows](const QString& text, int row, bool enabled) {
        m_where->addItem(text, row);
        rows->item(m_where->count() - 1)->setEnabled(enabled);
    };
    if (position.AsInFile) {
        offer(QStringLiteral("As in the file"), kAsInFile, true);
    }
    if (landed) {
        if (allHeld) {
            // The row stays in the list, disabled, to say why it cannot be chosen.
            offer(QStringLiteral("No free pad: other craft hold all %1").arg(kPadCount), kFirstFreePad, false);
        } else {
            // A FirstFree of 0 means no pad is known, so none is named.
            offer(pads.FirstFree > 0 ? QStringLiteral("First free pad (pad %1)").arg(pads.FirstFree)
                                     : QStringLiteral("First free pad"),
                  kFirstFreePad, true);
        }
        for (int pad = 1; pad <= kPadCount; ++pad) {
            const QString& holder = pads.Holders.at(static_cast<std::size_t>(pad - 1));
            // Held pads are listed with their holder but cannot be chosen.
            offer(holder.isEmpty() ? QStringLiteral("Pad %1").arg(pad)
                                   : QStringLiteral("Pad %1 (held by %2)").arg(QString::number(pad), holder),
                  pad, holder.isEmpty());
        }
        offer(QStringLiteral("Landing site"), kSite, true);
    } else {
        offer(QStringLiteral("Circular orbit"), kOrbit, true);
    }
    // For example, landed with no site and Pad 3 gives row 3, Pad 0 gives the first free row, and
    // orbiting gives kOrbit.
    int row = kAsInFile;
    if (!position.AsInFile) {
        row = !landed ? kOrbit : position.Site ? kSite : position.Pad;
    }
    // With every pad held, a site beside the base is what is left.
    if (landed && allHeld && row == kFirstFreePad) {
        row = kSite;
    }
    m_where->setCurrentIndex(std::max(0, m_where->findData(row)));
    // The site starts where the craft stands, or at the base's centre, clear of every pad.
    const bool onPad = position.Pad >= 1 && position.Pad <= kPadCount;
    // These fill the site boxes even while they are hidden, so that choosing Landing site starts
    // from a sensible point.
    const LandingSite siteShown = position.Site ? *position.Site
                                  : onPad       ? CraftPlaces::PadSite(position.Pad)
                                                : kBaseSite;
    m_longitude->setValue(siteShown.Longitude);
    m_latitude->setValue(siteShown.Latitude);
    m_heading->setValue(position.Heading);
    m_altitude->setValue(position.Altitude);
    // Run directly, since m_where's signals are still blocked.
    ShowFields();
}

// Builds a position from the current row and the fields.
StartPosition StartPositionDialog::choice() const
{
    const int row = m_where->currentData().toInt();
    // The file's position passes through untouched.
    if (row == kAsInFile) {
        return m_shown;
    }
    StartPosition position;
    // Heading and altitude are both filled whatever the status; Site is set only for the site row
    // and Pad only for a pad row, so the first free and orbit rows leave both at their defaults.
    position.Heading = m_heading->value();
    position.Altitude = m_altitude->value();
    // A craft moved along its orbit clear of another stays at that point at any height.
    position.OrbitAngle = m_shown.OrbitAngle;
    if (row == kSite) {
        position.Site = LandingSite{m_longitude->value(), m_latitude->value()};
    } else if (row >= 1 && row <= kPadCount) {
        position.Pad = row;
    }
    return position;
}

// Only the fields the chosen row reads are shown.
void StartPositionDialog::ShowFields()
{
    const int row = m_where->currentData().toInt();
    const bool landed = m_status == VesselStatus::Landed;
    const bool site = row == kSite;
    for (QWidget* field :
         {static_cast<QWidget*>(m_siteLabel), static_cast<QWidget*>(m_longitude), static_cast<QWidget*>(m_latitude)}) {
        field->setVisible(site);
    }
    // Heading applies only while landed, and altitude only while orbiting; As in the file hides
    // both.
    m_headingLabel->setVisible(landed && row != kAsInFile);
    m_heading->setVisible(landed && row != kAsInFile);
    m_altitudeLabel->setVisible(!landed && row != kAsInFile);
    m_altitude->setVisible(!landed && row != kAsInFile);
    m_map->setVisible(landed);
    m_orbit->setVisible(!landed);
    // The order matters: the picture is redrawn, the hint rechecks the fields now shown so that a
    // hidden box's bad text no longer blocks OK, and then the dialog shrinks or grows to fit.
    ShowOnPicture();
    ShowHint();
    adjustSize();
}

// What a shown box takes, while its figure is beyond that; OK waits for a figure it takes.
void StartPositionDialog::ShowHint()
{
    const struct {
        const QDoubleSpinBox* field;
        QString takes;
    } fields[] = {
        {m_longitude, QStringLiteral("The longitude takes 180\u00B0 W to 180\u00B0 E.")},
        {m_latitude, QStringLiteral("The latitude takes 90\u00B0 S to 90\u00B0 N.")},
        {m_heading, QStringLiteral("The heading takes 0\u00B0 to 359.99\u00B0.")},
        {m_altitude, QStringLiteral("The altitude takes %1 km.").arg(AltitudeRange())},
    };
    QString hint;
    for (const auto& [field, takes] : fields) {
        // isHidden is used because it reflects ShowFields' own hiding even before the dialog is on
        // screen, when isVisible is false for every box. Only the first failing box's hint is
        // shown, in the order listed.
        if (!field->isHidden() && !field->hasAcceptableInput()) {
            hint = takes;
            break;
        }
    }
    m_hint->setText(hint);
    m_hint->setVisible(!hint.isEmpty());
    // OK stays disabled while any shown figure is out of range.
    m_ok->setEnabled(hint.isEmpty());
}
