#pragma once

#include <memory>

#include "ui/frmMain.h"

// What starting the program does once the application object exists: the
// window is created, centred on its screen and shown. The caller runs the
// event loop and keeps the window for as long as it runs.
std::unique_ptr<frmMain> OpenMainWindow();
