/*
 * A Picture holds a shared_ptr to Shared, which keeps the path, a decoded flag and the image.
 * fromFile only records the path; the first image() call through any copy reads the file, and
 * every copy then sees the cached result. A null handle has no Shared, and image() returns a
 * static null image for it.
 */
#include "ui/form/Picture.h"

#include <utility>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

namespace {

// On a high-density screen a picture's @2x file, where there is one, keeps it sharp.
QString FileForScreen(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (qGuiApp == nullptr || qGuiApp->devicePixelRatio() <= 1.0 || dot < 0) {
        return path;
    }
    QString dense = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
    return QFile::exists(dense) ? dense : path;
}

}  // namespace

struct Picture::Shared {
    QString path;
    bool decoded = false;
    QImage image;
};

Picture::Picture() = default;

Picture::Picture(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

Picture Picture::fromFile(const QString& path)
{
    auto shared = std::make_shared<Shared>();
    shared->path = path;
    return Picture(std::move(shared));
}

bool Picture::isNull() const
{
    return m_shared == nullptr;
}

const QImage& Picture::image() const
{
    static const QImage none;
    if (m_shared == nullptr) {
        return none;
    }
    if (!m_shared->decoded) {
        // QImageReader sets the device pixel ratio from an @Nx file name.
        QImageReader reader(FileForScreen(m_shared->path));
        m_shared->image = reader.read();
        // Set even when reading fails, so a file that cannot be read is tried only once and stays
        // a null image.
        m_shared->decoded = true;
    }
    return m_shared->image;
}

bool Picture::isDecoded() const
{
    return m_shared != nullptr && m_shared->decoded;
}

bool Picture::operator==(const Picture& other) const
{
    return m_shared == other.m_shared;
}
