#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPointF>

class QPainter;

// The craft in side view, nose to the left, in background pixels: cockpit,
// truss, landing modules, middle module, top capsules and engine block.
// Light falls from above and a little from the front left.
class CraftPainter {
public:
    void Paint(QPainter& painter) const;

private:
    static void PaintTruss(QPainter& painter);
    static void PaintTopCapsule(QPainter& painter, qreal left, qreal right);
    static void PaintCockpit(QPainter& painter);
    static void PaintLandingModule(QPainter& painter, qreal left, qreal right);
    static void PaintLeg(QPainter& painter, QPointF hip, QPointF foot);
    static void PaintMiddleModule(QPainter& painter);
    static void PaintEngineBlock(QPainter& painter);
    static void PaintNozzle(QPainter& painter, QPointF throat, qreal length, qreal exitHeight, qreal dim);

    // Shading across a cylinder seen from the side: `from` is the edge the
    // light comes from, `to` the far edge.
    static QLinearGradient Cylinder(QPointF from, QPointF to, QColor base, qreal shine);
};
