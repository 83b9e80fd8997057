#pragma once

#include <QRawFont>

// The two faces the painted texts use, read straight from their files so that
// the pictures do not depend on which face the font configuration would pick.
class ArtFonts {
public:
    // Throws std::runtime_error when a face cannot be read.
    ArtFonts();

    // A wide bold sans-serif for the large labels.
    const QRawFont& Wide() const { return m_wide; }
    // A monospaced face for the small side texts.
    const QRawFont& Mono() const { return m_mono; }

private:
    QRawFont m_wide;
    QRawFont m_mono;
};
