/*
 * Checks each committed picture's format, size and alpha channel through Qt's image reader. For
 * JPEGs it also reads the frame header directly to confirm 8-bit precision and three components. A
 * second set of tests requires each payload picture to show its module surrounded by a black
 * margin. Both sets name their instances after the file names.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QSize>
#include <QString>

#include "ArtFiles.h"

namespace {

// One expected picture: the file, the format name the reader should report, the size, and whether
// it has an alpha channel.
struct PictureCase {
    const char* file;
    const char* format;
    QSize size;
    bool alpha;
};

// Precision and component count from a JPEG's frame header.
struct JpegFrame {
    int precision;
    int components;
    int width;
    int height;
};

// Walks the segments after the start-of-image marker up to the first start-of-frame. It gives
// nothing when a segment does not begin with 0xFF or the data runs out first.
std::optional<JpegFrame> ReadJpegFrame(const QByteArray& data)
{
    auto byte = [&](qsizetype at) { return static_cast<int>(static_cast<std::uint8_t>(data.at(at))); };
    qsizetype at = 2;  // after the start-of-image marker
    while (at + 9 < data.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        // The length is big-endian and counts its own two bytes but not the two marker bytes,
        // hence the step of 2 + length below.
        const int length = byte(at + 2) << 8 | byte(at + 3);
        // Any start-of-frame marker; C4, C8 and CC are other segments.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // The frame header after the length holds precision at +4, height at +5..6, width at
            // +7..8 and component count at +9. The loop guard keeps +9 inside the data.
            return JpegFrame{byte(at + 4), byte(at + 9), byte(at + 7) << 8 | byte(at + 8),
                             byte(at + 5) << 8 | byte(at + 6)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

class ArtPictureFile : public testing::TestWithParam<PictureCase> {};

TEST_P(ArtPictureFile, HasItsFormatSizeAndColourDepth)
{
    const PictureCase& expected = GetParam();
    const QString name = QString::fromLatin1(expected.file);
    QImageReader reader(ArtPath(name));
    ASSERT_TRUE(reader.canRead()) << expected.file;
    EXPECT_EQ(reader.format(), QByteArray(expected.format));
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), expected.size);
    EXPECT_EQ(image.hasAlphaChannel(), expected.alpha);
    // Only JPEG files have their frame read; PNG files stop at the reader's checks.
    if (QByteArray(expected.format) == "jpeg") {
        const auto frame = ReadJpegFrame(ReadArtFile(name));
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->precision, 8);
        EXPECT_EQ(frame->components, 3) << "24-bit colour: three 8-bit components";
        EXPECT_EQ(QSize(frame->width, frame->height), expected.size);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ArtPictureFile,
                         testing::Values(PictureCase{"background.jpg", "jpeg", {800, 600}, false},
                                         PictureCase{"background@2x.jpg", "jpeg", {1600, 1200}, false},
                                         PictureCase{"payload-tank.jpg", "jpeg", {684, 513}, false},
                                         PictureCase{"payload-tank@2x.jpg", "jpeg", {1368, 1026}, false},
                                         PictureCase{"payload-passengers.jpg", "jpeg", {684, 513}, false},
                                         PictureCase{"payload-passengers@2x.jpg", "jpeg", {1368, 1026}, false},
                                         PictureCase{"payload-vip.jpg", "jpeg", {684, 513}, false},
                                         PictureCase{"payload-vip@2x.jpg", "jpeg", {1368, 1026}, false},
                                         PictureCase{"payload-cargo.jpg", "jpeg", {684, 513}, false},
                                         PictureCase{"payload-cargo@2x.jpg", "jpeg", {1368, 1026}, false},
                                         PictureCase{"icon-256.png", "png", {256, 256}, false},
                                         PictureCase{"hand.png", "png", {48, 48}, true},
                                         PictureCase{"hand@2x.png", "png", {96, 96}, true}),
                         [](const testing::TestParamInfo<PictureCase>& picture) {
                             std::string name;
                             for (const char* c = picture.param.file; *c != '.'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : (*c == '@' ? 'X' : '_');
                             }
                             return name;
                         });

class ArtPayloadPicture : public testing::TestWithParam<const char*> {};

// A module alone on black: a black margin all round, the module in the middle.
TEST_P(ArtPayloadPicture, ModuleStandsAloneOnBlack)
{
    const QImage image = LoadArt(QString::fromLatin1(GetParam()));
    ASSERT_EQ(image.size(), QSize(684, 513));
    constexpr int kMargin = 12;
    // The inner area lies 12 pixels in from every side, which gives 660 by 489 for a 684 by 513
    // picture.
    const QRect middle = image.rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (!middle.contains(x, y)) {
                // Every margin pixel must be within 8 of black in each channel; the first one that
                // is not ends the test.
                ASSERT_LE(ColourDistance(c, qRgb(0, 0, 0)), 8) << "at " << x << "," << y;
            } else if (qGray(c) > 60) {
                ++lit;
            }
        }
    }
    // More than a sixth of the inner area, 322740 / 6 = 53790 pixels, must be brighter than grey
    // level 60.
    EXPECT_GT(lit, middle.width() * middle.height() / 6) << "the module takes a good part of the picture";
}

INSTANTIATE_TEST_SUITE_P(Modules, ArtPayloadPicture,
                         testing::Values("payload-tank.jpg", "payload-passengers.jpg", "payload-vip.jpg",
                                         "payload-cargo.jpg"),
                         [](const testing::TestParamInfo<const char*>& module) {
                             // The pointer moves eight characters, past "payload-", and the name
                             // is then cut at the dot, so payload-tank.jpg gives tank.
                             std::string name = module.param + 8;  // after "payload-"
                             name.resize(name.find('.'));
                             return name;
                         });

}  // namespace
