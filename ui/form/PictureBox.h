#pragma once

#include <cstdint>
#include <optional>

#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

// A picture box: a flat one-pixel black border around an inner area that
// holds a persistent drawing surface. What is drawn stays until clearSurface(), also
// when it was drawn before the box was first shown. Drawing and mouse
// positions use the inner area's scale: twips (15 to a pixel) from the inner
// top-left corner, unless SetScale gives a scale of its own.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Also clears the surface to the new colour.
    void setBackColor(const QColor& color);
    QColor backColor() const;

    // Maps the inner area to a scale running from (left, top) at its top-left
    // corner to (left + width, top + height) at its bottom-right corner; kept
    // when the box is resized. A zero width or height throws
    // RuntimeError(InvalidPropertyValue).
    void setScale(float left, float top, float width, float height);

    // Clears the surface to the back colour.
    void clearSurface();

    // Fills the box between two corners, given in scale units, with one
    // colour, outline and interior alike; what lies outside the inner area is
    // cut off.
    void fillBox(float x1, float y1, float x2, float y2, const QColor& color);

    // Widget pixel -> scale units.
    QPointF toScale(QPointF widgetPixel) const;

    // The drawing surface, one pixel for each pixel of the inner area.
    const QImage& surface() const;

    // What assistive technology is told about the box: its role, and the
    // on/off state of an indicator or the level of a gauge. Set by the window
    // after each event, since only the window knows what the painting means.
    void setAccessibleRole(QAccessible::Role role);
    QAccessible::Role accessibleRole() const;
    void setAccessibleChecked(bool checked);
    std::optional<bool> accessibleChecked() const;
    void setAccessibleLevel(int percent);
    std::optional<int> accessibleLevel() const;

signals:
    // A left-button press and release, both inside the box.
    void clicked();

    // Every release of a button pressed in the box, wherever the pointer is
    // then. `button` is 1 left, 2 right, 4 middle; `shift` adds 1 Shift,
    // 2 Ctrl, 4 Alt; `x` and `y` are in scale units.
    void mouseUp(std::int16_t button, std::int16_t shift, float x, float y);

    // A key pressed while the box has the focus. Space and Enter give Click
    // instead, so that a box that acts as a button works from the keyboard.
    void keyDown(int key, std::int16_t shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSize innerSize() const;
    QRectF Scale() const;
    // Brings the surface to the inner area's size, keeping what is drawn.
    // Drawing may come before the box has been shown, while its resize event
    // is still pending, so every use of the surface fits it first.
    void fitSurface() const;

    QColor m_backColor;
    std::optional<QRectF> m_userScale;
    mutable QImage m_surface;
    // Set while the focus came by keyboard: the border then shows it.
    bool m_showFocus = false;
    QAccessible::Role m_accessibleRole = QAccessible::Graphic;
    std::optional<bool> m_accessibleChecked;
    std::optional<int> m_accessibleLevel;
};
