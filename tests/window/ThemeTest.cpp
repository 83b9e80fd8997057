// The window looks the same whatever the desktop: these tests are also run in
// processes of their own under a foreign style, a dark desktop theme and a
// scale factor of 2, where they matter most (see CMakeLists.txt).

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "tests/window/WindowProbe.h"
#include "ui/form/ComboBox.h"
#include "ui/form/ImageBox.h"
#include "ui/form/PictureBox.h"

namespace {

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return a.width() * a.height();
    }
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// Whatever style and palette the environment tried to give the program, the
// window is pixel for pixel what the program's own look paints.
TEST(DesktopTheme, DoesNotReachTheWindow)
{
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    QImage asStarted;
    {
        WindowProbe probe;
        asStarted = WindowProbe::Pixels(&probe.Window().form);
    }
    const QString styleBefore = QApplication::style()->name();
    const QPalette paletteBefore = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    {
        WindowProbe probe;
        EXPECT_EQ(DifferingPixels(WindowProbe::Pixels(&probe.Window().form), asStarted), 0);
    }
    QApplication::setStyle(QStyleFactory::create(styleBefore));
    QApplication::setPalette(paletteBefore);
}

class HighDensity : public testing::Test {
protected:
    void SetUp() override
    {
        if (m_probe.Window().form.devicePixelRatioF() < 2.0) {
            GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2 in a process of its own";
        }
    }

    WindowProbe m_probe;
    WindowView& m_window = m_probe.Window();
};

TEST_F(HighDensity, KeepsTheLayoutInDeviceIndependentPixels)
{
    EXPECT_EQ(m_window.form.size(), QSize(799, 481));
    EXPECT_EQ(m_window.picFuel->geometry(), QRect(16, 400, 145, 25));
    EXPECT_EQ(m_window.imgSlot2->geometry(), QRect(400, 288, 161, 137));
    EXPECT_EQ(WindowProbe::Pixels(&m_window.form).size(), QSize(1598, 962));
}

TEST_F(HighDensity, PaintsTheBackgroundFromTheFinerPicture)
{
    // The side text's box, where nothing covers the picture: every device
    // pixel comes straight from the @2x picture, none is scaled up.
    const QRect sideText(60, 60, 184, 128);
    QImage fine(QStringLiteral(":/art/background@2x.jpg"));
    const QImage shown = WindowProbe::Pixels(&m_window.form).copy(sideText);
    EXPECT_EQ(DifferingPixels(shown.convertToFormat(QImage::Format_RGB32),
                              fine.copy(sideText).convertToFormat(QImage::Format_RGB32)),
              0);
}

TEST_F(HighDensity, ShowsThePayloadsAndTheHandAtDoubleResolution)
{
    WindowProbe::Pick(m_window.cmbSlot1, 2);
    const QImage& picture = m_window.imgSlot1->picture().image();
    EXPECT_EQ(picture.size(), QSize(1368, 1026));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);

    const QCursor hand = m_window.picRadiator->cursor();
    EXPECT_EQ(hand.pixmap().size(), QSize(96, 96));
    EXPECT_EQ(hand.pixmap().devicePixelRatio(), 2.0);
    EXPECT_EQ(hand.hotSpot(), QPoint(26, 20));
}

}  // namespace
