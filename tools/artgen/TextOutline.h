#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QStringList>

// Turns text into glyph outlines, so that a label can be stretched to fill
// exactly the box that the window's controls are placed against.
class TextOutline {
public:
    explicit TextOutline(const QRawFont& font);

    // One line on the baseline y = 0. With small capitals, lower-case letters
    // become capitals of a smaller size. Extra spacing is in ems.
    QPainterPath Line(const QString& text, bool smallCapitals, qreal letterSpacing) const;

    // Lines one below the other, `pitch` ems apart.
    QPainterPath Lines(const QStringList& lines, qreal pitch) const;

    // Moves and scales the outline so its ink covers `box` exactly.
    static QPainterPath FitInto(const QPainterPath& path, const QRectF& box);

private:
    const QRawFont& m_font;
};
