/*
 * Turns strings into glyph outline paths from one raw font, which is held by reference and must
 * outlive the object. Line places each character's glyphs on the baseline, moving along by each
 * glyph's advance plus extra spacing. Lines stacks Line results downward, and FitInto stretches
 * any path's ink box onto a target box.
 */
#include "TextOutline.h"

#include <QTransform>
#include <QVector>

namespace {

// Lower-case letters are drawn as capitals at 78% size, scaled about the glyph origin so they stay
// on the baseline.
constexpr qreal kSmallCapitalScale = 0.78;

}  // namespace

TextOutline::TextOutline(const QRawFont& font) : m_font(font) {}

QPainterPath TextOutline::Line(const QString& text, bool smallCapitals, qreal letterSpacing) const
{
    QPainterPath path;
    qreal x = 0.0;
    // Spacing in ems: 0.1 with a 20-pixel font adds 2 pixels after every glyph.
    const qreal spacing = letterSpacing * m_font.pixelSize();
    for (const QChar c : text) {
        const bool small = smallCapitals && c.isLower();
        const QVector<quint32> glyphs = m_font.glyphIndexesForString(small ? QString(c.toUpper()) : QString(c));
        const QVector<QPointF> advances = m_font.advancesForGlyphIndexes(glyphs);
        const qreal scale = small ? kSmallCapitalScale : 1.0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            QTransform place;
            place.translate(x, 0.0);
            place.scale(scale, scale);
            path.addPath(place.map(m_font.pathForGlyph(glyphs[i])));
            x += advances[i].x() * scale + spacing;
        }
    }
    return path;
}

QPainterPath TextOutline::Lines(const QStringList& lines, qreal pitch) const
{
    QPainterPath path;
    qreal baseline = 0.0;
    for (const QString& line : lines) {
        path.addPath(Line(line, false, 0.0).translated(0.0, baseline));
        // Pitch is in ems, so 1.2 with a 20-pixel font puts baselines 24 pixels apart.
        baseline += pitch * m_font.pixelSize();
    }
    return path;
}

QPainterPath TextOutline::FitInto(const QPainterPath& path, const QRectF& box)
{
    const QRectF ink = path.boundingRect();
    QTransform fit;
    fit.translate(box.left(), box.top());
    // Width and height scale separately, so the text may be stretched out of proportion. Read
    // right to left, the transforms move the ink's corner to the origin, scale it, then move it
    // onto the box.
    fit.scale(box.width() / ink.width(), box.height() / ink.height());
    fit.translate(-ink.left(), -ink.top());
    return fit.map(path);
}
