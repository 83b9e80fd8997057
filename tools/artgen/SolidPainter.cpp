/*
 * Paints lit convex prisms along x and balls, mapping model points onto the picture through the
 * shared ObliqueView. Prism fills the prism's projected outline in the finish colour and lets the
 * caller's detail callbacks draw inside it. It then multiplies in a diffuse gradient, adds a
 * specular one, and does the same for the one end that faces the viewer. Rim and LightSides both
 * decide what is visible from per-corner normals passed to the view's Faces test. Sphere instead
 * builds per-pixel shade and shine images in device pixels and composites them over a flat disc.
 * Painter state is saved and restored around every step, so callers get their pen, clip and
 * composition mode back.
 */
#include "SolidPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace {

// Points per circle section, 3 degrees apart.
constexpr int kCircleSteps = 120;
// Each rounded corner gets kCornerSteps + 1 points, so a rounded rectangle has 44.
constexpr int kCornerSteps = 10;

QColor Grey(double level)
{
    // Clamping lets callers overshoot, as with light * 1.08, which saturates at white; 0.5 gives
    // lround(127.5) = 128.
    const int value = static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * 255.0));
    return QColor(value, value, value);
}

QColor White(double alpha)
{
    return QColor(255, 255, 255, static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0)));
}

// Outward normals of the edges that meet at each corner, averaged.
std::vector<Vec3> CornerNormals(const SolidPainter::Section& section)
{
    const std::size_t count = section.size();
    std::vector<Vec3> edges(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF d = section[(i + 1) % count] - section[i];
        // For a counter-clockwise section, turning the edge direction (dy, dz) clockwise to (dz,
        // -dy) points outward. Consecutive points must differ, or the edge has no direction to
        // normalise.
        edges[i] = Normalised(Vec3{0.0, d.y(), -d.x()});
    }
    std::vector<Vec3> corners(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Corner i joins edge i - 1 and edge i; adding count before subtracting keeps the unsigned
        // index from wrapping below zero.
        corners[i] = Normalised(edges[i] + edges[(i + count - 1) % count]);
    }
    return corners;
}

// Andrew's monotone chain.
QPolygonF ConvexHull(std::vector<QPointF> points)
{
    // Sorting by x, then by y, gives the left-to-right sweep that both chains rely on.
    std::sort(points.begin(), points.end(),
              [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto cross = [](QPointF o, QPointF a, QPointF b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    // Each point is pushed at most once per chain, so twice the input size always suffices.
    std::vector<QPointF> hull(2 * points.size());
    std::size_t k = 0;
    for (const QPointF p : points) {
        // Popping on a cross product of zero or less keeps only strict left turns, so collinear
        // points are dropped.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The upper chain may not pop back into the finished lower chain.
    const std::size_t lower = k + 1;
    // Skipping the last sorted point avoids pushing it twice, since it already ends the lower
    // chain.
    for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], *it) <= 0) {
            --k;
        }
        hull[k++] = *it;
    }
    // The upper chain ends by repeating the first point, which is dropped here.
    hull.resize(k - 1);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

}  // namespace

// Holds references only, so the painter and the view must outlive this object.
SolidPainter::SolidPainter(QPainter& painter, const ObliqueView& view) : m_painter(painter), m_view(view) {}

SolidPainter::Section SolidPainter::Circle(double radius)
{
    Section section;
    for (int i = 0; i < kCircleSteps; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kCircleSteps;
        // The angle starts at (radius, 0) and grows from y toward z, giving the counter-clockwise
        // order that Section requires.
        section.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return section;
}

SolidPainter::Section SolidPainter::RoundedRectangle(double halfWidth, double halfHeight, double radius)
{
    // Arc centres inset by the radius, taken in counter-clockwise order starting from the +y, -z
    // corner.
    const std::pair<double, double> centres[] = {{halfWidth - radius, -halfHeight + radius},
                                                 {halfWidth - radius, halfHeight - radius},
                                                 {-halfWidth + radius, halfHeight - radius},
                                                 {-halfWidth + radius, -halfHeight + radius}};
    Section section;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            // Corner c sweeps from (c - 1)·90° to c·90°; corner 0 runs from -90° at (hw - r, -hh)
            // to 0° at (hw, -hh + r). The straight sides are the gaps between one arc's end and
            // the next arc's start.
            const double angle = (corner - 1 + static_cast<double>(i) / kCornerSteps) * std::numbers::pi / 2.0;
            section.emplace_back(centres[corner].first + radius * std::cos(angle),
                                 centres[corner].second + radius * std::sin(angle));
        }
    }
    return section;
}

QPainterPath SolidPainter::Outline(const Section& section, double x0, double x1) const
{
    std::vector<QPointF> points;
    for (const QPointF p : section) {
        // A convex prism projects to the convex hull of all its vertices at both ends, and that
        // hull already takes in whichever end face shows.
        points.push_back(m_view.Map({x0, p.x(), p.y()}));
        points.push_back(m_view.Map({x1, p.x(), p.y()}));
    }
    QPainterPath path;
    path.addPolygon(ConvexHull(std::move(points)));
    path.closeSubpath();
    return path;
}

QPainterPath SolidPainter::Rim(const Section& section, double x) const
{
    const std::vector<Vec3> normals = CornerNormals(section);
    QPainterPath path;
    bool drawing = false;
    // Start where the rim turns away, so the visible run is one stroke.
    std::size_t start = 0;
    // If every corner faces the viewer, start ends at size(), and the modulo below wraps it back
    // to 0.
    while (start < section.size() && m_view.Faces(normals[start])) {
        ++start;
    }
    // Going to size() inclusive revisits the starting corner, so a run of visible corners that
    // wraps past the end still closes. Because the section is convex, the facing corners form a
    // single run.
    for (std::size_t n = 0; n <= section.size(); ++n) {
        const std::size_t i = (start + n) % section.size();
        const QPointF at = m_view.Map({x, section[i].x(), section[i].y()});
        // A hidden corner ends the current stroke. The next facing corner then starts a new stroke
        // with moveTo.
        if (!m_view.Faces(normals[i])) {
            drawing = false;
        } else if (drawing) {
            path.lineTo(at);
        } else {
            path.moveTo(at);
            drawing = true;
        }
    }
    return path;
}

QPainterPath SolidPainter::Face(const Section& section, double x) const
{
    QPolygonF polygon;
    for (const QPointF p : section) {
        polygon << m_view.Map({x, p.x(), p.y()});
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

void SolidPainter::Prism(const Section& section, double x0, double x1, const Finish& finish, const Details& details,
                         bool withEnd) const
{
    const QPainterPath outline = Outline(section, x0, x1);
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    // Intersecting keeps any clip the caller already set, such as the region passed to Sphere.
    m_painter.setClipPath(outline, Qt::IntersectClip);
    m_painter.fillPath(outline, finish.colour);
    if (details.side) {
        m_painter.save();
        // Side details are clipped to the outline and drawn before shading, so the light darkens
        // them like the base colour.
        details.side(m_painter);
        m_painter.restore();
    }
    LightSides(section, x0, outline, finish.gloss);
    // Glow details come after both light passes, so they keep their own brightness.
    if (details.sideGlow) {
        m_painter.save();
        details.sideGlow(m_painter);
        m_painter.restore();
    }
    m_painter.restore();

    if (!withEnd) {
        return;
    }
    const Vec3 lowEnd{-1.0, 0.0, 0.0};
    // At most one end can face the viewer. If the -x end does not, the +x end is painted instead.
    const bool lowEndFaces = m_view.Faces(lowEnd);
    const QPainterPath end = Face(section, lowEndFaces ? x0 : x1);
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setClipPath(end, Qt::IntersectClip);
    m_painter.fillPath(end, finish.colour);
    if (details.end) {
        m_painter.save();
        details.end(m_painter);
        m_painter.restore();
    }
    // A flat face, a touch brighter toward the top where it catches more sky.
    const double light = m_view.Diffuse(lowEndFaces ? lowEnd : Vec3{1.0, 0.0, 0.0});
    const QRectF box = end.boundingRect();
    // The gradient runs from the top of the end face's bounding box to its bottom: 108% of the
    // diffuse light at the top down to 86% at the bottom.
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0.0, Grey(light * 1.08));
    shade.setColorAt(1.0, Grey(light * 0.86));
    m_painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    m_painter.fillPath(end, shade);
    // Composition is reset before endGlow, so that detail paints normally over the shaded face.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (details.endGlow) {
        m_painter.save();
        details.endGlow(m_painter);
        m_painter.restore();
    }
    m_painter.restore();
}

// Along a prism the light only changes across it, so one linear gradient at
// right angles to the axis on the picture shades the whole side exactly.
void SolidPainter::LightSides(const Section& section, double x0, const QPainterPath& outline, double gloss) const
{
    // The model's x axis on the picture, and the unit vector at right angles to it, along which
    // the shading varies.
    const QPointF axis = m_view.MapVector({1.0, 0.0, 0.0});
    const double length = std::hypot(axis.x(), axis.y());
    const QPointF across(-axis.y() / length, axis.x() / length);
    const QPointF origin = m_view.Map({x0, 0.0, 0.0});

    const std::vector<Vec3> normals = CornerNormals(section);
    std::vector<std::pair<double, Vec3>> visible;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (m_view.Faces(normals[i])) {
            // Each visible corner's offset from the axis, measured along `across`, places its
            // gradient stop; hidden corners add no stop.
            const QPointF at = m_view.MapVector({0.0, section[i].x(), section[i].y()});
            visible.emplace_back(at.x() * across.x() + at.y() * across.y(), normals[i]);
        }
    }
    // Sorted so that stops go from the lowest offset to the highest, for example offsets -2, 0, 2
    // become t = 0, 0.5, 1.
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const double low = visible.front().first;
    const double high = visible.back().first;

    QLinearGradient shade(origin + across * low, origin + across * high);
    QLinearGradient shine(shade.start(), shade.finalStop());
    for (const auto& [offset, normal] : visible) {
        const double t = (offset - low) / (high - low);
        shade.setColorAt(t, Grey(m_view.Diffuse(normal)));
        shine.setColorAt(t, White(gloss * m_view.Specular(normal)));
    }
    m_painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // Multiply darkens the painted colours and details by the diffuse light; Plus then adds white
    // scaled by gloss as the highlight.
    m_painter.fillPath(outline, shade);
    m_painter.setCompositionMode(QPainter::CompositionMode_Plus);
    m_painter.fillPath(outline, shine);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A ball has no direction along which light stays put: it is lit pixel by
// pixel, at the resolution of the picture being painted.
void SolidPainter::Sphere(Vec3 centre, double radius, const Finish& finish, const QPainterPath& region) const
{
    // Working in device pixels means a picture painted at scale 2 gets a ball image with twice the
    // resolution.
    const QTransform device = m_painter.deviceTransform();
    const QPointF middle = device.map(m_view.Map(centre));
    const double pixels = radius * m_view.Scale() * device.m11();
    // The image spans the diameter rounded up, plus 4 pixels of margin for the soft edge. For
    // example, pixels = 10.3 gives ceil(20.6) + 4 = 25.
    const int size = static_cast<int>(std::ceil(2.0 * pixels)) + 4;
    const QPoint corner(static_cast<int>(std::floor(middle.x() - size / 2.0)),
                        static_cast<int>(std::floor(middle.y() - size / 2.0)));

    QImage shade(size, size, QImage::Format_ARGB32_Premultiplied);
    QImage shine(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        auto* shadeRow = reinterpret_cast<QRgb*>(shade.scanLine(y));
        auto* shineRow = reinterpret_cast<QRgb*>(shine.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Offsets from the centre in units of the radius, with the image's downward rows
            // flipped so that up is positive.
            const double right = (corner.x() + x + 0.5 - middle.x()) / pixels;
            const double up = -(corner.y() + y + 0.5 - middle.y()) / pixels;
            const double distance = std::hypot(right, up);
            // Coverage is 1 inside the ball and 0 outside, ramping over about one pixel at the
            // edge: exactly on the rim it is 0.5.
            const double coverage = std::clamp((1.0 - distance) * pixels + 0.5, 0.0, 1.0);
            // The depth of the facing hemisphere, sqrt(1 - d²), which becomes the normal's
            // component toward the camera.
            const double toward = std::sqrt(std::max(0.0, 1.0 - distance * distance));
            const Vec3 normal = Normalised(m_view.FromCamera(right, up, toward + 1e-9));
            // Both light values are scaled by coverage, so each premultiplied pixel keeps its
            // colour no larger than its alpha. Outside the ball the pixels are fully transparent
            // and leave the picture unchanged.
            const double light = std::clamp(m_view.Diffuse(normal), 0.0, 1.0) * coverage;
            const double glint = std::clamp(finish.gloss * m_view.Specular(normal), 0.0, 1.0) * coverage;
            const int a = static_cast<int>(std::lround(coverage * 255.0));
            const int l = static_cast<int>(std::lround(light * 255.0));
            const int g = static_cast<int>(std::lround(glint * 255.0));
            shadeRow[x] = qRgba(l, l, l, a);
            shineRow[x] = qRgba(g, g, g, g);
        }
    }

    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setClipPath(region, Qt::IntersectClip);
    m_painter.setBrush(finish.colour);
    // A flat disc in the finish colour, which the shade image then darkens.
    m_painter.drawEllipse(m_view.Map(centre), radius * m_view.Scale(), radius * m_view.Scale());
    // The images were laid out in device pixels, so they are drawn without the picture's
    // transform. The clip set above stays where it was on the device.
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    m_painter.drawImage(corner, shade);
    m_painter.setCompositionMode(QPainter::CompositionMode_Plus);
    m_painter.drawImage(corner, shine);
    m_painter.restore();
}
