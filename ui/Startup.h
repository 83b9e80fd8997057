#pragma once

#include <memory>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "ui/frmMain.h"

// What starting the program does once the application object exists: the
// window is created, placed on its screen and shown, and opens `file` when
// one is given, as soon as the event loop runs, so that a message about the
// file stands over the window. The caller runs the event loop and keeps the
// window for as long as it runs.
std::unique_ptr<frmMain> OpenMainWindow(const QString& file = {});

// Where a window of `size` opens on a screen whose free area is `available`:
// centred, except that its top-left corner, where the title bar starts, never
// lies above or left of that area, even when the window is the larger.
QPoint WindowPosition(QSize size, const QRect& available);
