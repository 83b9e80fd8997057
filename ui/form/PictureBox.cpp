/*
 * Drawing goes to an off-screen RGB32 surface the size of the widget less a one-pixel border.
 * fillBox maps the caller's coordinates through Scale (the setScale rectangle, else twips of the
 * inner size) to pixels, fills that rectangle and repaints only it; paintEvent copies the exposed
 * part of the surface inside a black border. fitSurface runs before each use of the surface, so
 * after a resize the old pixels stay at the top left and the new area takes the back colour. Key
 * and mouse input become clicked, keyDown and mouseUp signals, and accessibility changes are
 * announced to Qt.
 */
#include "ui/form/PictureBox.h"

#include <algorithm>
#include <cmath>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "ui/Layout.h"
#include "ui/form/PictureBoxAccessible.h"
#include "ui/form/RuntimeError.h"

namespace {

constexpr int Border = 1;

std::int16_t ButtonCode(Qt::MouseButton button)
{
    // 1 for left, 2 for right, 4 for middle; any other button gives 0, and mouseReleaseEvent then
    // emits no mouseUp.
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

std::int16_t ShiftCode(Qt::KeyboardModifiers modifiers)
{
    // The flags combine as bits; for example, Shift with Alt gives 1 | 4 = 5.
    int code = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        code |= 1;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        code |= 2;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        code |= 4;
    }
    return static_cast<std::int16_t>(code);
}

// The pixel lines from..to-1 that a span between two mapped edges covers,
// cut to 0..limit-1. Clamping before rounding keeps huge or infinite
// coordinates from overflowing the conversion to int.
std::pair<int, int> CoveredSpan(double a, double b, int limit)
{
    const double low = std::clamp(std::min(a, b), -1.0, limit + 1.0);
    const double high = std::clamp(std::max(a, b), -1.0, limit + 1.0);
    return {std::max(qRound(low), 0), std::min(qRound(high), limit)};
}

}  // namespace

// The back colour is set before fitSurface, because fitSurface fills new surface pixels with it.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent), m_backColor(palette().color(QPalette::Button))
{
    setFocusPolicy(Qt::StrongFocus);
    PictureBoxAccessible::install();
    // The surface and the border cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitSurface();
}

void PictureBox::setBackColor(const QColor& color)
{
    m_backColor = color;
    // A new back colour repaints the whole surface and erases what was drawn.
    clearSurface();
}

QColor PictureBox::backColor() const
{
    return m_backColor;
}

void PictureBox::setScale(float left, float top, float width, float height)
{
    // A zero width or height would divide by zero in fillBox's mapping; a negative size passes the
    // check and flips that axis.
    if (width == 0.0F || height == 0.0F || !std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width)
        || !std::isfinite(height)) {
        throw RuntimeError(RuntimeError::InvalidPropertyValue, "Invalid property value");
    }
    m_userScale = QRectF(left, top, width, height);
}

void PictureBox::clearSurface()
{
    fitSurface();
    m_surface.fill(m_backColor);
    update();
}

void PictureBox::fillBox(float x1, float y1, float x2, float y2, const QColor& color)
{
    fitSurface();
    const QSize inner = innerSize();
    // NaN coordinates and an empty inner area draw nothing.
    if (inner.isEmpty() || std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) {
        return;
    }
    const QRectF scale = Scale();
    // For example, with a scale whose left edge is 0 and whose width is 1000, over an inner width
    // of 100, x = 250 maps to pixel 25.
    const auto toPixelX = [&](float x) { return (x - scale.left()) * inner.width() / scale.width(); };
    const auto toPixelY = [&](float y) { return (y - scale.top()) * inner.height() / scale.height(); };
    const auto [left, right] = CoveredSpan(toPixelX(x1), toPixelX(x2), inner.width());
    const auto [top, bottom] = CoveredSpan(toPixelY(y1), toPixelY(y2), inner.height());
    if (left >= right || top >= bottom) {
        return;
    }
    // A QRect built from two corners includes both of them, hence right - 1 and bottom - 1.
    const QRect filled(QPoint(left, top), QPoint(right - 1, bottom - 1));
    QPainter painter(&m_surface);
    painter.fillRect(filled, color);
    painter.end();
    // Surface pixel (0, 0) lies at widget pixel (1, 1), inside the border.
    update(filled.translated(Border, Border));
}

QPointF PictureBox::toScale(QPointF widgetPixel) const
{
    const QRectF scale = Scale();
    const QSize inner = innerSize();
    const double x = widgetPixel.x() - Border;
    const double y = widgetPixel.y() - Border;
    // This is the inverse of fillBox's mapping; max with 1 avoids dividing by zero when the widget
    // is no wider or taller than its border.
    return {scale.left() + x * scale.width() / std::max(inner.width(), 1),
            scale.top() + y * scale.height() / std::max(inner.height(), 1)};
}

const QImage& PictureBox::surface() const
{
    // The surface is resized lazily, even through this const accessor.
    fitSurface();
    return m_surface;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    const QImage& drawing = surface();
    QPainter painter(this);
    // The surface sits one pixel in from each edge; only the part of it that the event exposes is
    // copied.
    const QRect innerRect(QPoint(Border, Border), drawing.size());
    const QRect exposed = event->rect() & innerRect;
    if (!exposed.isEmpty()) {
        painter.drawImage(exposed, drawing, exposed.translated(-Border, -Border));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    // The rectangle is shrunk by one pixel so the one-pixel pen stays inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_showFocus) {
        // A quiet cue: the border turns dotted green; the inner area keeps its colours.
        painter.setPen(QPen(QColor(0, 255, 0), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Space, Return and Enter act as a click and never reach keyDown.
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    emit keyDown(key, ShiftCode(event->modifiers()));
}

void PictureBox::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // The focus cue shows only for keyboard focus, so focus taken by a mouse click does not show
    // it.
    m_showFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent* event)
{
    m_showFocus = false;
    update();
    QWidget::focusOutEvent(event);
}

void PictureBox::setAccessibleRole(QAccessible::Role role)
{
    m_accessibleRole = role;
}

QAccessible::Role PictureBox::accessibleRole() const
{
    return m_accessibleRole;
}

void PictureBox::setAccessibleChecked(bool checked)
{
    if (m_accessibleChecked == checked) {
        return;
    }
    m_accessibleChecked = checked;
    QAccessible::State changed;
    // Only the checked flag is marked as changed in the announcement.
    changed.checked = true;
    QAccessibleStateChangeEvent notice(this, changed);
    QAccessible::updateAccessibility(&notice);
}

std::optional<bool> PictureBox::accessibleChecked() const
{
    return m_accessibleChecked;
}

void PictureBox::setAccessibleLevel(int percent)
{
    // A level equal to the current one is not announced again.
    if (m_accessibleLevel == percent) {
        return;
    }
    m_accessibleLevel = percent;
    QAccessibleValueChangeEvent notice(this, percent);
    QAccessible::updateAccessibility(&notice);
}

std::optional<int> PictureBox::accessibleLevel() const
{
    return m_accessibleLevel;
}

// Qt sends every release to the widget that got the press, wherever the
// pointer is then.
void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The test covers the whole widget, border included; a release outside it still emits mouseUp,
    // with coordinates outside the scale, but no click.
    const bool inside = rect().contains(event->position().toPoint());
    const std::int16_t button = ButtonCode(event->button());
    if (button != 0) {
        const QPointF at = toScale(event->position());
        // mouseUp is emitted before clicked for the same release.
        emit mouseUp(button, ShiftCode(event->modifiers()), static_cast<float>(at.x()), static_cast<float>(at.y()));
    }
    if (event->button() == Qt::LeftButton && inside) {
        emit clicked();
    }
}

QSize PictureBox::innerSize() const
{
    // Clamped at 0, so a widget two pixels or smaller has an empty inner area.
    return {std::max(width() - 2 * Border, 0), std::max(height() - 2 * Border, 0)};
}

QRectF PictureBox::Scale() const
{
    if (m_userScale) {
        return *m_userScale;
    }
    const QSize inner = innerSize();
    // The default scale starts at 0, 0 and spans the inner size in pixels times kTwipsPerPixel.
    return {0.0, 0.0, static_cast<double>(inner.width() * Layout::kTwipsPerPixel),
            static_cast<double>(inner.height() * Layout::kTwipsPerPixel)};
}

void PictureBox::fitSurface() const
{
    const QSize inner = innerSize();
    // Returns at once when the size already matches, so callers may call it before every use.
    if (m_surface.size() == inner) {
        return;
    }
    QImage resized(inner, QImage::Format_RGB32);
    resized.fill(m_backColor);
    if (!m_surface.isNull()) {
        QPainter painter(&resized);
        // Old pixels keep their top-left position; when the widget shrinks, the parts past the new
        // size are cut off.
        painter.drawImage(QPoint(0, 0), m_surface);
    }
    m_surface = resized;
}
