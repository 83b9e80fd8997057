// The start position dialog's picture: a map of the base while landed, a
// sketch of the orbit while orbiting, each showing the choice and taking it
// with the mouse, and a small copy of it as the tip of the window's line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "tests/window/WindowProbe.h"
#include "ui/BaseMapWidget.h"
#include "ui/FileCommands.h"
#include "ui/OrbitSketchWidget.h"
#include "ui/StartPositionDialog.h"
#include "ui/form/ComboBox.h"
#include "ui/form/TextBox.h"

namespace {

// The user's Vardun on pad 5, Tug on pad 1 by BASE, Hauler on pad 2 by POS,
// Rover by POS 100 m east of the base's centre, Heron orbiting 250 km up.
constexpr auto kBase =
    "BEGIN_SHIPS\n"
    "Vardun:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:5\n  HEADING 65.00\nEND\n"
    "Tug:Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:1\nEND\n"
    "Hauler:Pusher\n  STATUS Landed Moon\n  POS -33.4450804 41.1217033\nEND\n"
    "Rover:Pusher\n  STATUS Landed Moon\n  POS -33.4331236 41.1250000\nEND\n"
    "Heron:Pusher\n  STATUS Orbiting Moon\n  RPOS 1988000.00 0.00 0.00\n  RVEL 0.00 0.00 1570.00\nEND\n"
    "END_SHIPS\n";

// Metres of ground to a degree, at the base.
constexpr double kMetresPerDegreeNorth = 30'333.8224;

// Each test starts with the window holding kBase. The file is written into a fresh folder, and the
// path chooser is replaced so Ctrl+O opens it without asking. The destructor puts the previous
// chooser back for later tests.
class BaseMap : public testing::Test {
protected:
    BaseMap()
    {
        const QString path = m_folder.filePath(QStringLiteral("moon.scn"));
        // Binary mode writes kBase's LF line ends as they stand.
        std::ofstream(path.toStdString(), std::ios::binary) << kBase;
        // Returns the same path whatever the purpose or suggested path, so every prompt for a path
        // lands on this file.
        m_previous = FileCommands::setPathChooser([path](FileCommands::Purpose, const QString&) { return path; });
        // The key press reaches the window only while the form is active and a child of it has
        // focus. OpenDialog repeats both steps for Ctrl+L.
        QApplication::setActiveWindow(&m_window.form);
        m_window.txtName->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window.txtName, Qt::Key_O, Qt::ControlModifier);
    }
    ~BaseMap() override { FileCommands::setPathChooser(m_previous); }

    StartPositionDialog* OpenDialog()
    {
        QApplication::setActiveWindow(&m_window.form);
        m_window.txtName->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window.txtName, Qt::Key_L, Qt::ControlModifier);
        // Null when no dialog of that object name opened; each test asserts on it before going on.
        return m_probe.Find<StartPositionDialog>("StartPositionDialog");
    }
    static QPoint Pixel(const BaseMapFrame::Point& point)
    {
        // Rounds to the nearest pixel, so a click can land up to half a pixel off the place asked
        // for.
        return {static_cast<int>(std::lround(point.X)), static_cast<int>(std::lround(point.Y))};
    }
    static void Click(BaseMapWidget* map, const BaseGround::Offset& ground)
    {
        QTest::mouseClick(map, Qt::LeftButton, {}, Pixel(map->frame().ToScreen(ground)));
    }
    QComboBox* Where() { return m_probe.Find<QComboBox>("where"); }
    QString Hint() { return m_probe.Find<QLabel>("hint")->text(); }

    // Declared first, so it is destroyed last, after the window that read the file in it.
    QTemporaryDir m_folder;
    WindowProbe m_probe;
    // Bound in declaration order, so m_probe must be declared above it.
    WindowView& m_window = m_probe.Window();
    FileCommands::PathChooser m_previous;
};

TEST_F(BaseMap, ShowsTheBaseAndSaysItInWords)
{
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* map = m_probe.Find<BaseMapWidget>("baseMap");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(m_probe.Find<OrbitSketchWidget>("orbitSketch")->isVisible());
    EXPECT_GE(dialog->width(), 400);
    EXPECT_GE(dialog->height(), 300);
    EXPECT_EQ(map->accessibleName(), QStringLiteral("Map of Brighton Beach"));
    // Hauler stands on pad 2 by POS rather than BASE, yet still counts as holding it.
    EXPECT_EQ(map->accessibleDescription(), QStringLiteral("Pad 5, free; pads 1 and 2 held by Tug and Hauler"));
}

TEST_F(BaseMap, AClickOnAFreePadPicksIt)
{
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* map = m_probe.Find<BaseMapWidget>("baseMap");
    // Pad 3 is free, so the click is taken and both the box and the description follow it.
    Click(map, BaseGround::PadOffset(3));
    EXPECT_EQ(Where()->currentText(), QStringLiteral("Pad 3"));
    EXPECT_EQ(map->accessibleDescription(), QStringLiteral("Pad 3, free; pads 1 and 2 held by Tug and Hauler"));
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // The 65 comes from Vardun's HEADING line in kBase and survives the change of pad.
    EXPECT_EQ(m_probe.Find<QLabel>("lblPosition")->text(), QStringLiteral("Pad 3, heading 65\u00B0"));
}

TEST_F(BaseMap, AHeldPadOrGroundNearACraftIsRefusedWithTheReason)
{
    ASSERT_NE(OpenDialog(), nullptr);
    auto* map = m_probe.Find<BaseMapWidget>("baseMap");
    const QString before = Where()->currentText();
    Click(map, BaseGround::PadOffset(1));
    EXPECT_EQ(Hint(), QStringLiteral("Pad 1 is held by Tug."));
    EXPECT_EQ(Where()->currentText(), before);
    // 88 m east is 12 m short of Rover, so the distance in the hint begins with 1, whatever the
    // rounding.
    Click(map, {88.0, 0.0});  // Rover stands 100 m east of the centre
    EXPECT_TRUE(Hint().startsWith(QStringLiteral("The landing site is 1"))) << Hint().toStdString();
    EXPECT_TRUE(Hint().contains(QStringLiteral(" m from Rover"))) << Hint().toStdString();
    EXPECT_EQ(Where()->currentText(), before);
}

TEST_F(BaseMap, AClickOnTheGroundPicksThatSite)
{
    ASSERT_NE(OpenDialog(), nullptr);
    auto* map = m_probe.Find<BaseMapWidget>("baseMap");
    Click(map, {0.0, 150.0});
    EXPECT_EQ(Where()->currentText(), QStringLiteral("Landing site"));
    const double pixel = map->frame().MetresPerPixel();
    // 150 m north is about 0.0049 degrees. The tolerance is one pixel of ground turned into
    // degrees, at 30,333.8 m per degree north and 22,849.8 m per degree east here.
    EXPECT_NEAR(m_probe.Find<QDoubleSpinBox>("latitude")->value(), 41.125 + 150.0 / kMetresPerDegreeNorth,
                pixel / kMetresPerDegreeNorth);
    EXPECT_NEAR(m_probe.Find<QDoubleSpinBox>("longitude")->value(), -33.4375, pixel / 22'849.7552);
    // Only the start of the figure is pinned, since the click's rounding moves the site by a
    // fraction of a pixel.
    EXPECT_TRUE(map->accessibleDescription().startsWith(QStringLiteral("Landing site 0 m east and 15")))
        << map->accessibleDescription().toStdString();
}

TEST_F(BaseMap, DraggingTheArrowsTipTurnsTheHeading)
{
    ASSERT_NE(OpenDialog(), nullptr);
    auto* map = m_probe.Find<BaseMapWidget>("baseMap");
    const auto craft = map->craftPoint();
    const auto tip = map->arrowTip();
    ASSERT_TRUE(craft && tip);
    QTest::mousePress(map, Qt::LeftButton, {}, Pixel(*tip));
    // Screen y grows southward, so a point 50 pixels straight below the craft turns the arrow to
    // 180 degrees.
    QTest::mouseMove(map, Pixel({craft->X, craft->Y + 50.0}));  // due south
    QTest::mouseRelease(map, Qt::LeftButton, {}, Pixel({craft->X, craft->Y + 50.0}));
    // Within the half pixel the pointer lands off the craft's own point.
    EXPECT_NEAR(m_probe.Find<QDoubleSpinBox>("heading")->value(), 180.0, 1.0);
}

TEST_F(BaseMap, TheWheelZoomsAboutThePointer)
{
    ASSERT_NE(OpenDialog(), nullptr);
    auto* map = m_probe.Find<BaseMapWidget>("baseMap");
    const double fitted = map->frame().MetresPerPixel();
    const QPointF at(map->width() / 2.0, map->height() / 2.0);
    // An angle delta of 120 is one notch forward. The map is expected to zoom in by 1.25 for it,
    // dividing metres per pixel by that factor.
    QWheelEvent wheel(at, map->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map, &wheel);
    EXPECT_NEAR(map->frame().MetresPerPixel(), fitted / 1.25, 1e-12);
}

bool Near(const QColor& colour, int red, int green, int blue)
{
    // Each channel may be off by 14, leaving room for smoothing at the edges of shapes.
    constexpr int kSlack = 14;
    return std::abs(colour.red() - red) <= kSlack && std::abs(colour.green() - green) <= kSlack
           && std::abs(colour.blue() - blue) <= kSlack;
}

// The picture itself: the ground, the pads, a held pad's mark and the other craft, by their colours.
TEST_F(BaseMap, DrawsTheGroundThePadsAndTheCraft)
{
    ASSERT_NE(OpenDialog(), nullptr);
    auto* map = m_probe.Find<BaseMapWidget>("baseMap");
    const QImage picture = map->grab().toImage();
    // Whether the colour shows within two pixels of `right` and `down` off a
    // place of the ground: the edges of letters and rings fall a pixel either
    // way with the fonts and the picture's size.
    const auto shows = [&](const BaseGround::Offset& ground, double right, double down, int red, int green, int blue) {
        const BaseMapFrame::Point point = map->frame().ToScreen(ground);
        const int x = static_cast<int>(std::lround(point.X + right));
        const int y = static_cast<int>(std::lround(point.Y + down));
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (Near(picture.pixelColor(x + dx, y + dy), red, green, blue)) {
                    return true;
                }
            }
        }
        return false;
    };
    // A pad's ground shows between its number and its ring.
    const double padPixels = 15.0 / map->frame().MetresPerPixel();
    // 0.55 of the pad radius up and to the left is about 0.78 of the radius along the diagonal.
    // That lies inside the ring and clear of the number at the centre.
    const double inside = -padPixels * 0.55;
    EXPECT_TRUE(shows(BaseGround::PadOffset(3), inside, inside, 214, 210, 200)) << "a free pad's ground";
    // One pad radius straight up is the top of the ring, where a held pad is expected in red.
    EXPECT_TRUE(shows(BaseGround::PadOffset(1), 0.0, -padPixels, 176, 58, 46)) << "a held pad's ring";
    EXPECT_FALSE(shows(BaseGround::PadOffset(3), 0.0, -padPixels, 176, 58, 46)) << "a free pad's ring is not red";
    EXPECT_TRUE(shows({100.0, 0.0}, 0.0, 0.0, 43, 58, 85)) << "Rover";
    // The top left corner lies far from every pad and craft, so it shows bare ground.
    const QColor ground = picture.pixelColor(4, 4);
    EXPECT_TRUE(ground.red() > 90 && ground.red() < 170 && std::abs(ground.red() - ground.blue()) < 20)
        << "regolith grey";
}

TEST_F(BaseMap, TheOrbitSketchTakesTheAltitudeByDragging)
{
    // Row 1 of the status box is Orbiting, which swaps the base map for the orbit sketch.
    WindowProbe::Pick(m_window.cmbStatus, 1);
    ASSERT_NE(OpenDialog(), nullptr);
    auto* sketch = m_probe.Find<OrbitSketchWidget>("orbitSketch");
    ASSERT_NE(sketch, nullptr);
    EXPECT_TRUE(sketch->isVisible());
    EXPECT_FALSE(m_probe.Find<BaseMapWidget>("baseMap")->isVisible());
    EXPECT_EQ(sketch->accessibleDescription(), QStringLiteral("Orbit at 100 km; also orbiting: Heron at 250 km"));
    // The point on the right where the drawn orbit crosses the horizontal line through the
    // sketch's centre.
    const QPoint orbit(static_cast<int>(std::lround(sketch->width() / 2.0 + sketch->orbitPixels())),
                       sketch->height() / 2);
    QTest::mousePress(sketch, Qt::LeftButton, {}, orbit);
    QTest::mouseMove(sketch, orbit + QPoint(20, 0));
    auto* altitude = m_probe.Find<QDoubleSpinBox>("altitude");
    EXPECT_GT(altitude->value(), 100.0);
    // Exact equality: while the drag goes on, the box takes the sketch's own reading of the
    // pointer unchanged.
    EXPECT_EQ(altitude->value(), sketch->altitudeAt(orbit.x() + 20, orbit.y()));
    QTest::mouseRelease(sketch, Qt::LeftButton, {}, orbit + QPoint(20, 0));
    // The drag pushed the orbit outward. On release the scale is redone so the circle fits within
    // half the smaller side.
    EXPECT_LT(sketch->orbitPixels(), std::min(sketch->width(), sketch->height()) / 2.0)
        << "the sketch fits the new orbit once let go";
}

// The line under the status box keeps its words; its tip shows a small copy of the picture.
TEST_F(BaseMap, TheLinesTipShowsASmallCopyOfThePicture)
{
    auto* line = m_probe.Find<QLabel>("lblPosition");
    const QString words = line->text();
    // A tool tip event at (4, 4), with the matching global position, stands for a pointer hovering
    // over the line.
    QHelpEvent tip(QEvent::ToolTip, QPoint(4, 4), line->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(line, &tip);
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("<img src=\"data:image/png;base64,")))
        << QToolTip::text().left(80).toStdString();
    EXPECT_EQ(line->text(), words);
    // Hides the tip so that it does not stay shown into the tests that follow.
    QToolTip::hideText();
}

}  // namespace
