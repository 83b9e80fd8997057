// The main of every Qt test program. Widgets need an application object, and
// the offscreen platform, unless a test asks for another, lets the tests run
// and be listed at build time without a display. The window's tests run
// inside the application object the program itself uses.

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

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
    // Settings the tests make go to a folder of this process's own, not the
    // user's and not one shared with the test processes ctest runs beside it:
    // one test's last folder or recent files must not reach another's.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settingsFolder;
    if (!settingsFolder.isValid()) {
        return 1;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    return RUN_ALL_TESTS();
}
