/*
 * Converts between ground offsets in metres and points of the picture by plain arithmetic about
 * the frame's centre and scale; zooming and hit-testing pads are both built on these two
 * conversions.
 */
#include "ui/BaseMapFrame.h"

#include <algorithm>

BaseMapFrame::BaseMapFrame(double width, double height, BaseGround::Offset centre, double metresPerPixel)
    : m_width(width), m_height(height), m_centre(centre), m_metresPerPixel(metresPerPixel)
{
}

BaseMapFrame BaseMapFrame::Fitting(double width, double height)
{
    // A 400 by 260 picture spreads 500 m over its shorter 260 pixels, about 1.92 m a pixel; the
    // floor of one pixel keeps a zero or negative size from dividing by zero.
    return {width, height, {}, kBaseSpan / std::max(1.0, std::min(width, height))};
}

BaseMapFrame::Point BaseMapFrame::ToScreen(const BaseGround::Offset& ground) const
{
    // North is up, and the picture's y runs down.
    return {m_width / 2.0 + (ground.East - m_centre.East) / m_metresPerPixel,
            m_height / 2.0 - (ground.North - m_centre.North) / m_metresPerPixel};
}

BaseGround::Offset BaseMapFrame::ToGround(const Point& screen) const
{
    return {m_centre.East + (screen.X - m_width / 2.0) * m_metresPerPixel,
            m_centre.North - (screen.Y - m_height / 2.0) * m_metresPerPixel};
}

BaseMapFrame BaseMapFrame::Zoomed(double factor, const Point& about) const
{
    const double farthest = kFarthestSpan / std::max(1.0, std::min(m_width, m_height));
    const double metresPerPixel = std::clamp(m_metresPerPixel / factor, kNearestMetresPerPixel, farthest);
    const BaseGround::Offset held = ToGround(about);
    // The new centre is solved so that ToGround(about) at the new scale gives back the held ground
    // point, which stays under the pointer.
    const BaseGround::Offset centre{held.East - (about.X - m_width / 2.0) * metresPerPixel,
                                    held.North + (about.Y - m_height / 2.0) * metresPerPixel};
    return {m_width, m_height, centre, metresPerPixel};
}

std::optional<int> BaseMapFrame::PadAt(const Point& screen) const
{
    const BaseGround::Offset ground = ToGround(screen);
    // The reach grows as the view draws back: at 5 m a pixel, eight pixels is 40 m, wider than the
    // 15 m pad.
    const double reach = std::max(kPadReach, kPadReachPixels * m_metresPerPixel);
    std::optional<int> hit;
    double nearest = reach;
    for (int pad = 1; pad <= kPadCount; ++pad) {
        const double metres = BaseGround::Distance(ground, BaseGround::PadOffset(pad));
        if (metres <= nearest) {
            nearest = metres;
            hit = pad;
        }
    }
    return hit;
}
