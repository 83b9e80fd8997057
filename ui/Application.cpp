#include "ui/Application.h"

#ifdef VARDUN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include <QByteArray>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <QtGlobal>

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

// Read after the system's configuration once its fonts come in. The carried
// family (%1) then still comes from the program alone, whatever version of it
// the system has, and is drawn exactly as before: lightly hinted, with none of
// the system's own settings that Qt reads (antialiasing, subpixel order, LCD
// filter, autohinter).
constexpr auto kCarriedFontsOverSystem = R"(<fontconfig>
<selectfont><rejectfont><pattern><patelt name="family"><string>%1</string></patelt></pattern></rejectfont></selectfont>
<match target="font"><test name="family"><string>%1</string></test>
<edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
<edit name="autohint" mode="assign"><bool>false</bool></edit>
<edit name="antialias" mode="delete_all"/>
<edit name="rgba" mode="delete_all"/>
<edit name="lcdfilter" mode="delete_all"/>
</match></fontconfig>)";

void LoadFromMemory(FcConfig* config, const QByteArray& text)
{
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.constData()), FcTrue);
}
#endif

void AddCarriedFonts()
{
    for (const char* file : kFontFiles) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}

}  // namespace

void Application::PrepareProcess()
{
    QApplication::setDesktopSettingsAware(false);

#ifdef _WIN32
    // The carried fonts are drawn by FreeType, as on Linux, so that the
    // window looks the same on both: Windows' own rasterizer spaces them
    // otherwise, and under wine it drops the stem of a capital I at this
    // size. A platform the user names wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
#endif

#ifdef VARDUN_HAVE_FONTCONFIG
    // Reading the system's font configuration is the largest single cost of
    // start-up, and the window opens with the fonts it carries alone, so
    // fontconfig starts on a configuration of its own that lists no fonts.
    FcConfig* config = FcConfigCreate();
    LoadFromMemory(config, kFontRendering);
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
#endif
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("vardun-scenario"));
    setApplicationVersion(QStringLiteral(VARDUN_VERSION));
    setDesktopFileName(QStringLiteral("vardun-scenario"));

    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setPalette(style()->standardPalette());

    AddCarriedFonts();
    // The credit label names the face it was designed in; this is the closest one carried here.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromLatin1(kFontFamily));
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPointSizeF(kFontPoints);
    setFont(font);

    installEventFilter(this);
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // A user's own text shows in the text boxes and in the combos' edit lines;
    // each is watched from when it is first made ready to show.
    if (event->type() == QEvent::Polish) {
        if (auto* line = qobject_cast<QLineEdit*>(watched)) {
            connect(line, &QLineEdit::textChanged, this, &Application::TextShown);
            TextShown(line->text());
        } else if (auto* box = qobject_cast<QTextEdit*>(watched)) {
            connect(box, &QTextEdit::textChanged, this, [this, box] { TextShown(box->toPlainText()); });
            TextShown(box->toPlainText());
        }
    }
    return QApplication::eventFilter(watched, event);
}

void Application::TextShown(const QString& text)
{
    if (m_systemFontsIn) {
        return;
    }
    // ASCII is all in the carried fonts; controls and private-use characters draw nothing anywhere.
    const QFontMetrics carried(font());
    const QList<uint> characters = text.toUcs4();
    if (std::any_of(characters.cbegin(), characters.cend(), [&carried](uint character) {
            return character >= 0x80 && QChar::isPrint(character) && !carried.inFontUcs4(character);
        })) {
        UseSystemFonts();
    }
}

void Application::UseSystemFonts()
{
    m_systemFontsIn = true;
    removeEventFilter(this);

#ifdef VARDUN_HAVE_FONTCONFIG
    // The system's configuration, as every desktop program reads it, then the
    // carried fonts' own rules, which win for being read last.
    FcConfig* config = FcConfigCreate();
    FcConfigParseAndLoad(config, nullptr, FcTrue);
    LoadFromMemory(config, QString::fromLatin1(kCarriedFontsOverSystem).arg(QLatin1String(kFontFamily)).toUtf8());
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
#endif

    // Qt lists the fonts anew only when the application's own fonts change.
    QFontDatabase::removeAllApplicationFonts();
    AddCarriedFonts();

    // The fonts are the same, but text laid out before must look its glyphs up again.
    for (QWidget* widget : allWidgets()) {
        QEvent change(QEvent::FontChange);
        sendEvent(widget, &change);
    }
}
