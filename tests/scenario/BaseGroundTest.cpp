// The ground around the base as a flat map, against the places the file
// format gives: the pads on their ring, and a degree in metres.

#include "scenario/BaseGround.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BaseGround, PadSixStandsWhereTheFormatPutsIt)
{
    const LandingSite site = BaseGround::SiteAt(BaseGround::PadOffset(6));
    EXPECT_NEAR(site.Longitude, -33.4299196, 5e-8);
    EXPECT_NEAR(site.Latitude, 41.1217033, 5e-8);
}

TEST(BaseGround, PadsStandOnARingOf200MetresNorthUp)
{
    EXPECT_EQ(BaseGround::PadOffset(1), (BaseGround::Offset{0.0, -200.0})) << "pad 1 is south of the centre";
    EXPECT_EQ(BaseGround::PadOffset(4), (BaseGround::Offset{0.0, 200.0}));
    EXPECT_EQ(BaseGround::PadOffset(2), (BaseGround::Offset{-173.21, -100.0})) << "pad 2 is south-west";
    EXPECT_NEAR(BaseGround::Distance(BaseGround::PadOffset(1), BaseGround::PadOffset(4)), 400.0, 1e-9);
}

// A degree north is R pi / 180 m; a degree east that times the cosine of the base's latitude.
TEST(BaseGround, ADegreeIsItsMetresOfGround)
{
    const BaseGround::Offset north = BaseGround::OffsetOf({kBaseSite.Longitude, kBaseSite.Latitude + 1.0});
    EXPECT_NEAR(north.North, 30'333.8224, 1e-3);
    EXPECT_NEAR(north.East, 0.0, 1e-9);
    const BaseGround::Offset east = BaseGround::OffsetOf({kBaseSite.Longitude + 1.0, kBaseSite.Latitude});
    EXPECT_NEAR(east.East, 22'849.7552, 1e-3);
    EXPECT_EQ(BaseGround::OffsetOf(kBaseSite), (BaseGround::Offset{}));
}

// A point of the ground 200 m south of the centre, in metres from the Moon's
// centre: x = R cos(lat) cos(lon), y = R cos(lat) sin(lon), z = R sin(lat).
TEST(BaseGround, APointOfTheGroundIsOnTheMap)
{
    constexpr double kR = 1'738'000.0;
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    const double lat = (41.125 - 200.0 / kR / kDegree) * kDegree;
    const double lon = -33.4375 * kDegree;
    const BaseGround::Offset place = BaseGround::OffsetOfPoint(
        {kR * std::cos(lat) * std::cos(lon), kR * std::cos(lat) * std::sin(lon), kR * std::sin(lat)});
    EXPECT_NEAR(place.East, 0.0, 1e-6);
    EXPECT_NEAR(place.North, -200.0, 1e-6);
}

TEST(BaseGround, ASiteComesBackFromItsPlace)
{
    const LandingSite site{-33.41, 41.15};
    const LandingSite back = BaseGround::SiteAt(BaseGround::OffsetOf(site));
    EXPECT_NEAR(back.Longitude, site.Longitude, 1e-12);
    EXPECT_NEAR(back.Latitude, site.Latitude, 1e-12);
}

}  // namespace
