// A name in any script: what the carried fonts lack is drawn with the
// system's fonts (scripts/lib/setup.sh installs fonts for every script below),
// right-to-left names run right to left, and each name reaches the scenario
// text as typed. The system's fonts are read once, when the first character
// the carried fonts lack shows up, so the first two tests need a process where
// that has not happened yet; ctest runs every test in a process of its own.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "tests/window/WindowProbe.h"

namespace {

// A family every machine with the test packages has, and no carried font is.
const QString kSystemFamily = QStringLiteral("DejaVu Sans");

bool SystemFontsAreIn()
{
    return QFontDatabase::hasFamily(kSystemFamily);
}

enum class Entry { Keyboard, InputMethod };

QLineEdit* NameBox(WindowView& window)
{
    return window.form.findChild<QLineEdit*>(QStringLiteral("txtName"));
}

// Replaces the name as a person does: all of it selected, then the new one
// typed key by key, or committed whole by an input method, as CJK is entered.
void TypeName(QLineEdit* box, const QString& name, Entry entry)
{
    box->selectAll();
    if (entry == Entry::InputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(name);
        QCoreApplication::sendEvent(box, &commit);
        return;
    }
    for (const char32_t character : name.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
}

// A font configuration that turns off antialiasing and sets every other
// rendering setting Qt reads away from Debian's defaults, for every font.
constexpr auto kUnusualDesktop = R"(<fontconfig>
<include ignore_missing="yes">/etc/fonts/fonts.conf</include>
<match target="font">
<edit name="antialias" mode="assign"><bool>false</bool></edit>
<edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
<edit name="autohint" mode="assign"><bool>true</bool></edit>
<edit name="rgba" mode="assign"><const>rgb</const></edit>
<edit name="lcdfilter" mode="assign"><const>lcdlight</const></edit>
</match></fontconfig>)";

// The colours of the box's inside, away from its frame.
QSet<QRgb> InsideColours(QLineEdit* box)
{
    const QImage pixels = WindowProbe::Pixels(box).convertToFormat(QImage::Format_RGB32);
    const QRect inside = pixels.rect().adjusted(3, 3, -3, -3);
    QSet<QRgb> colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            colours.insert(pixels.pixel(x, y));
        }
    }
    return colours;
}

TEST(CarriedFonts, AreAllTheWindowReadsForLatinText)
{
    ASSERT_FALSE(SystemFontsAreIn()) << "another test in this process showed a character the carried fonts lack";
    ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")))
        << "install fonts-dejavu-core";
    WindowProbe probe;
    TypeName(NameBox(probe.Window()), QStringLiteral("Vardun Ærøskøbing-7 «Çà»"), Entry::Keyboard);
    WindowProbe::Click(probe.Window().form.findChild<QWidget*>(QStringLiteral("PicGenerate")));
    EXPECT_FALSE(SystemFontsAreIn());
}

TEST(CarriedFonts, DrawLatinAsBeforeTheSystemsFontsCameIn)
{
    if (SystemFontsAreIn()) {
        GTEST_SKIP() << "the system's fonts are in already: run this test in a process of its own";
    }
    WindowProbe probe;
    QLineEdit* box = NameBox(probe.Window());
    const QString latin = QStringLiteral("Vardun Ærøskøbing-7 «Çà»");
    TypeName(box, latin, Entry::Keyboard);
    const QImage before = WindowProbe::Pixels(box);

    // The desktop's settings reach the system's fonts but not the carried ones.
    QTemporaryDir dir;
    QFile unusual(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(unusual.open(QIODevice::WriteOnly));
    unusual.write(kUnusualDesktop);
    unusual.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(unusual.fileName()));
    TypeName(box, QStringLiteral("北京"), Entry::InputMethod);
    qunsetenv("FONTCONFIG_FILE");
    ASSERT_TRUE(SystemFontsAreIn());
    EXPECT_EQ(InsideColours(box).size(), 2) << "the CJK glyphs are drawn without antialiasing, as that desktop asks";

    TypeName(box, latin, Entry::Keyboard);
    EXPECT_TRUE(WindowProbe::Pixels(box) == before) << "the Latin name is drawn differently now";
    EXPECT_GT(InsideColours(box).size(), 2) << "the carried font is still antialiased";
}

struct ForeignName {
    const char* script;
    const char16_t* name;
    Entry entry;
    bool rightToLeft;
};

void PrintTo(const ForeignName& row, std::ostream* out)
{
    *out << row.script;
}

class NameInEveryScript : public testing::TestWithParam<ForeignName> {
protected:
    void SetUp() override { TypeName(m_box, m_name, GetParam().entry); }

    WindowProbe m_probe;
    WindowView& m_window = m_probe.Window();
    QLineEdit* m_box = NameBox(m_window);
    const QString m_name = QString::fromUtf16(GetParam().name);
};

TEST_P(NameInEveryScript, IsDrawnWithAFontThatHasItsCharacters)
{
    const QFontMetrics metrics(m_box->font());
    for (const char32_t character : m_name.toUcs4()) {
        EXPECT_TRUE(metrics.inFontUcs4(character)) << "U+" << std::hex << std::uppercase << unsigned(character);
    }

    // The same name as the carried fonts alone draw it: boxes, or nothing.
    const QImage shown = WindowProbe::Pixels(m_box);
    const QFont font = m_box->font();
    QFont carriedOnly = font;
    carriedOnly.setStyleStrategy(QFont::NoFontMerging);
    m_box->setFont(carriedOnly);
    const QImage carriedAlone = WindowProbe::Pixels(m_box);
    m_box->setFont(font);
    EXPECT_TRUE(shown != carriedAlone) << "drawn as if the carried fonts were all there is";
    EXPECT_TRUE(WindowProbe::Pixels(m_box) == shown);
}

TEST_P(NameInEveryScript, RunsInItsScriptsDirection)
{
    const auto cursorX = [this](int position) {
        m_box->setCursorPosition(position);
        return m_box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const int first = cursorX(0);
    const int last = cursorX(static_cast<int>(m_name.size()));
    EXPECT_EQ(first > last, GetParam().rightToLeft)
        << "cursor before the first character at " << first << ", after the last at " << last;
}

TEST_P(NameInEveryScript, ReachesTheScenarioAsTyped)
{
    EXPECT_EQ(m_box->text().toStdString(), m_name.toStdString());
    WindowProbe::Click(m_window.form.findChild<QWidget*>(QStringLiteral("PicGenerate")));
    const QString output = m_window.form.findChild<QTextEdit*>(QStringLiteral("txtScenario"))->toPlainText();
    EXPECT_EQ(output.section(QLatin1Char('\n'), 0, 0).toStdString(), m_name.toStdString() + ":Vardun");
}

INSTANTIATE_TEST_SUITE_P(Scripts, NameInEveryScript,
                         testing::Values(ForeignName{"Chinese", u"北京", Entry::InputMethod, false},
                                         ForeignName{"Japanese", u"さくら", Entry::InputMethod, false},
                                         ForeignName{"Hebrew", u"שלום", Entry::Keyboard, true},
                                         ForeignName{"Arabic", u"سلام", Entry::Keyboard, true},
                                         ForeignName{"Devanagari", u"नमस्ते", Entry::Keyboard, false},
                                         ForeignName{"Emoji", u"\U0001F600", Entry::Keyboard, false}),
                         [](const auto& row) { return std::string(row.param.script); });

}  // namespace
