#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

// Writes Windows icon and cursor files with one 8-bit palette image, which
// Qt's own writers cannot do. Clear pixels go to the AND mask; every other
// pixel must be opaque.
namespace IconFileWriter {

// False when the file cannot be written.
bool WriteIcon(const QImage& image, const QString& path);
bool WriteCursor(const QImage& image, QPoint hotSpot, const QString& path);

}  // namespace IconFileWriter
