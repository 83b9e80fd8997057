/*
 * Paints the base map and turns mouse input into picks. The dialog pushes the scene and the
 * current choice in through setScene and setChoice, and each of these rebuilds the accessible
 * description and repaints. The widget keeps a BaseMapFrame, which each resize fits anew and each
 * wheel step zooms. A press either takes hold of the heading arrow's tip, which later moves turn
 * into headingPicked, or goes to Pick, which hit-tests pads and other craft and emits a pick or a
 * refusal. The widget never changes its own choice: new values come back only through setChoice.
 */
#include "ui/BaseMapWidget.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QWheelEvent>

namespace {

// The map's colours: the Moon's grey regolith in a low light from the
// north-west, the pads' poured ground, and the user's craft standing out.
const QColor kRegolithLit(150, 147, 141);
const QColor kRegolithShade(104, 101, 96);
const QColor kCraterRim(168, 165, 158);
const QColor kCraterFloor(88, 86, 82);
const QColor kPad(214, 210, 200);
const QColor kPadEdge(60, 58, 55);
const QColor kHeld(176, 58, 46);
const QColor kOther(43, 58, 85);
const QColor kOwn(232, 128, 10);
const QColor kInk(20, 20, 20);

constexpr double kPadRadius = 15.0;       // m: a pad's poured ground
constexpr double kCraftRadius = 6.0;      // m: a craft's footprint
// Pixels applies this floor, so at the farthest views a pad or craft is still drawn with a radius
// of 4 pixels.
constexpr double kMinMarkPixels = 4.0;    // a pad or craft never shrinks below this on screen
constexpr double kArrowPixels = 36.0;     // the heading arrow's length
constexpr double kTipReachPixels = 9.0;   // how near the tip a press takes hold of it
// RoundLength rounds the length this covers, so the bar drawn is near, not exactly, this long.
constexpr double kScaleBarPixels = 90.0;  // about how long the scale bar is

// A few craters of the plain around the base, in metres east and north of its
// centre, and their radii: fixed, so that the map looks the same each time.
struct Crater {
    double east;
    double north;
    double radius;
};
// The last four lie kilometres out and come into view only when zoomed well out; the small near
// ones drop below 1.5 pixels then and are skipped.
constexpr Crater kCraters[] = {
    {-320.0, 260.0, 55.0},  {410.0, 120.0, 38.0},     {80.0, -330.0, 70.0},     {-150.0, -90.0, 18.0},
    {260.0, -240.0, 24.0},  {-420.0, -300.0, 90.0},   {30.0, 70.0, 9.0},        {-60.0, 380.0, 30.0},
    {1200.0, 900.0, 240.0}, {-1500.0, -700.0, 320.0}, {2600.0, -2100.0, 500.0}, {-3100.0, 2400.0, 650.0},
};

QPointF At(const BaseMapFrame::Point& point)
{
    return {point.X, point.Y};
}

double Pixels(const BaseMapFrame& frame, double metres)
{
    return std::max(kMinMarkPixels, metres / frame.MetresPerPixel());
}

// "1, 2 and 3": the pads or names of a list, in the window's English.
QString Joined(const QStringList& items)
{
    return QLocale(QLocale::English).createSeparatedList(items);
}

// A round length near `metres`: 1, 2 or 5 times a power of ten.
double RoundLength(double metres)
{
    // For 180 m the power is 100; 1 × 100 falls short of 135 but 2 × 100 does not, so 200 m. For
    // 90 m even 5 × 10 falls short of 67.5, so the next power, 100, is used.
    const double power = std::pow(10.0, std::floor(std::log10(metres)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= metres * 0.75) {
            return step * power;
        }
    }
    return 10.0 * power;
}

}  // namespace

BaseMapWidget::BaseMapWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("baseMap"));
    setAccessibleName(QStringLiteral("Map of Brighton Beach"));
    setFocusPolicy(Qt::NoFocus);  // every choice it offers can be typed in the fields
    setMouseTracking(false);
    // Describing at once gives the map an accessible description before any scene or choice
    // arrives.
    Describe();
}

QSize BaseMapWidget::sizeHint() const
{
    return {400, 260};
}

QSize BaseMapWidget::minimumSizeHint() const
{
    return {400, 240};
}

void BaseMapWidget::setScene(std::vector<Other> others, std::array<QString, kPadCount> holders)
{
    m_others = std::move(others);
    m_holders = std::move(holders);
    // Unlike setChoice, a new scene is not compared with the old one: the description is always
    // rebuilt and a repaint queued.
    Describe();
    update();
}

void BaseMapWidget::setChoice(int pad, std::optional<BaseGround::Offset> site, double heading, int firstFree)
{
    // An unchanged choice returns here, so no description is rebuilt and no repaint queued; the
    // heading is compared as an exact double.
    if (pad == m_pad && site == m_site && heading == m_heading && firstFree == m_firstFree) {
        return;
    }
    m_pad = pad;
    m_site = site;
    m_heading = heading;
    m_firstFree = firstFree;
    Describe();
    update();
}

std::optional<BaseGround::Offset> BaseMapWidget::CraftPlace() const
{
    if (m_site) {
        return m_site;
    }
    // A site wins over any pad. A pad outside 1 to kPadCount, such as 0, falls back to firstFree,
    // and a firstFree of 0 means no free pad, so no craft is placed.
    const int pad = m_pad >= 1 && m_pad <= kPadCount ? m_pad : m_firstFree;
    if (pad < 1 || pad > kPadCount) {
        return std::nullopt;
    }
    return BaseGround::PadOffset(pad);
}

std::optional<BaseMapFrame::Point> BaseMapWidget::craftPoint() const
{
    const auto place = CraftPlace();
    if (!place) {
        return std::nullopt;
    }
    return m_frame.ToScreen(*place);
}

std::optional<BaseMapFrame::Point> BaseMapWidget::arrowTip() const
{
    const auto craft = craftPoint();
    if (!craft) {
        return std::nullopt;
    }
    // Heading 90 puts the tip 36 pixels right of the craft (sin 1, cos 0); heading 0 puts it 36
    // pixels above.
    const double radians = m_heading * std::numbers::pi / 180.0;
    // Headings run clockwise from north; the picture's y runs down.
    return BaseMapFrame::Point{craft->X + kArrowPixels * std::sin(radians),
                               craft->Y - kArrowPixels * std::cos(radians)};
}

QString BaseMapWidget::description() const
{
    return accessibleDescription();
}

void BaseMapWidget::Describe()
{
    QString choice;
    const QLocale english(QLocale::English);
    // The choice is described in the same order CraftPlace takes it: site, then chosen pad, then
    // first free pad, then none.
    if (m_site) {
        const auto side = [&english](double metres, const char* positive, const char* negative) {
            // Each side is rounded to whole metres and named by its sign: an East of -12.4 reads
            // "12 m west", and exactly 0 counts as east or north.
            return QStringLiteral("%1 m %2")
                .arg(english.toString(std::llround(std::abs(metres))))
                .arg(QLatin1String(metres < 0.0 ? negative : positive));
        };
        choice = QStringLiteral("Landing site %1 and %2 of the base's centre")
                     .arg(side(m_site->East, "east", "west"), side(m_site->North, "north", "south"));
    } else if (m_pad >= 1 && m_pad <= kPadCount) {
        choice = QStringLiteral("Pad %1, free").arg(m_pad);
    } else if (m_firstFree >= 1) {
        choice = QStringLiteral("First free pad, pad %1").arg(m_firstFree);
    } else {
        choice = QStringLiteral("No free pad");
    }
    QStringList pads;
    QStringList names;
    // Holders are gathered in pad order, so the pad numbers and names stay paired by position:
    // pads 1 and 4 held by A and B give "pads 1 and 4 held by A and B".
    for (int pad = 1; pad <= kPadCount; ++pad) {
        const QString& holder = m_holders.at(static_cast<std::size_t>(pad - 1));
        if (!holder.isEmpty()) {
            pads << QString::number(pad);
            names << holder;
        }
    }
    QString held;
    // One holder takes the singular "pad"; two or more are joined into English lists.
    if (pads.size() == 1) {
        held = QStringLiteral("; pad %1 held by %2").arg(pads.front(), names.front());
    } else if (!pads.isEmpty()) {
        held = QStringLiteral("; pads %1 held by %2").arg(Joined(pads), Joined(names));
    }
    setAccessibleDescription(choice + held);
}

void BaseMapWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base fills the view again at each new size.
    m_frame = BaseMapFrame::Fitting(width(), height());
}

void BaseMapWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The ground, lit from the north-west.
    QRadialGradient light(QPointF(width() * 0.2, height() * 0.1), std::max(width(), height()) * 1.2);
    light.setColorAt(0.0, kRegolithLit);
    light.setColorAt(1.0, kRegolithShade);
    painter.fillRect(rect(), light);
    for (const Crater& crater : kCraters) {
        const QPointF centre = At(m_frame.ToScreen({crater.east, crater.north}));
        const double radius = crater.radius / m_frame.MetresPerPixel();
        // At 500 m over a 260-pixel side a 9 m crater has a radius of about 4.7 pixels and is
        // drawn; far out it falls below 1.5 and is skipped.
        if (radius < 1.5) {
            continue;
        }
        // The floor in shadow on the lit side, the far rim catching the light.
        painter.setPen(Qt::NoPen);
        painter.setBrush(kCraterRim);
        // The rim disc is shifted down and right by 8% of the radius and the smaller floor drawn
        // over it, so only a crescent of rim shows on the south-east edge.
        painter.drawEllipse(centre + QPointF(radius * 0.08, radius * 0.08), radius, radius);
        painter.setBrush(kCraterFloor);
        painter.drawEllipse(centre, radius * 0.92, radius * 0.92);
    }

    // The pads, numbered; a held pad marked with its holder's name.
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int pad = 1; pad <= kPadCount; ++pad) {
        const QPointF centre = At(m_frame.ToScreen(BaseGround::PadOffset(pad)));
        const double radius = Pixels(m_frame, kPadRadius);
        const QString& holder = m_holders.at(static_cast<std::size_t>(pad - 1));
        // A held pad takes the holder's red edge, and its holder's name is drawn just below the
        // disc.
        painter.setPen(QPen(holder.isEmpty() ? kPadEdge : kHeld, 2.0));
        painter.setBrush(kPad);
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(kInk);
        painter.drawText(QRectF(centre.x() - 20.0, centre.y() - 8.0, 40.0, 16.0), Qt::AlignCenter,
                         QString::number(pad));
        if (!holder.isEmpty()) {
            painter.setPen(kHeld);
            painter.drawText(QRectF(centre.x() - 60.0, centre.y() + radius + 1.0, 120.0, 14.0), Qt::AlignHCenter,
                             holder);
        }
    }

    // The other craft where they stand.
    for (const Other& other : m_others) {
        const QPointF at = At(m_frame.ToScreen(other.Place));
        const double radius = Pixels(m_frame, kCraftRadius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOther);
        painter.drawEllipse(at, radius, radius);
        // A pad's holder is named under the pad already.
        if (std::find(m_holders.begin(), m_holders.end(), other.Name) == m_holders.end()) {
            painter.setPen(kOther);
            painter.drawText(QPointF(at.x() + radius + 3.0, at.y() - radius), other.Name);
        }
    }

    // The user's craft and its heading.
    if (const auto craft = craftPoint()) {
        const QPointF at = At(*craft);
        // arrowTip has a value whenever craftPoint does, as it is built from it.
        const QPointF tip = At(*arrowTip());
        painter.setPen(QPen(kOwn, 3.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at, tip);
        // The head's two back corners lie 11 pixels behind the tip, 0.45 radians to either side of
        // the shaft's direction, so the head points along the arrow at any heading.
        const double radians = std::atan2(tip.y() - at.y(), tip.x() - at.x());
        QPainterPath head;
        head.moveTo(tip);
        head.lineTo(tip - QPointF(std::cos(radians - 0.45), std::sin(radians - 0.45)) * 11.0);
        head.lineTo(tip - QPointF(std::cos(radians + 0.45), std::sin(radians + 0.45)) * 11.0);
        head.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOwn);
        painter.drawPath(head);
        // The ring sits one pixel outside the craft's footprint, the line drawn over its edge.
        const double radius = Pixels(m_frame, kCraftRadius) + 1.0;
        painter.setPen(QPen(kInk, 1.5));
        painter.drawEllipse(at, radius, radius);
    }

    // The scale bar, bottom left.
    const double metres = RoundLength(kScaleBarPixels * m_frame.MetresPerPixel());
    const double length = metres / m_frame.MetresPerPixel();
    const QPointF start(10.0, height() - 12.0);
    painter.setPen(QPen(kInk, 2.0));
    painter.drawLine(start, start + QPointF(length, 0.0));
    painter.drawLine(start, start - QPointF(0.0, 5.0));
    painter.drawLine(start + QPointF(length, 0.0), start + QPointF(length, -5.0));
    // Lengths of 1000 m and more read in kilometres: 2000 m reads "2 km".
    const QString label = metres >= 1000.0 ? QStringLiteral("%1 km").arg(metres / 1000.0)
                                           : QStringLiteral("%1 m").arg(metres);
    painter.drawText(start + QPointF(length + 6.0, 0.0), label);
}

void BaseMapWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    // The tip is tested first, so a press within 9 pixels of it turns the heading even over a pad,
    // and that press picks nothing.
    if (const auto tip = arrowTip(); tip && std::hypot(at.x() - tip->X, at.y() - tip->Y) <= kTipReachPixels) {
        m_turning = true;
        return;
    }
    Pick({at.x(), at.y()});
}

void BaseMapWidget::mouseMoveEvent(QMouseEvent* event)
{
    const auto craft = craftPoint();
    // Mouse tracking is off, so moves arrive only with a button held; they turn the heading only
    // after a left press took the tip, and do nothing when there is no craft.
    if (!m_turning || !craft) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF at = event->position();
    const double dx = at.x() - craft->X;
    const double dy = at.y() - craft->Y;
    // A pointer exactly on the craft has no direction, so no heading is sent.
    if (dx == 0.0 && dy == 0.0) {
        return;
    }
    // Clockwise from north, to the hundredth of a degree the file keeps.
    double degrees = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
    degrees = std::round((degrees < 0.0 ? degrees + 360.0 : degrees) * 100.0) / 100.0;
    // A value such as 359.996 rounds to 360.00 and is folded back to 0, so headings stay from 0 up
    // to but not including 360.
    if (degrees >= 360.0) {
        degrees = 0.0;
    }
    // The heading is only emitted; the arrow moves when the dialog passes it back through
    // setChoice.
    emit headingPicked(degrees);
}

void BaseMapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing any button ends a drag of the tip.
    m_turning = false;
    QWidget::mouseReleaseEvent(event);
}

void BaseMapWidget::wheelEvent(QWheelEvent* event)
{
    // A common wheel notch is 120 units, so each notch forward zooms by 1.25 and each one back by
    // 0.8; fractions of a notch zoom by part of that.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0.0) {
        // A scroll with no vertical part is ignored, which lets the parent have the event.
        event->ignore();
        return;
    }
    const QPointF at = event->position();
    m_frame = m_frame.Zoomed(std::pow(1.25, steps), {at.x(), at.y()});
    update();
}

void BaseMapWidget::Pick(const BaseMapFrame::Point& at)
{
    // Pads are hit-tested first, so a click on a pad never becomes a landing site; a held pad is
    // refused instead.
    if (const auto pad = m_frame.PadAt(at)) {
        const QString& holder = m_holders.at(static_cast<std::size_t>(*pad - 1));
        if (!holder.isEmpty()) {
            emit refused(QStringLiteral("Pad %1 is held by %2.").arg(QString::number(*pad), holder));
            return;
        }
        emit padPicked(*pad);
        return;
    }
    const BaseGround::Offset site = m_frame.ToGround(at);
    const Other* nearest = nullptr;
    // The search starts at kLandedClearance and narrows to each closer craft, so the refusal names
    // the nearest one within that distance.
    double metres = kLandedClearance;
    for (const Other& other : m_others) {
        const double apart = BaseGround::Distance(site, other.Place);
        // A craft exactly at the clearance distance still refuses the site.
        if (apart <= metres) {
            metres = apart;
            nearest = &other;
        }
    }
    if (nearest != nullptr) {
        emit refused(QStringLiteral("The landing site is %1 m from %2, and a landed craft needs more than 30 m "
                                    "clear of any other.")
                         .arg(QString::number(std::llround(metres)), nearest->Name));
        return;
    }
    // Only a site clear of every other craft is sent, in metres from the base's centre.
    emit sitePicked(site);
}
