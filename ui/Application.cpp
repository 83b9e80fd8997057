#include "ui/Application.h"

#ifdef VARDUN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// The fonts travel inside the program, so it looks the same on every machine.
constexpr const char* kFontFiles[] = {
    ":/fonts/LiberationSans-Regular.ttf",
    ":/fonts/LiberationSans-Bold.ttf",
};
constexpr auto kFontFamily = "Liberation Sans";
constexpr qreal kFontPoints = 8.0;  // one line fits the 19-pixel name box

#ifdef VARDUN_HAVE_FONTCONFIG
// How glyphs are drawn, as common desktops set fontconfig up: lightly hinted.
constexpr auto kFontRendering = R"(<fontconfig><match target="pattern">
<edit name="hintstyle" mode="append"><const>hintslight</const></edit></match></fontconfig>)";
#endif

}  // namespace

void Application::PrepareProcess()
{
    QApplication::setDesktopSettingsAware(false);

#ifdef VARDUN_HAVE_FONTCONFIG
    // The window shows only the fonts it carries, so fontconfig gets a
    // configuration of its own instead of reading the system's, the largest
    // single cost of start-up. Characters those fonts lack show as boxes.
    FcConfig* config = FcConfigCreate();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontRendering), FcTrue);
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
#endif
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("vardun-scenario"));
    setApplicationDisplayName(QStringLiteral("Vardun v1.2 scenario code generator"));
    setApplicationVersion(QStringLiteral("1.0.0.0"));
    setDesktopFileName(QStringLiteral("vardun-scenario"));

    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setPalette(style()->standardPalette());

    for (const char* file : kFontFiles) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    // The credit label names the face it was designed in; this is the closest one carried here.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromLatin1(kFontFamily));
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPointSizeF(kFontPoints);
    setFont(font);
}
