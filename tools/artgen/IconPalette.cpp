/*
 * Builds the icon palette by masking each channel to 8, then 7, down to 1 kept bits, stopping at
 * the first mask that puts the opaque colours into at most 255 groups. Each group's entry is the
 * rounded mean of the pixels that fell into it, and entry 0 stays black.
 */
#include "IconPalette.h"

#include <algorithm>
#include <array>
#include <vector>

IconPalette::IconPalette(const QImage& image)
{
    // Eight kept bits means exact colours; each further pass drops one more low bit per channel
    // and starts over.
    for (int keptBits = 8; keptBits > 0; --keptBits) {
        if (Build(image, keptBits)) {
            return;
        }
    }
}

bool IconPalette::Build(const QImage& image, int keptBits)
{
    // keptBits 5 gives (0xFF << 3) & 0xFF = 0xF8.
    m_mask = static_cast<quint32>((0xFF << (8 - keptBits)) & 0xFF);
    m_index.clear();
    m_colours.clear();
    // Per entry: sums of red, green and blue, and the number of pixels.
    std::vector<std::array<quint64, 4>> sums{{0, 0, 0, 0}};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                continue;
            }
            auto found = m_index.constFind(Key(pixel));
            if (found == m_index.constEnd()) {
                // A 257th entry would not fit a byte index, so this mask fails and the constructor
                // tries one bit fewer.
                if (sums.size() == kSize) {
                    return false;
                }
                // Indices start at 1 because sums already holds entry 0, which gets no pixels and
                // so averages to black.
                found = m_index.insert(Key(pixel), static_cast<quint8>(sums.size()));
                sums.push_back({0, 0, 0, 0});
            }
            auto& sum = sums[*found];
            sum[0] += static_cast<quint64>(qRed(pixel));
            sum[1] += static_cast<quint64>(qGreen(pixel));
            sum[2] += static_cast<quint64>(qBlue(pixel));
            sum[3] += 1;
        }
    }
    for (const auto& sum : sums) {
        // n of at least 1 keeps the empty entry 0 from dividing by zero. The mean rounds to
        // nearest: 3 pixels summing 10 give (10 + 1) / 3 = 3.
        const quint64 n = std::max<quint64>(sum[3], 1);
        auto mean = [n](quint64 total) { return static_cast<int>((total + n / 2) / n); };
        m_colours.append(qRgb(mean(sum[0]), mean(sum[1]), mean(sum[2])));
    }
    // Unused entries are padded with black so the table always has kSize entries.
    while (m_colours.size() < kSize) {
        m_colours.append(qRgb(0, 0, 0));
    }
    return true;
}
