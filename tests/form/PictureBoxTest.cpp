/*
 * Checks PictureBox, a widget with a one-pixel black border around an inner drawing surface.
 * fillBox fills a rectangle given in the current scale units, which are twips unless setScale sets
 * others. surface() returns the inner area as an image, and the mouseUp signal reports releases in
 * the same units. The fill and mouse cases are tables run through one test body each, and every
 * test builds its own box and sets the back colour before drawing, since InkedRect counts any
 * pixel that is not Back as drawn.
 */
#include "ui/form/PictureBox.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "ui/form/RuntimeError.h"

namespace {

// Back and Ink must differ, because InkedRect tells drawn pixels from undrawn ones only by
// comparing them with Back.
const QColor Back(0, 64, 0);
const QColor Ink(0, 255, 0);

// The four arguments of setScale in order: the coordinates at the inner area's left and top edges,
// then the span across and down; a negative height makes y grow upwards, as OffsetScale shows.
struct Scale {
    float left, top, width, height;
};

// One fill: the box size, the optional scale, the two corners passed to fillBox, and the
// inner-area pixels expected to turn Ink.
struct FillCase {
    const char* name;
    QSize box;
    std::optional<Scale> scale;  // none: twips
    float x1, y1, x2, y2;
    QRect covered;  // in inner-area pixels
};

// Which inner pixels differ from the back colour, as one rectangle, or an
// empty one when none do; fails when they do not form a rectangle of Ink.
QRect InkedRect(const QImage& surface)
{
    // Uniting 1×1 rectangles grows the bounding box of every inked pixel, and the result stays an
    // empty QRect when none are found.
    QRect inked;
    int count = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const QColor pixel = surface.pixelColor(x, y);
            if (pixel != Back) {
                EXPECT_EQ(pixel, Ink) << "at " << x << "," << y;
                inked |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    }
    // The bounding box holds exactly count pixels only when it has no gaps, so equal counts prove
    // the ink is one solid rectangle.
    EXPECT_EQ(count, inked.width() * inked.height()) << "not one rectangle";
    return inked;
}

class FillBoxTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillBoxTest, CoversThePixelsBetweenTheCorners)
{
    const FillCase& c = GetParam();
    PictureBox box;
    box.resize(c.box);
    box.setBackColor(Back);
    if (c.scale) {
        box.setScale(c.scale->left, c.scale->top, c.scale->width, c.scale->height);
    }
    box.fillBox(c.x1, c.y1, c.x2, c.y2, Ink);

    // The surface is the box less its one-pixel border on each side, so the 17×17 box gives a
    // 15×15 surface and the 145×25 gauge a 143×23 one.
    ASSERT_EQ(box.surface().size(), c.box - QSize(2, 2));
    EXPECT_EQ(InkedRect(box.surface()), c.covered);
}

// In these cases the Indicator's 15-pixel inner side spans 225 twips, 15 twips a pixel, while the
// Gauge is filled by percent.
const QSize Indicator(17, 17);
const QSize Gauge(145, 25);
constexpr Scale Percent{0, 0, 100, 100};

// TwipsPart's 112 by 60 twips expects 7 by 4 pixels, and TwipsOutside starts at 300 twips, past
// the 15th pixel, so nothing is inked. On the gauge, 37 % of 143 columns is 52.9 and 53 columns
// are expected; x 10 to 20 and y 20 to 40 percent give columns 14 to 28 and rows 5 to 8. In
// OffsetScale, x −50 to 0 is the left half of 143 columns (72) and y 10 to 5 the top half of 23
// rows (12). Corners may come in either order, and values past the edges are clipped to the inner
// area.
INSTANTIATE_TEST_SUITE_P(
    Corners, FillBoxTest,
    ::testing::Values(FillCase{"TwipsWholeInnerArea", Indicator, {}, 0, 0, 225, 225, QRect(0, 0, 15, 15)},
                      FillCase{"TwipsReversedCorners", Indicator, {}, 225, 225, 0, 0, QRect(0, 0, 15, 15)},
                      FillCase{"TwipsPart", Indicator, {}, 0, 0, 112, 60, QRect(0, 0, 7, 4)},
                      FillCase{"TwipsClipped", Indicator, {}, -300, -300, 9000, 9000, QRect(0, 0, 15, 15)},
                      FillCase{"TwipsOutside", Indicator, {}, 300, 0, 600, 225, QRect()},
                      FillCase{"GaugeFull", Gauge, Percent, 0, 0, 100, 100, QRect(0, 0, 143, 23)},
                      FillCase{"GaugeThirtySeven", Gauge, Percent, 0, 0, 37, 100, QRect(0, 0, 53, 23)},
                      FillCase{"GaugeReversed", Gauge, Percent, 37, 100, 0, 0, QRect(0, 0, 53, 23)},
                      FillCase{"GaugeAboveFull", Gauge, Percent, 0, 0, 130, 100, QRect(0, 0, 143, 23)},
                      FillCase{"GaugeZero", Gauge, Percent, 0, 0, 0, 100, QRect()},
                      FillCase{"GaugeNegative", Gauge, Percent, 0, 0, -13, 100, QRect()},
                      FillCase{"GaugeLargest", Gauge, Percent, 0, 0, 32767, 100, QRect(0, 0, 143, 23)},
                      FillCase{"GaugeInterior", Gauge, Percent, 10, 20, 20, 40, QRect(14, 5, 15, 4)},
                      FillCase{"OffsetScale", Gauge, Scale{-50, 10, 100, -10}, -50, 10, 0, 5, QRect(0, 0, 72, 12)}),
    [](const ::testing::TestParamInfo<FillCase>& test) { return std::string(test.param.name); });

// A fill made before the window is ever shown must appear on the first paint. grab() includes the
// border, so box pixel (1,1) is inner pixel (0,0); Ink therefore reaches box column 53 and box row
// 23, and column 54 stays Back.
TEST(PictureBox, DrawingBeforeTheFirstShowIsThereOnceShown)
{
    QWidget window;
    window.resize(200, 100);
    auto* box = new PictureBox(&window);
    box->setGeometry(16, 40, 145, 25);
    box->setBackColor(Back);
    box->setScale(0, 0, 100, 100);
    box->fillBox(0, 0, 37, 100, Ink);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shown = box->grab().toImage();

    ASSERT_EQ(shown.size(), QSize(145, 25));
    EXPECT_EQ(shown.pixelColor(1, 1), Ink);
    EXPECT_EQ(shown.pixelColor(53, 23), Ink);
    EXPECT_EQ(shown.pixelColor(54, 1), Back);
    EXPECT_EQ(shown.pixelColor(143, 23), Back);

    // Hidden and shown again, the drawing is still there.
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(box->grab().toImage().pixelColor(1, 1), Ink);
}

// With no fill, grab() shows black at the corners and edge midpoints of the outermost ring and the
// back colour everywhere inside it.
TEST(PictureBox, FlatBlackBorderAroundTheBackColour)
{
    PictureBox box;
    box.resize(17, 17);
    box.setBackColor(QColor(64, 64, 64));
    const QImage shown = box.grab().toImage();

    for (const QPoint border :
         {QPoint(0, 0), QPoint(16, 0), QPoint(0, 16), QPoint(16, 16), QPoint(8, 0), QPoint(0, 8)}) {
        EXPECT_EQ(shown.pixelColor(border), QColor(Qt::black)) << border.x() << "," << border.y();
    }
    for (const QPoint inner : {QPoint(1, 1), QPoint(15, 15), QPoint(8, 8)}) {
        EXPECT_EQ(shown.pixelColor(inner), QColor(64, 64, 64)) << inner.x() << "," << inner.y();
    }
}

// clearSurface paints the whole surface in the back colour, both in surface() and on screen;
// setBackColor also repaints the surface in its new colour, wiping an earlier fill.
TEST(PictureBox, ClsAndANewBackColourClearTheDrawing)
{
    PictureBox box;
    box.resize(17, 17);
    box.setBackColor(Back);
    box.fillBox(0, 0, 225, 225, Ink);
    box.clearSurface();
    EXPECT_EQ(InkedRect(box.surface()), QRect());
    EXPECT_EQ(box.grab().toImage().pixelColor(8, 8), Back);

    box.fillBox(0, 0, 225, 225, Ink);
    box.setBackColor(QColor(64, 64, 64));
    EXPECT_EQ(box.surface().pixelColor(8, 8), QColor(64, 64, 64));
    EXPECT_EQ(box.backColor(), QColor(64, 64, 64));
}

// Growing from 17 to 27 pixels keeps the earlier 15×15 fill at the surface's origin, and the added
// area must come out Back or InkedRect's result differs.
TEST(PictureBox, GrowingKeepsTheDrawing)
{
    PictureBox box;
    box.resize(17, 17);
    box.setBackColor(Back);
    box.fillBox(0, 0, 225, 225, Ink);
    box.resize(27, 27);
    EXPECT_EQ(InkedRect(box.surface()), QRect(0, 0, 15, 15));
}

// A zero width in setScale throws RuntimeError with InvalidPropertyValue; FAIL runs only if the
// call returns normally.
TEST(PictureBox, AZeroScaleIsARunTimeError)
{
    PictureBox box;
    try {
        box.setScale(0, 0, 0, 100);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), RuntimeError::InvalidPropertyValue);
    }
}

// One press and release in box pixels, with the button and shift codes and the x and y in scale
// units expected from mouseUp, and whether clicked should fire.
struct MouseCase {
    const char* name;
    QSize box;
    bool percentScale;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPoint press;
    QPoint release;
    std::int16_t buttonCode;
    std::int16_t shiftCode;
    float x;
    float y;
    bool click;
};

class PictureBoxMouseTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(PictureBoxMouseTest, ReportsReleasesInScaleUnits)
{
    const MouseCase& c = GetParam();
    QWidget window;
    window.resize(300, 200);
    auto* box = new PictureBox(&window);
    box->setGeometry(16, 40, c.box.width(), c.box.height());
    if (c.percentScale) {
        box->setScale(0, 0, 100, 100);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // mouseUp must fire exactly once, with the button code, shift code, x and y as its four
    // arguments in that order.
    QSignalSpy clicks(box, &PictureBox::clicked);
    QSignalSpy releases(box, &PictureBox::mouseUp);

    // Through the window, as the platform delivers them, so that a release
    // outside the box reaches it only through the mouse grab.
    QWindow* handle = window.windowHandle();
    // mapTo turns box pixels into window coordinates; the release may lie outside the box or even
    // outside the window.
    QTest::mousePress(handle, c.button, c.modifiers, box->mapTo(&window, c.press));
    QTest::mouseRelease(handle, c.button, c.modifiers, box->mapTo(&window, c.release));

    ASSERT_EQ(releases.count(), 1);
    const QList<QVariant> args = releases.at(0);
    EXPECT_EQ(args.at(0).value<std::int16_t>(), c.buttonCode);
    EXPECT_EQ(args.at(1).value<std::int16_t>(), c.shiftCode);
    // The 0.01 tolerance absorbs rounding in conversions such as 53 / 143 × 100 = 37.0629.
    EXPECT_NEAR(args.at(2).toFloat(), c.x, 0.01);
    EXPECT_NEAR(args.at(3).toFloat(), c.y, 0.01);
    EXPECT_EQ(clicks.count(), c.click ? 1 : 0);
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;

// The percent scale maps 143 inner columns and 23 inner rows to 100. A release at box (54,12) is
// inner (53,11), giving 37.063 and 47.826; (250,−30) gives 249/143 and −31/23; (−10,12) gives
// −11/143 = −7.692. In Twips, pixel 8 is inner pixel 7, or 105 twips. Button codes are 1 left, 2
// right and 4 middle, and shift codes add 1 Shift, 2 Ctrl and 4 Alt. Only left releases inside the
// box expect clicked.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PictureBoxMouseTest,
    ::testing::Values(
        // Pixel 54 of the box is pixel 53 of the 143-pixel inner area.
        MouseCase{"Left", Gauge, true, Qt::LeftButton, None, {54, 12}, {54, 12}, 1, 0, 37.063F, 47.826F, true},
        MouseCase{"RightWithShift",
                  Gauge,
                  true,
                  Qt::RightButton,
                  Qt::ShiftModifier,
                  {54, 12},
                  {54, 12},
                  2,
                  1,
                  37.063F,
                  47.826F,
                  false},
        MouseCase{"MiddleWithCtrlAlt",
                  Gauge,
                  true,
                  Qt::MiddleButton,
                  Qt::ControlModifier | Qt::AltModifier,
                  {1, 1},
                  {1, 1},
                  4,
                  6,
                  0,
                  0,
                  false},
        MouseCase{"LeftWithAllModifiers",
                  Gauge,
                  true,
                  Qt::LeftButton,
                  Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
                  {144, 24},
                  {144, 24},
                  1,
                  7,
                  100,
                  100,
                  true},
        MouseCase{"ReleaseFarOutside",
                  Gauge,
                  true,
                  Qt::LeftButton,
                  None,
                  {54, 12},
                  {250, -30},
                  1,
                  0,
                  174.126F,
                  -134.783F,
                  false},
        MouseCase{"ReleaseOutsideTheWindow",
                  Gauge,
                  true,
                  Qt::LeftButton,
                  None,
                  {54, 12},
                  {400, 300},
                  1,
                  0,
                  279.021F,
                  1300,
                  false},
        MouseCase{"ReleaseLeftOfTheBox",
                  Gauge,
                  true,
                  Qt::RightButton,
                  None,
                  {54, 12},
                  {-10, 12},
                  2,
                  0,
                  -7.692F,
                  47.826F,
                  false},
        MouseCase{"Twips", Indicator, false, Qt::LeftButton, None, {8, 8}, {8, 8}, 1, 0, 105, 105, true}),
    [](const ::testing::TestParamInfo<MouseCase>& test) { return std::string(test.param.name); });

}  // namespace
