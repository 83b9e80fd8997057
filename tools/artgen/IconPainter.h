#pragma once

#include <QImage>

// The window icon (a red sail with a white stripe, on black) and the hand
// pointer that the picture boxes show.
// The hand's hot spot is Layout::kHandHotSpot in the 48 x 48 picture; the
// 96 x 96 picture has it at twice those coordinates, and since a PNG cannot
// carry it, whoever loads hand@2x.png passes it along.
namespace IconPainter {

inline constexpr int kIconSize = 48;

// Opaque, `size` pixels square.
QImage Sail(int size);
// 48 x 48 times `scale`: only fully opaque and fully clear pixels.
QImage Hand(int scale);

}  // namespace IconPainter
