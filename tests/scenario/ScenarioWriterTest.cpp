/*
 * Pins down, line by line, the CR LF text the writer builds: a vessel block, then a payload mass
 * line and one six-line block per filled slot. Worked examples compare whole texts. The
 * parameterized tests cut out the lines between two known lines, or pick lines by prefix, and
 * compare them with the rows each value should give. A value that matches no row is expected to
 * give no line.
 */
#include "scenario/ScenarioWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ExampleSetups.h"
#include "tests/support/ExampleTexts.h"
#include "tests/support/ScenarioText.h"

namespace {

using ScenarioWriter::WritePayloadBlock;
using ScenarioWriter::WriteScenario;
using ScenarioWriter::WriteVesselBlock;
using Lines = std::vector<std::string>;

// The lines strictly between the first line starting with `after` and the
// next line starting with `before`.
Lines Between(const Lines& lines, std::string_view after, std::string_view before)
{
    auto starts = [](std::string_view prefix) {
        return [prefix](const std::string& line) { return line.starts_with(prefix); };
    };
    const auto first = std::find_if(lines.begin(), lines.end(), starts(after));
    // When no line starts with after, a single marker line is returned, so the comparison fails
    // and shows what was missing instead of an empty list.
    if (first == lines.end()) {
        return {"<no line starting with " + std::string(after) + ">"};
    }
    // If no later line starts with before, every line after the first match is returned.
    const auto last = std::find_if(first + 1, lines.end(), starts(before));
    return Lines(first + 1, last);
}

TEST(WorkedExamples, StartUpChoicesGiveTheTwelveLineVesselBlock)
{
    // With both slots empty the whole scenario is just the vessel block, so both calls give the
    // same text.
    EXPECT_EQ(WriteScenario(StartUpSetup()), kStartUpText);
    EXPECT_EQ(WriteVesselBlock(StartUpSetup()), kStartUpText);
}

TEST(WorkedExamples, BothSlotsOccupiedGiveTwentyFiveLines)
{
    // Twelve vessel lines, one mass line and two six-line payload blocks: 12 + 1 + 2 * 6 = 25.
    EXPECT_EQ(WriteScenario(OneRequestSetup()), kOneRequestText);
}

TEST(WorkedExamples, EveryCallWritesTheWholeTextAnew)
{
    const VesselSetup setup = StartUpSetup();
    // Two calls on one setup give equal text, so nothing written carries over into the next call.
    EXPECT_EQ(WriteScenario(setup), WriteScenario(setup));
}

// The name and the status text are carried exactly as given.

struct TextCase {
    const char* label;
    std::string name;
    std::string statusText;
    Lines headAndStatus;
};

class CarriedTexts : public testing::TestWithParam<TextCase> {};

TEST_P(CarriedTexts, AreWrittenUnchanged)
{
    VesselSetup setup = StartUpSetup();
    setup.VesselName = GetParam().name;
    setup.StatusText = GetParam().statusText;
    const Lines lines = SplitCrLf(WriteScenario(setup));
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2), GetParam().headAndStatus);
}

// The head line is the name followed by :Vardun, and the status line is STATUS, the text, then
// Moon. Only an empty name is replaced, by Vardun-One. Blanks and untrimmed names stay as given,
// and an empty status text leaves two blanks in a row.
INSTANTIATE_TEST_SUITE_P(
    Names, CarriedTexts,
    testing::Values(TextCase{"Empty", "", "Landed", {"Vardun-One:Vardun", "  STATUS Landed Moon"}},
                    TextCase{"Blanks", "  ", "Landed", {"  :Vardun", "  STATUS Landed Moon"}},
                    TextCase{"Untrimmed", " Ship 7 ", "Landed", {" Ship 7 :Vardun", "  STATUS Landed Moon"}},
                    TextCase{"Utf8", "Vardun-\xC3\x9C", "Landed", {"Vardun-\xC3\x9C:Vardun", "  STATUS Landed Moon"}},
                    TextCase{"TypedStatus", "Vardun", "Drifting", {"Vardun:Vardun", "  STATUS Drifting Moon"}},
                    TextCase{"EmptyStatus", "Vardun", "", {"Vardun:Vardun", "  STATUS  Moon"}}),
    [](const auto& row) { return std::string(row.param.label); });

// Lines chosen by a value: each case names the value and the lines it puts in
// its place; a value that matches no row gives no line.

struct StatusCase {
    const char* label;
    std::int16_t status;
    Lines lines;
};

class StatusLines : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLines, FollowTheStatusLine)
{
    VesselSetup setup = StartUpSetup();
    // Only the number changes, not the status text, so the lines checked come from the number
    // alone.
    setup.Status = static_cast<VesselStatus>(GetParam().status);
    EXPECT_EQ(Between(SplitCrLf(WriteVesselBlock(setup)), "  STATUS ", "  PRPLEVEL "), GetParam().lines);
}

// Landed puts a base and a heading between STATUS and PRPLEVEL, and Orbiting puts a position and a
// velocity there. -1, 2 and -32768 put nothing there.
INSTANTIATE_TEST_SUITE_P(
    Values, StatusLines,
    testing::Values(
        StatusCase{"Landed", 0, {"  BASE Brighton Beach:1", "  HEADING 65.00 "}},
        StatusCase{"Orbiting", 1, {"  RPOS -421295.01 -1415762.97 1093786.88", "  RVEL -1589.754 296.276 -228.838"}},
        StatusCase{"NoRowChosen", -1, {}}, StatusCase{"BeyondTheList", 2, {}}, StatusCase{"Lowest", -32768, {}}),
    [](const auto& row) { return std::string(row.param.label); });

struct PodsCase {
    const char* label;
    std::int16_t pods;
    Lines lines;
};

class PodAngleLine : public testing::TestWithParam<PodsCase> {};

TEST_P(PodAngleLine, FollowsThePropellantLine)
{
    VesselSetup setup = StartUpSetup();
    setup.Pods = static_cast<PodPosition>(GetParam().pods);
    EXPECT_EQ(Between(SplitCrLf(WriteVesselBlock(setup)), "  PRPLEVEL ", "  RADIATOR "), GetParam().lines);
}

// Pod values 0 to 2 each write one PODANGLE line between PRPLEVEL and RADIATOR; -1 and 3 write
// none.
INSTANTIATE_TEST_SUITE_P(Values, PodAngleLine,
                         testing::Values(PodsCase{"Forward", 0, {"  PODANGLE 3.1416 3.1416"}},
                                         PodsCase{"Hover", 1, {"  PODANGLE 1.5708 1.5708"}},
                                         PodsCase{"Retro", 2, {"  PODANGLE 0.0000 0.0000"}},
                                         PodsCase{"NoRowChosen", -1, {}}, PodsCase{"BeyondTheList", 3, {}}),
                         [](const auto& row) { return std::string(row.param.label); });

struct RadiatorCase {
    const char* label;
    std::int16_t radiator;
    const char* line;
};

class RadiatorLine : public testing::TestWithParam<RadiatorCase> {};

TEST_P(RadiatorLine, CountsEveryNonZeroFlagAsExtended)
{
    VesselSetup setup = StartUpSetup();
    setup.Radiator = GetParam().radiator;
    EXPECT_EQ(Between(SplitCrLf(WriteVesselBlock(setup)), "  PODANGLE ", "  AIRLOCK "), Lines{GetParam().line});
}

// Any non-zero flag writes the extended line, including -1 and both int16 extremes; only 0 writes
// the retracted one.
INSTANTIATE_TEST_SUITE_P(Values, RadiatorLine,
                         testing::Values(RadiatorCase{"Retracted", 0, "  RADIATOR 0 0.0000"},
                                         RadiatorCase{"On", -1, "  RADIATOR 1 1.0000"},
                                         RadiatorCase{"One", 1, "  RADIATOR 1 1.0000"},
                                         RadiatorCase{"Highest", 32767, "  RADIATOR 1 1.0000"},
                                         RadiatorCase{"Lowest", -32768, "  RADIATOR 1 1.0000"}),
                         [](const auto& row) { return std::string(row.param.label); });

// Payload slots: the mass line of the vessel block and the blocks that follow it.

struct SlotsCase {
    const char* label;
    std::int16_t slot1;
    std::int16_t slot2;
    Lines massLine;      // between LOCK and the vessel's END
    Lines payloadHeads;  // head lines of the blocks after the vessel block
};

class PayloadSlots : public testing::TestWithParam<SlotsCase> {};

TEST_P(PayloadSlots, GiveMassAndOneBlockPerModule)
{
    VesselSetup setup = StartUpSetup();
    // The raw casts let values outside the kinds, such as -1, 5 and 32767, be tried.
    setup.Slot1 = static_cast<PayloadKind>(GetParam().slot1);
    setup.Slot2 = static_cast<PayloadKind>(GetParam().slot2);
    const Lines lines = SplitCrLf(WriteScenario(setup));
    // The mass line sits between LOCK and the vessel block's END and carries 42000 per filled
    // slot.
    EXPECT_EQ(Between(lines, "  LOCK ", "END"), GetParam().massLine);

    Lines heads;
    for (const auto& line : lines) {
        // Collects the payload head lines, which begin with the module names VD-PL01 and VD-PL02.
        if (line.starts_with("VD-PL")) {
            heads.push_back(line);
        }
    }
    EXPECT_EQ(heads, GetParam().payloadHeads);
    // Fixes the total too; for PassengersAndVip that is 12 + 1 + 6 * 2 = 25 lines. A block's name
    // follows its slot, so cargo alone in slot 2 is still VD-PL02.
    EXPECT_EQ(lines.size(), 12 + GetParam().massLine.size() + 6 * GetParam().payloadHeads.size());
}

// A value outside the list (a slot box holding typed text) holds no module:
// it gets neither a block nor mass, which would give a block with no head line.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PayloadSlots,
    testing::Values(
        SlotsCase{"BothEmpty", 0, 0, {}, {}},
        SlotsCase{"TankInSlot1", 1, 0, {"  PAYLOAD MASS 42000 0"}, {"VD-PL01:Vardun_tl"}},
        SlotsCase{"CargoInSlot2", 0, 4, {"  PAYLOAD MASS 42000 0"}, {"VD-PL02:Vardun_pl"}},
        SlotsCase{"PassengersAndVip", 2, 3, {"  PAYLOAD MASS 84000 0"}, {"VD-PL01:Vardun_pa", "VD-PL02:Vardun_hc"}},
        SlotsCase{"SameKindTwice", 4, 4, {"  PAYLOAD MASS 84000 0"}, {"VD-PL01:Vardun_pl", "VD-PL02:Vardun_pl"}},
        SlotsCase{"TypedSlot1", -1, 0, {}, {}},
        SlotsCase{"TypedSlot1BesideCargo", -1, 4, {"  PAYLOAD MASS 42000 0"}, {"VD-PL02:Vardun_pl"}},
        SlotsCase{"BeyondTheList", 5, 32767, {}, {}}),
    [](const auto& row) { return std::string(row.param.label); });

struct BlockCase {
    int slot;
    std::int16_t kind;
    std::string expected;
};

class PayloadBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(PayloadBlock, BelongsToItsSlotWhateverTheOtherHolds)
{
    // Slot 1 attaches at 0:0 with IDS 540 and XPDR 480, and slot 2 attaches at 0:1 with 541 and
    // 481. A kind of 0 or -1, or a slot other than 1 or 2, gives an empty string even though a
    // module name is passed.
    EXPECT_EQ(WritePayloadBlock(GetParam().slot, static_cast<PayloadKind>(GetParam().kind), "Orbiting", "Ship 7",
                                GetParam().slot == 1 ? "VD-PL01" : "VD-PL02"),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PayloadBlock,
    testing::Values(BlockCase{1, 2,
                              CrLfLines({"VD-PL01:Vardun_pa", "  STATUS Orbiting Moon", "  ATTACHED 0:0,Ship 7",
                                         "  IDS 0:540 10", "  XPDR 480", "END"})},
                    BlockCase{2, 4,
                              CrLfLines({"VD-PL02:Vardun_pl", "  STATUS Orbiting Moon", "  ATTACHED 0:1,Ship 7",
                                         "  IDS 0:541 10", "  XPDR 481", "END"})},
                    BlockCase{1, 0, ""}, BlockCase{2, -1, ""}, BlockCase{0, 1, ""}, BlockCase{3, 1, ""}));

// The modules attach to the craft as its head line names it, so that the
// simulator finds the craft they hang on.
struct AttachCase {
    const char* label;
    std::string name;
    Lines lines;  // head line and both ATTACHED lines
};

class Attachment : public testing::TestWithParam<AttachCase> {};

TEST_P(Attachment, NamesTheCraftAsItsHeadLineDoes)
{
    VesselSetup setup = StartUpSetup();
    setup.VesselName = GetParam().name;
    setup.Slot1 = PayloadKind::Cargo;
    setup.Slot2 = PayloadKind::ExternalTank;
    Lines picked;
    for (const auto& line : SplitCrLf(WriteScenario(setup))) {
        // The vessel head ends with :Vardun, while the payload heads here end with _pl and _tl. So
        // this keeps the vessel head and the two ATTACHED lines.
        if (line.ends_with(":Vardun") || line.starts_with("  ATTACHED ")) {
            picked.push_back(line);
        }
    }
    EXPECT_EQ(picked, GetParam().lines);
}

// An empty name becomes Vardun-One in the attachments as well as the head line, so the modules
// still name the craft they hang on.
INSTANTIATE_TEST_SUITE_P(
    Names, Attachment,
    testing::Values(
        AttachCase{"StartUpName", "Vardun", {"Vardun:Vardun", "  ATTACHED 0:0,Vardun", "  ATTACHED 0:1,Vardun"}},
        AttachCase{"Other", "Other", {"Other:Vardun", "  ATTACHED 0:0,Other", "  ATTACHED 0:1,Other"}},
        AttachCase{
            "EmptyIsVardunOne", "", {"Vardun-One:Vardun", "  ATTACHED 0:0,Vardun-One", "  ATTACHED 0:1,Vardun-One"}}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(ModuleNames, CanBeChosenByTheCaller)
{
    VesselSetup setup = StartUpSetup();
    setup.Slot1 = PayloadKind::Vip;
    setup.Slot2 = PayloadKind::Passengers;
    const Lines lines = SplitCrLf(WriteScenario(setup, {"VD-PL03", "VD-PL07"}));
    ASSERT_EQ(lines.size(), 25U);
    EXPECT_EQ(lines[13], "VD-PL03:Vardun_hc");
    EXPECT_EQ(lines[19], "VD-PL07:Vardun_pa");
    // The second block still attaches at 0:1, because the attachment point follows the slot,
    // whatever the module is named.
    EXPECT_EQ(lines[21], "  ATTACHED 0:1,Vardun");
}

}  // namespace
