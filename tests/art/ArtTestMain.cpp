#include <gtest/gtest.h>

#include <QGuiApplication>

// Qt converts large pictures on its global thread pool; the application
// object joins those threads when it goes, before the leak check at exit.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    const QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
