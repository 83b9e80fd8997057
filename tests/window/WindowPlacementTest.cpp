// Where the window opens: centred on its screen's free area, but never with
// its title bar above that area or its left edge beyond it. The last test also
// runs in a process of its own on a 1280 x 1024 screen at a scale factor of 2,
// 640 x 512 in the window's pixels and so smaller than the window (see
// CMakeLists.txt and small-screen.json).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include <QScreen>
#include <QTest>

#include "ui/Startup.h"

namespace {

struct PlacementCase {
    const char* name;
    QRect available;
    QPoint expected;  // worked out by hand for the window's 799 x 481
};

void PrintTo(const PlacementCase& row, std::ostream* out)
{
    *out << row.name;
}

class WindowPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, CentresWhereItFitsAndKeepsTheTopLeftCornerOnTheScreen)
{
    const QPoint at = WindowPosition(QSize(799, 481), GetParam().available);
    EXPECT_EQ(std::pair(at.x(), at.y()), std::pair(GetParam().expected.x(), GetParam().expected.y()));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacement,
                         testing::Values(PlacementCase{"FullHd", {0, 0, 1920, 1080}, {560, 299}},
                                         PlacementCase{"BelowATopPanel", {0, 32, 1280, 992}, {240, 287}},
                                         PlacementCase{"RightOfTheFirstScreen", {1920, 0, 1280, 1024}, {2160, 271}},
                                         PlacementCase{"ExactlyTheWindowsSize", {0, 0, 799, 481}, {0, 0}},
                                         PlacementCase{"NarrowerThanTheWindow", {0, 0, 640, 512}, {0, 15}},
                                         PlacementCase{"LowerThanTheWindow", {0, 0, 1024, 400}, {112, 0}},
                                         PlacementCase{"SmallerBothWaysBelowAPanel", {0, 24, 640, 400}, {0, 24}},
                                         PlacementCase{"NarrowLeftOfTheFirstScreen", {-640, 0, 640, 512}, {-640, 15}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Placement, OpensWithItsTitleBarOnTheScreen)
{
    const auto window = OpenMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_GE(frame.left(), available.left());
    EXPECT_GE(frame.top(), available.top());
    EXPECT_TRUE(available.contains(frame.topLeft()));
}

}  // namespace
