#pragma once

#include <array>
#include <optional>

// A craft's place and motion relative to the Moon's centre, in the frame the
// scenario's RPOS and RVEL lines use: metres and metres per second.
struct OrbitState {
    std::array<double, 3> Position{};
    std::array<double, 3> Velocity{};
};

// Circular orbits of the Moon in one plane, flown in one sense: those of the
// program's usual orbit. Its point at angle 0 lies where the usual orbit's
// RPOS line points; its velocity there is that line's RVEL made square to the
// position, so that every such orbit is exactly circular.
namespace CircularOrbit {

// The Moon as the simulator has it. GM is the product of the two, not a
// rounded figure, so that the speeds written are the ones it computes.
inline constexpr double kMoonMass = 7.347673176382784e22;              // kg
inline constexpr double kGravitationalConstant = 6.67259e-11;          // m^3 / (kg s^2)
inline constexpr double kMoonGm = kMoonMass * kGravitationalConstant;  // m^3/s^2
inline constexpr double kMoonRadius = 1'738'000.0;                     // m, the mean radius

// The orbit at `altitudeKm` above the mean radius, `angleDegrees` forward of
// the usual point along it.
OrbitState At(double altitudeKm, double angleDegrees = 0.0);

// The state `degrees` further along a circular orbit:
//   r' = r cos t + (|r|/|v|) v sin t,   v' = v cos t - (|v|/|r|) r sin t.
// Built from r and v alone, with no cross product, so that the frame's
// handedness can never turn the motion round.
OrbitState Forward(const OrbitState& state, double degrees);

// Where an orbit of the usual kind is, read back from its figures.
struct Reading {
    double AltitudeKm = 0.0;    // to the metre
    double AngleDegrees = 0.0;  // 0 to under 360, forward of the usual point
};

// The altitude and angle of `state` when it is a circular orbit in the usual
// plane, flown in the usual sense, within the rounding of the figures the
// writer gives (a hundredth of a metre, a thousandth of a metre per second),
// at an altitude the start position takes; otherwise nothing.
std::optional<Reading> Read(const OrbitState& state);

}  // namespace CircularOrbit
