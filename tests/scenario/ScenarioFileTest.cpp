/*
 * Tests for saving a craft into scenario text: ScenarioFile::Save takes the whole text and a
 * VesselSetup and returns either a SavedCraft (splices, replaced block names, module names,
 * warnings, notes) or a ScenarioConflict naming why it refused. Join and Pieces then apply the
 * splices to the original text, and most tests compare that result with a hand-written expected
 * file or string. Helpers build setups with Craft and then adjust the status or Position.AsInFile,
 * which decides whether position lines already in the file are kept. The parameterized suites
 * cover whole fixture files, single lines of one block, refusals and loadable files, and
 * standalone tests cover attached blocks, the line limit, views into the old text and the size
 * limit.
 */
#include "scenario/ScenarioFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/scenario/ScenarioFiles.h"
#include "tests/support/ScenarioText.h"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using Names = std::vector<std::string>;

// Short aliases that keep the table rows below on one or two lines each.
constexpr auto Landed = VesselStatus::Landed;
constexpr auto Orbiting = VesselStatus::Orbiting;
constexpr auto Forward = PodPosition::Forward;
constexpr auto Hover = PodPosition::Hover;
constexpr auto Retro = PodPosition::Retro;
constexpr auto Empty = PayloadKind::Empty;

// Formats a refusal for an assertion's failure message. Its callers stream it after an ASSERT on
// holds_alternative<SavedCraft>, and gtest evaluates that stream only when the assertion fails, so
// std::get<ScenarioConflict> runs only when the variant really holds the conflict.
std::string Describe(const ScenarioConflict& conflict)
{
    return "refused (" + conflict.Name + "): " + conflict.Message();
}

// Each case saves a record into fixtures/<fixture>.in.scn (or
// <input>.in.scn) and expects fixtures/<fixture>.out.scn, written out by hand.
struct SpliceCase {
    // Becomes the test name through the name generator at the end of the instantiation, so each
    // label must be unique and a valid identifier.
    const char* label;
    // Base name of the expected output file, and of the input file too unless input is set.
    const char* fixture;
    VesselSetup setup;
    // Names of the blocks Save reports as replaced, in the order it reports them; empty when only
    // new blocks are spliced in.
    Names replaced;
    // Always two names, since the test indexes modules[0] and modules[1] without a check.
    Names modules;                      // the names slot 1 and slot 2 were given
    // Each number is matched against the start of the warning at the same index, so order matters
    // as well as count.
    std::vector<int> warnedLines = {};  // blank or comment lines where a head line is due
    // Lets several cases start from one input file (all the "flown" cases do) while each expects
    // its own output file.
    const char* input = nullptr;
};

// gtest prints a parameter with PrintTo when a test fails; only the fixture name is printed, which
// is enough to find the files.
void PrintTo(const SpliceCase& c, std::ostream* out)
{
    *out << c.fixture;
}

class Splicing : public testing::TestWithParam<SpliceCase> {};

TEST_P(Splicing, GivesTheExpectedFile)
{
    const SpliceCase& c = GetParam();
    // The ".in.scn"s literal makes the sum a std::string, because adding a const char* to a const
    // char* would not compile.
    const std::string input = Fixture((c.input != nullptr ? c.input : c.fixture) + ".in.scn"s);
    const auto result = ScenarioFile::Save(input, c.setup);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(result)) << Describe(std::get<ScenarioConflict>(result));
    const SavedCraft& saved = std::get<SavedCraft>(result);
    // Join applies the splices to the original text, so this compares the complete saved file byte
    // for byte.
    EXPECT_EQ(ScenarioFile::Join(input, saved), Fixture(c.fixture + ".out.scn"s));
    EXPECT_EQ(saved.Replaced, c.replaced);
    EXPECT_EQ((Names{saved.Modules.slot1, saved.Modules.slot2}), c.modules);
    // Save's generated block must match what the standalone writer gives for the same setup and
    // the module names Save chose, so both paths write the craft identically.
    EXPECT_EQ(saved.Generated, ScenarioWriter::WriteScenario(c.setup, {c.modules[0], c.modules[1]}));
    // ASSERT rather than EXPECT, so the loop below never indexes past the end of Warnings.
    ASSERT_EQ(saved.Warnings.size(), c.warnedLines.size());
    for (std::size_t i = 0; i < c.warnedLines.size(); ++i) {
        EXPECT_TRUE(
            saved.Warnings[i].starts_with("Line " + std::to_string(c.warnedLines[i]) + " is blank or a comment"))
            << saved.Warnings[i];
    }
}

// A second save of the same record finds its own blocks as it left them:
// nothing to change, nothing replaced.
TEST_P(Splicing, SavingTheSameRecordAgainChangesNothing)
{
    const SpliceCase& c = GetParam();
    // The expected output becomes the input, so every fixture's output must itself be a file Save
    // reads back as already up to date.
    const std::string once = Fixture(c.fixture + ".out.scn"s);
    const auto result = ScenarioFile::Save(once, c.setup);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(result)) << Describe(std::get<ScenarioConflict>(result));
    const SavedCraft& saved = std::get<SavedCraft>(result);
    // On failure the joined text is printed, which shows what Save would still change.
    EXPECT_TRUE(saved.Splices.empty()) << ScenarioFile::Join(once, saved);
    EXPECT_TRUE(saved.Replaced.empty());
}

// The flown craft of fixtures/flown.in.scn as the file holds it: landed on a
// site of its own, pods at hover, radiator out, 37 % (0:0.374512), a tank in
// slot 1.
// A craft as the reader reads it from a file, or as write --into takes it
// with no position option: where the file has it.
VesselSetup AsRead(VesselSetup setup)
{
    // Only AsInFile is changed; every other field stays as Craft set it.
    setup.Position.AsInFile = true;
    return setup;
}

// The flown craft as the reader reads it: off the base, after a flight, at a
// position the fields cannot give.
VesselSetup Flown()
{
    // The radiator value -1 is the extended radiator and 37 is the main tank's percent, matching
    // the file's 0:0.374512 once it is rounded.
    VesselSetup setup = Craft("Kestrel", VesselStatus::Landed, PodPosition::Hover, -1, 37, PayloadKind::ExternalTank,
                              PayloadKind::Empty);
    setup.Position.AsInFile = true;
    return setup;
}

// Starts from the flown craft and applies one change through a callable taking a VesselSetup&, so
// each table row below states only what differs.
template <class Change>
VesselSetup Flown(Change change)
{
    VesselSetup setup = Flown();
    change(setup);
    return setup;
}

// Each row saves one setup into one input file. Rows built with AsRead keep whatever position the
// file holds, while rows built only with Craft take the position their status gives. The flown
// rows all start from the same input and differ only in the change applied.
INSTANTIATE_TEST_SUITE_P(
    Files, Splicing,
    testing::Values(
        SpliceCase{"NewCraftGoesBeforeEndShipsInAnLfFile",
                   "lf-new-craft",
                   Craft("Kestrel", Landed, Forward, 0, 100, PayloadKind::Cargo, Empty),
                   {},
                   {"VD-PL01", "VD-PL02"}},
        // A file the simulator saved, with a craft that has flown, saved
        // over with one change each: the lines the change sets, and
        // only those, are new.
        SpliceCase{"FlownCraftTakesTheMainTanksNewLevelAlone",
                   "flown-fuel",
                   Flown([](VesselSetup& s) { s.Fuel = 80; }),
                   {"Kestrel"},
                   {"VD-PL01", "VD-PL02"},
                   {},
                   "flown"},
        SpliceCase{"FlownCraftKeepsItsPositionAsInTheFile",
                   "flown-fuel",
                   Flown([](VesselSetup& s) {
                       // Flown already sets AsInFile, so this row and the one before it give equal
                       // setups and share the flown-fuel expected file.
                       s.Fuel = 80;
                       s.Position.AsInFile = true;
                   }),
                   {"Kestrel"},
                   {"VD-PL01", "VD-PL02"},
                   {},
                   "flown"},
        SpliceCase{"FlownCraftTurnsItsPodsKeepingTheLinesComment",
                   "flown-pods",
                   Flown([](VesselSetup& s) { s.Pods = PodPosition::Retro; }),
                   {"Kestrel"},
                   {"VD-PL01", "VD-PL02"},
                   {},
                   "flown"},
        SpliceCase{"FlownCraftTakesASecondModule",
                   "flown-module-added",
                   Flown([](VesselSetup& s) { s.Slot2 = PayloadKind::Passengers; }),
                   {"Kestrel"},
                   {"VD-PL01", "VD-PL02"},
                   {},
                   "flown"},
        SpliceCase{"FlownModuleOfAnotherKindIsANewBlock",
                   "flown-kind-changed",
                   Flown([](VesselSetup& s) { s.Slot1 = PayloadKind::Cargo; }),
                   {"VD-PL01"},
                   {"VD-PL01", "VD-PL02"},
                   {},
                   "flown"},
        SpliceCase{"FlownModuleRemovedLeavesItsCommentInTheCraft",
                   "flown-module-removed",
                   Flown([](VesselSetup& s) { s.Slot1 = PayloadKind::Empty; }),
                   {"Kestrel", "VD-PL01"},
                   {"VD-PL01", "VD-PL02"},
                   {},
                   "flown"},
        SpliceCase{"FlownCraftChangingStatusLosesItsFlightsPosition",
                   "flown-status",
                   Flown([](VesselSetup& s) {
                       // Status and StatusText change together, as InOrbit does below.
                       s.Status = VesselStatus::Orbiting;
                       s.StatusText = "Orbiting";
                   }),
                   {"Kestrel", "VD-PL01"},
                   {"VD-PL01", "VD-PL02"},
                   {},
                   "flown"},
        SpliceCase{"FlownCraftAsInTheFileChangingStatusTakesTheStatussPosition",
                   "flown-status",
                   Flown([](VesselSetup& s) {
                       s.Status = VesselStatus::Orbiting;
                       s.StatusText = "Orbiting";
                       s.Position.AsInFile = true;
                   }),
                   {"Kestrel", "VD-PL01"},
                   {"VD-PL01", "VD-PL02"},
                   {},
                   "flown"},
        SpliceCase{"CrLfCraftIsReplacedInPlaceAndLosesAModule",
                   "crlf-replace",
                   AsRead(Craft("Kestrel", Orbiting, Hover, -1, 37, PayloadKind::Vip, Empty)),
                   {"Kestrel", "VD-PL01", "VD-PL02"},
                   {"VD-PL01", "VD-PL02"},
                   {19, 26}},
        SpliceCase{"SecondVardunIsSavedAndTheFirstLeftWhole",
                   "two-vardun",
                   AsRead(Craft("Heron", Orbiting, Retro, 0, 80, PayloadKind::Passengers, PayloadKind::Cargo)),
                   {"Heron", "VD-PL04", "VD-PL03"},
                   {"VD-PL03", "VD-PL04"}},
        SpliceCase{"ModuleNamesHeldByAnotherCraftAreSkipped",
                   "names-taken",
                   AsRead(Craft("Kestrel", Landed, Forward, 0, 100, PayloadKind::ExternalTank, PayloadKind::Vip)),
                   {},
                   {"VD-PL04", "VD-PL02"}},
        SpliceCase{"ANewModuleGoesRightAfterTheCraft",
                   "craft-grows",
                   AsRead(Craft("Kestrel", Landed, Forward, 0, 100, Empty, PayloadKind::Passengers)),
                   {"Kestrel"},
                   {"VD-PL01", "VD-PL02"}},
        SpliceCase{"AModuleMovingSlotTakesItsOldPlace",
                   "module-changes-slot",
                   AsRead(Craft("Kestrel", Landed, Forward, 0, 50, Empty, PayloadKind::ExternalTank)),
                   {"VD-PL01", "Kestrel"},
                   {"VD-PL01", "VD-PL02"}},
        SpliceCase{"LastCraftOfAFileWithoutFinalLineBreak",
                   "end-of-file",
                   AsRead(Craft("Kestrel", Landed, Forward, 0, 100, PayloadKind::Cargo, Empty)),
                   {"Kestrel"},
                   {"VD-PL01", "VD-PL02"}},
        SpliceCase{"EmptyCraftSection",
                   "empty-section",
                   Craft("Kestrel", Orbiting, Forward, 0, 0, Empty, Empty),
                   {},
                   {"VD-PL01", "VD-PL02"}},
        SpliceCase{
            "QuickSavedFileKeepsItsSectionsAndOtherCraft",
            "quicksave",
            AsRead(Craft("Kestrel", Orbiting, Hover, -1, 50, PayloadKind::ExternalTank, PayloadKind::Passengers)),
            {"Kestrel"},
            {"VD-PL01", "VD-PL02"}},
        // Windows-1252 bytes, comments, tabs, lower-case keywords and a head line
        // with no class; the module names the craft in another case, and keeps it.
        SpliceCase{"HandWrittenWindows1252File",
                   "hand-written",
                   AsRead(Craft("\xC3\x89mile", Landed, Hover, 0, 80, PayloadKind::Cargo, Empty)),
                   {"\xC3\x89mile"},
                   {"VD-PL01", "VD-PL02"}}),
    [](const auto& row) { return std::string(row.param.label); });

// The flown craft saved as the reader reads it: not a byte to change.
TEST(FlownCraft, SavedAsItIsChangesNothing)
{
    // The same fixture the flown splicing cases use as input, saved with the setup the reader
    // would build from it.
    const std::string text = Fixture("flown.in.scn");
    const auto result = ScenarioFile::Save(text, Flown());
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(result)) << Describe(std::get<ScenarioConflict>(result));
    const SavedCraft& saved = std::get<SavedCraft>(result);
    // No splices means Join gives back the text unchanged, and the joined text is printed only if
    // splices exist.
    EXPECT_TRUE(saved.Splices.empty()) << ScenarioFile::Join(text, saved);
    EXPECT_TRUE(saved.Replaced.empty());
    EXPECT_TRUE(saved.Notes.empty());
    // The module in slot 1 keeps the name its block already bears.
    EXPECT_EQ(saved.Modules.slot1, "VD-PL01");
}

// Over a craft already in the file, each line the window sets is read as the
// reader reads it and rewritten only when it reads otherwise than asked.
struct LineCase {
    const char* label;
    // Each line ends in "\n", and the head line and END are added by the test, not included here.
    std::string before;  // Kestrel's lines after its head line, up to END
    VesselSetup setup;
    // What the same lines should read after the save; equal to before when nothing may change.
    std::string after;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.label;
}

class LinesTheWindowSets : public testing::TestWithParam<LineCase> {};

TEST_P(LinesTheWindowSets, ChangeOnlyWhereTheyReadOtherwise)
{
    const LineCase& c = GetParam();
    // A minimal section around a single Kestrel block, so each row need only give the body lines.
    const std::string text = "BEGIN_SHIPS\nKestrel:Vardun\n" + c.before + "END\nEND_SHIPS\n";
    const auto result = ScenarioFile::Save(text, c.setup);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(result)) << Describe(std::get<ScenarioConflict>(result));
    const SavedCraft& saved = std::get<SavedCraft>(result);
    EXPECT_EQ(ScenarioFile::Join(text, saved), "BEGIN_SHIPS\nKestrel:Vardun\n" + c.after + "END\nEND_SHIPS\n");
    // Ties the splices to the text: a row whose lines must stay must yield no splice at all, and a
    // row that changes any line must yield at least one.
    EXPECT_EQ(saved.Splices.empty(), c.before == c.after);
}

// Kestrel as the reader reads a block: its position as in the file, which
// for a block without position lines is none the fields can give.
VesselSetup KestrelWith(std::int16_t fuel, PodPosition pods = Forward, std::int16_t radiator = 0)
{
    // Both slots are Empty, so no module blocks are written and only the craft's own lines are at
    // stake.
    VesselSetup setup = Craft("Kestrel", Landed, pods, radiator, fuel, Empty, Empty);
    setup.Position.AsInFile = true;
    return setup;
}

// The same, asked onto the first free pad.
VesselSetup OnFirstFreePad(VesselSetup setup)
{
    // Replaces the whole position with a default-constructed StartPosition, which drops AsInFile
    // and anything else the position held.
    setup.Position = StartPosition{};
    return setup;
}

VesselSetup InOrbit(VesselSetup setup, bool asInFile = false)
{
    setup.Status = Orbiting;
    setup.StatusText = "Orbiting";
    // Defaults to false, so a craft put in orbit takes the position its status gives unless the
    // caller asks for the file's.
    setup.Position.AsInFile = asInFile;
    return setup;
}

// An orbit whose lines match what the position fields give, so it stays even without AsInFile.
const std::string kTodaysOrbit =
    "  STATUS Orbiting Moon\n  RPOS -421295.01 -1415762.97 1093786.88\n"
    "  RVEL -1589.754 296.276 -228.838\n";
// An orbit left by a flight, with rotation lines the fields cannot give; it stays only while
// AsInFile is set.
const std::string kFlownOrbit =
    "  STATUS Orbiting Moon\n  RPOS 1200.5 -1737000.25 3.75\n  RVEL -1680.125 0.5 12.0\n"
    "  AROT 12.345 -67.890 101.112\n  VROT 0.0012 -0.0003 0.0001\n";

// Each row gives a block body, a setup and the expected body. For instance a main tank level of
// 0:0.404999 reads as 40 %, so with Fuel 40 it stays, while 0:1.5 reads as over full and is
// written as 0:1 when Fuel is 100. A line that is missing entirely is inserted in the writer's
// order, and a new position removes every old position line, including a repeated RPOS, while
// other lines such as THLEVEL stay.
INSTANTIATE_TEST_SUITE_P(
    Lines, LinesTheWindowSets,
    testing::Values(
        LineCase{"TodaysPadStays", "  STATUS Landed Moon\n  BASE Brighton Beach:1\n  HEADING 65 ; pad\n",
                 OnFirstFreePad(KestrelWith(100)),
                 "  STATUS Landed Moon\n  BASE Brighton Beach:1\n  HEADING 65 ; pad\n"},
        LineCase{"TodaysOrbitStays", kTodaysOrbit, InOrbit(KestrelWith(100)), kTodaysOrbit},
        LineCase{"AFlownOrbitAsInTheFileStays", kFlownOrbit, InOrbit(KestrelWith(100), true), kFlownOrbit},
        LineCase{"AFlownOrbitLandsOnTheStatussPosition", kFlownOrbit, OnFirstFreePad(KestrelWith(100, Forward, 0)),
                 "  STATUS Landed Moon\n  BASE Brighton Beach:1\n  HEADING 65.00 \n"},
        LineCase{"MainTankWrittenOtherwiseStays", "  prplevel 0:.40 1:1\n", KestrelWith(40), "  prplevel 0:.40 1:1\n"},
        LineCase{"MainTankRoundingToTheSamePercentStays", "  PRPLEVEL 0:0.404999 1:1\n", KestrelWith(40),
                 "  PRPLEVEL 0:0.404999 1:1\n"},
        LineCase{"MainTankOverFullIsRefilled", "  PRPLEVEL 0:1.5 1:0.5\n", KestrelWith(100), "  PRPLEVEL 0:1 1:0.5\n"},
        LineCase{"MainTankMissingFromTheLevelsGoesFirst", "  PRPLEVEL 1:0.5\t2:0.25\n", KestrelWith(40),
                 "  PRPLEVEL 0:0.4 1:0.5\t2:0.25\n"},
        LineCase{"NoMainTankLevelReadsAsFull", "  PRPLEVEL 1:0.5\n", KestrelWith(100), "  PRPLEVEL 1:0.5\n"},
        // The simulator reads no pair past one it cannot read, so the main tank goes before it.
        LineCase{"MainTankPastAPairTheSimulatorCannotRead", "  PRPLEVEL .5: 0:1.000 2:1.0\n", KestrelWith(37),
                 "  PRPLEVEL 0:0.37 .5: 0:1.000 2:1.0\n"},
        // Each levels line is read in turn: each gives the main tank's new level.
        LineCase{"MainTankOnEveryLevelsLine", "  PRPLEVEL .5: 0:1.000\n  AFCMODE 7\n  PRPLEVEL 0:0.374512 2:1\n",
                 KestrelWith(1), "  PRPLEVEL 0:0.01 .5: 0:1.000\n  AFCMODE 7\n  PRPLEVEL 0:0.01 2:1\n"},
        // A level run into what follows ("10.00" read, ".5" not) is kept apart from it.
        LineCase{"MainTankRunIntoWhatFollows", "  PRPLEVEL 0:10.00.5 1:1\n  PRPLEVEL 0:.4e\n", KestrelWith(100),
                 "  PRPLEVEL 0:1 .5 1:1\n  PRPLEVEL 0:1 e\n"},
        LineCase{"LevelsLineWithNoLevels", "\tPRPLEVEL ; none\n", KestrelWith(40), "\tPRPLEVEL 0:0.4 ; none\n"},
        LineCase{"NoLevelsLineReadsAsFull", "  STATUS Landed Moon\n", KestrelWith(100), "  STATUS Landed Moon\n"},
        LineCase{"NoLevelsLineGetsTheMainTanksAlone", "  STATUS Landed Moon\n", KestrelWith(40),
                 "  STATUS Landed Moon\n  PRPLEVEL 0:0.4\n"},
        LineCase{"RadiatorHalfOutReadsAsExtended", "  RADIATOR 1 0.5000\n", KestrelWith(100, Forward, -1),
                 "  RADIATOR 1 0.5000\n"},
        LineCase{"RadiatorKeepsItsTabAndComment", "\tRADIATOR 0 0.0000\t; shut\n", KestrelWith(100, Forward, -1),
                 "\tRADIATOR 1 1.0000\t; shut\n"},
        LineCase{"PodsOfTheFirstLineAreRead", "  PODANGLE 3.1416 3.1416\n  PODANGLE 0 0\n", KestrelWith(100, Hover),
                 "  PODANGLE 1.5708 1.5708\n  PODANGLE 0 0\n"},
        LineCase{"PodsAtAnAngleOfTheirOwnReadAsForward", "  PODANGLE 2.5 2.5\n", KestrelWith(100),
                 "  PODANGLE 2.5 2.5\n"},
        LineCase{"NoModulesNoMass", "  PAYLOAD MASS 42000 0\n  LOCK 0 0.000\n", KestrelWith(100), "  LOCK 0 0.000\n"},
        LineCase{"ZeroMassStays", "  PAYLOAD MASS 0 0\n", KestrelWith(100), "  PAYLOAD MASS 0 0\n"},
        LineCase{"DoorsOverAnExistingCraftStay", "  AIRLOCK 1 1.0000\n  SEAT 1\n  HATCH 1 1.000\n", KestrelWith(100),
                 "  AIRLOCK 1 1.0000\n  SEAT 1\n  HATCH 1 1.000\n"},
        LineCase{"MissingLinesFollowTheWritersOrder", "  AFCMODE 7\n  RADIATOR 0 0.0000\n", KestrelWith(50, Retro),
                 "  PRPLEVEL 0:0.5\n  PODANGLE 0.0000 0.0000\n  AFCMODE 7\n  RADIATOR 0 0.0000\n"},
        LineCase{"ANewPositionDropsEveryOldPositionLine",
                 "  STATUS Orbiting Moon\n  ELEMENTS 1 2 3\n  RPOS 1 2 3\n  RVEL 4 5 6\n  AROT 1 1 1\n"
                 "  RPOS 7 8 9\n  THLEVEL 0:0\n",
                 OnFirstFreePad(KestrelWith(100)),
                 "  STATUS Landed Moon\n  BASE Brighton Beach:1\n  HEADING 65.00 \n  THLEVEL 0:0\n"}),
    [](const auto& row) { return std::string(row.param.label); });

// The blocks of other classes attached to the craft were docked or attached
// in the simulator: they are the user's, whatever the save does to the
// craft's own modules.
TEST(AttachedBlocks, OfOtherClassesAreLeftAsTheyAre)
{
    // Kestrel with three attached blocks: a probe of another class, its cargo module in slot 1,
    // and a Sonde block named VD-PL02 that occupies the name slot 2 would otherwise take.
    const std::string text =
        "BEGIN_SHIPS\n"
        "Kestrel:Vardun\n  STATUS Landed Moon\n  PAYLOAD MASS 42000 0\nEND\n"
        "Probe:Sonde\n  ATTACHED 0:0,Kestrel\nEND\n"
        "VD-PL01:Vardun_pl\n  STATUS Landed Moon\n  ATTACHED 0:0,Kestrel\n  IDS 0:540 10\n  XPDR 480\nEND\n"
        "VD-PL02:Sonde\n  ATTACHED 0:1,Kestrel\nEND\n"
        "END_SHIPS\n";
    // Slot 1 becomes Empty and slot 2 takes a VIP module, so the cargo block has no place left in
    // the new layout.
    const auto result = ScenarioFile::Save(text,
                                           AsRead(Craft("Kestrel", Landed, Forward, 0, 100, Empty, PayloadKind::Vip)));
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(result)) << Describe(std::get<ScenarioConflict>(result));
    const SavedCraft& saved = std::get<SavedCraft>(result);
    // The cargo module goes; the VIP module takes its place under a name no
    // other block bears.
    EXPECT_EQ(ScenarioFile::Join(text, saved),
              "BEGIN_SHIPS\n"
              "Kestrel:Vardun\n  STATUS Landed Moon\n  PAYLOAD MASS 42000 0\nEND\n"
              "Probe:Sonde\n  ATTACHED 0:0,Kestrel\nEND\n"
              "VD-PL03:Vardun_hc\n  STATUS Landed Moon\n  ATTACHED 0:1,Kestrel\n  IDS 0:541 10\n  XPDR 481\nEND\n"
              "VD-PL02:Sonde\n  ATTACHED 0:1,Kestrel\nEND\n"
              "END_SHIPS\n");
    // Only the Vardun module counts as replaced; the probe and the Sonde blocks are not reported.
    EXPECT_EQ(saved.Replaced, (Names{"VD-PL01"}));
    // VD-PL02 is borne by the Sonde block, so the next free name, VD-PL03, is chosen.
    EXPECT_EQ(saved.Modules.slot2, "VD-PL03");
}

// A module saved over keeps the name it bears, so long as no other block
// bears it too; then it is named as a new module would be.
TEST(AttachedBlocks, KeepTheirNamesWhileNoOtherBlockBearsThem)
{
    // The craft block's lines, reused by each text below.
    const std::string head = "Kestrel:Vardun\n  STATUS Landed Moon\n  PAYLOAD MASS 42000 0\nEND\n";
    // A slot 1 module body, attached at 0:0 to Kestrel.
    const std::string module = "  STATUS Landed Moon\n  ATTACHED 0:0,Kestrel\n  IDS 0:540 10\n  XPDR 480\nEND\n";
    const VesselSetup setup = AsRead(Craft("Kestrel", Landed, Forward, 0, 100, PayloadKind::Cargo, Empty));

    // The module bears a name no other block has, so Save keeps it.
    const std::string own = "BEGIN_SHIPS\n" + head + "Box-7:Vardun_pl\n" + module + "END_SHIPS\n";
    const auto kept = ScenarioFile::Save(own, setup);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(kept)) << Describe(std::get<ScenarioConflict>(kept));
    // The setup matches what the file already holds, so nothing is spliced even though the
    // module's name is not a generated one.
    EXPECT_TRUE(std::get<SavedCraft>(kept).Splices.empty());
    EXPECT_EQ(std::get<SavedCraft>(kept).Modules.slot1, "Box-7");
    // The kept name reaches the writer too, together with the name slot 2 would get.
    EXPECT_EQ(std::get<SavedCraft>(kept).Generated, ScenarioWriter::WriteScenario(setup, {"Box-7", "VD-PL02"}));

    // A block of another class bearing the same name, placed before the craft.
    const std::string other = "Box-7:Crate\n  STATUS Landed Moon\nEND\n";
    const std::string shared = "BEGIN_SHIPS\n" + other + head + "Box-7:Vardun_pl\n" + module + "END_SHIPS\n";
    const auto renamed = ScenarioFile::Save(shared, setup);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(renamed)) << Describe(std::get<ScenarioConflict>(renamed));
    // Only the head line's name changes; the module's body lines are kept as they were.
    EXPECT_EQ(ScenarioFile::Join(shared, std::get<SavedCraft>(renamed)),
              "BEGIN_SHIPS\n" + other + head + "VD-PL01:Vardun_pl\n" + module + "END_SHIPS\n");
    // The module renamed because its name was shared is reported as replaced under its old name.
    EXPECT_EQ(std::get<SavedCraft>(renamed).Replaced, (Names{"Box-7"}));
}

// A module's head line the simulator could not read is written anew, even
// when its name stays.
TEST(AttachedBlocks, AnOverLongHeadLineIsWrittenAnew)
{
    const std::string module = "  STATUS Landed Moon\n  ATTACHED 0:0,Kestrel\n  IDS 0:540 10\n  XPDR 480\nEND\n";
    const std::string head = "Kestrel:Vardun\n  STATUS Landed Moon\n  PAYLOAD MASS 42000 0\nEND\n";
    // The head line is 19 bytes plus 250 comment bytes, well over the 254 every written line keeps
    // to.
    const std::string text = "BEGIN_SHIPS\n" + head + "VD-PL01:Vardun_tl ;" + std::string(250, 'x') + "\n" + module
                             + "END_SHIPS\n";
    // An ExternalTank in slot 1 matches the module's class, so the name stays and only the head
    // line is rewritten.
    const auto result = ScenarioFile::Save(
        text, AsRead(Craft("Kestrel", Landed, Forward, 0, 100, PayloadKind::ExternalTank, Empty)));
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(result)) << Describe(std::get<ScenarioConflict>(result));
    // The comment is dropped and the rest of the block kept.
    EXPECT_EQ(ScenarioFile::Join(text, std::get<SavedCraft>(result)),
              "BEGIN_SHIPS\n" + head + "VD-PL01:Vardun_tl\n" + module + "END_SHIPS\n");
}

// A head line the save rewrites keeps its comment only while the line stays
// within the 254 bytes every written line keeps to: a port that reads files in
// binary holds the CR of CR LF in its 256-byte buffer too.
TEST(AttachedBlocks, ARenamedHeadLineKeepsItsCommentWithinTheLineLimit)
{
    const std::string other = "Box-7:Crate\n  STATUS Landed Moon\nEND\n";
    const std::string head = "Kestrel:Vardun\n  STATUS Landed Moon\n  PAYLOAD MASS 42000 0\nEND\n";
    const std::string module = "  STATUS Landed Moon\n  ATTACHED 0:0,Kestrel\n  IDS 0:540 10\n  XPDR 480\nEND\n";
    const VesselSetup setup = AsRead(Craft("Kestrel", Landed, Forward, 0, 100, PayloadKind::Cargo, Empty));
    // "Box-7:Vardun_pl ;" is 17 bytes; renamed to VD-PL01 the line grows by 2.
    const auto saved = [&](std::size_t commentBytes) {
        // The Crate block named Box-7 forces the module to be renamed, so its head line is always
        // rewritten.
        const std::string text = "BEGIN_SHIPS\n" + other + head + "Box-7:Vardun_pl ;" + std::string(commentBytes, 'x')
                                 + "\n" + module + "END_SHIPS\n";
        const auto result = ScenarioFile::Save(text, setup);
        EXPECT_TRUE(std::holds_alternative<SavedCraft>(result)) << Describe(std::get<ScenarioConflict>(result));
        const std::string joined = ScenarioFile::Join(text, std::get<SavedCraft>(result));
        // Neither the Crate block nor the craft bears VD-PL01, so the first match is the renamed
        // head line.
        const std::size_t begin = joined.find("VD-PL01:");
        return joined.substr(begin, joined.find('\n', begin) - begin);
    };
    // 17 + 235 = 252 bytes before the rename, plus the 2 bytes the longer name adds, gives exactly
    // 254.
    EXPECT_EQ(saved(235), "VD-PL01:Vardun_pl ;" + std::string(235, 'x')) << "254 bytes: the comment stays";
    EXPECT_EQ(saved(236), "VD-PL01:Vardun_pl") << "255 bytes would be one too many";
}

// A large file is written out in pieces: all but the new blocks are views of
// the old text, not copies.
TEST(Pieces, ViewTheOldTextOutsideTheSplices)
{
    // The same fixture the CR LF splicing case reads, saved here with no modules, so both of its
    // module blocks go.
    const std::string input = Fixture("crlf-replace.in.scn");
    const auto result = ScenarioFile::Save(input, Craft("Kestrel", Landed, Forward, 0, 100, Empty, Empty));
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(result));
    const SavedCraft& saved = std::get<SavedCraft>(result);
    std::string joined;
    std::size_t fromOld = 0;
    for (const std::string_view piece : ScenarioFile::Pieces(input, saved)) {
        joined.append(piece);
        // A piece counts as old text when all of its bytes lie inside the input's own buffer,
        // which holds only for a view into it, not for a newly generated string.
        if (piece.data() >= input.data() && piece.data() + piece.size() <= input.data() + input.size()) {
            fromOld += piece.size();
        }
    }
    // Concatenating the pieces must give exactly what Join gives.
    EXPECT_EQ(joined, ScenarioFile::Join(input, saved));
    // Everything but Kestrel's fuel line (30 bytes, the line break kept), its
    // payload mass line (24 bytes), and its two modules (98 bytes each).
    EXPECT_EQ(fromOld, input.size() - 30 - 24 - 98 - 98);
}

// Refusals leave the text alone and say why, naming what is involved.
struct RefusalCase {
    const char* label;
    // The whole scenario text handed to Save.
    std::string text;
    VesselSetup setup;
    // The kind of refusal expected.
    ConflictReason reason;
    // What the refusal names: a craft, a module, a block or a section, or empty when the refusal
    // concerns the file as a whole.
    std::string name;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.label;
}

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameTheReasonAndWhatIsInvolved)
{
    const RefusalCase& c = GetParam();
    const auto result = ScenarioFile::Save(c.text, c.setup);
    // On failure, the text Save would have written is printed; get<SavedCraft> is valid there
    // because the assertion failed.
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(result))
        << ScenarioFile::Join(c.text, std::get<SavedCraft>(result));
    const ScenarioConflict& conflict = std::get<ScenarioConflict>(result);
    EXPECT_EQ(conflict.Reason, c.reason) << conflict.Message();
    EXPECT_EQ(conflict.Name, c.name);
    // Every refusal must word itself in some sentence, whatever its kind.
    EXPECT_FALSE(conflict.Message().empty());
}

// The default craft for refusals; slot 1 can be filled so a module name comes into play.
VesselSetup Kestrel(PayloadKind slot1 = Empty)
{
    return Craft("Kestrel", Landed, Forward, 0, 100, slot1, Empty);
}

// A plain craft of the given name, for the rows that test the name alone.
VesselSetup Named(std::string name)
{
    return Craft(std::move(name), Landed, Forward, 0, 100, Empty, Empty);
}

// An empty craft section in CR LF lines, for refusals that depend only on the setup.
const std::string kSection = "BEGIN_SHIPS\r\nEND_SHIPS\r\n";

// Each row gives a text and a setup that Save must refuse, with the expected reason and the name
// reported. The two too-long head rows contrast with the loadable case that puts a 256-byte head
// line after the craft: 249 bytes plus ":Pusher" is 256 bytes, over the limit, and the refusal
// names the craft being saved. The NulByte text uses the "s" suffix so the embedded NUL and
// everything after it stay in the string.
INSTANTIATE_TEST_SUITE_P(
    Files, Refusals,
    testing::Values(
        RefusalCase{"OtherClassHasTheName", Fixture("refuse-other-class.scn"), Kestrel(),
                    ConflictReason::NameTakenByOtherClass, "Kestrel"},
        RefusalCase{"TwoVardunHaveTheName", Fixture("refuse-duplicate.scn"), Kestrel(), ConflictReason::DuplicateCraft,
                    "Kestrel"},
        RefusalCase{"UnattachedBlockHoldsTheModuleName", Fixture("refuse-free-module.scn"), Kestrel(PayloadKind::Cargo),
                    ConflictReason::ModuleNameHeldByCraft, "VD-PL01"},
        RefusalCase{"CraftBearsItsModulesName", kSection,
                    Craft("VD-PL02", Landed, Forward, 0, 100, Empty, PayloadKind::Vip),
                    ConflictReason::ModuleNameHeldByCraft, "VD-PL02"},
        RefusalCase{"NoCraftSection", Fixture("refuse-no-section.scn"), Kestrel(), ConflictReason::NoCraftSection, ""},
        RefusalCase{"CraftSectionNeverCloses", Fixture("refuse-section-open.scn"), Kestrel(),
                    ConflictReason::SectionNotClosed, "SHIPS"},
        RefusalCase{"BlockMeetsEndShips", Fixture("refuse-block-open.scn"), Kestrel(), ConflictReason::BlockNotClosed,
                    "Tug-2"},
        RefusalCase{"NulByte", "BEGIN_SHIPS\r\n\0\r\nEND_SHIPS\r\n"s, Kestrel(), ConflictReason::NotScenarioText, ""},
        RefusalCase{"HeadLineWithNoClassHasTheNameInAnotherCase", Fixture("hand-written.in.scn"), Named("MIR"),
                    ConflictReason::NameTakenByOtherClass, "mir"},
        RefusalCase{"NameOutsideTheFilesCodePage", Fixture("hand-written.in.scn"),
                    Named("\xC5\x81\xC3\xB3"
                          "d\xC5\xBA"),
                    ConflictReason::NameNotInCodePage,
                    "\xC5\x81\xC3\xB3"
                    "d\xC5\xBA"},
        RefusalCase{"HeadLineTooLongBeforeTheCraftsPlace",
                    "BEGIN_SHIPS\r\n" + std::string(249, 'x') + ":Pusher\r\nEND\r\nEND_SHIPS\r\n", Kestrel(),
                    ConflictReason::HeadLineTooLong, "Kestrel"},
        RefusalCase{"LongCommentWhereAHeadIsDueBeforeTheCraftsPlace",
                    "BEGIN_SHIPS\r\n  ; " + std::string(253, 'x') + "\r\nEND_SHIPS\r\n", Kestrel(),
                    ConflictReason::HeadLineTooLong, "Kestrel"},
        RefusalCase{"BlockRunsToTheEndOfTheText", "BEGIN_SHIPS\r\nTug-2:Pusher\r\n", Kestrel(),
                    ConflictReason::BlockNotClosed, "Tug-2"},
        RefusalCase{"NameWithColon", kSection, Named("Kes:trel"), ConflictReason::UnsoundName, "Kes:trel"},
        RefusalCase{"NameWithLineBreak", kSection, Named("Kes\ntrel"), ConflictReason::UnsoundName, "Kes\ntrel"},
        RefusalCase{"NameWithBlanksAround", kSection, Named(" Kestrel"), ConflictReason::UnsoundName, " Kestrel"},
        RefusalCase{"NameOfBlanks", kSection, Named("  "), ConflictReason::UnsoundName, "  "},
        RefusalCase{"NameReadAsComment", kSection, Named(";Kestrel"), ConflictReason::UnsoundName, ";Kestrel"},
        RefusalCase{"NameCutByAComment", kSection, Named("Kes;trel"), ConflictReason::UnsoundName, "Kes;trel"},
        RefusalCase{"NameReadAsASectionsStart", kSection, Named("begin_Kestrel"), ConflictReason::UnsoundName,
                    "begin_Kestrel"},
        RefusalCase{"NameWithABlankAndAModule", kSection,
                    Craft("Moon Lander", Landed, Forward, 0, 100, PayloadKind::Cargo, Empty),
                    ConflictReason::UnsoundName, "Moon Lander"},
        RefusalCase{"NameOf213Bytes", kSection, Named(std::string(213, 'K')), ConflictReason::UnsoundName,
                    std::string(213, 'K')},
        RefusalCase{"StatusTextWithLineBreak", kSection,
                    [] {
                        VesselSetup setup = Kestrel();
                        // A line break in the status text would end the STATUS line and put a line
                        // of its own into the block.
                        setup.StatusText = "Landed\r\nEND";
                        return setup;
                    }(),
                    ConflictReason::UnsoundStatusText, "Kestrel"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(Refusals, AnUnattachedModuleNameMattersOnlyWhileItsSlotIsOccupied)
{
    // The same fixture that refuses a cargo module in slot 1 because a free block holds VD-PL01.
    const std::string text = Fixture("refuse-free-module.scn");
    // With slot 1 empty and the cargo in slot 2, the module gets VD-PL02, so the block holding
    // VD-PL01 no longer matters.
    const auto result = ScenarioFile::Save(text, Craft("Kestrel", Landed, Forward, 0, 100, Empty, PayloadKind::Cargo));
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(result)) << Describe(std::get<ScenarioConflict>(result));
    EXPECT_EQ(std::get<SavedCraft>(result).Modules.slot2, "VD-PL02");
}

TEST(Refusals, SixteenMiBExactlyIsRead)
{
    // The section followed by blanks up to exactly 16 * 1024 * 1024 = 16777216 bytes.
    const std::string text = kSection + std::string(16 * 1024 * 1024 - kSection.size(), ' ');
    EXPECT_TRUE(std::holds_alternative<SavedCraft>(ScenarioFile::Save(text, Kestrel())));
}

// Not a row of the table above: every test process builds all of its rows, and this one is 16 MiB.
TEST(Refusals, OneByteOver16MiBIsRefused)
{
    // One byte more than the case above.
    const std::string text = kSection + std::string(16 * 1024 * 1024 + 1 - kSection.size(), ' ');
    const auto result = ScenarioFile::Save(text, Kestrel());
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(result));
    const ScenarioConflict& conflict = std::get<ScenarioConflict>(result);
    EXPECT_EQ(conflict.Reason, ConflictReason::TooLarge) << conflict.Message();
    // A refusal about the file's size names nothing.
    EXPECT_TRUE(conflict.Name.empty());
    EXPECT_FALSE(conflict.Message().empty());
}

// Kestrel landed with no payload, as the writer gives it, in LF lines.
const std::string kKestrelLf =
    "Kestrel:Vardun\n"
    "  STATUS Landed Moon\n"
    "  BASE Brighton Beach:1\n"
    "  HEADING 65.00 \n"
    "  PRPLEVEL 0:1 1:1.000 2:1.0\n"
    "  PODANGLE 3.1416 3.1416\n"
    "  RADIATOR 0 0.0000\n"
    "  AIRLOCK 0 0.0000\n"
    "  SEAT 0\n"
    "  HATCH 0 0.000\n"
    "  LOCK 0 0.000\n"
    "END\n";

// Files the simulator loads are saved into: what lies outside the first craft
// section is never a reason to refuse.
struct LoadableCase {
    const char* label;
    // Each input keeps something outside the first craft section that the simulator accepts.
    std::string text;
    // The same text with the Kestrel block written into the first craft section.
    std::string expected;
};

class LoadableFiles : public testing::TestWithParam<LoadableCase> {};

TEST_P(LoadableFiles, AreSavedIntoTheFirstCraftSection)
{
    const LoadableCase& c = GetParam();
    // The default landed Kestrel with no payload, which Save writes as the lines in kKestrelLf.
    const auto result = ScenarioFile::Save(c.text, Kestrel());
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(result)) << Describe(std::get<ScenarioConflict>(result));
    EXPECT_EQ(ScenarioFile::Join(c.text, std::get<SavedCraft>(result)), c.expected);
}

// A second section is only text after the first closes, a description that never closes takes the
// section inside it as text, and add-on sections may end with END or with END_ followed by their
// own name. Lower-case begin_ships and an indented End_Ships with a comment still count, and the
// new block is placed just before the closing line.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadableFiles,
    testing::Values(
        LoadableCase{"SecondCraftSectionIsText", Fixture("second-ships-section.scn"),
                     "BEGIN_SHIPS\n" + kKestrelLf + "END_SHIPS\nBEGIN_SHIPS\nEND_SHIPS\n"},
        LoadableCase{"DescriptionNeverCloses", Fixture("desc-never-closes.scn"),
                     "BEGIN_DESC\nNever closed, so the craft below are part of the text.\nBEGIN_SHIPS\n" + kKestrelLf
                         + "END_SHIPS\n"},
        LoadableCase{"AddOnSectionsEndingInEnd",
                     "BEGIN_ExtMFD\n  Page 2\nEND\nBEGIN_MFD Left\n  TYPE Orbit\nEND_MFD\nbegin_ships\nend_ships\n",
                     "BEGIN_ExtMFD\n  Page 2\nEND\nBEGIN_MFD Left\n  TYPE Orbit\nEND_MFD\nbegin_ships\n" + kKestrelLf
                         + "end_ships\n"},
        // The description's E9 is Windows-1252's e acute.
        LoadableCase{"Windows1252Description", "BEGIN_DESC\nCaf\xE9 on the Moon\nEND_DESC\nBEGIN_SHIPS\nEND_SHIPS\n",
                     "BEGIN_DESC\nCaf\xE9 on the Moon\nEND_DESC\nBEGIN_SHIPS\n" + kKestrelLf + "END_SHIPS\n"},
        LoadableCase{
            "LongHeadLineAfterTheCraftsPlace",
            "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Orbiting Moon\nEND\n" + std::string(249, 'x')
                + ":Pusher\nEND\nEND_SHIPS\n",
            "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:1\n  HEADING 65.00 \nEND\n"
                + std::string(249, 'x') + ":Pusher\nEND\nEND_SHIPS\n"},
        LoadableCase{"IndentedEndShipsWithAComment", "BEGIN_SHIPS\n\t End_Ships ; the end\n",
                     "BEGIN_SHIPS\n" + kKestrelLf + "\t End_Ships ; the end\n"}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
