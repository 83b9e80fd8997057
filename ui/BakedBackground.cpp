/*
 * Reads the baked background straight from the program's resources: it checks that the resource is
 * stored uncompressed and that its length matches the width and height in its header, then wraps
 * the pixels in an image, copying them only when they are misaligned.
 */
#include "ui/BakedBackground.h"

#include <cstdint>
#include <cstring>

#include <QResource>

QImage BakedBackground()
{
    const QResource resource(QStringLiteral(":/art/background.rgb32"));
    std::uint32_t size[2] = {};
    if (resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < static_cast<qint64>(sizeof size)) {
        return {};
    }
    std::memcpy(size, resource.data(), sizeof size);
    const uchar* pixels = resource.data() + sizeof size;
    const auto width = static_cast<int>(size[0]);
    const auto height = static_cast<int>(size[1]);
    // A 100 by 50 picture must be exactly 8 + 100 × 50 × 4 = 20008 bytes, and the product is taken
    // in 64 bits.
    if (resource.size() != static_cast<qint64>(sizeof size) + qint64{width} * height * 4) {
        return {};
    }
    const QImage image(pixels, width, height, width * 4, QImage::Format_RGB32);
    // Pixels are read as whole 32-bit words; the resource compiler does not promise to align them.
    return reinterpret_cast<std::uintptr_t>(pixels) % alignof(std::uint32_t) == 0 ? image : image.copy();
}
