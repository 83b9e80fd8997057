#pragma once

#include <QImage>
#include <QPoint>

// The window icon (a red sail with a white stripe, on black) and the hand
// pointer that the picture boxes show.
class IconPainter {
public:
    // The hand's hot spot, at the tip of its raised finger, in the 48 x 48
    // picture. The 96 x 96 picture has it at twice these coordinates; a PNG
    // cannot carry it, so whoever loads hand@2x.png passes it along.
    static constexpr QPoint kHandHotSpot{26, 20};
    static constexpr int kIconSize = 48;

    // Opaque, `size` pixels square.
    static QImage Sail(int size);
    // 48 x 48 times `scale`: only fully opaque and fully clear pixels.
    static QImage Hand(int scale);
};
