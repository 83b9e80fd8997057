#pragma once

#include <memory>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "ui/frmMain.h"

// What starting the program does once the application object exists: the
// window is created, placed on its screen and shown. The caller runs the
// event loop and keeps the window for as long as it runs.
std::unique_ptr<frmMain> OpenMainWindow();

// Where a window of `size` opens on a screen whose free area is `available`:
// centred, except that its top-left corner, where the title bar starts, never
// lies above or left of that area, even when the window is the larger.
QPoint WindowPosition(QSize size, const QRect& available);
