/*
 * Checks the generator window's fixed layout against known values: its size and caption, each
 * named control's geometry and visibility, the Tab order, colours, cursors, fonts and the
 * background picture. gtest builds a new fixture for each test, so every test gets its own
 * WindowProbe and reads the form and its controls through the WindowView it hands out. Pixel
 * checks go through WindowProbe's static helpers, which return a widget's pixels as an image.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "tests/window/WindowProbe.h"
#include "ui/form/ComboBox.h"
#include "ui/form/ImageBox.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"
#include "ui/form/TextBox.h"

namespace {

class Layout : public testing::Test {
protected:
    WindowProbe m_probe;
    // Initialised from m_probe, so it must stay declared after m_probe; members are built in
    // declaration order.
    WindowView& m_window = m_probe.Window();
};

TEST_F(Layout, ClientAreaIsFixedAndCaptioned)
{
    // Equal size, minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(m_window.form.size(), QSize(799, 481));
    EXPECT_EQ(m_window.form.minimumSize(), QSize(799, 481));
    EXPECT_EQ(m_window.form.maximumSize(), QSize(799, 481));
    EXPECT_EQ(m_window.form.windowTitle(), QStringLiteral("Scenario code generator for Vardun v1.2"));
    EXPECT_FALSE(m_window.form.windowIcon().isNull());
    EXPECT_FALSE(m_window.form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// One expected control: its object name, its geometry in the form's coordinates and whether it
// should be shown.
struct ControlCase {
    const char* name;
    QRect pixels;
    bool visible;
};

class ControlPlacement : public testing::TestWithParam<ControlCase> {
protected:
    WindowProbe m_probe;
};

TEST_P(ControlPlacement, SitsOnItsPaintedLabel)
{
    // findChild searches the whole tree, so the next check makes sure the control is a direct
    // child of the form.
    auto* control = m_probe.Window().form.findChild<QWidget*>(QString::fromLatin1(GetParam().name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), &m_probe.Window().form);
    EXPECT_EQ(control->geometry(), GetParam().pixels);
    EXPECT_EQ(control->isVisible(), GetParam().visible);
}

// The name generator turns each object name into a test name, so names must stay unique and valid
// gtest identifiers. The imgPayload rows start at y 544, below the 481-pixel client area, and are
// expected hidden.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlPlacement,
    testing::Values(
        ControlCase{"picFuel", {16, 400, 145, 25}, true}, ControlCase{"cmbStatus", {16, 336, 145, 21}, true},
        ControlCase{"cmbPods", {504, 32, 177, 21}, true}, ControlCase{"txtName", {16, 304, 145, 19}, true},
        ControlCase{"PicGenerate", {568, 248, 17, 17}, true}, ControlCase{"picDocking", {16, 88, 17, 17}, false},
        ControlCase{"cmbSlot2", {392, 448, 177, 21}, true}, ControlCase{"cmbSlot1", {176, 448, 177, 21}, true},
        ControlCase{"picRadiator", {216, 32, 17, 17}, true}, ControlCase{"txtScenario", {584, 280, 193, 193}, true},
        ControlCase{"Label1", {8, 440, 153, 33}, true}, ControlCase{"imgPayload0", {16, 544, 57, 41}, false},
        ControlCase{"imgPayload1", {80, 544, 57, 41}, false}, ControlCase{"imgPayload2", {144, 544, 57, 41}, false},
        ControlCase{"imgPayload3", {208, 544, 57, 41}, false}, ControlCase{"imgSlot2", {400, 288, 161, 137}, true},
        ControlCase{"imgSlot1", {184, 288, 161, 137}, true}),
    [](const auto& row) { return std::string(row.param.name); });

// The name of the control that holds the focus, or of the control it belongs to.
QString FocusedControl(const WindowView& window)
{
    // Walks up from the focused widget to the form's direct child. For example, a focused line
    // edit inside a combo yields the combo's name.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (widget->parentWidget() == &window.form) {
            return widget->objectName();
        }
    }
    // Returned when nothing has focus or the focus lies outside the form.
    return QStringLiteral("<none>");
}

TEST_F(Layout, TabVisitsTheControlsInTheirOrderAndComesBack)
{
    const QStringList expected = {"txtScenario", "picRadiator", "cmbSlot1",  "cmbSlot2", "PicGenerate",
                                  "txtName",     "cmbPods",     "cmbStatus", "picFuel",  "txtScenario"};
    // The first entry records the focus at start-up, which must already be txtScenario.
    QStringList visited{FocusedControl(m_window)};
    // Ten names need nine Tab presses; the last one must wrap back to txtScenario.
    for (int step = 1; step < expected.size(); ++step) {
        // The key goes to whichever widget holds the focus, just as a real keypress would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << FocusedControl(m_window);
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(Layout, ControlsShowTheirColours)
{
    using Probe = WindowProbe;
    const QColor black(0, 0, 0);
    // Backgrounds, away from borders and text, where a grid line of the
    // picture behind runs (x = 48, 176, 592 in the window): it must not show through.
    const QImage window = Probe::Pixels(&m_window.form);
    for (const QPoint at : {QPoint(48, 339), QPoint(48, 353), QPoint(592, 430), QPoint(48, 306), QPoint(48, 320),
                            QPoint(176, 452), QPoint(432, 464)}) {
        EXPECT_EQ(window.pixelColor(at), black) << "at " << at.x() << ", " << at.y();
    }
    // Column 142 lies just inside the right border of the 145-pixel box, so green there means the
    // bar spans the full width.
    EXPECT_EQ(Probe::ColourAt(m_window.picFuel, 142, 12), QColor(0, 255, 0)) << "full bar at start";
    EXPECT_EQ(Probe::ColourAt(m_window.picRadiator, 8, 8), QColor(64, 64, 64));
    EXPECT_EQ(Probe::ColourAt(m_window.PicGenerate, 8, 8), QColor(255, 0, 0));
    // Flat one-pixel borders around the picture boxes.
    for (QWidget* box : {static_cast<QWidget*>(m_window.picFuel), static_cast<QWidget*>(m_window.picRadiator),
                         static_cast<QWidget*>(m_window.PicGenerate)}) {
        const QImage pixels = Probe::Pixels(box);
        EXPECT_EQ(pixels.pixelColor(0, 0), black) << box->objectName().toStdString();
        EXPECT_EQ(pixels.pixelColor(pixels.width() - 1, pixels.height() - 1), black) << box->objectName().toStdString();
        // Pixel (1, 1) is just inside the border and must be filled rather than border black.
        EXPECT_NE(pixels.pixelColor(1, 1), black) << box->objectName().toStdString();
    }
    // The combos and text boxes write in bright green.
    EXPECT_EQ(m_window.cmbStatus->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(m_window.txtScenario->palette().color(QPalette::Text), QColor(0, 255, 0));
    // Labels paint with WindowText, not the Text role used by editable fields.
    EXPECT_EQ(m_window.Label1->palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

TEST_F(Layout, TheHandShowsOverThePictureBoxesOnly)
{
    const auto hand = m_window.picFuel->cursor().pixmap().toImage();
    EXPECT_FALSE(hand.isNull());
    // Equal cache keys show all three picture boxes share one pixmap.
    EXPECT_EQ(m_window.picRadiator->cursor().pixmap().cacheKey(), m_window.picFuel->cursor().pixmap().cacheKey());
    EXPECT_EQ(m_window.PicGenerate->cursor().pixmap().cacheKey(), m_window.picFuel->cursor().pixmap().cacheKey());
    // Text fields keep the text cursor that every desktop shows over them.
    for (QWidget* other : {static_cast<QWidget*>(&m_window.form), static_cast<QWidget*>(m_window.Label1),
                           static_cast<QWidget*>(m_window.imgSlot1), static_cast<QWidget*>(m_window.cmbPods)}) {
        // Each of these widgets is expected to show the plain arrow.
        EXPECT_EQ(other->cursor().shape(), Qt::ArrowCursor) << other->objectName().toStdString();
    }
}

TEST_F(Layout, FontsAreTheOnesCarriedInTheProgram)
{
    // A missing font falls back silently to another face; this catches it.
    EXPECT_EQ(QFontInfo(m_window.txtName->font()).family(), QStringLiteral("Liberation Sans"));
    // QFontInfo reports the face that was actually resolved, not the one requested, so a
    // substituted font fails here.
    const QFontInfo credit(m_window.Label1->font());
    EXPECT_EQ(credit.family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(credit.bold());
    // The font's line height must fit inside the 19-pixel field.
    EXPECT_LE(QFontMetrics(m_window.txtName->font()).height(), m_window.txtName->height());
}

TEST_F(Layout, TheBackgroundPictureShowsUnscaled)
{
    // The grid's first lines cross at (16, 16), where no control sits.
    const QImage window = WindowProbe::Pixels(&m_window.form);
    // The crossing lands exactly at (16, 16) only if the picture is drawn at its own size; scaling
    // would move it.
    const QColor grid = window.pixelColor(16, 16);
    EXPECT_NEAR(grid.red(), 0x0F, 12);
    EXPECT_NEAR(grid.green(), 0x2E, 12);
    // A dark pixel between the lines shows the grid lines are not smeared or blended by scaling.
    EXPECT_LT(window.pixelColor(24, 24).value(), 20) << "black between grid lines";
}

}  // namespace
