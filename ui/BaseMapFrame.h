#pragma once

#include <optional>

#include "scenario/BaseGround.h"

// How the map of the base lies on its picture: north up, a place of the
// ground at the picture's centre, and so many metres to a pixel. A value:
// zooming gives another frame, and nothing here knows of Qt, so that where
// each thing is drawn and what a click hits are plain sums.
class BaseMapFrame {
public:
    struct Point {
        double X = 0.0;
        double Y = 0.0;

        friend bool operator==(const Point&, const Point&) = default;
    };

    // The closest and the farthest views: a craft's length fills a picture,
    // and a site 5 km out is in view.
    static constexpr double kNearestMetresPerPixel = 0.1;
    static constexpr double kFarthestSpan = 12'000.0;  // m across the picture's shorter side
    // The base with its ring of pads, and some ground around it, across the shorter side.
    static constexpr double kBaseSpan = 500.0;  // m
    // A pad is hit within its own reach, or within a few pixels when drawn small.
    static constexpr double kPadReach = 15.0;  // m
    static constexpr double kPadReachPixels = 8.0;

    // The whole base in a picture `width` by `height` pixels.
    static BaseMapFrame Fitting(double width, double height);

    Point ToScreen(const BaseGround::Offset& ground) const;
    BaseGround::Offset ToGround(const Point& screen) const;

    // Closer by `factor` (below 1: farther), within the nearest and farthest
    // views, about a point of the picture, which keeps the ground under it.
    BaseMapFrame Zoomed(double factor, const Point& about) const;

    // The pad whose centre a point of the picture hits, if any; the nearest when two do.
    std::optional<int> PadAt(const Point& screen) const;

    double MetresPerPixel() const { return m_metresPerPixel; }

private:
    BaseMapFrame(double width, double height, BaseGround::Offset centre, double metresPerPixel);

    double m_width;
    double m_height;
    BaseGround::Offset m_centre;  // the ground at the picture's centre
    double m_metresPerPixel;
};
