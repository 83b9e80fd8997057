#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

// Writes Windows icon and cursor files with one 8-bit palette image, which
// Qt's own writers cannot do. Clear pixels go to the AND mask; every other
// pixel must be opaque.
class IconFileWriter {
public:
    // False when the file cannot be written.
    static bool WriteIcon(const QImage& image, const QString& path);
    static bool WriteCursor(const QImage& image, QPoint hotSpot, const QString& path);

private:
    static bool Write(const QImage& image, quint16 type, quint16 planesOrX, quint16 bitsOrY, const QString& path);
};
