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

constexpr double kDegree = std::numbers::pi / 180.0;

// Metres of ground a degree of longitude spans at the base's latitude.
double MetresPerDegreeEast()
{
    return kMoonRadius * std::cos(kBaseSite.Latitude * kDegree) * kDegree;
}

constexpr double kMetresPerDegreeNorth = kMoonRadius * kDegree;

}  // namespace

namespace BaseGround {

Offset PadOffset(int pad)
{
    const auto& [x, z] = kPadOffsets.at(static_cast<std::size_t>(pad - 1));
    return {z, -x};
}

Offset OffsetOf(const LandingSite& site)
{
    return {(site.Longitude - kBaseSite.Longitude) * MetresPerDegreeEast(),
            (site.Latitude - kBaseSite.Latitude) * kMetresPerDegreeNorth};
}

LandingSite SiteAt(const Offset& offset)
{
    return {kBaseSite.Longitude + offset.East / MetresPerDegreeEast(),
            kBaseSite.Latitude + offset.North / kMetresPerDegreeNorth};
}

Offset OffsetOfPoint(const std::array<double, 3>& at)
{
    const double across = std::hypot(at[0], at[1]);
    return OffsetOf({std::atan2(at[1], at[0]) / kDegree, std::atan2(at[2], across) / kDegree});
}

double Distance(const Offset& a, const Offset& b)
{
    return std::hypot(a.East - b.East, a.North - b.North);
}

}  // namespace BaseGround
