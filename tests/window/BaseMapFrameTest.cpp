// Where the map of the base draws each place and what a click there hits,
// worked out by hand for a picture of 400 by 300 pixels: fitted, the base
// spans 500 m across its 300 pixels, 5/3 m to a pixel.

#include "ui/BaseMapFrame.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr double kFitted = 500.0 / 300.0;

struct PlaceCase {
    const char* label;
    BaseGround::Offset ground;
    BaseMapFrame::Point screen;
};

class FittedMap : public testing::TestWithParam<PlaceCase> {};

TEST_P(FittedMap, DrawsThePlaceThereAndReadsItBack)
{
    const BaseMapFrame frame = BaseMapFrame::Fitting(400.0, 300.0);
    const BaseMapFrame::Point at = frame.ToScreen(GetParam().ground);
    EXPECT_NEAR(at.X, GetParam().screen.X, 1e-9);
    EXPECT_NEAR(at.Y, GetParam().screen.Y, 1e-9);
    const BaseGround::Offset back = frame.ToGround(GetParam().screen);
    EXPECT_NEAR(back.East, GetParam().ground.East, 1e-9);
    EXPECT_NEAR(back.North, GetParam().ground.North, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Places, FittedMap,
                         testing::Values(PlaceCase{"TheCentre", {0.0, 0.0}, {200.0, 150.0}},
                                         PlaceCase{"Pad1SouthIsDown", {0.0, -200.0}, {200.0, 270.0}},
                                         PlaceCase{"Pad4NorthIsUp", {0.0, 200.0}, {200.0, 30.0}},
                                         PlaceCase{
                                             "Pad2SouthWest", {-173.21, -100.0}, {200.0 - 173.21 / kFitted, 210.0}},
                                         PlaceCase{"EastIsRight", {100.0, 0.0}, {260.0, 150.0}}),
                         [](const auto& row) { return std::string(row.param.label); });

struct HitCase {
    const char* label;
    BaseMapFrame::Point click;
    std::optional<int> pad;
};

class PadHit : public testing::TestWithParam<HitCase> {};

// A pad is hit within 15 m of its centre, 9 pixels fitted.
TEST_P(PadHit, ByAClickNearItsCentre)
{
    EXPECT_EQ(BaseMapFrame::Fitting(400.0, 300.0).PadAt(GetParam().click), GetParam().pad);
}

INSTANTIATE_TEST_SUITE_P(Clicks, PadHit,
                         testing::Values(HitCase{"OnPad1", {200.0, 270.0}, 1},
                                         HitCase{"FourteenMetresOff", {200.0, 278.5}, 1},
                                         HitCase{"TenPixelsOff", {200.0, 280.0}, std::nullopt},
                                         HitCase{"OnPad4", {200.0, 30.0}, 4},
                                         HitCase{"TheCentreIsGround", {200.0, 150.0}, std::nullopt}),
                         [](const auto& row) { return std::string(row.param.label); });

// The wheel keeps the ground under the pointer where it is.
TEST(BaseMapFrame, ZoomsAboutThePointer)
{
    const BaseMapFrame closer = BaseMapFrame::Fitting(400.0, 300.0).Zoomed(2.0, {300.0, 150.0});
    EXPECT_NEAR(closer.MetresPerPixel(), kFitted / 2.0, 1e-12);
    const BaseMapFrame::Point pointer = closer.ToScreen({100.0 * kFitted, 0.0});
    EXPECT_NEAR(pointer.X, 300.0, 1e-9);
    EXPECT_NEAR(pointer.Y, 150.0, 1e-9);
    // Pad 1 was 100 pixels left of the pointer and 120 below; now twice as far.
    const BaseMapFrame::Point pad1 = closer.ToScreen({0.0, -200.0});
    EXPECT_NEAR(pad1.X, 100.0, 1e-9);
    EXPECT_NEAR(pad1.Y, 390.0, 1e-9);
}

TEST(BaseMapFrame, ZoomStopsAtTheNearestAndFarthestViews)
{
    const BaseMapFrame fitted = BaseMapFrame::Fitting(400.0, 300.0);
    EXPECT_DOUBLE_EQ(fitted.Zoomed(1000.0, {200.0, 150.0}).MetresPerPixel(), 0.1);
    const BaseMapFrame farthest = fitted.Zoomed(0.001, {200.0, 150.0});
    EXPECT_DOUBLE_EQ(farthest.MetresPerPixel(), 40.0) << "12 km across 300 pixels";
    const BaseMapFrame::Point fiveKmNorth = farthest.ToScreen({0.0, 5'000.0});
    EXPECT_GE(fiveKmNorth.Y, 0.0) << "a site 5 km out is in view";
}

}  // namespace
