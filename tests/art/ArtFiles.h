#pragma once

#include <algorithm>
#include <cstdlib>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

// Reading the committed pictures back, and telling their colours apart
// despite the small shifts that JPEG compression brings.

inline QString ArtPath(const QString& name)
{
    return QStringLiteral(VARDUN_ART_DIR "/") + name;
}

inline QByteArray ReadArtFile(const QString& name)
{
    QFile file(ArtPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QImage LoadArt(const QString& name)
{
    return QImage(ArtPath(name));
}

// The largest difference in any one channel.
inline int ColourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The painted texts, frames and pointers: green that stands out from the
// dark grid and from every colour of the craft.
inline bool IsBrightGreen(QRgb c)
{
    return qGreen(c) >= 120 && qGreen(c) >= 2 * std::max(qRed(c), qBlue(c)) + 40;
}

inline constexpr QRect Box(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
