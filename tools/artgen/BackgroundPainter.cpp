/*
 * Renders the window's background picture from the fixed layout in BackgroundScene. Paint sizes a
 * black image and scales the painter so that every later coordinate is a picture pixel. It then
 * draws the grid, slot frames, craft, pointer lines and labels in that order, each over the ones
 * before. Label outlines come from TextOutline in the faces of the ArtFonts reference, which must
 * outlive the painter.
 */
#include "BackgroundPainter.h"

#include <algorithm>

#include <QPainter>
#include <QString>
#include <QStringList>

#include "ArtFonts.h"
#include "CraftPainter.h"
#include "TextOutline.h"

namespace {

using BackgroundScene::LabelStyle;

// Letters stand a little apart, which suits the wide technical look.
constexpr qreal kLetterSpacing = 0.08;
// The monospaced lines are set tight so that they fill their boxes.
constexpr qreal kMonoLinePitch = 1.08;
// The word SLOT takes the top of its box, the digit the bottom.
constexpr int kSlotWordHeight = 13;
constexpr int kSlotDigitHeight = 20;

// An inclusive box from 30 to 122 has width 93, so the float rectangle runs from 30 to 123 and
// covers pixel 122 in full.
QRectF PixelBox(const QRect& box)
{
    return QRectF(box.x(), box.y(), box.width(), box.height());
}

// Covers every pixel from one corner to the other, both included.
void FillPixels(QPainter& painter, QPoint from, QPoint to, QColor colour)
{
    // Ordering the corners lets a run go either way: (427,44) to (400,44) becomes x 400..427, 28
    // pixels long and one high.
    const QRect run(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                    QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    painter.fillRect(PixelBox(run), colour);
}

}  // namespace

BackgroundPainter::BackgroundPainter(const ArtFonts& fonts) : m_fonts(fonts) {}

QImage BackgroundPainter::Paint(int scale) const
{
    // At scale 2 the 800 by 600 scene becomes a 1600 by 1200 image, and the scale on the painter
    // keeps the scene coordinates unchanged.
    QImage image(BackgroundScene::kSize * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    PaintGrid(painter);
    PaintFrames(painter);
    CraftPainter().Paint(painter);
    PaintPointers(painter);
    PaintLabels(painter);
    return image;
}

void BackgroundPainter::PaintGrid(QPainter& painter)
{
    const QSize size = BackgroundScene::kSize;
    const QColor colour = QColor::fromRgb(BackgroundScene::kGridColour);
    // Lines fall at 16, 48 … 784 across and 16 … 592 down, each one pixel wide.
    for (int x = BackgroundScene::kGridFirst; x < size.width(); x += BackgroundScene::kGridPitch) {
        painter.fillRect(QRectF(x, 0, 1, size.height()), colour);
    }
    for (int y = BackgroundScene::kGridFirst; y < size.height(); y += BackgroundScene::kGridPitch) {
        painter.fillRect(QRectF(0, y, size.width(), 1), colour);
    }
}

void BackgroundPainter::PaintFrames(QPainter& painter)
{
    const QColor colour = QColor::fromRgb(BackgroundScene::kTextColour);
    for (const QRect& frame : BackgroundScene::kFrames) {
        // The black fill hides the grid inside the frame before the four edges are drawn on the
        // box's own border pixels.
        painter.fillRect(PixelBox(frame), Qt::black);
        FillPixels(painter, frame.topLeft(), frame.topRight(), colour);
        FillPixels(painter, frame.bottomLeft(), frame.bottomRight(), colour);
        FillPixels(painter, frame.topLeft(), frame.bottomLeft(), colour);
        FillPixels(painter, frame.topRight(), frame.bottomRight(), colour);
    }
}

void BackgroundPainter::PaintPointers(QPainter& painter)
{
    const QColor colour = QColor::fromRgb(BackgroundScene::kTextColour);
    for (const auto pointer : BackgroundScene::kPointers) {
        // Each corner point ends one run and starts the next, so consecutive points sharing x or y
        // give one-pixel-wide lines.
        for (std::size_t i = 1; i < pointer.size(); ++i) {
            FillPixels(painter, pointer[i - 1], pointer[i], colour);
        }
    }
}

void BackgroundPainter::PaintLabels(QPainter& painter) const
{
    const QColor colour = QColor::fromRgb(BackgroundScene::kTextColour);
    for (const auto& label : BackgroundScene::kLabels) {
        painter.fillPath(LabelOutline(label), colour);
    }
}

QPainterPath BackgroundPainter::LabelOutline(const BackgroundScene::PaintedLabel& label) const
{
    const QString text = QString::fromLatin1(label.text);
    switch (label.style) {
    case LabelStyle::Capitals:
    case LabelStyle::SmallCapitals:
        return TextOutline::FitInto(
            TextOutline(m_fonts.Wide()).Line(text, label.style == LabelStyle::SmallCapitals, kLetterSpacing),
            PixelBox(label.box));
    case LabelStyle::Monospace:
        return TextOutline::FitInto(TextOutline(m_fonts.Mono()).Lines(text.split(u'\n'), kMonoLinePitch),
                                    PixelBox(label.box));
    case LabelStyle::SlotNumber: return SlotOutline(label);
    }
    // Reached only for a style value outside the enum; the empty path paints nothing.
    return {};
}

// The digit keeps the word's stretch so that both read as one face.
QPainterPath BackgroundPainter::SlotOutline(const BackgroundScene::PaintedLabel& label) const
{
    // The text must have a second line, since lines.at(1) reads it.
    const QStringList lines = QString::fromLatin1(label.text).split(u'\n');
    const TextOutline outline(m_fonts.Wide());
    const QRectF box = PixelBox(label.box);

    const QPainterPath word = outline.Line(lines.at(0), false, kLetterSpacing);
    const QRectF wordInk = word.boundingRect();
    // Stretch is the horizontal scale FitInto gives the word over its vertical scale: ink of 110
    // by 26 fitted into the 55 by 13 top band gives 0.5 over 0.5, so 1.
    const qreal stretch = (box.width() / wordInk.width()) / (kSlotWordHeight / wordInk.height());

    const QPainterPath digit = outline.Line(lines.at(1), false, 0.0);
    const QRectF digitInk = digit.boundingRect();
    const qreal digitHeight = kSlotDigitHeight;
    const qreal digitWidth = digitInk.width() * (digitHeight / digitInk.height()) * stretch;
    // For SLOT 1 the box spans 142 to 180, so the digit takes 160..180 under the word's 142..155,
    // a 5-pixel gap between them, centred across the box.
    const QRectF digitBox(box.center().x() - digitWidth / 2.0, box.bottom() - digitHeight, digitWidth, digitHeight);

    QPainterPath path = TextOutline::FitInto(word, QRectF(box.left(), box.top(), box.width(), kSlotWordHeight));
    path.addPath(TextOutline::FitInto(digit, digitBox));
    return path;
}
