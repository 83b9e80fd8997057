#include "scenario/CircularOrbit.h"

#include <cmath>
#include <numbers>

#include "scenario/StartPosition.h"

namespace {

using Vector = std::array<double, 3>;

double Dot(const Vector& a, const Vector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Length(const Vector& a)
{
    return std::sqrt(Dot(a, a));
}

Vector Scaled(const Vector& a, double factor)
{
    return {a[0] * factor, a[1] * factor, a[2] * factor};
}

Vector Sum(const Vector& a, const Vector& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The usual orbit's lines, 100 km up: their directions fix the plane, the
// sense and the point at angle 0.
constexpr Vector kUsualPosition{-421295.01, -1415762.97, 1093786.88};
constexpr Vector kUsualVelocity{-1589.754, 296.276, -228.838};

// The plane's two unit vectors: towards the usual point, and along the
// motion there, square to the first.
struct Plane {
    Vector Out;
    Vector Along;
};

Plane UsualPlane()
{
    const Vector out = Scaled(kUsualPosition, 1.0 / Length(kUsualPosition));
    const Vector along = Sum(kUsualVelocity, Scaled(out, -Dot(kUsualVelocity, out)));
    return {out, Scaled(along, 1.0 / Length(along))};
}

// How far the writer's figures may stray from the orbit they stand for: each
// of three position figures is rounded to 0.005 m, each velocity figure to
// 0.0005 m/s; the slack is about twice the most that gives.
constexpr double kPositionSlack = 0.02;   // m
constexpr double kVelocitySlack = 0.002;  // m/s

// Readings are given to the metre and to a millionth of a degree, so that the
// usual orbit's own figures read back as 100 km and 0 exactly.
double Rounded(double value, double stepsPerUnit)
{
    return std::round(value * stepsPerUnit) / stepsPerUnit;
}

}  // namespace

namespace CircularOrbit {

OrbitState At(double altitudeKm, double angleDegrees)
{
    const Plane plane = UsualPlane();
    const double radius = kMoonRadius + altitudeKm * 1000.0;
    const OrbitState point{Scaled(plane.Out, radius), Scaled(plane.Along, std::sqrt(kMoonGm / radius))};
    return angleDegrees == 0.0 ? point : Forward(point, angleDegrees);
}

OrbitState Forward(const OrbitState& state, double degrees)
{
    const double r = Length(state.Position);
    const double v = Length(state.Velocity);
    const double cosine = std::cos(Radians(degrees));
    const double sine = std::sin(Radians(degrees));
    return {Sum(Scaled(state.Position, cosine), Scaled(state.Velocity, r / v * sine)),
            Sum(Scaled(state.Velocity, cosine), Scaled(state.Position, -v / r * sine))};
}

std::optional<Reading> Read(const OrbitState& state)
{
    const Plane plane = UsualPlane();
    const Vector& position = state.Position;
    const Vector& velocity = state.Velocity;
    const double r = Length(position);
    const double v = Length(velocity);
    if (!std::isfinite(r) || !std::isfinite(v) || r <= kMoonRadius) {
        return std::nullopt;
    }
    // Out of the plane: what is left of each vector once its two parts in the plane are taken away.
    const auto outOfPlane = [&plane](const Vector& a) {
        return Length(Sum(a, Sum(Scaled(plane.Out, -Dot(a, plane.Out)), Scaled(plane.Along, -Dot(a, plane.Along)))));
    };
    const double radialSpeed = Dot(position, velocity) / r;
    const double circularSpeed = std::sqrt(kMoonGm / r);
    // The turn from position to velocity, in the plane's own terms: positive
    // when the craft flies the usual way round.
    const double turn = Dot(position, plane.Out) * Dot(velocity, plane.Along)
                        - Dot(position, plane.Along) * Dot(velocity, plane.Out);
    if (outOfPlane(position) > kPositionSlack || outOfPlane(velocity) > kVelocitySlack
        || std::abs(radialSpeed) > kVelocitySlack || std::abs(v - circularSpeed) > kVelocitySlack || turn <= 0.0) {
        return std::nullopt;
    }
    const double altitude = Rounded((r - kMoonRadius) / 1000.0, 1000.0);
    if (altitude < kMinAltitudeKm || altitude > kMaxAltitudeKm) {
        return std::nullopt;
    }
    const double degrees = std::atan2(Dot(position, plane.Along), Dot(position, plane.Out)) * 180.0 / std::numbers::pi;
    double angle = Rounded(degrees < 0.0 ? degrees + kFullTurn : degrees, 1e6);
    if (angle >= kFullTurn || angle == 0.0) {
        angle = 0.0;  // a whole turn, or a zero with a sign
    }
    return Reading{altitude, angle};
}

}  // namespace CircularOrbit
