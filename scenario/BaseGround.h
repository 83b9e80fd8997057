#pragma once

#include <array>

#include "scenario/StartPosition.h"

// The ground around Brighton Beach as a flat map: metres east and north of
// the base's centre, as the file format places the pads. Within a few
// kilometres the Moon's curve is far below a metre, so sites and places on
// the map convert both ways without loss that matters.
namespace BaseGround {

struct Offset {
    double East = 0.0;   // m
    double North = 0.0;  // m

    friend bool operator==(const Offset&, const Offset&) = default;
};

// Where pad 1 to kPadCount stands: on a ring of 200 m around the centre.
Offset PadOffset(int pad);

// A landing site's place on the map, and the site at a place of the map.
Offset OffsetOf(const LandingSite& site);
LandingSite SiteAt(const Offset& offset);

// The place on the map of a point of the Moon's ground given in metres from
// its centre, as CraftPlaces gives where a landed craft stands.
Offset OffsetOfPoint(const std::array<double, 3>& at);

// Metres between two places of the map.
double Distance(const Offset& a, const Offset& b);

}  // namespace BaseGround
