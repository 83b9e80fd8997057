/*
 * Encodes an image as a Windows icon or cursor file with a single entry. Write converts the image
 * to 32-bit ARGB and lets IconPalette reduce its opaque colours to a 256-entry table. It then
 * builds the bitmap (header, palette, colour indices, transparency mask) and puts the directory
 * that points at it in front. WriteIcon and WriteCursor differ only in the type word and in what
 * fills the entry's two 16-bit fields. All numbers go out little-endian through Put16 and Put32.
 */
#include "IconFileWriter.h"

#include <QByteArray>
#include <QFile>

#include "IconPalette.h"

namespace {

constexpr quint16 kIconType = 1;
constexpr quint16 kCursorType = 2;

// Appends the low 16 bits, least significant byte first; any higher bits of value are dropped.
void Put16(QByteArray& out, quint32 value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Little-endian as two halves, low half first.
void Put32(QByteArray& out, quint32 value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Bytes in a row of `bits` bits, padded to a multiple of four: 384 bits (48 pixels at 8 bits) give
// 48, and a 48-bit mask row gives (48 + 31) / 32 * 4 = 8.
int RowBytes(int bits)
{
    return (bits + 31) / 32 * 4;
}

bool Write(const QImage& source, quint16 type, quint16 planesOrX, quint16 bitsOrY, const QString& path)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const IconPalette palette(image);

    QByteArray bitmap;
    // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
    const int colourRow = RowBytes(8 * width);
    // One bit per pixel; for a 48 x 48 picture the colour and mask rows together make (48 + 8) *
    // 48 = 2688 bytes.
    const int maskRow = RowBytes(width);
    const auto pixelBytes = static_cast<quint32>((colourRow + maskRow) * height);
    Put32(bitmap, 40);
    Put32(bitmap, static_cast<quint32>(width));
    Put32(bitmap, static_cast<quint32>(2 * height));
    Put16(bitmap, 1);
    // One plane at 8 bits per pixel, uncompressed (the 0 that follows), then the byte count of
    // colour and mask rows.
    Put16(bitmap, 8);
    Put32(bitmap, 0);
    Put32(bitmap, pixelBytes);
    Put32(bitmap, 0);
    Put32(bitmap, 0);
    // All 256 palette entries are in use; each is written below as blue, green, red and a zero
    // byte.
    Put32(bitmap, IconPalette::kSize);
    Put32(bitmap, 0);
    for (const QRgb colour : palette.Colours()) {
        bitmap.append(static_cast<char>(qBlue(colour)));
        bitmap.append(static_cast<char>(qGreen(colour)));
        bitmap.append(static_cast<char>(qRed(colour)));
        bitmap.append('\0');
    }
    // Rows run bottom-up in both the colour part and the mask.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Clear pixels take entry 0, so the colour bits under the mask stay black.
            row[x] = static_cast<char>(qAlpha(pixel) == 0 ? 0 : palette.IndexOf(pixel));
        }
        bitmap.append(row);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                // Mask bits run from the most significant bit: x = 10 sets 0x20 in byte 1. A set
                // bit marks a clear pixel.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        bitmap.append(row);
    }

    QByteArray file;
    // ICONDIR and its one entry; 0 stands for 256 in the width, height and
    // colour count bytes.
    Put16(file, 0);
    Put16(file, type);
    Put16(file, 1);
    // Only the low byte is kept, so a size of 256 becomes 0.
    file.append(static_cast<char>(width & 0xFF));
    file.append(static_cast<char>(height & 0xFF));
    file.append('\0');
    file.append('\0');
    Put16(file, planesOrX);
    Put16(file, bitsOrY);
    Put32(file, static_cast<quint32>(bitmap.size()));
    // The bitmap starts right after the 6-byte directory header and its one 16-byte entry.
    Put32(file, 6 + 16);
    file.append(bitmap);

    QFile out(path);
    // False when the file cannot be opened or not all of its bytes are written.
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

}  // namespace

namespace IconFileWriter {

bool WriteIcon(const QImage& image, const QString& path)
{
    // An icon entry carries one plane and 8 bits per pixel in these two fields.
    return Write(image, kIconType, 1, 8, path);
}

bool WriteCursor(const QImage& image, QPoint hotSpot, const QString& path)
{
    // A cursor entry puts the hot spot's x and y where an icon has its plane and bit counts.
    return Write(image, kCursorType, static_cast<quint16>(hotSpot.x()), static_cast<quint16>(hotSpot.y()), path);
}

}  // namespace IconFileWriter
