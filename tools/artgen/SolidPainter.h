#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include "ObliqueView.h"

class QPainter;

// Paints lit solids for the payload pictures: prisms along the model's x
// axis with any convex cross-section, and spheres. Each surface is first
// painted in its own colours with its details, then multiplied by the light
// it receives, then given its highlight; glowing details come last.
class SolidPainter {
public:
    // A cross-section in (y, z), counter-clockwise seen from +x.
    using Section = std::vector<QPointF>;
    using Detail = std::function<void(QPainter&)>;

    struct Finish {
        QColor colour;
        double gloss = 0.5;
    };

    // Details drawn on a prism: `side` on its long faces, `end` on the end
    // that faces the viewer; `glow` details are not darkened by shade.
    struct Details {
        Detail side;
        Detail sideGlow;
        Detail end;
        Detail endGlow;
    };

    SolidPainter(QPainter& painter, const ObliqueView& view);

    static Section Circle(double radius);
    static Section RoundedRectangle(double halfWidth, double halfHeight, double radius);

    // The prism's outline on the picture, end faces included.
    QPainterPath Outline(const Section& section, double x0, double x1) const;
    // The visible half of the section's rim at `x`.
    QPainterPath Rim(const Section& section, double x) const;
    // The section itself at `x`.
    QPainterPath Face(const Section& section, double x) const;

    void Prism(const Section& section, double x0, double x1, const Finish& finish, const Details& details = {},
               bool withEnd = true) const;
    // A ball of `radius` about `centre`, painted only inside `region`.
    void Sphere(Vec3 centre, double radius, const Finish& finish, const QPainterPath& region) const;

private:
    void LightSides(const Section& section, double x0, const QPainterPath& outline, double gloss) const;

    QPainter& m_painter;
    const ObliqueView& m_view;
};
