// The orbits a craft may start on, checked against the Moon's gravity with
// figures of the test's own: the lines the writer gives are read back and
// measured, and the rotation that spaces craft apart is measured as well.

#include "scenario/CircularOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "scenario/ScenarioWriter.h"
#include "tests/support/ExampleSetups.h"
#include "tests/support/ScenarioText.h"
#include "tests/support/StateVectors.h"

namespace {

// The contract's two figures; their product, not a rounded GM.
constexpr double kGm = 7.347673176382784e22 * 6.67259e-11;
constexpr double kRadius = 1'738'000.0;

// Today's lines, whose plane and sense every orbit keeps.
constexpr Vector kTodayPosition{-421295.01, -1415762.97, 1093786.88};
constexpr Vector kTodayVelocity{-1589.754, 296.276, -228.838};

VesselSetup Orbiting(double altitude, double angle = 0.0)
{
    VesselSetup setup = OneRequestSetup();
    setup.Position.Altitude = altitude;
    setup.Position.OrbitAngle = angle;
    return setup;
}

TEST(CircularOrbit, TheDefaultGivesTodaysLines)
{
    const auto lines = SplitCrLf(ScenarioWriter::WriteVesselBlock(Orbiting(100.0)));
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(lines[2], "  RPOS -421295.01 -1415762.97 1093786.88");
    EXPECT_EQ(lines[3], "  RVEL -1589.754 296.276 -228.838");
}

class WrittenOrbit : public testing::TestWithParam<double> {
protected:
    const std::string m_text = ScenarioWriter::WriteVesselBlock(Orbiting(GetParam()));
    const Vector m_position = FiguresOf(m_text, "RPOS");
    const Vector m_velocity = FiguresOf(m_text, "RVEL");
};

TEST_P(WrittenOrbit, HasTheRadiusAndSpeedOfACircularOrbitAtTheAltitude)
{
    const double radius = kRadius + GetParam() * 1000.0;
    EXPECT_NEAR(Length(m_position), radius, 0.01);
    EXPECT_NEAR(Length(m_velocity), std::sqrt(kGm / Length(m_position)), 0.001);
}

TEST_P(WrittenOrbit, IsCircular)
{
    // The motion is square to the radius, within the rounding of the figures.
    EXPECT_LT(std::abs(Dot(m_position, m_velocity)) / (Length(m_position) * Length(m_velocity)), 1e-6);
}

TEST_P(WrittenOrbit, KeepsTodaysPlaneAndSense)
{
    EXPECT_LT(Between(Cross(m_position, m_velocity), Cross(kTodayPosition, kTodayVelocity)), 1e-5);
}

TEST_P(WrittenOrbit, ReadsBackAsItsAltitude)
{
    const auto reading = CircularOrbit::Read({m_position, m_velocity});
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->AltitudeKm, GetParam());
    EXPECT_EQ(reading->AngleDegrees, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Altitudes, WrittenOrbit, testing::Values(15.0, 100.0, 250.5, 1'000.0, 5'000.0, 20'000.0));

// Figures worked out apart from the program, by turning the plane's two unit
// vectors; the lines are as the simulator will read them.
struct OrbitLines {
    double altitude;
    double angle;
    const char* rpos;
    const char* rvel;
};

void PrintTo(const OrbitLines& row, std::ostream* out)
{
    *out << row.rpos;
}

class OrbitLinesAre : public testing::TestWithParam<OrbitLines> {};

TEST_P(OrbitLinesAre, AsWorkedOutByHand)
{
    const auto lines = SplitCrLf(ScenarioWriter::WriteVesselBlock(Orbiting(GetParam().altitude, GetParam().angle)));
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(lines[2], GetParam().rpos);
    EXPECT_EQ(lines[3], GetParam().rvel);
}

INSTANTIATE_TEST_SUITE_P(
    Orbits, OrbitLinesAre,
    testing::Values(
        OrbitLines{15, 0, "  RPOS -401811.83 -1350289.71 1043203.70", "  RVEL -1627.841 303.374 -234.320"},
        OrbitLines{1000, 0, "  RPOS -627587.45 -2109009.25 1629373.49", "  RVEL -1302.525 242.746 -187.492"},
        OrbitLines{20000, 0, "  RPOS -4982650.12 -16744208.59 12936201.94", "  RVEL -462.267 86.151 -66.541"},
        OrbitLines{100, 1, "  RPOS -452454.34 -1409728.35 1089125.81", "  RVEL -1582.979 318.186 -245.765"},
        OrbitLines{100, 90, "  RPOS -1789065.26 333420.25 -257527.52", "  RVEL 374.361 1258.040 -971.934"},
        OrbitLines{250.5, 180, "  RPOS 455791.69 1531689.15 -1183348.86", "  RVEL 1528.411 -284.843 220.007"}));

// Moving forward along the orbit keeps it the same orbit, flown the same way.
class Forward : public testing::TestWithParam<double> {};

TEST_P(Forward, KeepsRadiusSpeedPlaneAndSense)
{
    const OrbitState start = CircularOrbit::At(100.0);
    const OrbitState moved = CircularOrbit::Forward(start, GetParam());
    EXPECT_NEAR(Length(moved.Position), Length(start.Position), 1e-6);
    EXPECT_NEAR(Length(moved.Velocity), Length(start.Velocity), 1e-9);
    EXPECT_NEAR(Dot(moved.Position, moved.Velocity), 0.0, 1e-3);
    EXPECT_LT(Between(Cross(moved.Position, moved.Velocity), Cross(kTodayPosition, kTodayVelocity)), 1e-6);
}

TEST_P(Forward, TurnsByTheAngleTheWayTheCraftFlies)
{
    const double degrees = GetParam();
    const OrbitState start = CircularOrbit::At(100.0);
    const OrbitState moved = CircularOrbit::Forward(start, degrees);
    const double turned = Between(start.Position, moved.Position) * 180.0 / std::numbers::pi;
    EXPECT_NEAR(turned, degrees <= 180.0 ? degrees : 360.0 - degrees, 1e-6);
    // Ahead of the start while the turn is under half: the start's velocity points towards it.
    if (degrees > 0.0 && degrees < 180.0) {
        EXPECT_GT(Dot(moved.Position, start.Velocity), 0.0);
    } else if (degrees > 180.0) {
        EXPECT_LT(Dot(moved.Position, start.Velocity), 0.0);
    }
    const auto reading = CircularOrbit::Read(moved);
    ASSERT_TRUE(reading.has_value());
    EXPECT_NEAR(reading->AngleDegrees, degrees, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Degrees, Forward, testing::Values(0.0, 1.0, 5.0, 37.5, 90.0, 179.0, 181.0, 300.0, 359.0));

// Orbits the start position cannot give read as none.
struct OtherOrbit {
    const char* label;
    Vector position;
    Vector velocity;
};

void PrintTo(const OtherOrbit& row, std::ostream* out)
{
    *out << row.label;
}

class OtherOrbits : public testing::TestWithParam<OtherOrbit> {};

TEST_P(OtherOrbits, ReadAsNone)
{
    EXPECT_FALSE(CircularOrbit::Read({GetParam().position, GetParam().velocity}).has_value());
}

// Today's orbit changed in one way each: tilted a little out of its plane,
// a little fast, flown backwards, with a little motion outwards, 14.9 km or
// 25,000.5 km up.
INSTANTIATE_TEST_SUITE_P(
    Orbits, OtherOrbits,
    testing::Values(OtherOrbit{"Tilted", kTodayPosition, {-1589.754, 296.276 + 1.0, -228.838 + 1.0}},
                    OtherOrbit{"Elliptic", kTodayPosition, {-1589.754 * 1.001, 296.276 * 1.001, -228.838 * 1.001}},
                    OtherOrbit{"Backwards", kTodayPosition, {1589.754, -296.276, 228.838}},
                    OtherOrbit{"Climbing",
                               kTodayPosition,
                               {-1589.754 - 0.01 * 421295.01 / 1838000.0, 296.276 - 0.01 * 1415762.97 / 1838000.0,
                                -228.838 + 0.01 * 1093786.88 / 1838000.0}},
                    OtherOrbit{"TooLow", {-401788.91, -1350212.68, 1043144.19}, {-1627.887, 303.383, -234.327}},
                    OtherOrbit{"TooHigh", {-6128833.84, -20595961.97, 15911980.65}, {-416.806, 77.678, -59.997}},
                    OtherOrbit{"Inside", {1.0, 2.0, 3.0}, kTodayVelocity}, OtherOrbit{"Nowhere", {}, {}}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
