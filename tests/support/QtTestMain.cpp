// The main of every Qt test program. Widgets need an application object, and
// the offscreen platform, unless a test asks for another, lets the tests run
// and be listed at build time without a display. The window's tests run
// inside the application object the program itself uses.

#include <gtest/gtest.h>

#include <QStandardPaths>

#ifdef VARDUN_TEST_IN_PROGRAM_APPLICATION
#include "ui/Application.h"
#else
#include <QApplication>
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
#ifdef VARDUN_TEST_IN_PROGRAM_APPLICATION
    Application::PrepareProcess();
    Application application(argc, argv);
#else
    // Also joins Qt's global thread pool, which converts large pictures,
    // before the leak check at exit.
    QApplication application(argc, argv);
#endif
    // Settings the tests make go to a folder of their own, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    return RUN_ALL_TESTS();
}
