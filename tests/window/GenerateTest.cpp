#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "scenario/ScenarioWriter.h"
#include "tests/support/ExampleSetups.h"
#include "tests/support/ScenarioText.h"
#include "tests/window/WindowProbe.h"
#include "ui/form/ComboBox.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"
#include "ui/form/TextBox.h"

namespace {

class Generate : public testing::Test {
protected:
    void ClickGenerate() { WindowProbe::Click(m_window.PicGenerate); }
    std::string Output() const { return m_window.txtScenario->Text(); }

    WindowProbe m_probe;
    frmMain& m_window = m_probe.Window();
};

TEST_F(Generate, RightAfterStartUpWritesTheTwelveLines)
{
    ClickGenerate();
    EXPECT_EQ(Output(), CrLfLines({"Vardun:Vardun", "  STATUS Landed Moon", "  BASE Brighton Beach:1",
                                   "  HEADING 65.00 ", "  PRPLEVEL 0:1 1:1.000 2:1.0", "  PODANGLE 3.1416 3.1416",
                                   "  RADIATOR 0 0.0000", "  AIRLOCK 0 0.0000", "  SEAT 0", "  HATCH 0 0.000",
                                   "  LOCK 0 0.000", "END"}));
}

TEST_F(Generate, WritesWhatTheUserSetUpOnThePicture)
{
    WindowProbe::Pick(m_window.cmbStatus, 1);
    WindowProbe::Pick(m_window.cmbPods, 1);
    WindowProbe::Click(m_window.picRadiator);
    WindowProbe::ReleaseOverGauge(m_window.picFuel, 37.0F);
    WindowProbe::Pick(m_window.cmbSlot1, 1);
    WindowProbe::Pick(m_window.cmbSlot2, 3);
    ClickGenerate();

    const auto lines = SplitCrLf(Output());
    ASSERT_EQ(lines.size(), 25U);
    EXPECT_EQ(Output(), ScenarioWriter::WriteScenario(OneRequestSetup()));
    EXPECT_EQ(lines[4], "  PRPLEVEL 0:0.37 1:1.000 2:1.0");
    EXPECT_EQ(lines[19], "VD-PL02:Vardun_hc");
}

TEST_F(Generate, ASecondClickGivesTheSameTextNotTwice)
{
    ClickGenerate();
    const std::string first = Output();
    ClickGenerate();
    EXPECT_EQ(Output(), first);
}

TEST_F(Generate, ReplacesWhatTheUserTypedIntoTheOutput)
{
    ClickGenerate();
    QTest::keyClicks(m_window.txtScenario, "scribbled over");
    ClickGenerate();
    EXPECT_EQ(Output(), ScenarioWriter::WriteScenario(StartUpSetup()));
}

TEST_F(Generate, TypedStatusIsWrittenAsTypedWithNoPositionLines)
{
    m_window.cmbStatus->lineEdit()->selectAll();
    QTest::keyClicks(m_window.cmbStatus->lineEdit(), "Drifting");
    ClickGenerate();

    VesselSetup expected = StartUpSetup();
    expected.Status = static_cast<VesselStatus>(-1);
    expected.StatusText = "Drifting";
    EXPECT_EQ(Output(), ScenarioWriter::WriteScenario(expected));
    EXPECT_EQ(SplitCrLf(Output())[2], "  PRPLEVEL 0:1 1:1.000 2:1.0");
}

TEST_F(Generate, TypedSlotAddsNoBlock)
{
    WindowProbe::Pick(m_window.cmbSlot1, 4);
    m_window.cmbSlot1->lineEdit()->selectAll();
    QTest::keyClicks(m_window.cmbSlot1->lineEdit(), "Cargo");
    ClickGenerate();
    EXPECT_EQ(Output(), ScenarioWriter::WriteScenario(StartUpSetup()));
}

// Each choice changes only the lines tied to it.
struct ChangeCase {
    const char* label;
    void (*change)(frmMain&);
    std::vector<std::pair<std::size_t, std::string>> changedLines;  // index, new text
    std::size_t lineCount;
};

class GenerateAfterOneChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(GenerateAfterOneChange, ChangesOnlyItsOwnLines)
{
    WindowProbe probe;
    frmMain& window = probe.Window();
    WindowProbe::Click(window.PicGenerate);
    auto expected = SplitCrLf(window.txtScenario->Text());

    GetParam().change(window);
    WindowProbe::Click(window.PicGenerate);

    expected.resize(std::max(expected.size(), GetParam().lineCount));
    for (const auto& [index, text] : GetParam().changedLines) {
        expected[index] = text;
    }
    expected.resize(GetParam().lineCount);
    EXPECT_EQ(SplitCrLf(window.txtScenario->Text()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, GenerateAfterOneChange,
    testing::Values(
        ChangeCase{"Radiator", [](frmMain& w) { WindowProbe::Click(w.picRadiator); }, {{6, "  RADIATOR 1 1.0000"}}, 12},
        ChangeCase{"Fuel",
                   [](frmMain& w) { WindowProbe::ReleaseOverGauge(w.picFuel, 50.0F); },
                   {{4, "  PRPLEVEL 0:0.5 1:1.000 2:1.0"}},
                   12},
        ChangeCase{"Pods", [](frmMain& w) { WindowProbe::Pick(w.cmbPods, 2); }, {{5, "  PODANGLE 0.0000 0.0000"}}, 12},
        ChangeCase{"Status",
                   [](frmMain& w) { WindowProbe::Pick(w.cmbStatus, 1); },
                   {{1, "  STATUS Orbiting Moon"},
                    {2, "  RPOS -421295.01 -1415762.97 1093786.88"},
                    {3, "  RVEL -1589.754 296.276 -228.838"}},
                   12},
        ChangeCase{"Name",
                   [](frmMain& w) {
                       w.txtName->selectAll();
                       QTest::keyClick(w.txtName, Qt::Key_Delete);
                   },
                   {{0, "Vardun-One:Vardun"}},
                   12},
        ChangeCase{"Slot2",
                   [](frmMain& w) { WindowProbe::Pick(w.cmbSlot2, 4); },
                   {{11, "  PAYLOAD MASS 42000 0"},
                    {12, "END"},
                    {13, "VD-PL02:Vardun_pl"},
                    {14, "  STATUS Landed Moon"},
                    {15, "  ATTACHED 0:1,Vardun"},
                    {16, "  IDS 0:541 10"},
                    {17, "  XPDR 481"},
                    {18, "END"}},
                   19}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
