// Paints every picture of the window and writes them into one folder.
// To regenerate the committed pictures: build target artgen, then run `artgen art`.

#include <cstdio>
#include <exception>
#include <stdexcept>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include "ArtFonts.h"
#include "BackgroundPainter.h"
#include "IconFileWriter.h"
#include "IconPainter.h"
#include "JpegWriter.h"
#include "PayloadPainter.h"
#include "ui/Layout.h"

namespace {

constexpr int kJpegQuality = 95;

struct PayloadFile {
    PayloadModule module;
    const char* name;
};

// Each module is written twice: at scale 1 and, with an "@2x" suffix, at scale 2.
constexpr PayloadFile kPayloadFiles[] = {
    {PayloadModule::ExternalTank, "payload-tank"},
    {PayloadModule::Passengers, "payload-passengers"},
    {PayloadModule::Vip, "payload-vip"},
    {PayloadModule::Cargo, "payload-cargo"},
};

// Turns a failed write into an exception. main catches it, prints the path and returns 1, so the
// first failure stops every later file.
void Check(bool written, const QString& path)
{
    if (!written) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

void WriteJpeg(const QImage& image, const QString& path)
{
    Check(JpegWriter(kJpegQuality).Write(image, path), path);
}

void WritePng(const QImage& image, const QString& path)
{
    Check(image.save(path, "PNG"), path);
}

void WriteAll(const QDir& out)
{
    // One set of fonts is loaded and handed to the background painter.
    const ArtFonts fonts;
    const BackgroundPainter background(fonts);
    WriteJpeg(background.Paint(1), out.filePath(QStringLiteral("background.jpg")));
    WriteJpeg(background.Paint(2), out.filePath(QStringLiteral("background@2x.jpg")));

    const PayloadPainter payloads;
    for (const auto& [module, name] : kPayloadFiles) {
        WriteJpeg(payloads.Paint(module, 1), out.filePath(QString::fromLatin1(name) + QStringLiteral(".jpg")));
        WriteJpeg(payloads.Paint(module, 2), out.filePath(QString::fromLatin1(name) + QStringLiteral("@2x.jpg")));
    }

    const QString icon = out.filePath(QStringLiteral("icon.ico"));
    Check(IconFileWriter::WriteIcon(IconPainter::Sail(IconPainter::kIconSize), icon), icon);
    // The desktop's icon theme takes PNGs: the same sail at the window icon's size and larger.
    WritePng(IconPainter::Sail(IconPainter::kIconSize), out.filePath(QStringLiteral("icon-48.png")));
    WritePng(IconPainter::Sail(256), out.filePath(QStringLiteral("icon-256.png")));

    const QString cursor = out.filePath(QStringLiteral("hand.cur"));
    // The hot spot comes from the window's layout, so the cursor file points where the window
    // expects it to.
    Check(IconFileWriter::WriteCursor(IconPainter::Hand(1), Layout::kHandHotSpot, cursor), cursor);
    WritePng(IconPainter::Hand(1), out.filePath(QStringLiteral("hand.png")));
    WritePng(IconPainter::Hand(2), out.filePath(QStringLiteral("hand@2x.png")));
}

}  // namespace

int main(int argc, char* argv[])
{
    // Painting needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        // Offscreen is used only when no platform is set, so a platform chosen in the environment
        // still applies.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The application is built before argc is checked, because QGuiApplication removes Qt's own
    // options from argv. It also has to exist before fonts are loaded or anything is painted.
    const QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <output-folder>\n");
        // Exit codes: 2 for wrong usage, 1 for a missing folder or a failed write, 0 for success.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The output folder is never created here; it must already exist.
    if (!out.exists()) {
        std::fprintf(stderr, "artgen: no folder %s\n", argv[1]);
        return 1;
    }
    try {
        WriteAll(out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "artgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
