#pragma once

#include <QPoint>
#include <QSize>

// Measures of the window that the program, its pictures' generator and its
// benchmarks share. The client size comes from CMake (VARDUN_CLIENT_SIZE),
// which also hands it to the tool that bakes the background.
namespace Layout {

// The client area shows the top-left part of the 800 x 600 background.
inline constexpr QSize kClientSize{VARDUN_CLIENT_WIDTH, VARDUN_CLIENT_HEIGHT};

// The window was laid out in twips, 1/1440 inch: 15 of them make a pixel.
inline constexpr int kTwipsPerPixel = 15;

// The tip of the hand cursor's raised finger, in its 48 x 48 picture.
inline constexpr QPoint kHandHotSpot{26, 20};

}  // namespace Layout
