#include "ui/form/ImageBox.h"

#include <QPainter>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

Picture ImageBox::picture() const
{
    return m_picture;
}

void ImageBox::setPicture(const Picture& picture)
{
    if (picture == m_picture) {
        return;
    }
    m_picture = picture;
    update();
}

void ImageBox::paintEvent(QPaintEvent* /*event*/)
{
    if (m_picture.isNull()) {
        return;
    }
    const QImage& image = m_picture.image();
    if (image.isNull()) {
        return;
    }
    // Scaled with area averaging for each paint: a plain smooth transform
    // samples too few pixels when a large picture shrinks to a small box, and
    // keeping a scaled copy would hold a second picture per box.
    const qreal ratio = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * ratio).toSize();
    QImage scaled = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), scaled);
}
