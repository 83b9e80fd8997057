/*
 * Tests the radiator indicator and the fuel gauge through WindowProbe, reading both the window's
 * Radiator and Fuel fields and the painted pixels. A click on the indicator switches the flag
 * between -1 (on, red) and 0 (off, grey) and repaints the inner square inside a black border. A
 * mouse release over the gauge sets Fuel from the x coordinate, rounded and clamped to 0..100, and
 * redraws a bar that is up to 143 pixels wide; any button, modifier or y position does the same.
 * The label lblFuelLevel shows the level as a figure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QLabel>

#include "tests/window/WindowProbe.h"
#include "ui/form/PictureBox.h"

namespace {

const QColor kOn(255, 0, 0);
// Colour of the inner square while the radiator flag is 0.
const QColor kOff(75, 75, 75);

TEST(RadiatorIndicator, ClicksAlternateBetweenRedAndTheOffGrey)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    const struct {
        std::int16_t radiator;
        QColor colour;
    } clicks[] = {{-1, kOn}, {0, kOff}, {-1, kOn}};
    for (const auto& expected : clicks) {
        WindowProbe::Click(window.picRadiator);
        EXPECT_EQ(window.Radiator, expected.radiator);
        // The whole inner square takes the colour; the border stays.
        const QImage pixels = WindowProbe::Pixels(window.picRadiator);
        // (1,1) and (15,15) are opposite corners of the inner square, and (0,0) is the black
        // border.
        EXPECT_EQ(pixels.pixelColor(1, 1), expected.colour);
        EXPECT_EQ(pixels.pixelColor(15, 15), expected.colour);
        EXPECT_EQ(pixels.pixelColor(0, 0), QColor(0, 0, 0));
    }
    EXPECT_EQ(window.Fuel, 100) << "the indicator never changes the fuel level";
}

TEST(RadiatorIndicator, CountsAnyNonZeroFlagAsOn)
{
    WindowProbe probe;
    // A flag of 1 is not -1, yet it counts as on, so one click turns it off to 0.
    probe.SetRadiator(1);
    WindowProbe::Click(probe.Window().picRadiator);
    EXPECT_EQ(probe.Window().Radiator, 0);
    EXPECT_EQ(WindowProbe::ColourAt(probe.Window().picRadiator, 8, 8), kOff);
}

struct ReleaseCase {
    const char* label;
    float x;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    float y;
    std::int16_t fuel;
    // Bar widths follow level × 143 / 100 rounded; for example 37 gives 52.91, which rounds to 53.
    int barWidth;  // of the 143 inner pixels
};

class FuelGauge : public testing::TestWithParam<ReleaseCase> {};

TEST_P(FuelGauge, ReleaseSetsTheLevelAndRepaintsTheBar)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    // The radiator is switched on first, so the -1 check below shows that the gauge left it alone.
    WindowProbe::Click(window.picRadiator);
    const auto& release = GetParam();

    WindowProbe::ReleaseOverGauge(window.picFuel, release.x, release.button, release.modifiers, release.y);

    EXPECT_EQ(window.Fuel, release.fuel);
    EXPECT_EQ(WindowProbe::BarWidth(window.picFuel), release.barWidth);
    EXPECT_EQ(window.Radiator, -1) << "the gauge never changes the radiator";
    EXPECT_TRUE(probe.ReportedErrors().empty());
}

// Level halves round to even (37.5 becomes 38 and 38.5 also 38), -0.5 becomes 0, x values far
// outside the 16-bit range clamp without a reported error, and the button, Shift and y have no
// effect.
INSTANTIATE_TEST_SUITE_P(
    Releases, FuelGauge,
    testing::Values(ReleaseCase{"Rounds_37_4_Down", 37.4F, Qt::LeftButton, {}, 50.0F, 37, 53},
                    ReleaseCase{"Rounds_37_5_ToEven", 37.5F, Qt::LeftButton, {}, 50.0F, 38, 54},
                    ReleaseCase{"Rounds_38_5_ToEven", 38.5F, Qt::LeftButton, {}, 50.0F, 38, 54},
                    ReleaseCase{"MinusHalfIsZero", -0.5F, Qt::LeftButton, {}, 50.0F, 0, 0},
                    ReleaseCase{"RightOfTheGaugeIsFull", 130.2F, Qt::LeftButton, {}, 50.0F, 100, 143},
                    ReleaseCase{"LeftOfTheGaugeIsEmpty", -12.6F, Qt::LeftButton, {}, 50.0F, 0, 0},
                    ReleaseCase{"FarBeyondSixteenBits", 40000.0F, Qt::LeftButton, {}, 50.0F, 100, 143},
                    ReleaseCase{"FarBelowSixteenBits", -40000.0F, Qt::LeftButton, {}, 50.0F, 0, 0},
                    ReleaseCase{"RightButton", 20.0F, Qt::RightButton, {}, 50.0F, 20, 29},
                    ReleaseCase{"MiddleButton", 80.0F, Qt::MiddleButton, {}, 50.0F, 80, 114},
                    ReleaseCase{"ShiftHeld", 50.0F, Qt::LeftButton, Qt::ShiftModifier, 50.0F, 50, 72},
                    ReleaseCase{"AboveTheGauge", 10.0F, Qt::LeftButton, {}, -300.0F, 10, 14},
                    ReleaseCase{"BelowTheGauge", 90.0F, Qt::LeftButton, {}, 400.0F, 90, 129}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(FuelGaugeLevels, ALowerLevelShowsAShorterBar)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    WindowProbe::ReleaseOverGauge(window.picFuel, 70.0F);
    WindowProbe::ReleaseOverGauge(window.picFuel, 30.0F);
    EXPECT_EQ(window.Fuel, 30);
    // 30 × 143 / 100 is 42.9, which rounds to 43: the bar shrinks and is not left at the 70 width.
    EXPECT_EQ(WindowProbe::BarWidth(window.picFuel), 43);
}

// The level stands as a figure beside the gauge, readable without hovering.
TEST(FuelGaugeLevels, TheFigureFollowsTheLevel)
{
    WindowProbe probe;
    auto* figure = probe.Find<QLabel>("lblFuelLevel");
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->isVisible());
    EXPECT_EQ(figure->text(), QStringLiteral("100 %"));
    WindowProbe::ReleaseOverGauge(probe.Window().picFuel, 37.4F);
    EXPECT_EQ(figure->text(), QStringLiteral("37 %"));
    WindowProbe::ReleaseOverGauge(probe.Window().picFuel, -5.0F);
    // A release left of the gauge clamps to 0, and the figure shows 0 rather than a negative
    // number.
    EXPECT_EQ(figure->text(), QStringLiteral("0 %"));
}

}  // namespace
