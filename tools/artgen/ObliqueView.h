#pragma once

#include <QPointF>
#include <QTransform>

#include "Vec3.h"

// An orthographic view from above and in front, with one light: maps model
// points to picture points and tells how bright a surface is.
class ObliqueView {
public:
    // Turned by `yawDegrees` about the vertical, tilted down by `pitchDegrees`;
    // `scale` picture pixels to one model unit, the model origin at `origin`.
    ObliqueView(double yawDegrees, double pitchDegrees, double scale, QPointF origin);

    QPointF Map(Vec3 point) const;
    QPointF MapVector(Vec3 vector) const;
    // Maps the plane through `origin` spanned by `u` and `v` (model units)
    // onto the picture, so that flat details can be drawn in plane coordinates.
    QTransform Plane(Vec3 origin, Vec3 u, Vec3 v) const;

    double Scale() const { return m_scale; }

    bool Faces(Vec3 normal) const;
    // The model direction of a picture direction: right, up, toward the viewer.
    Vec3 FromCamera(double right, double up, double toward) const;
    // Diffuse light on a surface with this normal, ambient included.
    double Diffuse(Vec3 normal) const;
    // Highlight strength, 0 to 1.
    double Specular(Vec3 normal) const;

private:
    Vec3 m_right;
    Vec3 m_up;
    Vec3 m_toViewer;
    Vec3 m_light;
    Vec3 m_half;
    double m_scale;
    QPointF m_origin;
};
