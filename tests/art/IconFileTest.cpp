/*
 * Reads the committed icon and cursor files byte by byte into IconFile, then checks their headers,
 * pixels and masks against one 48-pixel, 256-colour layout, and compares them with the PNG
 * pictures of the same art. ReadIconFile decodes the first directory entry, the bitmap header at
 * its offset, a 256-entry palette, the colour indices and the AND mask, turning both pixel parts
 * into top-down rows. The icon tests look for a red sail with a white stripe on black. The
 * ArtCursor fixture reads the cursor anew before each test and checks its hand, outline, hot spot
 * and PNG copies.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "ArtFiles.h"

namespace {

// The one image of a Windows icon or cursor file, read field by field, so
// that the test does not trust any reader that might paper over a bad file.
struct IconFile {
    int type = 0;
    int count = 0;
    int width = 0;
    int height = 0;
    int colourCount = 0;
    // Bytes 10 and 11 of the directory entry hold the colour planes in an icon and the hot spot's
    // x in a cursor. bitsOrHotY likewise holds the bit count or the hot spot's y.
    int planesOrHotX = 0;
    int bitsOrHotY = 0;
    // Size of the image data, and its offset from the start of the file, as the directory entry
    // gives them.
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;
    std::uint32_t headerSize = 0;
    std::int32_t bitmapWidth = 0;
    std::int32_t bitmapHeight = 0;
    int planes = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<QRgb> palette;
    std::vector<int> index;   // top-down rows
    std::vector<bool> clear;  // top-down rows, from the AND mask
    qsizetype fileSize = 0;

    // Both lookups index the top-down vectors at y * width + x, so they hold only for 0 <= x <
    // width and 0 <= y < height.
    bool Clear(int x, int y) const { return clear[static_cast<std::size_t>(y * width + x)]; }
    QRgb Colour(int x, int y) const
    {
        return palette[static_cast<std::size_t>(index[static_cast<std::size_t>(y * width + x)])];
    }
};

// Reads an unsigned little-endian field by walking from its last byte to its first. For example,
// bytes 16 00 at offsets 18 and 19 give 0x00 first, then 0x00 << 8 | 0x16, which is 22.
std::uint32_t Read(const QByteArray& data, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(data.at(at + i));
    }
    return value;
}

std::optional<IconFile> ReadIconFile(const QString& name)
{
    const QByteArray data = ReadArtFile(name);
    // Six bytes of file header and one 16-byte directory entry make 22, and the bitmap header adds
    // 40 more; a shorter file gives nothing.
    if (data.size() < 22 + 40) {
        return std::nullopt;
    }
    IconFile icon;
    icon.fileSize = data.size();
    icon.type = static_cast<int>(Read(data, 2, 2));
    icon.count = static_cast<int>(Read(data, 4, 2));
    // Width, height and colour count take one byte each in the directory entry.
    icon.width = static_cast<int>(Read(data, 6, 1));
    icon.height = static_cast<int>(Read(data, 7, 1));
    icon.colourCount = static_cast<int>(Read(data, 8, 1));
    icon.planesOrHotX = static_cast<int>(Read(data, 10, 2));
    icon.bitsOrHotY = static_cast<int>(Read(data, 12, 2));
    icon.bytes = Read(data, 14, 4);
    icon.offset = Read(data, 18, 4);
    // The bitmap header is read where the directory entry says the image begins. Its height at +8
    // counts the colour rows and the mask rows together.
    const auto at = static_cast<qsizetype>(icon.offset);
    icon.headerSize = Read(data, at, 4);
    icon.bitmapWidth = static_cast<std::int32_t>(Read(data, at + 4, 4));
    icon.bitmapHeight = static_cast<std::int32_t>(Read(data, at + 8, 4));
    icon.planes = static_cast<int>(Read(data, at + 12, 2));
    icon.bitsPerPixel = static_cast<int>(Read(data, at + 14, 2));
    icon.compression = Read(data, at + 16, 4);
    // Offset 32 of the 40-byte header holds the count of palette entries used.
    icon.coloursUsed = Read(data, at + 32, 4);

    const int w = icon.width;
    const int h = icon.height;
    const qsizetype paletteAt = at + 40;
    // The palette is taken as a full 256 entries whatever coloursUsed says, so the pixels start
    // 1024 bytes after it.
    const qsizetype pixelsAt = paletteAt + 256 * 4;
    // Rows are padded to four bytes. For width 48, a colour row is (384 + 31) / 32 * 4 = 48 bytes,
    // and a mask row, at one bit per pixel, is (48 + 31) / 32 * 4 = 8 bytes.
    const int colourRow = (8 * w + 31) / 32 * 4;
    const int maskRow = (w + 31) / 32 * 4;
    const qsizetype maskAt = pixelsAt + static_cast<qsizetype>(colourRow) * h;
    // The palette and pixels are read only once the file is known to reach the end of the mask.
    if (data.size() < maskAt + static_cast<qsizetype>(maskRow) * h) {
        return std::nullopt;
    }
    for (int i = 0; i < 256; ++i) {
        const qsizetype entry = paletteAt + 4 * i;
        // Each palette entry is stored as blue, green, red, then a spare byte.
        icon.palette.push_back(qRgb(static_cast<std::uint8_t>(data.at(entry + 2)),
                                    static_cast<std::uint8_t>(data.at(entry + 1)),
                                    static_cast<std::uint8_t>(data.at(entry))));
    }
    // Both parts are stored bottom row first.
    for (int y = 0; y < h; ++y) {
        // Stored row h - 1 - y holds picture row y, so y = 0 reads the last colour row and the
        // last mask row in the file.
        const qsizetype row = pixelsAt + static_cast<qsizetype>(colourRow) * (h - 1 - y);
        const qsizetype mask = maskAt + static_cast<qsizetype>(maskRow) * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            icon.index.push_back(static_cast<std::uint8_t>(data.at(row + x)));
            // Mask bits run from the high bit down, eight pixels to a byte; x = 9 reads byte 1
            // with mask 0x40. A set bit marks the pixel as clear.
            icon.clear.push_back((static_cast<std::uint8_t>(data.at(mask + x / 8)) & (0x80 >> (x % 8))) != 0);
        }
    }
    return icon;
}

bool IsRed(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80;
}

bool IsWhite(QRgb c)
{
    return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230;
}

bool IsBlack(QRgb c)
{
    return qRed(c) < 16 && qGreen(c) < 16 && qBlue(c) < 16;
}

// Dark, and bluer than it is red.
bool IsOutline(QRgb c)
{
    return qGray(c) < 100 && qBlue(c) > qRed(c);
}

struct HeaderCase {
    const char* file;
    int type;
    int planesOrHotX;  // a cursor keeps its hot spot where an icon keeps these
    int bitsOrHotY;
};

class ArtIconFileHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(ArtIconFileHeader, HoldsOne48PixelImageWithA256ColourPalette)
{
    const HeaderCase& expected = GetParam();
    const auto icon = ReadIconFile(QString::fromLatin1(expected.file));
    ASSERT_TRUE(icon.has_value()) << "missing or short file";
    EXPECT_EQ(icon->type, expected.type);
    EXPECT_EQ(icon->count, 1);
    EXPECT_EQ(icon->width, 48);
    EXPECT_EQ(icon->height, 48);
    EXPECT_EQ(icon->colourCount, 0) << "0 stands for 256 colours";
    EXPECT_EQ(icon->planesOrHotX, expected.planesOrHotX);
    EXPECT_EQ(icon->bitsOrHotY, expected.bitsOrHotY);
    EXPECT_EQ(icon->offset, 22u);
    EXPECT_EQ(icon->headerSize, 40u);
    EXPECT_EQ(icon->bitmapWidth, 48);
    EXPECT_EQ(icon->bitmapHeight, 96) << "colour rows and mask rows";
    EXPECT_EQ(icon->planes, 1);
    EXPECT_EQ(icon->bitsPerPixel, 8);
    EXPECT_EQ(icon->compression, 0u);
    EXPECT_TRUE(icon->coloursUsed == 0 || icon->coloursUsed == 256);
    // That is 40 + 1024 + 2304 + 384 = 3752 bytes.
    EXPECT_EQ(icon->bytes, 40u + 256 * 4 + 48 * 48 + 48 * 8) << "header, palette, pixels, padded mask";
    // The image data must end exactly at the end of the file, with nothing after it.
    EXPECT_EQ(icon->fileSize, static_cast<qsizetype>(icon->offset + icon->bytes));
}

INSTANTIATE_TEST_SUITE_P(Files, ArtIconFileHeader,
                         testing::Values(HeaderCase{"icon.ico", 1, 1, 8}, HeaderCase{"hand.cur", 2, 26, 20}),
                         [](const testing::TestParamInfo<HeaderCase>& header) {
                             // Only type 1 is named Icon; any other type, here the cursor's 2, is
                             // named Cursor.
                             return std::string(header.param.type == 1 ? "Icon" : "Cursor");
                         });

TEST(ArtIcon, RedSailWithAWhiteMiddleStripeOnBlackAndNoClearPixel)
{
    const auto icon = ReadIconFile(QStringLiteral("icon.ico"));
    ASSERT_TRUE(icon.has_value());
    // Every pixel of the icon must be opaque.
    EXPECT_EQ(std::count(icon->clear.begin(), icon->clear.end(), true), 0);
    for (const QPoint p :
         {QPoint(1, 1), QPoint(46, 1), QPoint(1, 46), QPoint(46, 46), QPoint(24, 0), QPoint(6, 20), QPoint(42, 20)}) {
        EXPECT_PRED1(IsBlack, icon->Colour(p.x(), p.y())) << "at " << p.x() << "," << p.y();
    }
    for (const QPoint p : {QPoint(18, 30), QPoint(30, 30), QPoint(12, 40), QPoint(36, 40), QPoint(21, 16)}) {
        EXPECT_PRED1(IsRed, icon->Colour(p.x(), p.y())) << "at " << p.x() << "," << p.y();
    }
    // The stripe is sampled every fourth row from 12 to 40, in the two middle columns, 23 and 24.
    for (int y = 12; y <= 40; y += 4) {
        EXPECT_PRED1(IsWhite, icon->Colour(23, y)) << "stripe at row " << y;
        EXPECT_PRED1(IsWhite, icon->Colour(24, y)) << "stripe at row " << y;
    }
    // The sail narrows toward its apex.
    auto redWidth = [&](int y) {
        // White counts along with red, since the stripe is part of the sail's width.
        int n = 0;
        for (int x = 0; x < 48; ++x) {
            n += IsRed(icon->Colour(x, y)) || IsWhite(icon->Colour(x, y)) ? 1 : 0;
        }
        return n;
    };
    EXPECT_LT(redWidth(10), redWidth(25));
    EXPECT_LT(redWidth(25), redWidth(40));
}

TEST(ArtIcon, LargeIconShowsTheSameSail)
{
    const QImage icon = LoadArt(QStringLiteral("icon-256.png"));
    ASSERT_EQ(icon.size(), QSize(256, 256));
    const auto small = ReadIconFile(QStringLiteral("icon.ico"));
    ASSERT_TRUE(small.has_value());
    // Pixel centres of the small icon, found again in the large one.
    int disagree = 0;
    for (int y = 0; y < 48; y += 3) {
        for (int x = 0; x < 48; x += 3) {
            const QRgb a = small->Colour(x, y);
            // Maps small pixel x to the large picture at (x + 0.5) * 256 / 48, written in integers
            // as (2x + 1) * 256 / 96. For example, x = 0 gives 2, and x = 45 gives 23296 / 96,
            // truncated to 242.
            const QRgb b = icon.pixel((2 * x + 1) * 256 / 96, (2 * y + 1) * 256 / 96);
            const bool same = (IsRed(a) && IsRed(b)) || (IsWhite(a) && IsWhite(b)) || (IsBlack(a) && IsBlack(b));
            // Small pixels of a mixed colour, which match none of the three tests, are left out of
            // the count.
            const bool clearCut = IsRed(a) || IsWhite(a) || IsBlack(a);
            disagree += clearCut && !same ? 1 : 0;
        }
    }
    EXPECT_LE(disagree, 4) << "edges may fall differently, nothing else";
    for (int y = 0; y < 256; y += 5) {
        for (int x = 0; x < 256; x += 5) {
            // Sampled every fifth pixel in both directions, the large icon must be fully opaque.
            ASSERT_EQ(qAlpha(icon.pixel(x, y)), 255) << "at " << x << "," << y;
        }
    }
}

class ArtCursor : public testing::Test {
protected:
    // A failed read ends the test here, so its body never runs on an empty IconFile.
    void SetUp() override
    {
        const auto cursor = ReadIconFile(QStringLiteral("hand.cur"));
        ASSERT_TRUE(cursor.has_value());
        m_cursor = *cursor;
    }

    QRect HandBounds() const
    {
        // Returns the bounding box of every pixel the mask does not clear.
        QRect bounds;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                if (!m_cursor.Clear(x, y)) {
                    bounds = bounds.united(QRect(x, y, 1, 1));
                }
            }
        }
        return bounds;
    }

    IconFile m_cursor;
};

TEST_F(ArtCursor, HandFillsTheLowerRightAndEverythingElseIsClear)
{
    // Box is inclusive, so the hand spans columns 19 to 43 and rows 20 to 47, reaching the bottom
    // edge.
    EXPECT_EQ(HandBounds(), Box(19, 20, 43, 47));
    // A clear pixel must add nothing to the screen under it.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            if (m_cursor.Clear(x, y)) {
                // A cursor pixel is drawn by ANDing the mask with the screen and then XORing the
                // colour. A clear pixel therefore needs a black colour to leave the screen
                // unchanged.
                ASSERT_EQ(m_cursor.Colour(x, y) & 0xFFFFFF, 0u) << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(ArtCursor, WhiteHandWithADarkBlueGreyOutline)
{
    int white = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            if (m_cursor.Clear(x, y)) {
                continue;
            }
            // A hand pixel counts as an edge when it lies on the picture's left, right or bottom
            // border, or when it has a clear neighbour in any of the four directions.
            const bool edge = x == 0 || y == 47 || x == 47 || m_cursor.Clear(x - 1, y) || m_cursor.Clear(x + 1, y)
                              || m_cursor.Clear(x, y - 1) || (y < 47 && m_cursor.Clear(x, y + 1));
            if (edge) {
                EXPECT_PRED1(IsOutline, m_cursor.Colour(x, y)) << "edge at " << x << "," << y;
            } else {
                // Inner pixels are not each required to be white; only their total must exceed
                // 200.
                white += IsWhite(m_cursor.Colour(x, y)) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(white, 200);
}

TEST_F(ArtCursor, HotSpotIsTheTipOfTheRaisedFinger)
{
    // A cursor keeps its hot spot in the directory entry's planes and bit-count fields, which the
    // header test expects to be 26 and 20.
    const QPoint hot(m_cursor.planesOrHotX, m_cursor.bitsOrHotY);
    ASSERT_TRUE(QRect(0, 0, 48, 48).contains(hot));
    EXPECT_FALSE(m_cursor.Clear(hot.x(), hot.y()));
    // The hand's top row is 20, so the tip must sit on that row.
    EXPECT_EQ(hot.y(), HandBounds().top()) << "nothing of the hand above the fingertip";
    // The finger stands narrow under its tip: a few pixels, not the palm.
    int fingerWidth = 0;
    for (int x = 0; x < 48; ++x) {
        // Counts every non-clear pixel across the full width, four rows below the tip. More than
        // eight would mean the palm rather than a finger.
        fingerWidth += m_cursor.Clear(x, hot.y() + 4) ? 0 : 1;
    }
    EXPECT_LE(fingerWidth, 8);
    EXPECT_FALSE(m_cursor.Clear(hot.x(), hot.y() + 4));
}

TEST_F(ArtCursor, PngForTheProgramHasTheSamePixels)
{
    const QImage png = LoadArt(QStringLiteral("hand.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(48, 48));
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const QRgb p = png.pixel(x, y);
            // Alpha must be 0 exactly where the mask is clear, and nowhere else.
            ASSERT_EQ(qAlpha(p) == 0, m_cursor.Clear(x, y)) << "at " << x << "," << y;
            if (!m_cursor.Clear(x, y)) {
                // Each drawn pixel must match its palette colour exactly in red, green and blue.
                ASSERT_EQ(p & 0xFFFFFF, m_cursor.Colour(x, y) & 0xFFFFFF) << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(ArtCursor, DoubleSizePngIsTheSameHandTwiceAsLarge)
{
    const QImage png = LoadArt(QStringLiteral("hand@2x.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(96, 96));
    QRect bounds;
    int partial = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const int alpha = qAlpha(png.pixel(x, y));
            // Any alpha other than 0 or 255 counts as partial.
            partial += alpha != 0 && alpha != 255 ? 1 : 0;
            if (alpha != 0) {
                bounds = bounds.united(QRect(x, y, 1, 1));
            }
        }
    }
    EXPECT_EQ(partial, 0) << "a pointer's pixels are drawn or not";
    // These are the 48-pixel bounds doubled: columns 19..43 become 38..87 and rows 20..47 become
    // 40..95, since each last pixel doubles into two.
    EXPECT_EQ(bounds, Box(38, 40, 87, 95));
    // The header's hot spot, 26, 20 by the header test, doubles to 52, 40.
    const QPoint hot(2 * m_cursor.planesOrHotX, 2 * m_cursor.bitsOrHotY);
    EXPECT_NE(qAlpha(png.pixel(hot)), 0) << "the doubled hot spot lies on the fingertip";
}

}  // namespace
