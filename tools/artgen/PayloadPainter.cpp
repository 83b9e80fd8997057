/*
 * Paints the payload modules in an oblique view. Paint picks a model box for each module, and
 * Framed scales and centres a view so that box fills the picture. The module's painter then builds
 * it from SolidPainter prisms, spheres and outlines. Paint order stands in for depth: nearer parts
 * are drawn later so they cover farther ones, the near end being -x and the front face at negative
 * y. Surface details go to SolidPainter as callbacks that switch the painter into a face's plane
 * coordinates through ToFront, ToRoof or ToEnd, where sizes are in model units.
 */
#include "PayloadPainter.h"

#include <algorithm>
#include <vector>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "ObliqueView.h"
#include "SolidPainter.h"

namespace {

using Finish = SolidPainter::Finish;
using Section = SolidPainter::Section;

const Finish kCream{QColor(0xEE, 0xE4, 0xC8), 0.55};
const Finish kDarkGrey{QColor(0x5A, 0x5E, 0x63), 0.7};
const Finish kSteel{QColor(0xA6, 0xAC, 0xB2), 0.9};
const QColor kYellow(0xF4, 0xC4, 0x18);
const QColor kSeam(0x6E, 0x66, 0x52);
const QColor kPanelGrey(0x4C, 0x50, 0x55);
const QColor kBoltGrey(0x38, 0x3B, 0x40);

// Every module's view uses this yaw and pitch; only scale and origin change, set by Framed.
constexpr double kYawDegrees = 33.0;
constexpr double kPitchDegrees = 31.0;
// The module fills this much of the picture's width or height, whichever is tighter.
constexpr double kFill = 0.84;

// Cabin and cargo modules share their build: a body between two end frames.
constexpr double kBodyHalfWidth = 1.3;
constexpr double kBodyHalfHeight = 1.2;
constexpr double kBodyRadius = 0.3;
// The body spans x from -kBodyEnd to kBodyEnd; an end frame fills 2.7 to 3.05 at each end and
// stands kFrameRise proud of the body.
constexpr double kBodyEnd = 2.7;
constexpr double kFrameEnd = 3.05;
constexpr double kFrameRise = 0.12;

// The tanks, side by side, joined by the coupling.
constexpr double kTankRadius = 1.0;
// The tank axes sit at y = ±1.1, so two shells of radius 1.0 leave a gap of 0.2 between them.
constexpr double kTankOffset = 1.1;
constexpr double kTankEnd = 3.4;
// The hazard band on the near tank runs from its end at -kTankEnd to x = -2.55.
constexpr double kHazardEnd = -2.55;
// The coupling spans x from -0.5 to 0.5; tank and pipe halves stop at its faces.
constexpr double kCouplingHalfLength = 0.5;

// Scales the view so that a box of the model fits the picture, centred.
ObliqueView Framed(Vec3 low, Vec3 high)
{
    // Projected at scale 1 with no offset, so the bounds measure the box in model units.
    const ObliqueView unit(kYawDegrees, kPitchDegrees, 1.0, QPointF());
    QPolygonF corners;
    // Bits 0, 1 and 2 of corner pick high or low x, y and z, which covers all 8 corners.
    for (int corner = 0; corner < 8; ++corner) {
        corners << unit.Map({(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                             (corner & 4) != 0 ? high.z : low.z});
    }
    const QRectF bounds = corners.boundingRect();
    // The tighter of the width and height ratios decides, so the box fits both ways, leaving 16
    // percent of the tighter side free.
    const double scale = kFill
                         * std::min(PayloadPainter::kSize.width() / bounds.width(),
                                    PayloadPainter::kSize.height() / bounds.height());
    const QPointF middle(PayloadPainter::kSize.width() / 2.0, PayloadPainter::kSize.height() / 2.0);
    // The origin is chosen so the box's projected centre, once scaled, lands on the picture's
    // middle.
    return ObliqueView(kYawDegrees, kPitchDegrees, scale, middle - bounds.center() * scale);
}

// Details on a flat face are drawn in that face's own coordinates, in model
// units: along the module and downward on a front face (at y), along the
// module and toward the viewer on a roof (at z), rightward and downward on
// the near end face (at x).
void ToFront(QPainter& painter, const ObliqueView& view, double x, double y)
{
    // The plane's v is -z, so plane coordinates grow downward like picture y. Combining stacks
    // this mapping on the current transform, so a second To... call without a restore in between
    // would stack on the first plane; this is why the callbacks save and restore before switching
    // faces.
    painter.setTransform(view.Plane({x, y, 0.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, -1.0}), true);
    painter.setPen(Qt::NoPen);
}

void ToRoof(QPainter& painter, const ObliqueView& view, double x, double z)
{
    // The plane's v is -y, so v grows toward the front face across the roof.
    painter.setTransform(view.Plane({x, 0.0, z}, {1.0, 0.0, 0.0}, {0.0, -1.0, 0.0}), true);
    painter.setPen(Qt::NoPen);
}

void ToEnd(QPainter& painter, const ObliqueView& view, double x)
{
    // The plane's u is -y, which runs left to right as seen from the near end, and v is -z,
    // downward.
    painter.setTransform(view.Plane({x, 0.0, 0.0}, {0.0, -1.0, 0.0}, {0.0, 0.0, -1.0}), true);
    painter.setPen(Qt::NoPen);
}

// Section points are (y, z) pairs, so this shifts a cross-section across and up the model, as the
// tank centres at y and the pipe at z 0.78 show.
Section Moved(const Section& section, double y, double z)
{
    Section moved;
    for (const QPointF p : section) {
        moved.emplace_back(p.x() + y, p.y() + z);
    }
    return moved;
}

void Line(QPainter& painter, QPointF from, QPointF to, const QColor& colour, double width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    // The pen is cleared again so later fills on the same face get no outline.
    painter.setPen(Qt::NoPen);
}

void Disc(QPainter& painter, QPointF centre, double radius, const QColor& colour)
{
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::NoBrush);
}

// A window pane that glows warm yellow from the light inside.
void GlowingPane(QPainter& painter, const QRectF& pane, double radius)
{
    // The bright centre sits up and to the left of the pane's middle, and a radius of 0.8 times
    // the longer side keeps the far corner near the darkest stop.
    QRadialGradient glow(pane.center() - QPointF(pane.width() * 0.15, pane.height() * 0.2),
                         std::max(pane.width(), pane.height()) * 0.8);
    glow.setColorAt(0.0, QColor(0xFF, 0xF6, 0xC0));
    glow.setColorAt(0.45, QColor(0xFF, 0xD6, 0x4A));
    glow.setColorAt(1.0, QColor(0xE0, 0x9A, 0x10));
    painter.setBrush(glow);
    painter.drawRoundedRect(pane, radius, radius);
    painter.setBrush(Qt::NoBrush);
}

void Bolts(QPainter& painter, QPointF from, QPointF to, int count, double size)
{
    for (int i = 0; i < count; ++i) {
        // Bolts are evenly spaced with the first on `from` and the last on `to`: 6 bolts over 1.6
        // units come 0.32 apart. Every caller passes at least two.
        Disc(painter, from + (to - from) * (static_cast<double>(i) / (count - 1)), size, kBoltGrey);
    }
}

// Black and yellow bands at 45 degrees across a box.
void HazardBands(QPainter& painter, const QRectF& box, double band)
{
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, kYellow);
    painter.setBrush(QColor(0x16, 0x16, 0x16));
    // Starting one box height to the left lets the slanted stripes reach the lower-left corner.
    // Each stripe is `band` wide, followed by a yellow gap of the same width, and leans right by
    // the box height over the box height, which gives 45 degrees.
    for (double x = box.left() - box.height(); x < box.right(); x += 2.0 * band) {
        const QPolygonF stripe{QPointF(x, box.top()), QPointF(x + band, box.top()),
                               QPointF(x + band + box.height(), box.bottom()), QPointF(x + box.height(), box.bottom())};
        painter.drawPolygon(stripe);
    }
    // The restore drops the clip and the dark brush.
    painter.restore();
}

}  // namespace

QImage PayloadPainter::Paint(PayloadModule module, int scale) const
{
    // kSize is in picture units; scale multiplies both the image and the drawing, so 2 gives a
    // double-resolution copy of the same picture.
    QImage image(kSize * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.scale(scale, scale);
    // The cabin and cargo box spans both frames with their rise, plus 0.4 beyond +kFrameEnd, where
    // the docking port stands out 0.42.
    const Vec3 boxLow{-kFrameEnd, -kBodyHalfWidth - kFrameRise, -kBodyHalfHeight - kFrameRise};
    const Vec3 boxHigh{kFrameEnd + 0.4, kBodyHalfWidth + kFrameRise, kBodyHalfHeight + kFrameRise};
    switch (module) {
    case PayloadModule::ExternalTank:
        // The tank box takes in both domes (kTankEnd plus the radius each way) and the coupling's
        // half-extents of 2.28 by 1.14.
        PaintTank(painter, Framed({-kTankEnd - kTankRadius, -2.3, -1.15}, {kTankEnd + kTankRadius, 2.3, 1.15}));
        break;
    case PayloadModule::Passengers:
    // Passengers and Vip share the cabin painter, which tells them apart by module.
    case PayloadModule::Vip: PaintCabin(painter, Framed(boxLow, boxHigh), module); break;
    case PayloadModule::Cargo: PaintCargo(painter, Framed(boxLow, boxHigh)); break;
    }
    return image;
}

void PayloadPainter::PaintTank(QPainter& painter, const ObliqueView& view)
{
    // The coupling hides the middle of both tanks and of the feed pipe; what
    // lies beyond it is painted first, what lies before it last, each time
    // from the far side to the near side.
    const SolidPainter solids(painter, view);
    // The feed pipe runs along the top between the tanks, 0.78 above their axes, and is split at
    // the coupling like the tanks.
    const Section pipe = Moved(SolidPainter::Circle(0.13), 0.0, 0.78);
    PaintTankHalf(painter, view, kTankOffset, false);
    solids.Prism(pipe, kCouplingHalfLength, kTankEnd - 0.3, kSteel);
    PaintTankHalf(painter, view, -kTankOffset, false);
    PaintCoupling(painter, view);
    PaintTankHalf(painter, view, kTankOffset, true);
    solids.Prism(pipe, -kTankEnd + 0.3, -kCouplingHalfLength, kSteel);
    PaintTankHalf(painter, view, -kTankOffset, true);
}

void PayloadPainter::PaintTankHalf(QPainter& painter, const ObliqueView& view, double y, bool nearHalf)
{
    const SolidPainter solids(painter, view);
    const Section section = Moved(SolidPainter::Circle(kTankRadius), y, 0.0);
    const double end = nearHalf ? -kTankEnd : kTankEnd;
    // The far half runs from the coupling's far face out to kTankEnd, and the near half from
    // -kTankEnd in to the coupling's near face; `end` is the domed end of that half.
    const double x0 = nearHalf ? -kTankEnd : kCouplingHalfLength;
    const double x1 = nearHalf ? -kCouplingHalfLength : kTankEnd;
    // A sphere projects to a circle in an orthographic view, so the dome outline is a picture
    // circle of the scaled radius.
    const double radius = kTankRadius * view.Scale();
    QPainterPath disc;
    disc.addEllipse(view.Map({end, y, 0.0}), radius, radius);

    if (!nearHalf) {
        // The far dome goes down before the shell, which then covers the part of it that lies
        // behind.
        solids.Sphere({end, y, 0.0}, kTankRadius, kCream, disc);
    }
    SolidPainter::Details details;
    details.side = [&](QPainter& p) {
        const QPen seam(kSeam, 0.02 * view.Scale());
        if (nearHalf) {
            // The bands are clipped to the shell's outline between the near end and kHazardEnd, so
            // they follow the curve of the tank.
            const QPainterPath band = solids.Outline(section, -kTankEnd, kHazardEnd);
            const QRectF box = band.boundingRect();
            p.save();
            p.setClipPath(band, Qt::IntersectClip);
            HazardBands(p, box.adjusted(-box.height(), 0, 0, 0), 0.22 * view.Scale());
            p.restore();
            p.strokePath(solids.Rim(section, kHazardEnd), seam);
            p.strokePath(solids.Rim(section, -1.5), seam);
        } else {
            p.strokePath(solids.Rim(section, 1.5), seam);
            p.strokePath(solids.Rim(section, 2.7), seam);
        }
    };
    solids.Prism(section, x0, x1, kCream, details, false);
    if (!nearHalf) {
        return;
    }
    // The near dome shows where it bulges past the shell and over its own rim.
    const QPainterPath dome = disc.subtracted(solids.Outline(section, x0, x1)).united(solids.Face(section, end));
    solids.Sphere({end, y, 0.0}, kTankRadius, kCream, dome);
    // A fill valve on the dome's tip.
    solids.Prism(Moved(SolidPainter::Circle(0.16), y, 0.0), end - kTankRadius - 0.12, end - kTankRadius + 0.05,
                 kDarkGrey);
}

void PayloadPainter::PaintCoupling(QPainter& painter, const ObliqueView& view)
{
    const SolidPainter solids(painter, view);
    const double x0 = -kCouplingHalfLength;
    const double x1 = kCouplingHalfLength;
    // Half-extents of 2.28 by 1.14 wrap both tanks, whose outer edges lie at 2.1 and whose tops
    // lie at 1.0.
    const double halfWidth = 2.28;
    const double halfHeight = 1.14;

    SolidPainter::Details details;
    details.side = [&](QPainter& p) {
        // Front face: a recessed web between bolted flanges.
        p.save();
        // The plane starts at the coupling's near face x0, so the 1.0-long front face spans u from
        // 0 to 1 and v from -1.14 to 1.14.
        ToFront(p, view, x0, -halfWidth);
        p.fillRect(QRectF(0.22, -0.85, 0.56, 1.7), kPanelGrey);
        p.fillRect(QRectF(0.22, -0.85, 0.56, 0.05), QColor(0x2A, 0x2C, 0x30));
        p.fillRect(QRectF(0.35, -0.2, 0.3, 0.4), kYellow);
        Bolts(p, {0.1, -0.8}, {0.1, 0.8}, 6, 0.035);
        Bolts(p, {0.9, -0.8}, {0.9, 0.8}, 6, 0.035);
        p.restore();
        // Roof: lifting points.
        ToRoof(p, view, x0, halfHeight);
        // The roof plane is entered without a save, as nothing follows it in this callback. Roof v
        // runs across the module, so the three lifting points sit in the middle and 1.6 to each
        // side.
        for (const double v : {-1.6, 0.0, 1.6}) {
            p.fillRect(QRectF(0.3, v - 0.18, 0.4, 0.36), QColor(0x3C, 0x40, 0x45));
            Disc(p, QPointF(0.5, v), 0.1, QColor(0x8A, 0x90, 0x96));
        }
        Bolts(p, {0.1, -1.9}, {0.1, 1.9}, 10, 0.035);
        Bolts(p, {0.9, -1.9}, {0.9, 1.9}, 10, 0.035);
    };
    details.end = [&](QPainter& p) {
        // The near face at x0: u runs across from -2.28 to 2.28 and v runs downward.
        ToEnd(p, view, x0);
        p.fillRect(QRectF(-2.0, -0.9, 4.0, 1.8), kPanelGrey);
        p.fillRect(QRectF(-0.22, -0.9, 0.44, 1.8), QColor(0x6A, 0x6E, 0x74));
        Bolts(p, {-2.1, -1.0}, {2.1, -1.0}, 12, 0.035);
        Bolts(p, {-2.1, 1.0}, {2.1, 1.0}, 12, 0.035);
    };
    solids.Prism(SolidPainter::RoundedRectangle(halfWidth, halfHeight, 0.22), x0, x1, kDarkGrey, details);
}

void PayloadPainter::PaintDockingPort(const SolidPainter& solids, double x)
{
    // A steel collar 0.42 long from x, then a darker flange of radius 0.72 over its last 0.1.
    solids.Prism(SolidPainter::Circle(0.62), x, x + 0.42, kSteel);
    solids.Prism(SolidPainter::Circle(0.72), x + 0.32, x + 0.42, kDarkGrey);
}

void PayloadPainter::PaintEndFrame(const SolidPainter& solids, const ObliqueView& view, double x0, double x1,
                                   bool cargoDoor)
{
    // The frame stands kFrameRise proud of the body all round, with a corner radius 0.06 larger.
    const double halfWidth = kBodyHalfWidth + kFrameRise;
    const double halfHeight = kBodyHalfHeight + kFrameRise;
    const Section frame = SolidPainter::RoundedRectangle(halfWidth, halfHeight, kBodyRadius + 0.06);

    SolidPainter::Details details;
    details.side = [&](QPainter& p) {
        // The seams run 0.04 in from each edge of the frame band; their pen width is scaled to
        // picture pixels, as this callback draws in picture coordinates.
        for (const double x : {x0 + 0.04, x1 - 0.04}) {
            p.strokePath(solids.Rim(frame, x), QPen(kSeam, 0.018 * view.Scale()));
        }
    };
    // Only the near frame shows its end face, with the door in it.
    if (x0 < 0.0) {
        details.end = [&](QPainter& p) {
            ToEnd(p, view, x0);
            // A raised rim round the face, then the door in its middle.
            QPainterPath rim;
            // The face spans the frame's full cross-section, centred: -1.42 to 1.42 across and
            // -1.32 to 1.32 down.
            rim.addRoundedRect(QRectF(-halfWidth, -halfHeight, 2 * halfWidth, 2 * halfHeight), 0.36, 0.36);
            QPainterPath inner;
            inner.addRoundedRect(
                QRectF(-halfWidth + 0.14, -halfHeight + 0.14, 2 * halfWidth - 0.28, 2 * halfHeight - 0.28), 0.26, 0.26);
            p.fillPath(rim.subtracted(inner), QColor(0xF6, 0xEE, 0xD6));
            // This pen width is in model units because ToEnd has set plane coordinates, unlike the
            // Rim strokes scaled by view.Scale().
            p.strokePath(inner, QPen(kSeam, 0.03));
            if (cargoDoor) {
                // Two wide leaves inside a hazard border.
                const QRectF door(-0.95, -0.9, 1.9, 1.85);
                // The banded border is the door grown by 0.1 on each side; the door fill then
                // covers its middle, leaving a striped frame.
                HazardBands(p, door.adjusted(-0.1, -0.1, 0.1, 0.1), 0.12);
                p.fillRect(door, QColor(0xC8, 0xC2, 0xB0));
                p.fillRect(QRectF(-0.02, door.top(), 0.04, door.height()), kPanelGrey);
                // Horizontal ribs every 0.3 from 0.22 below the top: at -0.68, -0.38 and so on up
                // to 0.82, the last one before the bottom at 0.95.
                for (double v = door.top() + 0.22; v < door.bottom(); v += 0.3) {
                    p.fillRect(QRectF(door.left() + 0.08, v, door.width() - 0.16, 0.035), QColor(0x9A, 0x94, 0x84));
                }
                p.fillRect(QRectF(-0.3, -0.08, 0.2, 0.16), kPanelGrey);
                p.fillRect(QRectF(0.1, -0.08, 0.2, 0.16), kPanelGrey);
            } else {
                // A crew door with a round port, its handle and hinges.
                QPainterPath door;
                door.addRoundedRect(QRectF(-0.6, -0.88, 1.2, 1.86), 0.3, 0.3);
                p.fillPath(door, kPanelGrey);
                QPainterPath leaf;
                leaf.addRoundedRect(QRectF(-0.5, -0.78, 1.0, 1.66), 0.22, 0.22);
                p.fillPath(leaf, QColor(0xDA, 0xD2, 0xBA));
                p.fillRect(QRectF(0.22, 0.05, 0.16, 0.07), kPanelGrey);
                Disc(p, QPointF(0.0, -0.4), 0.2, QColor(0x2C, 0x30, 0x36));
                for (const double v : {-0.6, 0.7}) {
                    p.fillRect(QRectF(-0.62, v, 0.12, 0.12), QColor(0x3A, 0x3E, 0x44));
                }
            }
            // Six bolts run down each side of the rim, 0.07 in from its edge.
            Bolts(p, {-halfWidth + 0.07, -halfHeight + 0.45}, {-halfWidth + 0.07, halfHeight - 0.45}, 6, 0.025);
            Bolts(p, {halfWidth - 0.07, -halfHeight + 0.45}, {halfWidth - 0.07, halfHeight - 0.45}, 6, 0.025);
        };
        if (!cargoDoor) {
            // The crew door's round port at (0, -0.4) glows here: a 0.3 square round that centre
            // with corner radius 0.15 is a disc of 0.15 inside the dark disc of 0.2.
            details.endGlow = [&](QPainter& p) {
                ToEnd(p, view, x0);
                GlowingPane(p, QRectF(-0.15, -0.55, 0.3, 0.3), 0.15);
            };
        }
    }
    solids.Prism(frame, x0, x1, kCream, details);
}

void PayloadPainter::PaintCabin(QPainter& painter, const ObliqueView& view, PayloadModule module)
{
    const SolidPainter solids(painter, view);
    const Section body = SolidPainter::RoundedRectangle(kBodyHalfWidth, kBodyHalfHeight, kBodyRadius);
    // The width of the flat part of the roof between the rounded corners: 1.0.
    const double flatWidth = kBodyHalfWidth - kBodyRadius;
    const double length = 2.0 * kBodyEnd;
    const bool passengers = module == PayloadModule::Passengers;

    // The far end goes first, port then frame, so the body painted next covers their hidden parts.
    PaintDockingPort(solids, kFrameEnd);
    PaintEndFrame(solids, view, kBodyEnd, kFrameEnd, false);

    // Panes along the side: four for passengers, one wide one for the VIP.
    std::vector<QRectF> panes;
    if (passengers) {
        for (int i = 0; i < 4; ++i) {
            // The passenger panes start at u 0.75, 1.57, 2.39 and 3.21 along the side, each 0.5
            // wide.
            panes.emplace_back(0.75 + 0.82 * i, -0.62, 0.5, 0.58);
        }
    } else {
        panes.emplace_back(1.2, -0.62, 1.9, 0.58);
    }

    SolidPainter::Details details;
    details.side = [&](QPainter& p) {
        for (const double x : {-kBodyEnd + 1.7, 0.0, kBodyEnd - 0.9}) {
            // Seams at x = -1.0, 0 and 1.8, each moved 0.3 toward the far end for the VIP cabin.
            p.strokePath(solids.Rim(body, x + (passengers ? 0.0 : 0.3)), QPen(kSeam, 0.016 * view.Scale()));
        }
        p.save();
        // The side plane starts at the body's near end, so u runs from 0 to `length` (5.4) and v =
        // 0 is mid-height.
        ToFront(p, view, -kBodyEnd, -kBodyHalfWidth);
        Line(p, {0.0, 0.5}, {length, 0.5}, kSeam, 0.016);
        p.setBrush(QColor(0x3A, 0x3D, 0x42));
        for (const QRectF& pane : panes) {
            // Dark frames 0.07 wider than each pane; the panes themselves are filled in sideGlow.
            p.drawRoundedRect(pane.adjusted(-0.07, -0.07, 0.07, 0.07), 0.16, 0.16);
        }
        p.setBrush(Qt::NoBrush);
        if (passengers) {
            // The oval side hatch, near the far end.
            const QPointF centre(4.4, -0.05);
            // At u 4.4 the hatch sits toward the far end of the 5.4-long side, clear of the last
            // pane, which ends at 3.71.
            p.setBrush(kPanelGrey);
            p.drawEllipse(centre, 0.42, 0.74);
            p.setBrush(QColor(0xE2, 0xD8, 0xBE));
            p.drawEllipse(centre, 0.34, 0.66);
            p.setBrush(Qt::NoBrush);
            p.fillRect(QRectF(centre.x() + 0.14, centre.y() - 0.04, 0.14, 0.08), kPanelGrey);
            Line(p, centre + QPointF(-0.2, -0.45), centre + QPointF(-0.2, 0.45), QColor(0xB0, 0xA6, 0x8C), 0.02);
        } else {
            // A gold trim line marks the better cabin; a service panel beside the window.
            p.fillRect(QRectF(0.2, 0.2, length - 0.4, 0.08), kYellow);
            // The service panel spans u 3.6 to 4.7, beside the VIP's wide window, which ends at
            // 3.1.
            p.fillRect(QRectF(3.6, -0.5, 1.1, 0.55), kPanelGrey);
            p.fillRect(QRectF(3.66, -0.44, 0.98, 0.43), QColor(0xD8, 0xCE, 0xB4));
        }
        p.fillRect(QRectF(0.25, 0.72, 0.4, 0.2), QColor(0x3A, 0x3E, 0x44));
        p.fillRect(QRectF(length - 0.65, 0.72, 0.4, 0.2), QColor(0x3A, 0x3E, 0x44));
        p.restore();

        // Grapple fixture, vents and handrails on the roof.
        ToRoof(p, view, -kBodyEnd, kBodyHalfHeight);
        // The roof plane is entered without a save, as it is the last step of the callback.
        p.fillRect(QRectF(2.4, -0.35, 0.6, 0.6), kPanelGrey);
        Disc(p, QPointF(2.7, -0.05), 0.12, QColor(0x9A, 0xA0, 0xA6));
        for (int i = 0; i < 5; ++i) {
            p.fillRect(QRectF(0.5 + 0.16 * i, -0.7, 0.08, 0.5), QColor(0x60, 0x64, 0x6A));
        }
        // Yellow handrails run along both long edges of the flat roof, 0.05 in from where the
        // corners start to round.
        Line(p, {0.4, flatWidth - 0.05}, {length - 0.4, flatWidth - 0.05}, kYellow, 0.05);
        Line(p, {0.4, -flatWidth + 0.05}, {length - 0.4, -flatWidth + 0.05}, kYellow, 0.05);
        Line(p, {4.0, -0.4}, {4.9, -0.4}, kSeam, 0.015);
    };
    // The glowing panes use the same front-face coordinates as the frames drawn under `side`.
    details.sideGlow = [&](QPainter& p) {
        ToFront(p, view, -kBodyEnd, -kBodyHalfWidth);
        for (const QRectF& pane : panes) {
            GlowingPane(p, pane, 0.12);
        }
    };
    // The near frame goes last so it covers the body's near end.
    solids.Prism(body, -kBodyEnd, kBodyEnd, kCream, details, false);
    PaintEndFrame(solids, view, -kFrameEnd, -kBodyEnd, false);
}

void PayloadPainter::PaintCargo(QPainter& painter, const ObliqueView& view)
{
    const SolidPainter solids(painter, view);
    // The cargo body is 0.06 slimmer than the cabin's in both directions, with tighter corners of
    // 0.16.
    const double halfWidth = kBodyHalfWidth - 0.06;
    const double halfHeight = kBodyHalfHeight - 0.06;
    const Section body = SolidPainter::RoundedRectangle(halfWidth, halfHeight, 0.16);
    const double length = 2.0 * kBodyEnd;

    PaintDockingPort(solids, kFrameEnd);
    PaintEndFrame(solids, view, kBodyEnd, kFrameEnd, false);

    // Ribs across the panels, each with a lit and a shaded edge, and two
    // cream straps round the middle.
    auto ribs = [&](QPainter& p, double across) {
        // Ribs every 0.3 from u 0.3 to 5.1, each made of a light strip just before u and a dark
        // strip just after it.
        for (double u = 0.3; u < length - 0.1; u += 0.3) {
            p.fillRect(QRectF(u - 0.05, -across, 0.05, 2 * across), QColor(0x8A, 0x8E, 0x94));
            p.fillRect(QRectF(u, -across, 0.05, 2 * across), QColor(0x2E, 0x31, 0x35));
        }
        // The straps lie at one third and two thirds of the 5.4 length.
        for (const double u : {1.8, 3.6}) {
            p.fillRect(QRectF(u - 0.06, -across, 0.12, 2 * across), QColor(0xD8, 0xCF, 0xB4));
        }
    };
    SolidPainter::Details details;
    details.side = [&](QPainter& p) {
        p.save();
        // The cargo front face sits at the slimmer body's -halfWidth, not the cabin's.
        ToFront(p, view, -kBodyEnd, -halfWidth);
        ribs(p, halfHeight);
        p.fillRect(QRectF(0.5, 0.35, 0.9, 0.3), kYellow);
        p.fillRect(QRectF(0.55, 0.4, 0.8, 0.2), QColor(0x22, 0x22, 0x22));
        p.restore();
        ToRoof(p, view, -kBodyEnd, halfHeight);
        ribs(p, halfWidth);
        p.fillRect(QRectF(2.4, -0.35, 0.6, 0.6), QColor(0x30, 0x33, 0x37));
        Disc(p, QPointF(2.7, -0.05), 0.12, QColor(0x9A, 0xA0, 0xA6));
    };
    solids.Prism(body, -kBodyEnd, kBodyEnd, kDarkGrey, details, false);
    // Only the near frame gets the cargo door; the far one keeps the plain frame.
    PaintEndFrame(solids, view, -kFrameEnd, -kBodyEnd, true);
}
