#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QRgb>

// Up to 256 colours for an icon's opaque pixels, entry 0 kept pure black for
// its clear ones: a cursor shows its colour bits wherever its mask lets the
// screen through. When there are more colours, those that agree in their
// upper bits share an entry, the average of its members; fewer bits are
// kept until the colours fit.
class IconPalette {
public:
    static constexpr int kSize = 256;

    explicit IconPalette(const QImage& image);

    // Always kSize entries.
    const QList<QRgb>& Colours() const { return m_colours; }
    // The entry of an opaque colour of the image.
    quint8 IndexOf(QRgb colour) const { return m_index.value(Key(colour)); }

private:
    bool Build(const QImage& image, int keptBits);
    quint32 Key(QRgb colour) const { return colour & (m_mask << 16 | m_mask << 8 | m_mask); }

    quint32 m_mask = 0xFF;
    QHash<quint32, quint8> m_index;
    QList<QRgb> m_colours;
};
