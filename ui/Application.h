#pragma once

#include <QApplication>

// The application object with the look the window was painted for: one style,
// one palette and fixed fonts, whatever the desktop's theme.
class Application : public QApplication {
    Q_OBJECT

public:
    // Runs before the application object exists: keeps the desktop's theme
    // plugin and the system's font configuration from loading at all, since
    // nothing of them would show.
    static void PrepareProcess();

    Application(int& argc, char** argv);
};
