#pragma once

#include <QImage>

// The picture the window is painted on, as the build baked it into the
// program: its width and height as 32-bit numbers, then its rows of 32-bit
// pixels, uncompressed, so that nothing is decoded or copied at start-up. The
// image reads the program's own copy in place; a null image when the
// resource is not as baked.
QImage BakedBackground();
