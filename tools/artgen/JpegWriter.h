#pragma once

#include <QImage>
#include <QString>

// Writes baseline JPEG with full colour resolution. Qt's own writer halves
// the colour resolution, which turns the one-pixel green lines grey.
class JpegWriter {
public:
    explicit JpegWriter(int quality);

    // False when the file cannot be written.
    bool Write(const QImage& image, const QString& path) const;

private:
    int m_quality;
};
