/*
 * Checks that the window works without a mouse and speaks to screen readers. Arrow, Page and
 * Home/End keys move the fuel gauge with the same effect as a mouse release; Space and Enter on a
 * picture act as a click; keyboard focus changes only a picture's border. A walk driven by Tab
 * from the start-up focus must produce exactly the text ScenarioWriter gives for OneRequestSetup.
 * Qt's accessibility interfaces must report each control's name and description, the radiator's
 * check-box role and state, and the gauge's value.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "scenario/ScenarioWriter.h"
#include "tests/support/ExampleSetups.h"
#include "tests/window/WindowProbe.h"
#include "ui/form/ComboBox.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"
#include "ui/form/TextBox.h"

namespace {

struct GaugeKeysCase {
    const char* label;
    // Pressed in order on the gauge, each acting on the level the previous key left.
    std::vector<Qt::Key> keys;
    std::int16_t fuel;
    int barWidth;
};

class GaugeKeys : public testing::TestWithParam<GaugeKeysCase> {};

TEST_P(GaugeKeys, MoveTheLevelLikeAReleaseOfTheMouse)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    // The gauge gets keyboard focus as it would from Tab before keys are sent.
    window.picFuel->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : GetParam().keys) {
        QTest::keyClick(window.picFuel, key);
    }
    EXPECT_EQ(window.Fuel, GetParam().fuel);
    EXPECT_EQ(WindowProbe::BarWidth(window.picFuel), GetParam().barWidth);
}

// Arrows move 1, Page keys 10, Home sets 0 and End 100, each clamped at the ends; HomeThenUp goes
// 0, 10, 11, which draws a bar 16 wide.
INSTANTIATE_TEST_SUITE_P(
    Keys, GaugeKeys,
    testing::Values(GaugeKeysCase{"LeftByOne", {Qt::Key_Left}, 99, 142},
                    GaugeKeysCase{"PageDownByTen", {Qt::Key_PageDown, Qt::Key_PageDown}, 80, 114},
                    GaugeKeysCase{"HomeEmpties", {Qt::Key_Home}, 0, 0},
                    GaugeKeysCase{"HomeThenUp", {Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Right}, 11, 16},
                    GaugeKeysCase{"EndFills", {Qt::Key_Home, Qt::Key_End}, 100, 143},
                    GaugeKeysCase{"StopsAtFull", {Qt::Key_Right, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Up}, 100, 143},
                    GaugeKeysCase{"StopsAtEmpty", {Qt::Key_Home, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Down}, 0, 0},
                    GaugeKeysCase{"DownAndUpByOne", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 99, 142},
                    GaugeKeysCase{"OtherKeysDoNothing", {Qt::Key_A, Qt::Key_Space}, 100, 143}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(PictureBoxKeys, SpaceAndEnterActAsAClick)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    QTest::keyClick(window.picRadiator, Qt::Key_Space);
    EXPECT_EQ(window.Radiator, -1);
    EXPECT_EQ(WindowProbe::ColourAt(window.picRadiator, 8, 8), QColor(255, 0, 0));
    QTest::keyClick(window.picRadiator, Qt::Key_Return);
    EXPECT_EQ(window.Radiator, 0);

    // Key_Enter is the keypad key, beside Return above; because the radiator is back at 0, the
    // output equals the start-up text.
    QTest::keyClick(window.PicGenerate, Qt::Key_Enter);
    EXPECT_EQ(window.txtScenario->utf8Text(), ScenarioWriter::WriteScenario(StartUpSetup()));
}

TEST(PictureBoxKeys, KeyboardFocusShowsOnTheBorderOnly)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    const QImage unfocused = WindowProbe::Pixels(window.picRadiator);
    window.picRadiator->setFocus(Qt::TabFocusReason);
    const QImage focused = WindowProbe::Pixels(window.picRadiator);
    EXPECT_NE(focused, unfocused);
    // The 15 × 15 square from (1,1) is the inner area, so focus may change only the one-pixel
    // border.
    EXPECT_EQ(focused.copy(1, 1, 15, 15), unfocused.copy(1, 1, 15, 15));
}

// The road of one request with the keyboard alone, from the focus at start.
TEST(KeyboardOnly, DoesTheWholeRoadOfOneRequest)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    // Each key goes to whatever holds focus at that moment, so the walk follows the real tab
    // order.
    auto press = [](Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
        }
    };
    press(Qt::Key_Tab);  // picRadiator
    press(Qt::Key_Space);
    press(Qt::Key_Tab);      // cmbSlot1
    press(Qt::Key_Down);     // External Tank
    press(Qt::Key_Tab);      // cmbSlot2
    press(Qt::Key_Down, 3);  // VIP
    press(Qt::Key_Tab, 3);   // past PicGenerate and txtName, to cmbPods
    press(Qt::Key_Down);     // Hover
    press(Qt::Key_Tab);      // cmbStatus
    press(Qt::Key_Down);     // Orbiting
    press(Qt::Key_Tab);      // picFuel
    press(Qt::Key_Home);
    press(Qt::Key_PageUp, 4);
    // Home gives 0, four PageUp give 40, three Left give 37.
    press(Qt::Key_Left, 3);  // 37
    // Five Tabs wrap round the tab order back to PicGenerate.
    press(Qt::Key_Tab, 5);   // round to PicGenerate
    press(Qt::Key_Space);

    EXPECT_EQ(window.txtScenario->utf8Text(), ScenarioWriter::WriteScenario(OneRequestSetup()));
}

TEST(ScreenReaders, HearWhatThePaintedLabelsSay)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    const std::pair<QWidget*, const char*> named[] = {
        {window.picRadiator, "Radiator"},
        {window.picFuel, "Fuel"},
        {window.txtName, "Vessel name"},
        {window.cmbStatus, "Status"},
        {window.cmbPods, "Pods"},
        {window.cmbSlot1, "Slot 1"},
        {window.cmbSlot2, "Slot 2"},
        {window.PicGenerate, "Generate code"},
        {window.txtScenario, "Scenario code"},
    };
    for (const auto& [control, name] : named) {
        // A combo box is heard through its edit field, which holds the focus.
        auto* combo = qobject_cast<ComboBox*>(control);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(combo != nullptr ? combo->lineEdit()
                                                                                                  : control);
        ASSERT_NE(accessible, nullptr) << name;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(name));
        // Every control must also have a non-empty description, not only a name.
        EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty()) << name;
    }
    // The gauge's tooltip and its spoken description are the same text.
    EXPECT_EQ(window.picFuel->toolTip(), window.picFuel->accessibleDescription());
}

TEST(ScreenReaders, LearnTheIndicatorAndGaugeStates)
{
    WindowProbe probe;
    WindowView& window = probe.Window();
    QAccessibleInterface* radiator = QAccessible::queryAccessibleInterface(window.picRadiator);
    QAccessibleInterface* fuel = QAccessible::queryAccessibleInterface(window.picFuel);
    EXPECT_EQ(radiator->role(), QAccessible::CheckBox);
    EXPECT_TRUE(radiator->state().checkable);
    // The flag starts at 0, so the check box is reported unchecked.
    EXPECT_FALSE(radiator->state().checked);
    ASSERT_NE(fuel->valueInterface(), nullptr);
    EXPECT_EQ(fuel->valueInterface()->currentValue().toInt(), 100);

    WindowProbe::Click(window.picRadiator);
    WindowProbe::ReleaseOverGauge(window.picFuel, 37.0F);

    EXPECT_TRUE(radiator->state().checked);
    EXPECT_EQ(radiator->text(QAccessible::Value), QStringLiteral("On"));
    EXPECT_EQ(fuel->valueInterface()->currentValue().toInt(), 37);
    // The spoken value is "37%" with no space, while the label beside the gauge shows "37 %".
    EXPECT_EQ(fuel->text(QAccessible::Value), QStringLiteral("37%"));
}

}  // namespace
