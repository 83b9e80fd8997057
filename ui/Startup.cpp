#include "ui/Startup.h"

#include <algorithm>

#include <QMetaObject>
#include <QScreen>
#include <QWindow>

std::unique_ptr<frmMain> OpenMainWindow(const QString& file)
{
    auto window = std::make_unique<frmMain>();
    // Placed by its frame, title bar and borders included, as move() takes it.
    // Windows knows the frame once the window is made; X11 only once it is
    // shown, where the frame counts as none here.
    window->winId();
    const QSize frame = window->size().grownBy(window->windowHandle()->frameMargins());
    window->move(WindowPosition(frame, window->screen()->availableGeometry()));
    window->show();
    if (!file.isEmpty()) {
        QMetaObject::invokeMethod(
            window.get(), [form = window.get(), file] { form->OpenFile(file); }, Qt::QueuedConnection);
    }
    return window;
}

QPoint WindowPosition(QSize size, const QRect& available)
{
    const QPoint centred = available.center() - QRect(QPoint(), size).center();
    return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}
