#include "scenario/BaseGround.h"

#include <array>
#include <cmath>
#include <numbers>

#include "scenario/CircularOrbit.h"

namespace {

using CircularOrbit::kMoonRadius;

// Each pad's offset as the format gives it, (x, z) in metres: x to the south, z to the east.
constexpr std::array<std::array<double, 2>, kPadCount> kPadOffsets{{
    {200.0, 0.0},
    {100.0, -173.21},
    {-100.0, -173.21},
    {-200.0, 0.0},
    {-100.0, 173.21},
    {100.0, 173.21},
}};

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The radius of the circle of latitude through the base.
double EastRadius()
{
    return kMoonRadius * std::cos(Radians(kBaseSite.Latitude));
}

}  // namespace

namespace BaseGround {

Offset PadOffset(int pad)
{
    const auto& [x, z] = kPadOffsets.at(static_cast<std::size_t>(pad - 1));
    return {z, -x};
}

Offset OffsetOf(const LandingSite& site)
{
    return {Radians(site.Longitude - kBaseSite.Longitude) * EastRadius(),
            Radians(site.Latitude - kBaseSite.Latitude) * kMoonRadius};
}

LandingSite SiteAt(const Offset& offset)
{
    return {kBaseSite.Longitude + Degrees(offset.East / EastRadius()),
            kBaseSite.Latitude + Degrees(offset.North / kMoonRadius)};
}

Offset OffsetOfPoint(const std::array<double, 3>& at)
{
    const double across = std::hypot(at[0], at[1]);
    return OffsetOf({Degrees(std::atan2(at[1], at[0])), Degrees(std::atan2(at[2], across))});
}

double Distance(const Offset& a, const Offset& b)
{
    return std::hypot(a.East - b.East, a.North - b.North);
}

}  // namespace BaseGround
