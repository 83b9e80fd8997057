/*
 * Paints the craft in picture pixels from fixed coordinates. Paint draws the engine block, the two
 * landing modules, the middle drum, the two top capsules, the truss and the cockpit, back to
 * front. Each part fills its outline with a Cylinder gradient, a band of light and shade across a
 * curved surface built from one base colour. It then often clips to that outline to add seams,
 * panels and the truss's shadow. Scaled derives darker tones from the palette, and the clipped
 * steps sit inside save and restore. Pen and brush settings can carry from one part into the next.
 */
#include "CraftPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

namespace {

// The palette; Scaled returns opaque colours, so only colours used directly, such as kSeam, keep
// their own alpha.
const QColor kCream(0xEE, 0xE3, 0xC2);
const QColor kTrussBlue(0x2E, 0x6C, 0xC8);
const QColor kStripeYellow(0xF2, 0xC2, 0x1B);
const QColor kPanelDark(0x2A, 0x2E, 0x33);
const QColor kGlass(0x12, 0x1C, 0x28);
const QColor kSteel(0xA8, 0xAE, 0xB4);
const QColor kSeam(0x00, 0x00, 0x00, 0x38);

// The truss and the parts hung from it.
constexpr qreal kTrussLeft = 214.0;
// The modules hang from kTrussBottom and the capsules reach kTrussTop, so moving these moves the
// edges where they meet.
constexpr qreal kTrussRight = 630.0;
constexpr qreal kTrussTop = 108.0;
constexpr qreal kTrussBottom = 128.0;

QColor Scaled(const QColor& colour, qreal light, qreal shine)
{
    // Each channel is multiplied by light, raised by shine and clamped to 0..1. kPanelDark at
    // light 0.8 comes out at about 0x22, 0x25, 0x29.
    auto channel = [&](qreal c) { return std::clamp(c * light + shine, 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(channel(colour.redF())), static_cast<float>(channel(colour.greenF())),
                            static_cast<float>(channel(colour.blueF())));
}

// A thin darker line that reads as a joint between panels.
void Seam(QPainter& painter, QPointF from, QPointF to)
{
    painter.setPen(QPen(kSeam, 0.8));
    painter.drawLine(from, to);
}

// The truss keeps light off the top of whatever hangs under it.
void Shadow(QPainter& painter, const QPainterPath& shape, qreal top)
{
    // The shade goes from alpha 150 at top to clear 7 pixels lower and stays clear beyond, so only
    // a band under the truss darkens.
    QLinearGradient shade(QPointF(0, top), QPointF(0, top + 7.0));
    shade.setColorAt(0.0, QColor(0, 0, 0, 150));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.fillPath(shape, shade);
}

}  // namespace

QLinearGradient CraftPainter::Cylinder(QPointF from, QPointF to, QColor base, qreal shine)
{
    // The light comes from the `from` side and from the viewer; the half
    // vector sits between it and the eye.
    constexpr qreal kLightAcross = 0.62;
    constexpr qreal kLightView = 0.78;
    constexpr qreal kHalfAcross = 0.34;
    constexpr qreal kHalfView = 0.94;
    constexpr int kStops = 24;

    QLinearGradient gradient(from, to);
    // The 25 stops sample a half-turn around the surface. At t = 0 the light is 0.16 + 0.92 × 0.62
    // ≈ 0.73, facing the viewer at t = 0.5 it is about 0.88, and at t = 1 diffuse clamps to 0,
    // leaving 0.16. The specular term peaks near t ≈ 0.39, where 0.34 cos + 0.94 sin reaches about
    // 0.9996, so nearly the whole shine is added there; the power of 60 keeps the highlight a
    // narrow streak.
    for (int i = 0; i <= kStops; ++i) {
        const qreal t = static_cast<qreal>(i) / kStops;
        const qreal across = std::cos(std::numbers::pi * t);
        const qreal view = std::sin(std::numbers::pi * t);
        const qreal diffuse = std::max(0.0, kLightAcross * across + kLightView * view);
        const qreal specular = std::pow(std::max(0.0, kHalfAcross * across + kHalfView * view), 60.0);
        gradient.setColorAt(t, Scaled(base, 0.16 + 0.92 * diffuse, shine * specular));
    }
    return gradient;
}

void CraftPainter::Paint(QPainter& painter) const
{
    // The order decides what covers what: the truss hides the modules' top two pixels, the
    // capsules' last one and the block's left 8. The cockpit covers the truss's left end.
    painter.save();
    PaintEngineBlock(painter);
    PaintLandingModule(painter, 222.0, 288.0);
    PaintLandingModule(painter, 508.0, 574.0);
    PaintMiddleModule(painter);
    PaintTopCapsule(painter, 246.0, 372.0);
    PaintTopCapsule(painter, 428.0, 556.0);
    PaintTruss(painter);
    PaintCockpit(painter);
    painter.restore();
}

void CraftPainter::PaintTruss(QPainter& painter)
{
    const QRectF beam(kTrussLeft, kTrussTop, kTrussRight - kTrussLeft, kTrussBottom - kTrussTop);
    painter.setPen(Qt::NoPen);
    painter.fillRect(beam, Cylinder(beam.topLeft(), beam.bottomLeft(), kTrussBlue, 0.35));

    // Lattice: bays of a vertical post and a diagonal, darker than the rails.
    const QRectF web = beam.adjusted(0, 4, 0, -4);
    painter.save();
    painter.setClipRect(web);
    painter.setPen(QPen(QColor(0x0B, 0x22, 0x4A, 0xC0), 1.4));
    for (qreal x = kTrussLeft + 4.0; x < kTrussRight; x += 16.0) {
        painter.drawLine(QPointF(x, web.top()), QPointF(x, web.bottom()));
        painter.drawLine(QPointF(x, web.top()), QPointF(x + 16.0, web.bottom()));
    }
    painter.restore();

    // Yellow stripes along both rails, lit like the beam under them.
    for (const qreal y : {kTrussTop + 1.5, kTrussBottom - 4.0}) {
        const QRectF stripe(kTrussLeft, y, kTrussRight - kTrussLeft, 2.2);
        painter.fillRect(stripe, Cylinder(QPointF(0, y), QPointF(0, y + 2.2),
                                          Scaled(kStripeYellow, y < 118.0 ? 1.0 : 0.7, 0.0), 0.3));
    }
    // Rail edges catch the light.
    painter.fillRect(QRectF(kTrussLeft, kTrussTop, kTrussRight - kTrussLeft, 0.8), QColor(0xB8, 0xD4, 0xFF));
    painter.fillRect(QRectF(kTrussLeft, kTrussBottom - 0.8, kTrussRight - kTrussLeft, 0.8), QColor(0x08, 0x16, 0x30));
}

void CraftPainter::PaintTopCapsule(QPainter& painter, qreal left, qreal right)
{
    const qreal top = 95.0;
    // The body runs from 95 to 109, one pixel into the truss, so no gap shows once the truss is
    // painted over it.
    const QRectF body(left, top, right - left, kTrussTop - top + 1.0);
    QPainterPath shape;
    shape.addRoundedRect(body, 6.5, 6.5);
    painter.fillPath(shape, Cylinder(body.topLeft(), body.bottomLeft(), kCream, 0.55));

    // A dark band of panels along its side and a few seams.
    const QRectF band(left + 14.0, top + 6.0, right - left - 28.0, 3.0);
    painter.fillRect(band, Scaled(kPanelDark, 1.0, 0.0));
    // Dividers come every 14 from the band's start. For the capsule at 246..372 they fall at 260,
    // 274 … 344, seven of them.
    for (qreal x = left + 14.0; x < right - 14.0; x += 14.0) {
        painter.fillRect(QRectF(x, band.top(), 0.8, band.height()), QColor(0x55, 0x5C, 0x63));
    }
    Seam(painter, QPointF(left + 8.0, top + 0.5), QPointF(left + 8.0, kTrussTop));
    Seam(painter, QPointF(right - 8.0, top + 0.5), QPointF(right - 8.0, kTrussTop));
}

void CraftPainter::PaintCockpit(QPainter& painter)
{
    const qreal top = 84.0;
    const qreal bottom = 160.0;
    const qreal rear = 238.0;
    QPainterPath shape;
    // The outline runs from the rear, 3 pixels inside the top, forward to 178, round the nose
    // whose front is x 115 at y 124, and back along the bottom, narrowing 3 pixels at the rear.
    shape.moveTo(rear, top + 3.0);
    shape.lineTo(178.0, top);
    shape.cubicTo(140.0, top, 115.0, 104.0, 115.0, 124.0);
    shape.cubicTo(115.0, 144.0, 138.0, bottom, 172.0, bottom);
    shape.lineTo(rear, bottom - 3.0);
    shape.closeSubpath();
    painter.fillPath(shape, Cylinder(QPointF(0, top), QPointF(0, bottom), kCream, 0.6));

    // The rounded nose turns away from the light toward the front.
    QRadialGradient nose(QPointF(150.0, 110.0), 48.0, QPointF(158.0, 104.0));
    nose.setColorAt(0.0, QColor(255, 255, 255, 40));
    nose.setColorAt(0.55, QColor(255, 255, 255, 0));
    nose.setColorAt(0.85, QColor(0, 0, 0, 0));
    nose.setColorAt(1.0, QColor(0, 0, 0, 110));
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(110.0, top, 80.0, bottom - top), nose);

    // A darker collar where the cockpit meets the truss.
    const QRectF collar(rear - 12.0, top, 12.0, bottom - top);
    painter.fillRect(collar, Cylinder(QPointF(0, top), QPointF(0, bottom), QColor(0xB9, 0xAE, 0x90), 0.3));
    Seam(painter, QPointF(collar.left(), top), QPointF(collar.left(), bottom));
    Seam(painter, QPointF(184.0, top), QPointF(184.0, bottom));
    // Without the hull clip from here, the antenna can rise above the hull to y 75.5.
    painter.restore();

    // Canopy: dark panels with a glint of sky.
    QPainterPath canopy;
    canopy.moveTo(127.0, 106.0);
    canopy.cubicTo(134.0, 96.0, 146.0, 90.0, 162.0, 89.0);
    canopy.lineTo(176.0, 89.0);
    canopy.lineTo(176.0, 108.0);
    canopy.lineTo(129.0, 111.0);
    canopy.closeSubpath();
    // Sky grey at 89, kGlass by 0.45, near black at 111.
    QLinearGradient glass(QPointF(0, 89.0), QPointF(0, 111.0));
    glass.setColorAt(0.0, QColor(0x4A, 0x5E, 0x74));
    glass.setColorAt(0.45, kGlass);
    glass.setColorAt(1.0, QColor(0x06, 0x0A, 0x10));
    painter.fillPath(canopy, glass);
    painter.setPen(QPen(QColor(0x3A, 0x36, 0x2C), 1.0));
    painter.drawPath(canopy);
    painter.drawLine(QPointF(148.0, 90.0), QPointF(150.0, 109.5));
    painter.drawLine(QPointF(163.0, 89.0), QPointF(163.0, 108.8));
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
    painter.drawLine(QPointF(136.0, 100.0), QPointF(146.0, 93.0));

    // Dark panels on the lower flank.
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(140.0, 138.0, 40.0, 6.0), Scaled(kPanelDark, 0.8, 0.0));
    painter.fillRect(QRectF(190.0, 94.0, 30.0, 9.0), Scaled(kPanelDark, 1.0, 0.0));
    for (qreal x = 196.0; x < 220.0; x += 6.0) {
        painter.fillRect(QRectF(x, 95.0, 0.8, 7.0), QColor(0x60, 0x66, 0x6C));
    }

    // The round window: steel ring, dark glass, a highlight.
    const QPointF window(203.0, 126.0);
    // Both gradients put their focus up and to the left of the centre, on the same side as the
    // highlight at (-3, -3.5).
    QRadialGradient ring(window, 10.0, window - QPointF(3.0, 3.0));
    ring.setColorAt(0.0, QColor(0xE4, 0xE8, 0xEC));
    ring.setColorAt(1.0, QColor(0x5A, 0x60, 0x66));
    painter.setBrush(ring);
    painter.drawEllipse(window, 10.0, 10.0);
    QRadialGradient pane(window, 7.5, window + QPointF(-2.5, -3.0));
    pane.setColorAt(0.0, QColor(0x5C, 0x74, 0x8E));
    pane.setColorAt(0.5, QColor(0x18, 0x24, 0x34));
    pane.setColorAt(1.0, QColor(0x04, 0x06, 0x0A));
    painter.setBrush(pane);
    painter.drawEllipse(window, 7.5, 7.5);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(window + QPointF(-3.0, -3.5), 1.8, 1.2);
    painter.setBrush(Qt::NoBrush);

    // Small antenna on the back.
    painter.setPen(QPen(kSteel, 1.2));
    painter.drawLine(QPointF(214.0, top + 1.5), QPointF(214.0, 78.0));
    painter.setPen(QPen(QColor(0xE0, 0xE4, 0xE8), 1.4));
    // Angles are in sixteenths of a degree. Starting at 180° and turning 180° counterclockwise
    // draws the lower half of the 14 by 6 ellipse, a cup open upwards around the antenna's tip at
    // y 78.
    painter.drawArc(QRectF(207.0, 75.5, 14.0, 6.0), 180 * 16, 180 * 16);
    painter.setPen(Qt::NoPen);
}

void CraftPainter::PaintLeg(QPainter& painter, QPointF hip, QPointF foot)
{
    // A strut with its shock absorber, and a pad.
    painter.setPen(QPen(QColor(0x50, 0x55, 0x5B), 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(hip, foot);
    painter.setPen(QPen(QColor(0xC8, 0xCE, 0xD4), 1.0, Qt::SolidLine, Qt::RoundCap));
    // The light line, 0.6 to the left of the strut's centre, reads as a highlight on the strut.
    painter.drawLine(hip + QPointF(-0.6, 0.0), foot + QPointF(-0.6, 0.0));
    // The wider flat-capped sleeve over the upper 45% of the strut is the shock absorber.
    const QPointF knee = hip + (foot - hip) * 0.45;
    painter.setPen(QPen(QColor(0x7A, 0x80, 0x86), 4.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(hip, knee);

    // The pad hangs from the foot: 16 wide and 4 high, its top 3 pixels narrower at each side.
    const QRectF pad(foot.x() - 8.0, foot.y(), 16.0, 4.0);
    painter.setPen(Qt::NoPen);
    QPainterPath padShape;
    padShape.moveTo(pad.left() + 3.0, pad.top());
    padShape.lineTo(pad.right() - 3.0, pad.top());
    padShape.lineTo(pad.right(), pad.bottom());
    padShape.lineTo(pad.left(), pad.bottom());
    padShape.closeSubpath();
    painter.fillPath(padShape, Cylinder(pad.topLeft(), pad.bottomLeft(), kSteel, 0.4));
}

void CraftPainter::PaintLandingModule(QPainter& painter, qreal left, qreal right)
{
    // top is 126, two pixels above the truss bottom, so the truss painted later hides the joint.
    const qreal top = kTrussBottom - 2.0;
    const qreal bottom = 172.0;
    const qreal middle = (left + right) / 2.0;

    const qreal footDrop = 199.0;
    // The legs are drawn before the body so it covers their hips. The feet land at y 199, 4 pixels
    // outside the body's ends.
    PaintLeg(painter, QPointF(left + 10.0, bottom - 6.0), QPointF(left - 4.0, footDrop));
    PaintLeg(painter, QPointF(right - 10.0, bottom - 6.0), QPointF(right + 4.0, footDrop));
    // A brace from the belly to each leg.
    painter.setPen(QPen(QColor(0x6A, 0x70, 0x76), 1.4));
    painter.drawLine(QPointF(middle, bottom), QPointF(left + 2.0, 186.0));
    painter.drawLine(QPointF(middle, bottom), QPointF(right - 2.0, 186.0));
    painter.setPen(Qt::NoPen);

    const QRectF body(left, top, right - left, bottom - top);
    QPainterPath shape;
    shape.addRoundedRect(body, 9.0, 9.0);
    painter.fillPath(shape, Cylinder(body.topLeft(), body.bottomLeft(), kCream, 0.55));
    painter.save();
    painter.setClipPath(shape);
    // End rings in shade, and panel seams.
    for (const qreal x : {left, right - 7.0}) {
        painter.fillRect(QRectF(x, top, 7.0, bottom - top),
                         Cylinder(body.topLeft(), body.bottomLeft(), QColor(0xC4, 0xB8, 0x98), 0.3));
    }
    Seam(painter, QPointF(middle, top), QPointF(middle, bottom));
    Shadow(painter, shape, top);
    painter.restore();

    // A hatch, a row of small windows and a dark skirt.
    painter.fillRect(QRectF(left + 10.0, 156.0, right - left - 20.0, 4.0), Scaled(kPanelDark, 0.9, 0.0));
    QPainterPath hatch;
    hatch.addRoundedRect(QRectF(middle + 6.0, 135.0, 13.0, 15.0), 3.0, 3.0);
    painter.setPen(QPen(QColor(0x6E, 0x66, 0x50), 1.0));
    painter.drawPath(hatch);
    painter.setPen(Qt::NoPen);
    // Windows start 11 in and stop before the middle: for 222..288 at 233, 240, 247 and 254. The
    // hatch, from the middle plus 6, is left clear.
    for (qreal x = left + 11.0; x < middle; x += 7.0) {
        QPainterPath pane;
        pane.addRoundedRect(QRectF(x, 138.0, 4.5, 5.0), 1.2, 1.2);
        painter.fillPath(pane, kGlass);
    }
}

void CraftPainter::PaintMiddleModule(QPainter& painter)
{
    const qreal left = 366.0;
    const qreal right = 434.0;
    const qreal top = kTrussBottom - 2.0;
    QPainterPath shape;
    shape.moveTo(left, top);
    shape.lineTo(right, top);
    shape.lineTo(right, 166.0);
    shape.cubicTo(right, 178.0, 418.0, 185.0, 400.0, 185.0);
    shape.cubicTo(382.0, 185.0, left, 178.0, left, 166.0);
    shape.closeSubpath();
    // An upright drum: lit from the left.
    painter.fillPath(shape, Cylinder(QPointF(left, 0), QPointF(right, 0), kCream, 0.55));
    // The belly shade goes from clear at 160 to alpha 120 at the curve's lowest point, 185.
    QLinearGradient belly(QPointF(0, 160.0), QPointF(0, 185.0));
    belly.setColorAt(0.0, QColor(0, 0, 0, 0));
    belly.setColorAt(1.0, QColor(0, 0, 0, 120));
    painter.fillPath(shape, belly);

    painter.save();
    painter.setClipPath(shape);
    for (const qreal y : {138.0, 160.0}) {
        Seam(painter, QPointF(left, y), QPointF(right, y));
    }
    // A band of dark panels round the drum.
    painter.fillRect(QRectF(left, 145.0, right - left, 7.0),
                     Cylinder(QPointF(left, 0), QPointF(right, 0), kPanelDark, 0.5));
    // Nine dividers, at 371, 378 … 427.
    for (qreal x = left + 5.0; x < right; x += 7.0) {
        painter.fillRect(QRectF(x, 145.0, 0.8, 7.0), QColor(0x0E, 0x10, 0x12));
    }
    Shadow(painter, shape, top);
    painter.restore();

    // The red light under its belly, glowing.
    const QPointF light(400.0, 188.5);
    painter.fillRect(QRectF(397.0, 184.5, 6.0, 2.5), QColor(0x3A, 0x3E, 0x44));
    QRadialGradient glow(light, 7.0);
    glow.setColorAt(0.0, QColor(255, 60, 40, 200));
    glow.setColorAt(0.4, QColor(255, 30, 20, 70));
    glow.setColorAt(1.0, QColor(255, 0, 0, 0));
    // The glow and the lamp take the pen the painter holds. In Paint the landing module drawn just
    // before leaves it off.
    painter.setBrush(glow);
    painter.drawEllipse(light, 7.0, 7.0);
    QRadialGradient lamp(light, 2.6, light - QPointF(0.8, 0.8));
    lamp.setColorAt(0.0, QColor(255, 210, 190));
    lamp.setColorAt(0.5, QColor(255, 40, 30));
    lamp.setColorAt(1.0, QColor(170, 0, 0));
    painter.setBrush(lamp);
    painter.drawEllipse(light, 2.6, 2.6);
    painter.setBrush(Qt::NoBrush);
}

void CraftPainter::PaintNozzle(QPainter& painter, QPointF throat, qreal length, qreal exitHeight, qreal dim)
{
    // The throat is 45% of the exit height, 9 for an exit 20 high. The bell's sides bend toward
    // the full exit height, with control points at 55% of the length and 2 before the exit.
    const qreal throatHeight = exitHeight * 0.45;
    const qreal exitX = throat.x() + length;
    QPainterPath bell;
    bell.moveTo(throat.x(), throat.y() - throatHeight / 2.0);
    bell.cubicTo(throat.x() + length * 0.55, throat.y() - throatHeight / 2.0, exitX - 2.0,
                 throat.y() - exitHeight / 2.0, exitX, throat.y() - exitHeight / 2.0);
    bell.lineTo(exitX, throat.y() + exitHeight / 2.0);
    bell.cubicTo(exitX - 2.0, throat.y() + exitHeight / 2.0, throat.x() + length * 0.55,
                 throat.y() + throatHeight / 2.0, throat.x(), throat.y() + throatHeight / 2.0);
    bell.closeSubpath();
    // dim darkens the metal and its shine together, so the back row at 0.6 reads as farther away.
    const QColor metal = Scaled(QColor(0xB4, 0xB9, 0xBF), dim, 0.0);
    painter.fillPath(bell, Cylinder(QPointF(0, throat.y() - exitHeight / 2.0),
                                    QPointF(0, throat.y() + exitHeight / 2.0), metal, 0.7 * dim));
    // Cooling bands around the bell.
    painter.save();
    painter.setClipPath(bell);
    painter.setPen(QPen(QColor(0, 0, 0, 50), 0.8));
    // The bands are drawn twice the exit height tall, and the clip trims them to the bell.
    for (qreal x = throat.x() + 5.0; x < exitX; x += 5.0) {
        painter.drawLine(QPointF(x, throat.y() - exitHeight), QPointF(x, throat.y() + exitHeight));
    }
    painter.restore();
    // The open mouth, seen almost edge-on.
    QLinearGradient mouth(QPointF(0, throat.y() - exitHeight / 2.0), QPointF(0, throat.y() + exitHeight / 2.0));
    mouth.setColorAt(0.0, Scaled(QColor(0x4A, 0x4E, 0x54), dim, 0.0));
    mouth.setColorAt(1.0, Scaled(QColor(0x14, 0x16, 0x1A), dim, 0.0));
    painter.setBrush(mouth);
    painter.setPen(QPen(Scaled(QColor(0xD8, 0xDC, 0xE0), dim, 0.0), 0.8));
    // The mouth is an ellipse 2.2 wide, centred on the exit edge and as tall as the exit.
    painter.drawEllipse(QPointF(exitX, throat.y()), 2.2, exitHeight / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
}

void CraftPainter::PaintEngineBlock(QPainter& painter)
{
    // Nozzles behind first, then the front row, then the block over their throats.
    PaintNozzle(painter, QPointF(670.0, 108.0), 24.0, 18.0, 0.6);
    PaintNozzle(painter, QPointF(670.0, 130.0), 24.0, 18.0, 0.6);
    PaintNozzle(painter, QPointF(670.0, 97.0), 28.0, 20.0, 1.0);
    PaintNozzle(painter, QPointF(670.0, 119.0), 28.0, 20.0, 1.0);
    PaintNozzle(painter, QPointF(670.0, 141.0), 28.0, 20.0, 1.0);

    const QRectF block(622.0, 86.0, 50.0, 66.0);
    QPainterPath shape;
    shape.addRoundedRect(block, 4.0, 4.0);
    painter.fillPath(shape, Cylinder(block.topLeft(), block.bottomLeft(), QColor(0xD9, 0xD2, 0xBC), 0.45));
    painter.save();
    painter.setClipPath(shape);
    // The thrust frame at the back, in dark metal.
    painter.fillRect(QRectF(664.0, block.top(), 8.0, block.height()),
                     Cylinder(block.topLeft(), block.bottomLeft(), QColor(0x5C, 0x62, 0x68), 0.4));
    painter.fillRect(QRectF(630.0, 95.0, 26.0, 5.0), Scaled(kPanelDark, 1.0, 0.0));
    painter.fillRect(QRectF(630.0, 138.0, 26.0, 5.0), Scaled(kPanelDark, 0.75, 0.0));
    Seam(painter, QPointF(644.0, block.top()), QPointF(644.0, block.bottom()));
    // Five grille slots, at y 110, 114 … 126.
    for (qreal y = 110.0; y < 130.0; y += 4.0) {
        painter.fillRect(QRectF(648.0, y, 12.0, 1.4), QColor(0x50, 0x4A, 0x3C));
    }
    painter.restore();
}
