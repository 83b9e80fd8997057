/*
 * Turns a left-button release inside the area into clicked; a press dragged out and released
 * elsewhere emits nothing.
 */
#include "ui/form/ClickArea.h"

#include <QMouseEvent>

ClickArea::ClickArea(QWidget* parent) : QWidget(parent)
{
    // Paints nothing: the window's picture shows through.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ClickArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
