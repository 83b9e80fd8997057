#pragma once

#include <QWidget>

#include "ui/form/Picture.h"

class QPaintEvent;

// An image control: shows its picture stretched to its whole size, whatever
// the picture's proportions, or nothing at all, so that its parent shows
// through. No border.
class ImageBox : public QWidget {
    Q_OBJECT

public:
    explicit ImageBox(QWidget* parent = nullptr);

    Picture picture() const;
    void setPicture(const Picture& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture m_picture;
};
