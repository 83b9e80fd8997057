#include <QScreen>

#include "ui/Application.h"
#include "ui/frmMain.h"

int main(int argc, char* argv[])
{
    Application::PrepareProcess();
    Application app(argc, argv);

    frmMain window;
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
