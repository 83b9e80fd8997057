// Window tests run the real window on Qt's offscreen platform, inside the
// application object the program itself uses.

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "ui/Application.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Application::PrepareProcess();
    Application app(argc, argv);
    // Settings the tests make go to a folder of their own, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
