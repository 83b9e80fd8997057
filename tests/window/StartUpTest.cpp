/*
 * Checks a freshly shown window through WindowProbe: the default rows, fields, name, empty
 * scenario and empty previews, with no RuntimeError reported. It then checks what start-up paints
 * on the fuel gauge and the radiator indicator. Last, it checks that each payload picture is
 * present but not yet decoded.
 */
#include <gtest/gtest.h>

#include "tests/window/WindowProbe.h"
#include "ui/form/ComboBox.h"
#include "ui/form/ImageBox.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"
#include "ui/form/TextBox.h"

namespace {

TEST(StartUp, ChoosesTheDefaults)
{
    WindowProbe probe;
    WindowView& window = probe.Window();

    EXPECT_EQ(window.cmbStatus->listIndex(), 0);
    EXPECT_EQ(window.cmbStatus->currentText(), QStringLiteral("Landed"));
    EXPECT_EQ(window.cmbPods->currentText(), QStringLiteral("Forward"));
    EXPECT_EQ(window.cmbSlot1->currentText(), QStringLiteral("Empty"));
    EXPECT_EQ(window.cmbSlot2->currentText(), QStringLiteral("Empty"));
    EXPECT_EQ(window.Radiator, 0);
    EXPECT_EQ(window.Fuel, 100);
    EXPECT_EQ(window.DockingPort, 0);
    EXPECT_EQ(window.txtName->utf8Text(), "Vardun");
    EXPECT_EQ(window.txtScenario->utf8Text(), "");
    EXPECT_TRUE(window.imgSlot1->picture().isNull());
    EXPECT_TRUE(window.imgSlot2->picture().isNull());
    EXPECT_TRUE(probe.ReportedErrors().empty());
}

TEST(StartUp, PaintsAFullGaugeAndLeavesTheIndicatorUnpainted)
{
    WindowProbe probe;
    // BarWidth counts pure green pixels along the gauge's middle row. For the 145-wide gauge that
    // ThemeTest checks, 143 is the full width inside a one-pixel border.
    EXPECT_EQ(WindowProbe::BarWidth(probe.Window().picFuel), 143);
    EXPECT_EQ(WindowProbe::ColourAt(probe.Window().picRadiator, 8, 8), QColor(64, 64, 64));
}

TEST(StartUp, KeepsThePayloadPicturesUndecodedUntilShown)
{
    WindowProbe probe;
    for (const ImageBox* element : probe.Window().imgPayload) {
        EXPECT_FALSE(element->picture().isNull());
        EXPECT_FALSE(element->picture().isDecoded());
    }
}

}  // namespace
