// Where a save puts a craft among the others of a file: the first free pad, a
// pad picked, an orbit moved clear, radio channels no other craft uses, and
// a craft that stays where the file has it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/ScenarioFile.h"
#include "tests/scenario/ScenarioFiles.h"

namespace {

using Names = std::vector<std::string>;

// A landed craft block of class Pusher on the given pad of Brighton Beach, with heading 10.00.
std::string OnPad(const std::string& name, int pad)
{
    return name + ":Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:" + std::to_string(pad)
           + "\n  HEADING 10.00\nEND\n";
}

std::string Section(const std::string& blocks)
{
    return "BEGIN_SHIPS\n" + blocks + "END_SHIPS\n";
}

// Kestrel with both slots empty, so the saved block brings no modules and no channel notes. Pad 0
// asks for the first free pad.
VesselSetup Kestrel(VesselStatus status = VesselStatus::Landed, int pad = 0)
{
    VesselSetup setup = Craft("Kestrel", status, PodPosition::Forward, 0, 100, PayloadKind::Empty, PayloadKind::Empty);
    setup.Position.Pad = pad;
    return setup;
}

// Saves and returns the result. On a conflict it records a non-fatal failure carrying the
// conflict's message and returns a default SavedCraft, so the test goes on and its comparisons
// fail visibly instead of std::get throwing.
SavedCraft SavedOrFail(const std::string& text, const VesselSetup& setup)
{
    auto result = ScenarioFile::Save(text, setup);
    if (auto* conflict = std::get_if<ScenarioConflict>(&result)) {
        ADD_FAILURE() << conflict->Message();
        return {};
    }
    return std::get<SavedCraft>(std::move(result));
}

struct PadCase {
    const char* label;
    std::string others;
    int asked;
    // The BASE line, with its indent, that the saved block must carry.
    std::string baseLine;
    // Notes the save must give: one naming the pad when the first free one was chosen, none when
    // the row picked the pad.
    Names notes;
};

void PrintTo(const PadCase& c, std::ostream* out)
{
    *out << c.label;
}

class NewCraftOnAPad : public testing::TestWithParam<PadCase> {};

// Join places the new Kestrel block after the other craft, just before END_SHIPS. The expected
// block spells out every line a new Kestrel gets, so any change to the writer's lines or number
// formats shows up here.
TEST_P(NewCraftOnAPad, StandsWhereNoOtherCraftStands)
{
    const std::string text = Section(GetParam().others);
    const SavedCraft saved = SavedOrFail(text, Kestrel(VesselStatus::Landed, GetParam().asked));
    EXPECT_EQ(ScenarioFile::Join(text, saved),
              Section(GetParam().others + "Kestrel:Vardun\n  STATUS Landed Moon\n" + GetParam().baseLine
                      + "\n  HEADING 65.00 \n  PRPLEVEL 0:1 1:1.000 2:1.0\n  PODANGLE 3.1416 3.1416\n"
                        "  RADIATOR 0 0.0000\n  AIRLOCK 0 0.0000\n  SEAT 0\n  HATCH 0 0.000\n  LOCK 0 0.000\nEND\n"));
    EXPECT_EQ(saved.Notes, GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Pads, NewCraftOnAPad,
                         testing::Values(PadCase{"FirstFreeInAnEmptySection",
                                                 "",
                                                 0,
                                                 "  BASE Brighton Beach:1",
                                                 {"Kestrel stands on pad 1 of Brighton Beach, the first free one."}},
                                         PadCase{"FirstFreeSkipsTheHeldOnes",
                                                 OnPad("Tug-1", 1) + OnPad("Tug-2", 2) + OnPad("Tug-4", 4),
                                                 0,
                                                 "  BASE Brighton Beach:3",
                                                 {"Kestrel stands on pad 3 of Brighton Beach, the first free one."}},
                                         PadCase{"PickedAndFree", OnPad("Tug-1", 1), 5, "  BASE Brighton Beach:5", {}}),
                         [](const auto& row) { return std::string(row.param.label); });

// Tug-2 holds pad 2, so asking for that pad is refused with PadTaken, and the conflict's Name is
// the holder.
TEST(NewCraftOnAPad, APickedPadAnotherCraftHoldsIsRefusedNamingIt)
{
    const auto result = ScenarioFile::Save(Section(OnPad("Tug-1", 1) + OnPad("Tug-2", 2)),
                                           Kestrel(VesselStatus::Landed, 2));
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(result));
    EXPECT_EQ(std::get<ScenarioConflict>(result).Reason, ConflictReason::PadTaken);
    EXPECT_EQ(std::get<ScenarioConflict>(result).Name, "Tug-2");
}

TEST(NewCraftOnAPad, EveryPadHeldIsRefused)
{
    std::string others;
    // Puts a different Tug on each pad from 1 to kPadCount, so the search for a first free pad
    // finds none.
    for (int pad = 1; pad <= kPadCount; ++pad) {
        std::string name = "Tug-";
        name += std::to_string(pad);
        others += OnPad(name, pad);
    }
    const auto result = ScenarioFile::Save(Section(others), Kestrel());
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(result));
    EXPECT_EQ(std::get<ScenarioConflict>(result).Reason, ConflictReason::NoFreePad);
}

// A craft the file holds on pad 3 stays there when asked for the first free
// pad, even while pad 1 is free: only its heading changes.
TEST(CraftInTheFile, StaysOnItsPadWhenAskedForTheFirstFreeOne)
{
    const std::string kestrel = "Kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:3\n  HEADING 65.00\nEND\n";
    const std::string text = Section(OnPad("Tug-2", 2) + kestrel);
    VesselSetup setup = Kestrel();
    setup.Position.Heading = 90.0;
    const SavedCraft saved = SavedOrFail(text, setup);
    // Kestrel's block stays where it was and keeps only the lines the file had. Its HEADING
    // becomes 90.00 and none of a new craft's lines are added.
    EXPECT_EQ(ScenarioFile::Join(text, saved),
              Section(OnPad("Tug-2", 2)
                      + "Kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:3\n  HEADING 90.00 \nEND\n"));
    EXPECT_TRUE(saved.Notes.empty());
}

// Another craft at the usual orbit's point: the new craft flies a degree
// further on, 32 km clear of it, and the save says so.
TEST(NewCraftInOrbit, IsMovedClearOfACraftAtTheSamePoint)
{
    const std::string other =
        "Relay:Sat\n  STATUS Orbiting Moon\n  RPOS -421295.01 -1415762.97 1093786.88\n"
        "  RVEL -1589.754 296.276 -228.838\nEND\n";
    const SavedCraft saved = SavedOrFail(Section(other), Kestrel(VesselStatus::Orbiting));
    EXPECT_EQ(saved.Notes, (Names{"Kestrel was moved 1\u00B0 forward along its orbit, to pass 5 km clear of the "
                                  "other craft orbiting the Moon."}));
    const std::string text = ScenarioFile::Join(Section(other), saved);
    // Had Kestrel been written at the other craft's point, these RPOS figures would appear twice,
    // and the first and last finds would differ.
    EXPECT_EQ(text.find("RPOS -421295.01 -1415762.97 1093786.88"), text.rfind("RPOS -421295.01 -1415762.97 1093786.88"))
        << "the new craft sits on the other one:\n"
        << text;
}

// Another craft talks on today's first channels: the new module takes the
// next free ones, and the save says which.
TEST(NewModule, TakesRadioChannelsNoOtherCraftUses)
{
    const std::string other =
        "Tug-1:Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:1\n  HEADING 10.00\n"
        "  XPDR 480\n  IDS 0:540 10\nEND\n";
    // Pad 2 is picked, so no pad note comes back and the only note is about channels.
    VesselSetup setup = Kestrel(VesselStatus::Landed, 2);
    setup.Slot1 = PayloadKind::Cargo;
    const SavedCraft saved = SavedOrFail(Section(other), setup);
    const std::string text = ScenarioFile::Join(Section(other), saved);
    // Tug-1 uses XPDR 480 and IDS 540. The Cargo module in slot 1 therefore takes IDS 541 and XPDR
    // 481, and is written as its own block attached to Kestrel at 0:0.
    EXPECT_NE(text.find("VD-PL01:Vardun_pl\n  STATUS Landed Moon\n  ATTACHED 0:0,Kestrel\n  IDS 0:541 10\n"
                        "  XPDR 481\nEND\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(saved.Notes, (Names{"VD-PL01 talks on IDS 541 and XPDR 481, channels no other craft of the file uses."}));
}

}  // namespace
