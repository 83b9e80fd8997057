#pragma once

#include <optional>
#include <string_view>

// Brighton Beach, the Moon's one base, has pads 1 to 6, whose beacons send on
// the radio steps 484, 486, ... 494.
inline constexpr std::string_view kBaseName = "Brighton Beach";
inline constexpr int kPadCount = 6;
inline constexpr int kFirstPadStep = 484;

// How far a landed craft stands clear of any other, that they never touch.
inline constexpr double kLandedClearance = 30.0;  // m

// An orbit's altitude above the mean radius, from clear of the highest
// terrain (10.8 km) up.
inline constexpr double kMinAltitudeKm = 15.0;
inline constexpr double kMaxAltitudeKm = 20'000.0;

// A landing site's longitude runs from -180 to 180 degrees, its latitude
// from -90 to 90; a heading from 0 to under 360.
inline constexpr double kMaxLongitude = 180.0;
inline constexpr double kMaxLatitude = 90.0;
inline constexpr double kFullTurn = 360.0;

// A landing site, in degrees east and north.
struct LandingSite {
    double Longitude = 0.0;
    double Latitude = 0.0;

    friend bool operator==(const LandingSite&, const LandingSite&) = default;
};

// The centre of Brighton Beach, around which its pads stand 200 m out.
inline constexpr LandingSite kBaseSite{-33.4375, 41.125};

// Where a craft starts. A landed craft stands on a pad of Brighton Beach or on
// a landing site, facing its heading; an orbiting craft flies a circular orbit
// in the plane, sense and point of the program's usual one. Which of these
// count follows the record's status: the altitude and orbit angle are ignored while landed,
// the pad, site and heading while orbiting.
//
// The writer takes any figures: it clamps them into the ranges above (a
// heading goes round into them) and puts a figure that is not a number back
// to its default, so that every line it writes stays short. The front ends
// refuse figures out of range before they get here.
struct StartPosition {
    // Nothing asked: a craft already in the file keeps whatever position the
    // file holds for it (so long as its status stays); a new one gets the
    // defaults below. Also what the reader gives for a position the fields
    // cannot express (another body's base, an orbit of another plane).
    bool AsInFile = false;
    int Pad = 0;                      // 1 to kPadCount, or 0 for the lowest pad no other craft holds
    std::optional<LandingSite> Site;  // set: the craft stands here instead of on a pad
    double Heading = 65.0;            // degrees, where the craft faces
    double Altitude = 100.0;          // km above the mean radius
    // Degrees along the orbit, forward of the usual point (CircularOrbit):
    // where a craft moved clear of another one flies, so that reading it back
    // and saving it again leaves it there.
    double OrbitAngle = 0.0;

    friend bool operator==(const StartPosition&, const StartPosition&) = default;
};
