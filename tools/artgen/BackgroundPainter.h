#pragma once

#include <QImage>
#include <QPainterPath>

#include "BackgroundScene.h"

class ArtFonts;
class QPainter;

// The window's background: grid, craft, painted labels, pointer lines and
// the two slot frames.
class BackgroundPainter {
public:
    explicit BackgroundPainter(const ArtFonts& fonts);

    // The picture at `scale` device pixels to one picture pixel.
    QImage Paint(int scale) const;

private:
    static void PaintGrid(QPainter& painter);
    static void PaintFrames(QPainter& painter);
    static void PaintPointers(QPainter& painter);
    void PaintLabels(QPainter& painter) const;
    QPainterPath LabelOutline(const BackgroundScene::PaintedLabel& label) const;
    QPainterPath SlotOutline(const BackgroundScene::PaintedLabel& label) const;

    const ArtFonts& m_fonts;
};
