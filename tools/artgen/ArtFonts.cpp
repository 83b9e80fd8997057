#include "ArtFonts.h"

#include <stdexcept>
#include <string>

#include <QFont>
#include <QString>

namespace {

// Outlines are scaled to their boxes afterwards; the size only sets precision.
constexpr qreal kOutlinePixelSize = 200.0;

QRawFont Load(const char* path)
{
    QRawFont font(QString::fromLatin1(path), kOutlinePixelSize, QFont::PreferNoHinting);
    if (!font.isValid()) {
        throw std::runtime_error(std::string("cannot read the font ") + path);
    }
    return font;
}

}  // namespace

ArtFonts::ArtFonts()
    : m_wide(Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
    , m_mono(Load("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"))
{
}
