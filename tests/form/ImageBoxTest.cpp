/*
 * Checks that ImageBox stretches a Picture over its whole box, and that copies of a loaded Picture
 * share one image. The image is decoded only when a box showing it is painted. Equality means
 * coming from the same load, not having the same pixels. PictureTest writes a lossy test file into
 * a temporary directory, and Near lets colour checks allow for compression.
 */
#include "ui/form/ImageBox.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "ui/form/Picture.h"

namespace {

// A 4:3 picture, red on the left half and blue on the right, saved as the
// JPEG files the window's pictures are.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ASSERTs in SetUp stop the test if the temporary directory or the file cannot be
        // made.
        ASSERT_TRUE(m_dir.isValid());
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The temporary QPainter is destroyed at the end of the statement, which ends the painting
        // before the image is saved. The blue half starts at x = 32 of 64.
        QPainter(&image).fillRect(32, 0, 32, 48, Qt::blue);
        m_path = m_dir.filePath(QStringLiteral("payload.jpg"));
        ASSERT_TRUE(image.save(m_path, "JPEG", 95));
    }

    QTemporaryDir m_dir;
    QString m_path;
};

// Each channel may differ by up to 23, which absorbs JPEG compression and the blending of scaling.
bool Near(const QColor& actual, const QColor& expected)
{
    return std::abs(actual.red() - expected.red()) < 24 && std::abs(actual.green() - expected.green()) < 24
           && std::abs(actual.blue() - expected.blue()) < 24;
}

TEST_F(PictureTest, BoxesShareOnePictureDecodedOnlyWhenPainted)
{
    QWidget window;
    window.resize(400, 200);
    auto* hidden = new ImageBox(&window);
    hidden->setGeometry(16, 150, 57, 41);
    hidden->hide();
    auto* preview1 = new ImageBox(&window);
    preview1->setGeometry(0, 0, 161, 137);
    auto* preview2 = new ImageBox(&window);
    preview2->setGeometry(200, 0, 161, 137);

    // Only the hidden box loads the file; the previews take copies through picture(), and none of
    // this decodes anything.
    hidden->setPicture(Picture::fromFile(m_path));
    preview1->setPicture(hidden->picture());
    preview2->setPicture(hidden->picture());
    EXPECT_TRUE(preview1->picture() == hidden->picture());
    EXPECT_TRUE(preview2->picture() == preview1->picture());
    EXPECT_FALSE(hidden->picture().isDecoded());

    // grab() paints preview1 offscreen without the window being shown, and that paint is the first
    // decode.
    const QImage shown = preview1->grab().toImage();
    EXPECT_TRUE(hidden->picture().isDecoded());
    // One decoded image, not one per box.
    EXPECT_EQ(preview2->picture().image().constBits(), hidden->picture().image().constBits());

    // Stretched to the whole box, whatever the picture's proportions.
    ASSERT_EQ(shown.size(), QSize(161, 137));
    // In a 161-pixel-wide box the colour boundary falls near x = 80. Points at 75 and 86 sit on
    // either side of it, and the corner points sit just inside the edges to avoid blur there. The
    // boundary staying at the middle is what shows the picture was stretched, not fitted.
    EXPECT_TRUE(Near(shown.pixelColor(2, 2), Qt::red));
    EXPECT_TRUE(Near(shown.pixelColor(75, 134), Qt::red));
    EXPECT_TRUE(Near(shown.pixelColor(86, 2), Qt::blue));
    EXPECT_TRUE(Near(shown.pixelColor(158, 134), Qt::blue));
}

TEST_F(PictureTest, HiddenPicturesAreNeverDecoded)
{
    QWidget window;
    auto* hidden = new ImageBox(&window);
    hidden->hide();
    hidden->setPicture(Picture::fromFile(m_path));
    // The window is shown and painted in full, yet the hidden box is never painted, so its picture
    // stays undecoded.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.grab();
    EXPECT_FALSE(hidden->picture().isDecoded());
}

TEST_F(PictureTest, EachFileLoadIsAPictureOfItsOwn)
{
    const Picture first = Picture::fromFile(m_path);
    const Picture copy = first;
    EXPECT_TRUE(copy == first);
    // A second load of the same file is a different picture. Two null pictures compare equal to
    // each other.
    EXPECT_FALSE(Picture::fromFile(m_path) == first);
    EXPECT_FALSE(Picture() == first);
    EXPECT_TRUE(Picture() == Picture());
    EXPECT_TRUE(Picture().isNull());
    EXPECT_FALSE(first.isNull());
}

TEST_F(PictureTest, DoubleSizeFilesHaveTheirPixelRatio)
{
    const QString path = m_dir.filePath(QStringLiteral("cursor@2x.png"));
    ASSERT_TRUE(QImage(96, 96, QImage::Format_ARGB32).save(path));
    // The "@2x" in the file name gives a pixel ratio of 2, while the plain name keeps 1.
    EXPECT_EQ(Picture::fromFile(path).image().devicePixelRatio(), 2.0);
    EXPECT_EQ(Picture::fromFile(m_path).image().devicePixelRatio(), 1.0);
}

TEST(ImageBox, WithoutAPictureTheParentShowsThrough)
{
    QWidget window;
    window.resize(100, 100);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    // The window fills its background with this colour, so any pixel the box leaves undrawn shows
    // it.
    palette.setColor(QPalette::Window, QColor(15, 46, 1));
    window.setPalette(palette);
    auto* preview = new ImageBox(&window);
    preview->setGeometry(10, 10, 50, 50);

    // A path that names no resource gives a picture that draws nothing. The point (30, 30) lies
    // inside the box and shows the parent's colour in both states.
    preview->setPicture(Picture::fromFile(QStringLiteral(":/no/such/picture.jpg")));
    EXPECT_EQ(window.grab().toImage().pixelColor(30, 30), QColor(15, 46, 1));
    preview->setPicture(Picture());
    EXPECT_EQ(window.grab().toImage().pixelColor(30, 30), QColor(15, 46, 1));
}

}  // namespace
