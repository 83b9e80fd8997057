#pragma once

#include <QApplication>

// The application object with the look the window was painted for: one style,
// one palette and fixed fonts, whatever the desktop's theme. Characters those
// fonts lack are drawn with the system's fonts, which are read only when such
// a character first shows up in a text box.
class Application : public QApplication {
    Q_OBJECT

public:
    // Runs before the application object exists: keeps the desktop's theme
    // plugin and the system's font configuration from loading at start-up.
    static void PrepareProcess();

    Application(int& argc, char** argv);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextShown(const QString& text);
    void UseSystemFonts();

    bool m_systemFontsIn = false;
};
