#pragma once

#include <memory>

#include <QImage>
#include <QString>

// A picture handle. Copies share one picture: nothing is copied, and two
// handles compare equal when they share it. A picture is decoded from its
// file only when first needed, so pictures that are never shown cost nothing.
class Picture {
public:
    // The empty picture, which shows nothing.
    Picture();

    // A picture of the image file at `path` (for example a Qt resource path);
    // not read until Image() is first called.
    static Picture fromFile(const QString& path);

    bool isNull() const;

    // Decodes on the first call; where the screen has a device pixel ratio
    // above 1 and an @2x file stands beside the file, that one. A file name
    // ending in @2x (up to @9x) sets the image's device pixel ratio. A file that cannot be read gives a null
    // image, which shows nothing.
    const QImage& image() const;

    bool isDecoded() const;

    // Same shared picture, not same pixels.
    bool operator==(const Picture& other) const;

private:
    struct Shared;

    explicit Picture(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> m_shared;
};
