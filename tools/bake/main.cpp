// Turns a picture into the raw pixels the window paints from, so that the
// program decodes nothing at start:
//   bake <picture> <output> <width> <height>
// keeps the top-left width x height pixels. The output is the width and the
// height as 32-bit numbers, then the rows of 32-bit 0xffRRGGBB pixels, both in
// the byte order of the machine that builds, which is the one that runs it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QFile>
#include <QImage>
#include <QString>

namespace {

int Fail(const char* what, const char* name)
{
    std::fprintf(stderr, "bake: %s %s\n", what, name);
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: bake <picture> <output> <width> <height>\n");
        return EXIT_FAILURE;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        return Fail("cannot read", argv[1]);
    }
    const auto width = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const auto height = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(picture.width())
        || height > static_cast<std::uint32_t>(picture.height())) {
        return Fail("is smaller than the size asked of", argv[1]);
    }
    const QImage pixels = picture.copy(0, 0, static_cast<int>(width), static_cast<int>(height))
                              .convertToFormat(QImage::Format_RGB32);

    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly)) {
        return Fail("cannot write", argv[2]);
    }
    bool written = output.write(reinterpret_cast<const char*>(&width), sizeof width) == sizeof width
                   && output.write(reinterpret_cast<const char*>(&height), sizeof height) == sizeof height;
    const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
    for (int row = 0; written && row < pixels.height(); ++row) {
        written = output.write(reinterpret_cast<const char*>(pixels.constScanLine(row)), rowBytes) == rowBytes;
    }
    if (!written || !output.flush()) {
        return Fail("cannot write", argv[2]);
    }
    return EXIT_SUCCESS;
}
