/*
 * Builds an orthographic camera from a yaw and a pitch. The constructor derives the picture's
 * right and up axes and the direction toward the viewer as unit model vectors, then the light
 * direction and the half vector between light and viewer. Map, MapVector and Plane project with
 * the right and up axes only, and Faces tests a normal against the viewer direction. Diffuse and
 * Specular shade with a Lambert term and a Blinn-Phong highlight.
 */
#include "ObliqueView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Light from above, front and the near end, so every visible face differs.
constexpr Vec3 kLight{-0.45, -0.55, 0.85};
constexpr double kAmbient = 0.24;
constexpr double kDirect = 0.92;
constexpr double kKnee = 0.85;
constexpr double kShininess = 14.0;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

ObliqueView::ObliqueView(double yawDegrees, double pitchDegrees, double scale, QPointF origin)
    : m_scale(scale), m_origin(origin)
{
    const double yaw = Radians(yawDegrees);
    const double pitch = Radians(pitchDegrees);
    // With yaw 0 and pitch 0, right is model +x, up is +z and toward-the-viewer is -y; the model's
    // z is its vertical.
    m_right = {std::cos(yaw), -std::sin(yaw), 0.0};
    m_up = {std::sin(pitch) * std::sin(yaw), std::sin(pitch) * std::cos(yaw), std::cos(pitch)};
    m_toViewer = {-std::cos(pitch) * std::sin(yaw), -std::cos(pitch) * std::cos(yaw), std::sin(pitch)};
    m_light = Normalised(kLight);
    // Blinn-Phong half vector; Specular peaks where a normal points along it.
    m_half = Normalised(m_light + m_toViewer);
}

QPointF ObliqueView::Map(Vec3 point) const
{
    return m_origin + MapVector(point);
}

QPointF ObliqueView::MapVector(Vec3 vector) const
{
    // Picture y runs downward, hence the minus on the up component; depth along m_toViewer is
    // dropped.
    return {Dot(vector, m_right) * m_scale, -Dot(vector, m_up) * m_scale};
}

QTransform ObliqueView::Plane(Vec3 origin, Vec3 u, Vec3 v) const
{
    const QPointF at = Map(origin);
    const QPointF du = MapVector(u);
    const QPointF dv = MapVector(v);
    // The images of u and v form the matrix and the image of origin the translation, so plane
    // point (a, b) lands at Map(origin + a u + b v).
    return {du.x(), du.y(), dv.x(), dv.y(), at.x(), at.y()};
}

bool ObliqueView::Faces(Vec3 normal) const
{
    // The small threshold counts faces seen exactly edge-on as turned away.
    return Dot(normal, m_toViewer) > 1e-6;
}

Vec3 ObliqueView::FromCamera(double right, double up, double toward) const
{
    return m_right * right + m_up * up + m_toViewer * toward;
}

double ObliqueView::Diffuse(Vec3 normal) const
{
    // A soft knee keeps faces turned right at the light from burning out.
    const double light = kAmbient + kDirect * std::max(0.0, Dot(normal, m_light));
    // Above kKnee the excess is halved: full light 0.24 + 0.92 = 1.16 becomes 0.85 + 0.155 =
    // 1.005.
    return light < kKnee ? light : kKnee + (light - kKnee) * 0.5;
}

double ObliqueView::Specular(Vec3 normal) const
{
    return std::pow(std::max(0.0, Dot(normal, m_half)), kShininess);
}
