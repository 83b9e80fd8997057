#pragma once

#include <optional>

// Brighton Beach, the Moon's one base, has pads 1 to 6.
inline constexpr int kPadCount = 6;

// A landing site, in degrees east and north.
struct LandingSite {
    double Longitude = 0.0;
    double Latitude = 0.0;

    friend bool operator==(const LandingSite&, const LandingSite&) = default;
};

// Where a craft starts. A landed craft stands on a pad of Brighton Beach or on
// a landing site, facing its heading; an orbiting craft flies a circular orbit
// in the plane, sense and point of the program's usual one. Which of these
// count follows the record's status: the altitude is ignored while landed,
// the pad, site and heading while orbiting.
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

    friend bool operator==(const StartPosition&, const StartPosition&) = default;
};
