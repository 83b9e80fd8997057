#include "ui/Startup.h"

#include <QScreen>

std::unique_ptr<frmMain> OpenMainWindow()
{
    auto window = std::make_unique<frmMain>();
    window->move(window->screen()->availableGeometry().center() - window->rect().center());
    window->show();
    return window;
}
