// The orbiting craft must stay in orbit: the figures the text writes are read
// back and checked against the Moon's gravity, with constants of the test's own.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scenario/ScenarioWriter.h"
#include "tests/support/ExampleSetups.h"
#include "tests/support/StateVectors.h"

namespace {

constexpr double kMoonGm = 4.9028e12;      // m^3/s^2
constexpr double kMoonRadius = 1'738'000;  // m

// The earlier preset, an orbit of the Earth rather than the Moon, whose plane
// and sense of motion the lunar orbit keeps.
constexpr Vector kOldPosition{-1692595.07, -5687970.15, 4394398.83};
constexpr Vector kOldVelocity{-6904.030, 1039.170, -802.589};

class LunarOrbit : public testing::Test {
protected:
    const std::string m_text = ScenarioWriter::WriteScenario(OneRequestSetup());
    const Vector m_position = FiguresOf(m_text, "RPOS");
    const Vector m_velocity = FiguresOf(m_text, "RVEL");
};

TEST_F(LunarOrbit, IsCircular)
{
    const double r = Length(m_position);
    const double v = Length(m_velocity);
    Vector eccentricity{};
    for (std::size_t i = 0; i < 3; ++i) {
        eccentricity[i] = ((v * v - kMoonGm / r) * m_position[i] - Dot(m_position, m_velocity) * m_velocity[i])
                          / kMoonGm;
    }
    EXPECT_LT(Length(eccentricity), 0.001);
}

TEST_F(LunarOrbit, Is100KilometresAboveTheSurface)
{
    const double energy = Dot(m_velocity, m_velocity) / 2 - kMoonGm / Length(m_position);
    ASSERT_LT(energy, 0.0) << "not bound to the Moon";
    const double semiMajorAxis = -kMoonGm / (2 * energy);
    EXPECT_NEAR(semiMajorAxis - kMoonRadius, 100'000.0, 1'000.0);
}

TEST_F(LunarOrbit, KeepsThePlaneAndSenseOfTheEarlierPreset)
{
    const Vector normal = Cross(m_position, m_velocity);
    const Vector oldNormal = Cross(kOldPosition, kOldVelocity);
    const double degrees = Between(normal, oldNormal) * 180.0 / std::numbers::pi;
    EXPECT_LT(degrees, 0.01);
}

}  // namespace
