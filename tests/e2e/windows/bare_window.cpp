// A Qt window with nothing of the program's in it: the program's client size,
// one colour all over, built with the same Qt, compiler and options. It
// stands beside the program where a test or a measurement has to tell the
// program's doing from Qt's and the system's.

#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setFixedSize(VARDUN_CLIENT_WIDTH, VARDUN_CLIENT_HEIGHT);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x80, 0xC0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    return QApplication::exec();
}
