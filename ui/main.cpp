/*
 * Prepares the process, creates the application, opens the main window, then runs the event loop.
 */
#include "ui/Application.h"
#include "ui/Startup.h"

int main(int argc, char* argv[])
{
    Application::PrepareProcess();
    Application app(argc, argv);

    // Kept in a local, so it lasts until exec returns.
    const auto window = OpenMainWindow();
    return app.exec();
}
