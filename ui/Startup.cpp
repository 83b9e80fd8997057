#include "ui/Startup.h"

#include <algorithm>

#include <QMetaObject>
#include <QScreen>

std::unique_ptr<frmMain> OpenMainWindow(const QString& file)
{
    auto window = std::make_unique<frmMain>();
    window->move(WindowPosition(window->size(), window->screen()->availableGeometry()));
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
