#pragma once

#include <QWidget>

// A see-through area over a painted label that acts as a button: the label
// stays as painted, and a click on it does what the button beside it does.
class ClickArea : public QWidget {
    Q_OBJECT

public:
    explicit ClickArea(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
