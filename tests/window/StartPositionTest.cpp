// The start position: a command in the right-click menus with its shortcut,
// a dialog that offers what fits the status, and a short line in the window.

#include <gtest/gtest.h>

#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "tests/window/WindowProbe.h"
#include "ui/StartPositionDialog.h"
#include "ui/form/ComboBox.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"
#include "ui/form/TextBox.h"

namespace {

// Every test gets a fresh WindowProbe, so a dialog built or a position chosen in one test never
// reaches another.
class StartPositionCommand : public testing::Test {
protected:
    // This is null until Ctrl+L has built the dialog, which IsNotBuiltBeforeItIsAskedFor relies
    // on.
    StartPositionDialog* Dialog() { return m_probe.Find<StartPositionDialog>("StartPositionDialog"); }

    // Ctrl+L, as a person opens the dialog.
    StartPositionDialog* OpenDialog()
    {
        // A window shortcut fires only while its window is active, so the form is activated and a
        // field is focused before the key is sent.
        QApplication::setActiveWindow(&m_window.form);
        m_window.txtName->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window.txtName, Qt::Key_L, Qt::ControlModifier);
        StartPositionDialog* dialog = Dialog();
        // These are EXPECTs because the helper returns a value. Callers stop with ASSERT_NE on the
        // result.
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog != nullptr && dialog->isVisible());
        return dialog;
    }

    // While landed, row 0 is the first free pad, rows 1 to 6 are the pads and row 7 is the landing
    // site.
    static QComboBox* Where(StartPositionDialog* dialog) { return dialog->findChild<QComboBox*>("where"); }
    static QDoubleSpinBox* Field(StartPositionDialog* dialog, const char* name)
    {
        return dialog->findChild<QDoubleSpinBox*>(name);
    }
    static QStringList Rows(StartPositionDialog* dialog)
    {
        QStringList rows;
        for (int row = 0; row < Where(dialog)->count(); ++row) {
            rows << Where(dialog)->itemText(row);
        }
        return rows;
    }
    static void Press(StartPositionDialog* dialog, QDialogButtonBox::StandardButton which)
    {
        // This takes the first button box found in the dialog and clicks the standard button it
        // holds.
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
    }
    // The window's one-line summary of the position, read by object name.
    QString Line() { return m_probe.Find<QLabel>("lblPosition")->text(); }

    WindowProbe m_probe;
    // This member is declared after m_probe, so it is initialised from the probe that has already
    // been constructed.
    WindowView& m_window = m_probe.Window();
};

TEST_F(StartPositionCommand, IsNotBuiltBeforeItIsAskedFor)
{
    EXPECT_EQ(Dialog(), nullptr);
    // The default position is shown before any dialog exists.
    EXPECT_EQ(Line(), QStringLiteral("First free pad, heading 65\u00B0"));
}

TEST_F(StartPositionCommand, OffersPadsAndASiteWhileLanded)
{
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Rows(dialog),
              QStringList({"First free pad", "Pad 1", "Pad 2", "Pad 3", "Pad 4", "Pad 5", "Pad 6", "Landing site"}));
    EXPECT_TRUE(Field(dialog, "heading")->isVisibleTo(dialog));
    EXPECT_FALSE(Field(dialog, "altitude")->isVisibleTo(dialog));
    EXPECT_FALSE(Field(dialog, "longitude")->isVisibleTo(dialog));
}

TEST_F(StartPositionCommand, APadAndAHeadingChosenShowInTheWindow)
{
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Row 3 is "Pad 3" in the list checked by OffersPadsAndASiteWhileLanded.
    Where(dialog)->setCurrentIndex(3);
    Field(dialog, "heading")->setValue(90.5);
    Press(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(Line(), QStringLiteral("Pad 3, heading 90.5\u00B0"));
}

TEST_F(StartPositionCommand, GenerateWritesThePositionChosen)
{
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    Where(dialog)->setCurrentIndex(3);
    Field(dialog, "heading")->setValue(90.5);
    Press(dialog, QDialogButtonBox::Ok);
    WindowProbe::Click(m_window.PicGenerate);
    const std::string text = m_window.txtScenario->utf8Text();
    // Lines end in CR LF, the pad number follows the colon, and a heading of 90.5 is written with
    // two decimals followed by a space.
    EXPECT_NE(text.find("\r\n  BASE Brighton Beach:3\r\n  HEADING 90.50 \r\n"), std::string::npos) << text;
}

TEST_F(StartPositionCommand, ALandingSiteShowsItsFigures)
{
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Choosing the site row shows the longitude box. Negative longitude reads as W and positive
    // latitude as N.
    Where(dialog)->setCurrentIndex(7);
    EXPECT_TRUE(Field(dialog, "longitude")->isVisibleTo(dialog));
    Field(dialog, "longitude")->setValue(-23.5);
    Field(dialog, "latitude")->setValue(12.25);
    Press(dialog, QDialogButtonBox::Ok);
    // Too long for the strip: both ends show, and the whole line is its tip.
    const QString whole = QStringLiteral("Site 23.50\u00B0 W 12.25\u00B0 N, heading 65\u00B0");
    auto* line = m_probe.Find<QLabel>("lblPosition");
    // Either the whole line fits in the label, or it is shortened and the tooltip carries the
    // whole line. In both cases the drawn text must fit the label's contents rectangle.
    EXPECT_TRUE(Line() == whole || line->toolTip() == whole) << Line().toStdString();
    EXPECT_TRUE(Line().startsWith(QStringLiteral("Site 23"))) << Line().toStdString();
    EXPECT_TRUE(Line().endsWith(QStringLiteral("65\u00B0"))) << Line().toStdString();
    EXPECT_LE(line->fontMetrics().horizontalAdvance(Line()), line->contentsRect().width());
}

// A craft not yet placed: the site starts at the base, and takes W/E and N/S
// typed in any case, or a minus sign, as the file writes them.
TEST_F(StartPositionCommand, ASiteStartsAtTheBaseAndIsTypedWithItsSide)
{
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    Where(dialog)->setCurrentIndex(7);
    QDoubleSpinBox* longitude = Field(dialog, "longitude");
    // The fields show seven decimals, a degree sign and the side letter, not a sign.
    EXPECT_EQ(longitude->text(), QStringLiteral("33.4375000\u00B0 W"));
    EXPECT_EQ(Field(dialog, "latitude")->text(), QStringLiteral("41.1250000\u00B0 N"));
    const std::pair<const char*, double> typed[] = {
        {"23.5 W", -23.5}, {"23.5e", 23.5}, {"-23.5", -23.5}, {"23.5\u00B0 w", -23.5}, {"0.25", 0.25}};
    // interpretText parses the text without moving focus. W in either case or a minus sign gives a
    // negative value, E gives a positive one, and a bare figure stays positive.
    for (const auto& [text, value] : typed) {
        longitude->selectAll();
        QTest::keyClicks(longitude, QString::fromUtf8(text));
        longitude->interpretText();
        EXPECT_EQ(longitude->value(), value) << text;
    }
    QDoubleSpinBox* latitude = Field(dialog, "latitude");
    latitude->selectAll();
    QTest::keyClicks(latitude, QStringLiteral("12.25 s"));
    latitude->interpretText();
    EXPECT_EQ(latitude->value(), -12.25);
    EXPECT_EQ(latitude->text(), QStringLiteral("12.2500000\u00B0 S"));
}

// The altitude box takes no figure beyond its range; its label says the range.
TEST_F(StartPositionCommand, TheAltitudeSaysItsRange)
{
    // Row 1 of the status is the orbit, shown as "Orbit at 100 km" in
    // OffersAnOrbitsAltitudeWhileOrbiting.
    WindowProbe::Pick(m_window.cmbStatus, 1);
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    QStringList labels;
    for (const QLabel* each : dialog->findChildren<QLabel*>()) {
        labels << each->text();
    }
    // The label text includes the & mnemonic and a thousands separator.
    EXPECT_TRUE(labels.contains(QStringLiteral("&Altitude (15 to 20,000 km):"))) << labels.join('|').toStdString();
}

// A figure typed beyond a box's range is kept in view with what the box
// takes, and OK waits for a figure it takes.
TEST_F(StartPositionCommand, AFigureBeyondItsRangeSaysWhatTheBoxTakes)
{
    WindowProbe::Pick(m_window.cmbStatus, 1);
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    QDoubleSpinBox* altitude = Field(dialog, "altitude");
    auto* hint = dialog->findChild<QLabel*>("hint");
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(hint->isVisibleTo(dialog));

    altitude->selectAll();
    // 25000 is above 20,000, yet every key is kept in the text; the box then shows the hint and
    // disables OK.
    QTest::keyClicks(altitude, QStringLiteral("25000"));
    EXPECT_EQ(altitude->text(), QStringLiteral("25000 km")) << "no key was swallowed";
    EXPECT_TRUE(hint->isVisibleTo(dialog));
    EXPECT_EQ(hint->text(), QStringLiteral("The altitude takes 15 to 20,000 km."));
    EXPECT_FALSE(ok->isEnabled());

    // Backspace leaves 2500, which is in range, so the hint hides and OK is enabled again, and OK
    // applies 2500.
    QTest::keyClick(altitude, Qt::Key_Backspace);
    EXPECT_FALSE(hint->isVisibleTo(dialog));
    EXPECT_TRUE(ok->isEnabled());
    Press(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(Line(), QStringLiteral("Orbit at 2500 km"));
}

TEST_F(StartPositionCommand, OffersAnOrbitsAltitudeWhileOrbiting)
{
    WindowProbe::Pick(m_window.cmbStatus, 1);
    EXPECT_EQ(Line(), QStringLiteral("Orbit at 100 km"));
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // While orbiting, the list offers one row and the heading box is hidden.
    EXPECT_EQ(Rows(dialog), QStringList({"Circular orbit"}));
    EXPECT_FALSE(Field(dialog, "heading")->isVisibleTo(dialog));
    Field(dialog, "altitude")->setValue(250);
    Press(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(Line(), QStringLiteral("Orbit at 250 km"));
    // Back to landed, the pad chosen before stays.
    WindowProbe::Pick(m_window.cmbStatus, 0);
    EXPECT_EQ(Line(), QStringLiteral("First free pad, heading 65\u00B0"));
}

TEST_F(StartPositionCommand, CancelKeepsThePositionAsItWas)
{
    StartPositionDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Row 6 is "Pad 6", chosen and then cancelled.
    Where(dialog)->setCurrentIndex(6);
    Press(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(Line(), QStringLiteral("First free pad, heading 65\u00B0"));
    // Opened again, it shows the window's position, not the cancelled choice.
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Where(dialog)->currentText(), QStringLiteral("First free pad"));
}

}  // namespace
