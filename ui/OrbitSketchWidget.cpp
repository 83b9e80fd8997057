/*
 * Draws a picture centred in the widget at one scale, m_metresPerPixel, which Fit sets so that the
 * widest of the craft's orbit and the others' fits with a margin. setScene and setAltitude feed
 * it. A left press near the craft's orbit starts a drag, and each move during it emits
 * altitudePicked. The sketch's altitude changes only through setAltitude. Rescaling waits for the
 * release so the orbit stays under the pointer, and the accessible description is rewritten
 * whenever the altitude or the others change.
 */
#include "ui/OrbitSketchWidget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QStringList>

#include "scenario/CircularOrbit.h"
#include "scenario/StartPosition.h"

namespace {

const QColor kSpace(12, 14, 22);
const QColor kMoonLit(190, 187, 180);
const QColor kMoonShade(92, 90, 86);
const QColor kOtherOrbit(96, 120, 170);
const QColor kOwn(232, 128, 10);

constexpr double kMoonRadius = CircularOrbit::kMoonRadius;
constexpr double kGrabPixels = 8.0;  // how near the orbit a press takes hold of it

// Rounds to whole kilometres and groups digits the English way, e.g. 1234.6 gives "1,235".
QString Kilometres(double kilometres)
{
    return QLocale(QLocale::English).toString(std::llround(kilometres));
}

}  // namespace

OrbitSketchWidget::OrbitSketchWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orbitSketch"));
    setAccessibleName(QStringLiteral("Sketch of the orbit"));
    setFocusPolicy(Qt::NoFocus);  // the altitude can be typed in its field
    // Writes the description once here, so it exists before any scene or altitude is set.
    Describe();
}

QSize OrbitSketchWidget::sizeHint() const
{
    return {400, 260};
}

QSize OrbitSketchWidget::minimumSizeHint() const
{
    return {400, 240};
}

void OrbitSketchWidget::setScene(std::vector<Other> others)
{
    m_others = std::move(others);
    Fit();
    Describe();
    update();
}

void OrbitSketchWidget::setAltitude(double kilometres)
{
    // An equal altitude returns early, so echoing back a picked altitude costs no redraw.
    if (kilometres == m_altitude) {
        return;
    }
    m_altitude = kilometres;
    // Rescaled only when the orbit leaves the picture, so that a drag stays under the pointer.
    if (!m_dragging && orbitPixels() > std::min(width(), height()) / 2.0 - 6.0) {
        Fit();
    }
    Describe();
    update();
}

void OrbitSketchWidget::Fit()
{
    // The widest radius in metres: the craft's orbit (the altitude in km times 1000 plus the
    // Moon's radius) or any other craft's.
    double widest = kMoonRadius + m_altitude * 1000.0;
    for (const Other& other : m_others) {
        widest = std::max(widest, other.Radius);
    }
    // Half the shorter side less 12 pixels, never below 1, so a tiny widget does not divide by
    // zero; e.g. 400 x 260 gives 118.
    const double half = std::max(1.0, std::min(width(), height()) / 2.0 - 12.0);
    // A 15 percent margin: e.g. a widest radius of 1,838,000 m over 118 pixels gives about 17,900
    // m a pixel.
    m_metresPerPixel = widest * 1.15 / half;
}

double OrbitSketchWidget::orbitPixels() const
{
    return (kMoonRadius + m_altitude * 1000.0) / m_metresPerPixel;
}

double OrbitSketchWidget::altitudeAt(double x, double y) const
{
    // The inverse of orbitPixels: the point's distance from the centre in metres, less the Moon's
    // radius, rounded to whole kilometres and clamped to the range.
    const double pixels = std::hypot(x - width() / 2.0, y - height() / 2.0);
    const double kilometres = (pixels * m_metresPerPixel - kMoonRadius) / 1000.0;
    return std::clamp(std::round(kilometres), kMinAltitudeKm, kMaxAltitudeKm);
}

void OrbitSketchWidget::Describe()
{
    QStringList others;
    for (const Other& other : m_others) {
        // Each other craft's altitude comes from its radius less the Moon's radius.
        others << QStringLiteral("%1 at %2 km").arg(other.Name, Kilometres((other.Radius - kMoonRadius) / 1000.0));
    }
    QString text = QStringLiteral("Orbit at %1 km").arg(Kilometres(m_altitude));
    if (!others.isEmpty()) {
        text += QStringLiteral("; also orbiting: %1").arg(QLocale(QLocale::English).createSeparatedList(others));
    }
    setAccessibleDescription(text);
}

void OrbitSketchWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every resize refits the scale, even during a drag.
    Fit();
}

void OrbitSketchWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kSpace);
    const QPointF centre(width() / 2.0, height() / 2.0);

    const double moon = kMoonRadius / m_metresPerPixel;
    // The light falls from the upper left: the gradient's centre is moved up and left by 0.4 of
    // the disc's radius, and it spreads to 1.6 radii.
    QRadialGradient light(centre - QPointF(moon * 0.4, moon * 0.4), moon * 1.6);
    light.setColorAt(0.0, kMoonLit);
    light.setColorAt(1.0, kMoonShade);
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(centre, moon, moon);

    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (const Other& other : m_others) {
        const double radius = other.Radius / m_metresPerPixel;
        painter.setPen(QPen(kOtherOrbit, 1.0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius, radius);
        // The sine is negated because the widget's y grows downwards, while Angle turns
        // counter-clockwise.
        const QPointF at = centre + QPointF(std::cos(other.Angle), -std::sin(other.Angle)) * radius;
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOtherOrbit);
        painter.drawEllipse(at, 3.5, 3.5);
        painter.setPen(kOtherOrbit);
        painter.drawText(at + QPointF(6.0, -4.0), other.Name);
    }

    // The craft's orbit, and the craft at the usual point, to the right.
    const double orbit = orbitPixels();
    painter.setPen(QPen(kOwn, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, orbit, orbit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kOwn);
    painter.drawEllipse(centre + QPointF(orbit, 0.0), 5.0, 5.0);
    painter.setPen(kOwn);
    painter.drawText(QPointF(8.0, 16.0), QStringLiteral("%1 km").arg(Kilometres(m_altitude)));
}

void OrbitSketchWidget::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    const double pixels = std::hypot(at.x() - width() / 2.0, at.y() - height() / 2.0);
    // Only a left press within kGrabPixels of the ring takes hold; any other press goes to
    // QWidget.
    if (event->button() == Qt::LeftButton && std::abs(pixels - orbitPixels()) <= kGrabPixels) {
        m_dragging = true;
        return;
    }
    QWidget::mousePressEvent(event);
}

void OrbitSketchWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The picked altitude is only emitted; the sketch shows it once setAltitude is called with it.
    emit altitudePicked(altitudeAt(event->position().x(), event->position().y()));
}

void OrbitSketchWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The release ends any drag and refits, since setAltitude skipped refitting while the drag
    // lasted.
    m_dragging = false;
    Fit();
    update();
    QWidget::mouseReleaseEvent(event);
}
