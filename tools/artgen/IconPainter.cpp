#include "IconPainter.h"

#include <array>
#include <vector>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kOutline(0x2E, 0x3A, 0x4C);
const QColor kSkin(0xFF, 0xFF, 0xFF);

// The hand on the 48-pixel grid: the raised index finger, three curled
// fingers, the thumb and the palm running out at the bottom edge.
QPainterPath HandShape()
{
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    shape.addRoundedRect(QRectF(23.0, 20.0, 7.0, 19.0), 3.5, 3.5);  // index finger
    shape.addRoundedRect(QRectF(29.0, 27.0, 6.0, 12.0), 3.0, 3.0);  // middle
    shape.addRoundedRect(QRectF(34.0, 28.5, 6.0, 11.0), 3.0, 3.0);  // ring
    shape.addRoundedRect(QRectF(39.0, 30.5, 5.0, 10.0), 2.5, 2.5);  // little
    QPainterPath thumb;
    thumb.moveTo(19.0, 34.5);
    thumb.cubicTo(19.0, 31.5, 22.5, 31.5, 23.5, 33.5);
    thumb.lineTo(26.0, 38.0);
    thumb.lineTo(26.0, 44.0);
    thumb.lineTo(21.5, 40.0);
    thumb.cubicTo(20.0, 38.5, 19.0, 36.5, 19.0, 34.5);
    shape.addPath(thumb);
    QPainterPath palm;
    palm.moveTo(23.0, 34.0);
    palm.lineTo(44.0, 35.0);
    palm.lineTo(44.0, 41.0);
    palm.cubicTo(44.0, 44.0, 42.5, 45.0, 41.5, 46.0);
    palm.lineTo(41.5, 48.0);
    palm.lineTo(25.0, 48.0);
    palm.lineTo(25.0, 45.0);
    palm.lineTo(22.0, 40.0);
    palm.closeSubpath();
    shape.addPath(palm);
    return shape.simplified();
}

// Short creases between the curled fingers and under the thumb, in grid pixels.
constexpr std::array<std::array<int, 4>, 4> kCreases{{
    {29, 34, 29, 36},
    {34, 35, 34, 37},
    {39, 36, 39, 38},
    {25, 40, 25, 41},
}};

}  // namespace

namespace IconPainter {

QImage Sail(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 48.0, size / 48.0);

    // A tall sail, its edges bellied out a little by the wind.
    QPainterPath sail;
    sail.moveTo(24.0, 3.0);
    sail.cubicTo(30.0, 15.0, 37.0, 29.0, 42.0, 43.0);
    sail.lineTo(6.0, 43.0);
    sail.cubicTo(11.0, 29.0, 18.0, 15.0, 24.0, 3.0);
    sail.closeSubpath();
    QLinearGradient red(QPointF(10.0, 8.0), QPointF(38.0, 44.0));
    red.setColorAt(0.0, QColor(0xFF, 0x4A, 0x38));
    red.setColorAt(0.55, QColor(0xE0, 0x14, 0x10));
    red.setColorAt(1.0, QColor(0x9C, 0x06, 0x06));
    painter.fillPath(sail, red);

    painter.save();
    painter.setClipPath(sail);
    painter.fillRect(QRectF(22.0, 0.0, 4.0, 48.0), Qt::white);
    painter.restore();
    return image;
}

QImage Hand(int scale)
{
    const int size = kIconSize * scale;
    // Which pixels the hand covers, without antialiasing: a cursor is either
    // drawn or not.
    QImage cover(size, size, QImage::Format_ARGB32);
    cover.fill(Qt::transparent);
    {
        QPainter painter(&cover);
        painter.scale(scale, scale);
        painter.fillPath(HandShape(), Qt::black);
    }
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size && qAlpha(cover.pixel(x, y)) != 0;
    };

    // The outline is the hand's own border, `scale` pixels thick; where the
    // wrist meets the picture's edge it is closed too.
    QImage hand(size, size, QImage::Format_ARGB32);
    hand.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!inside(x, y)) {
                continue;
            }
            bool border = false;
            for (int d = 1; d <= scale && !border; ++d) {
                border = !inside(x - d, y) || !inside(x + d, y) || !inside(x, y - d) || !inside(x, y + d);
            }
            hand.setPixel(x, y, (border ? kOutline : kSkin).rgba());
        }
    }

    QPainter painter(&hand);
    for (const auto& crease : kCreases) {
        painter.fillRect(
            QRect(QPoint(crease[0], crease[1]) * scale, QPoint(crease[2] + 1, crease[3] + 1) * scale - QPoint(1, 1)),
            kOutline);
    }
    return hand;
}

}  // namespace IconPainter
