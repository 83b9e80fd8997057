/*
 * Checks the committed 800 by 600 background picture pixel by pixel against the layout the
 * constants describe. Where nothing is painted it must be bare grid. The craft must show its
 * colours, and the labels, frames and pointer lines must be green on their exact pixels. The
 * picture is loaded once for the whole suite into a static image that every test reads through At.
 * Each test first asserts the size, because every box here is a fixed coordinate. PaintedAreas and
 * the edge-smear margin let the grid check skip what is drawn, with room for JPEG's blur.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "ArtFiles.h"

namespace {

// JPEG moves colours a little, most next to sharp edges; a wrong colour or
// a stray stroke lies far beyond this.
constexpr int kTolerance = 20;
// How far JPEG smears a sharp edge, in pixels.
constexpr int kEdgeSmear = 2;

constexpr QRgb kGrid = qRgb(0x0F, 0x2E, 0x01);
constexpr QRgb kBlack = qRgb(0, 0, 0);
// The whole craft, which the grid checks skip and whose colours a separate test samples. The slot
// gaps and the colour patches all lie inside it.
constexpr QRect kCraft = Box(115, 75, 700, 205);
// Rows from here down to 599 lie below what the window shows and must hold nothing but grid.
constexpr int kVisibleHeight = 481;

struct LabelCase {
    const char* name;
    QRect box;
};

// Each label's box is inclusive on all four sides. The name also names the label's parameterised
// test.
constexpr std::array kLabels{
    LabelCase{"SideTextMultipurpose", Box(30, 30, 122, 94)},
    LabelCase{"Radiator", Box(237, 37, 344, 50)},
    LabelCase{"Pods", Box(434, 37, 490, 48)},
    LabelCase{"Slot1", Box(297, 142, 351, 179)},
    LabelCase{"Slot2", Box(442, 136, 496, 173)},
    LabelCase{"SideTextFreighter", Box(35, 168, 110, 218)},
    LabelCase{"GenerateCode", Box(592, 253, 775, 266)},
    LabelCase{"Vessel", Box(45, 280, 130, 293)},
    LabelCase{"Fuel", Box(59, 377, 116, 390)},
};

constexpr std::array kFrames{Box(176, 282, 355, 437), Box(391, 283, 570, 438)};

// Each pointer line as the straight runs it is made of.
constexpr std::array kPointerRuns{
    Box(400, 44, 427, 44),   Box(400, 44, 400, 128),                            // pods
    Box(324, 197, 324, 233), Box(271, 233, 324, 233), Box(271, 233, 271, 282),  // slot 1
    Box(466, 187, 466, 231), Box(466, 231, 489, 231), Box(489, 231, 489, 283),  // slot 2
};

// The gaps under the truss between the middle module and the side modules.
constexpr std::array kSlotGaps{Box(294, 131, 362, 196), Box(438, 131, 500, 196)};

// Grid lines run every 32 pixels, at 16, 48, 80 and so on, in both directions. A pixel on either a
// column line or a row line takes the line colour.
bool OnGridLine(int x, int y)
{
    return x % 32 == 16 || y % 32 == 16;
}

QRgb GridAt(int x, int y)
{
    return OnGridLine(x, y) ? kGrid : kBlack;
}

class ArtBackground : public testing::Test {
protected:
    // Loaded once per suite, so every test reads the same image.
    static void SetUpTestSuite() { s_image = LoadArt(QStringLiteral("background.jpg")); }
    static void TearDownTestSuite() { s_image = QImage(); }

    static const QImage& Image() { return s_image; }
    static QRgb At(int x, int y) { return s_image.pixel(x, y); }

    // Every pixel of `area` outside `skip` is the bare grid: its colour on a
    // line, black between lines. Reports the first few that are not.
    static void ExpectBareGrid(const QRect& area, const std::vector<QRect>& skip)
    {
        // Every wrong pixel is counted, but only the first five are reported. ++wrong runs only
        // for a wrong pixel, and the report needs the count to be still at five or less.
        int wrong = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPoint p(x, y);
                if (std::any_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.contains(p); })) {
                    continue;
                }
                if (ColourDistance(At(x, y), GridAt(x, y)) > kTolerance && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is #" << std::hex << (At(x, y) & 0xFFFFFF)
                                  << ", the bare grid there is #" << (GridAt(x, y) & 0xFFFFFF);
                }
            }
        }
        // The full count still fails the test when more than five pixels were wrong but only five
        // were shown.
        EXPECT_EQ(wrong, 0) << "pixels that are not bare grid in " << area.left() << "," << area.top() << " - "
                            << area.right() << "," << area.bottom();
    }

    // Everything painted on the grid, each with the margin JPEG smears it by.
    static std::vector<QRect> PaintedAreas()
    {
        // Each area grows by the smear on all sides. For example, the Radiator label at columns
        // 237..344 is skipped from 235 to 346.
        const int m = kEdgeSmear;
        std::vector<QRect> areas{kCraft.adjusted(-m, -m, m, m)};
        for (const auto& label : kLabels) {
            areas.push_back(label.box.adjusted(-m, -m, m, m));
        }
        for (const QRect& frame : kFrames) {
            areas.push_back(frame.adjusted(-m, -m, m, m));
        }
        for (const QRect& run : kPointerRuns) {
            areas.push_back(run.adjusted(-m, -m, m, m));
        }
        return areas;
    }

private:
    static inline QImage s_image;
};

TEST_F(ArtBackground, GridLinesAreDarkGreenAndBlackBetweenThemWhereNothingIsPainted)
{
    ASSERT_EQ(Image().size(), QSize(800, 600));
    ExpectBareGrid(Image().rect(), PaintedAreas());
}

TEST_F(ArtBackground, BelowTheWindowsClientAreaThereIsOnlyTheGrid)
{
    ASSERT_EQ(Image().size(), QSize(800, 600));
    // No skip list is given, because nothing painted reaches these rows; even the craft ends at
    // row 205.
    ExpectBareGrid(Box(0, kVisibleHeight, 799, 599), {});
}

TEST_F(ArtBackground, SlotGapsUnderTheTrussAreEmptyButForTheirLabelsAndPointers)
{
    ASSERT_EQ(Image().size(), QSize(800, 600));
    const int m = kEdgeSmear;
    std::vector<QRect> skip;
    // The craft is not skipped here, because both gaps lie inside it and must still show bare
    // grid. Only the labels and pointer runs that cross a gap are passed over.
    for (const auto& label : kLabels) {
        skip.push_back(label.box.adjusted(-m, -m, m, m));
    }
    for (const QRect& run : kPointerRuns) {
        skip.push_back(run.adjusted(-m, -m, m, m));
    }
    for (const QRect& gap : kSlotGaps) {
        ExpectBareGrid(gap, skip);
    }
}

TEST_F(ArtBackground, TheCraftIsPaintedInItsColours)
{
    ASSERT_EQ(Image().size(), QSize(800, 600));
    // Mean colour of a small patch.
    auto mean = [](const QRect& patch) {
        long r = 0;
        long g = 0;
        long b = 0;
        for (int y = patch.top(); y <= patch.bottom(); ++y) {
            for (int x = patch.left(); x <= patch.right(); ++x) {
                const QRgb c = At(x, y);
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
            }
        }
        // Boxes are inclusive, so the cockpit patch, 150..170 by 118..130, is 21 by 13, or 273
        // pixels. Each channel's sum is divided by that count.
        const long n = static_cast<long>(patch.width()) * patch.height();
        return qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
    };
    // Each patch sits inside one part of the craft. Only the relation between its channels is
    // checked, not an exact colour.
    const QRgb cockpit = mean(Box(150, 118, 170, 130));
    EXPECT_GT(qRed(cockpit), 150) << "cream cockpit";
    EXPECT_GT(qRed(cockpit), qBlue(cockpit));
    const QRgb truss = mean(Box(450, 112, 470, 123));
    EXPECT_GT(qBlue(truss), qRed(truss) + 40) << "blue truss";
    const QRgb middle = mean(Box(380, 132, 420, 140));
    EXPECT_GT(qRed(middle), 120) << "cream middle module";
    const QRgb redLight = mean(Box(398, 187, 401, 190));
    EXPECT_GT(qRed(redLight), 2 * qGreen(redLight)) << "red light under the middle module";
}

class ArtBackgroundLabel : public ArtBackground, public testing::WithParamInterface<LabelCase> {};

// The ink found near a label's box covers that box, reaching each of its
// edges, and stops there: a label a few pixels off, or a stray stroke beside
// it, fails.
TEST_P(ArtBackgroundLabel, GreenInkFillsItsBoxAndStopsAtItsEdges)
{
    ASSERT_EQ(Image().size(), QSize(800, 600));
    const QRect box = GetParam().box;
    // Ink is searched up to five pixels beyond the box. A label drawn a few pixels off then shows
    // up as ink past the box's edges.
    constexpr int kSearch = 5;
    QRect ink;
    int inside = 0;
    const QRect near = box.adjusted(-kSearch, -kSearch, kSearch, kSearch);
    for (int y = near.top(); y <= near.bottom(); ++y) {
        for (int x = near.left(); x <= near.right(); ++x) {
            if (IsBrightGreen(At(x, y))) {
                // Uniting an empty rectangle with the first green pixel gives that pixel. From
                // there the ink grows to the bounding box of all green found.
                ink = ink.united(QRect(x, y, 1, 1));
                inside += box.contains(x, y) ? 1 : 0;
            }
        }
    }
    // At least an eighth of the box must be green. For Radiator, 108 by 14 pixels, that means more
    // than 189 pixels.
    EXPECT_GT(inside, box.width() * box.height() / 8) << "too little green inside the box";
    // Each edge of the ink may sit one pixel away from the box's edge, to allow for JPEG's blur.
    EXPECT_NEAR(ink.left(), box.left(), 1);
    EXPECT_NEAR(ink.top(), box.top(), 1);
    EXPECT_NEAR(ink.right(), box.right(), 1);
    EXPECT_NEAR(ink.bottom(), box.bottom(), 1);
}

// Names each instance by its label's name field.
INSTANTIATE_TEST_SUITE_P(Labels, ArtBackgroundLabel, testing::ValuesIn(kLabels),
                         [](const testing::TestParamInfo<LabelCase>& label) { return std::string(label.param.name); });

TEST_F(ArtBackground, FramesAreOnePixelGreenOutlinesAndBlackInside)
{
    ASSERT_EQ(Image().size(), QSize(800, 600));
    for (const QRect& frame : kFrames) {
        SCOPED_TRACE(testing::Message() << "frame at " << frame.left() << "," << frame.top());
        int offOutline = 0;
        int greenOutside = 0;
        int notBlackInside = 0;
        // Four nested areas: outer adds the ring just outside the frame, the frame's own edge is
        // the outline, inner is everything within the outline, and interior drops a further smear
        // margin. For the frame at 176..355, the outline columns are 176 and 355 and the interior
        // columns run from 179 to 352.
        const QRect outer = frame.adjusted(-1, -1, 1, 1);
        const QRect inner = frame.adjusted(1, 1, -1, -1);
        const QRect interior = frame.adjusted(1 + kEdgeSmear, 1 + kEdgeSmear, -1 - kEdgeSmear, -1 - kEdgeSmear);
        for (int y = outer.top(); y <= outer.bottom(); ++y) {
            for (int x = outer.left(); x <= outer.right(); ++x) {
                const QRgb c = At(x, y);
                // Pixels in outer but not in the frame form the one-pixel ring outside the
                // outline.
                if (!frame.contains(x, y)) {
                    // The pointer line meets the frame from above.
                    const bool pointer = std::any_of(kPointerRuns.begin(), kPointerRuns.end(),
                                                     [&](const QRect& run) { return run.contains(x, y); });
                    // The slot pointers end at rows 282 and 283, the frames' top rows. So the
                    // pixel just above each frame where a pointer arrives lies on a run and is not
                    // counted.
                    greenOutside += !pointer && IsBrightGreen(c) ? 1 : 0;
                } else if (!inner.contains(x, y)) {
                    // The outline is judged against pure green with three times the usual
                    // tolerance, that is 60.
                    offOutline += ColourDistance(c, qRgb(0, 255, 0)) > 3 * kTolerance ? 1 : 0;
                } else if (interior.contains(x, y)) {
                    // Pixels of inner that lie outside interior, in the smear band just inside the
                    // outline, match no branch and go unchecked.
                    notBlackInside += ColourDistance(c, kBlack) > kTolerance ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(offOutline, 0) << "outline pixels that are not bright green";
        EXPECT_EQ(greenOutside, 0) << "green just outside the outline";
        EXPECT_EQ(notBlackInside, 0) << "inside pixels that are not black";
    }
}

TEST_F(ArtBackground, PointerLinesRunOnTheirExactPixels)
{
    ASSERT_EQ(Image().size(), QSize(800, 600));
    for (const QRect& run : kPointerRuns) {
        SCOPED_TRACE(testing::Message() << "run " << run.left() << "," << run.top() << " - " << run.right() << ","
                                        << run.bottom());
        // Beside a run lies bare grid, except over the craft, in a frame, or
        // where the run meets the next one.
        auto bare = [&](QPoint p) {
            // Another run, grown by two pixels, covers the corner where two runs meet. Green from
            // the joining run is then not blamed on this one.
            const auto near = [&](const QRect& other) {
                return other != run && other.adjusted(-2, -2, 2, 2).contains(p);
            };
            const auto inFrame = [&](const QRect& frame) { return frame.contains(p); };
            // A side pixel counts as bare only when it is off the craft, outside every frame and
            // away from the other runs.
            return !kCraft.contains(p) && std::none_of(kPointerRuns.begin(), kPointerRuns.end(), near)
                   && std::none_of(kFrames.begin(), kFrames.end(), inFrame);
        };
        int missing = 0;
        int beside = 0;
        // A horizontal run, one pixel high, is checked two pixels above and below it; a vertical
        // run is checked two pixels to the left and right. For Box(400, 44, 427, 44) the checks
        // fall on rows 42 and 46.
        const QPoint step = run.height() == 1 ? QPoint(0, 2) : QPoint(2, 0);
        for (int y = run.top(); y <= run.bottom(); ++y) {
            for (int x = run.left(); x <= run.right(); ++x) {
                // Every pixel of the run itself must be bright green.
                missing += IsBrightGreen(At(x, y)) ? 0 : 1;
                for (const QPoint side : {QPoint(x, y) - step, QPoint(x, y) + step}) {
                    beside += bare(side) && IsBrightGreen(At(side.x(), side.y())) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(missing, 0) << "pixels of the line that are not bright green";
        EXPECT_EQ(beside, 0) << "green beside the line";
    }
}

}  // namespace
