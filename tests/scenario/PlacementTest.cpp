// Where a saved craft goes among the other craft of a file: its pad, a point
// of its orbit clear of the others, and its modules' radio channels.

#include "scenario/Placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "tests/support/ExampleSetups.h"

namespace {

// A file's craft section and the blocks of the craft being saved, Kestrel.
class Scenario {
public:
    // Wraps the given blocks in BEGIN_SHIPS and END_SHIPS so they form a craft section, reads it,
    // and looks up Kestrel, the craft every case saves. Each EXPECT_TRUE only records a failure
    // and goes on, so if the text does not read or the lookup fails, the std::get on the following
    // line throws and gtest reports the exception.
    explicit Scenario(std::string blocks) : m_text("BEGIN_SHIPS\n" + std::move(blocks) + "END_SHIPS\n")
    {
        // Reads m_text, not blocks: blocks has been moved into m_text and no longer holds the
        // text.
        auto section = CraftSection::Read(m_text);
        EXPECT_TRUE(std::holds_alternative<CraftSection>(section));
        m_section.emplace(std::get<CraftSection>(std::move(section)));
        // The empty rows have no Kestrel block at all and still expect a CraftBlocks here, so a
        // craft absent from the file has to come back as blocks.
        auto craft = m_section->FindCraft("Kestrel");
        EXPECT_TRUE(std::holds_alternative<CraftBlocks>(craft));
        m_own = std::get<CraftBlocks>(craft);
    }

    const CraftSection& Section() const { return *m_section; }
    const CraftBlocks& Own() const { return m_own; }

private:
    std::string m_text;
    std::optional<CraftSection> m_section;
    CraftBlocks m_own;
};

// Builds one craft block landed on the Moon: the head line as given, STATUS, the BASE line as
// given and a fixed HEADING 65, closed by END. Landed("Heron:Vardun", "Brighton Beach:1") gives
// Heron holding pad 1 of Brighton Beach.
std::string Landed(std::string_view head, std::string_view base)
{
    std::string block(head);
    block.append("\n  STATUS Landed Moon\n  BASE ").append(base).append("\n  HEADING 65\nEND\n");
    return block;
}

// ---- pads ----

struct PadCase {
    const char* label;
    std::string blocks;
    // The pad asked for. 0 asks for the lowest free one, and a pad the base lacks (9 in the last
    // row) is answered as if 0 had been asked.
    int asked;
    int pad;  // 0: refused
    ConflictReason reason;
    // The conflict's expected Name: the craft that holds a picked pad, or the base itself when
    // every pad is held.
    const char* holder;
};

// Lets gtest name a failing row by its label instead of printing the struct's bytes.
void PrintTo(const PadCase& row, std::ostream* out)
{
    *out << row.label;
}

class Pads : public testing::TestWithParam<PadCase> {};

TEST_P(Pads, GoToTheLowestFreePadOrThePickedOne)
{
    const Scenario scenario(GetParam().blocks);
    const auto chosen = Placement::ChoosePad(scenario.Section(), scenario.Own(), GetParam().asked);
    if (GetParam().pad != 0) {
        // gtest builds the streamed message only when the assertion fails, which is when the
        // result holds the conflict, so this std::get cannot throw.
        ASSERT_TRUE(std::holds_alternative<int>(chosen)) << std::get<ScenarioConflict>(chosen).Message();
        EXPECT_EQ(std::get<int>(chosen), GetParam().pad);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(chosen));
    const ScenarioConflict& conflict = std::get<ScenarioConflict>(chosen);
    EXPECT_EQ(conflict.Reason, GetParam().reason);
    EXPECT_EQ(conflict.Name, GetParam().holder);
    // A PadTaken message must name the holder. The other refusal, NoFreePad, names no craft, so
    // its message must mention the site instead.
    if (conflict.Reason == ConflictReason::PadTaken) {
        EXPECT_NE(conflict.Message().find(GetParam().holder), std::string::npos) << conflict.Message();
    } else {
        EXPECT_NE(conflict.Message().find("site"), std::string::npos) << conflict.Message();
    }
}

// Six differently named craft, A to F, hold pads 1 to 6, none of them Kestrel. B's class differs
// from the rest, which shows that class plays no part. With every pad held, the AllSixHeld row
// expects NoFreePad naming Brighton Beach.
const std::string kAllHeld = Landed("A:Vardun", "Brighton Beach:1") + Landed("B:Shuttle", "Brighton Beach:2")
                             + Landed("C:Vardun", "Brighton Beach:3") + Landed("D:Vardun", "Brighton Beach:4")
                             + Landed("E:Vardun", "Brighton Beach:5") + Landed("F:Vardun", "Brighton Beach:6");

// The rows hold these rules. A craft holds a pad only while it is landed on the Moon. Keywords and
// names match in any case, and ';' comments are ignored. A module attached to a craft in the file,
// or to Kestrel in any case, holds none, while one attached to an unknown name holds its pad.
// Kestrel's own pad counts as free. A picked pad held twice names the first holder. In GapIsTaken
// pads 1 and 3 are held, so the lowest free pad is 2.
INSTANTIATE_TEST_SUITE_P(
    Files, Pads,
    testing::Values(
        PadCase{"EmptyFile", "", 0, 1, {}, ""},
        PadCase{"LowestFree",
                Landed("Heron:Vardun", "Brighton Beach:1") + Landed("Lander7:Glider", "Brighton Beach:2"),
                0,
                3,
                {},
                ""},
        PadCase{"GapIsTaken",
                Landed("Heron:Vardun", "Brighton Beach:1") + Landed("Lander7:Glider", "Brighton Beach:3"),
                0,
                2,
                {},
                ""},
        PadCase{"BaseLineAsTheSimulatorReadsIt",
                "Heron:Vardun\n\tstatus LANDED moon ; parked\n\tbase brighton beach:1 ; pad one\nend\n",
                0,
                2,
                {},
                ""},
        PadCase{"AnOrbitingCraftHoldsNoPad",
                "Heron:Vardun\n  STATUS Orbiting Moon\n  BASE Brighton Beach:1\nEND\n",
                0,
                1,
                {},
                ""},
        PadCase{"NorDoesOneOnMars", "Heron:Vardun\n  STATUS Landed Mars\n  BASE Brighton Beach:1\nEND\n", 0, 1, {}, ""},
        PadCase{"NorAModuleOfAnotherCraft",
                Landed("Heron:Vardun", "Brighton Beach:2")
                    + "VD-PL01:Vardun_pl\n  STATUS Landed Moon\n  BASE Brighton Beach:1\n  ATTACHED 0:0,heron\nEND\n",
                0,
                1,
                {},
                ""},
        PadCase{"NorOneAttachedToTheCraftNotYetInTheFile",
                "Heron:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:1\n  ATTACHED 1:0,KESTREL\nEND\n",
                0,
                1,
                {},
                ""},
        PadCase{"AModuleLeftFreeHoldsItsPad",
                "VD-PL01:Vardun_pl\n  STATUS Landed Moon\n  BASE Brighton Beach:1\n  ATTACHED 0:0,Nobody\nEND\n",
                0,
                2,
                {},
                ""},
        PadCase{"TheCraftsOwnPadIsFree",
                Landed("Kestrel:Vardun", "Brighton Beach:1") + Landed("Heron:Vardun", "Brighton Beach:2"),
                0,
                1,
                {},
                ""},
        PadCase{"PickedAndFree", Landed("Heron:Vardun", "Brighton Beach:2"), 3, 3, {}, ""},
        PadCase{"PickedAndHeld", Landed("Heron:Vardun", "Brighton Beach:2"), 2, 0, ConflictReason::PadTaken, "Heron"},
        PadCase{"PickedAndHeldByTheFirstOfTwo",
                Landed("Heron:Vardun", "Brighton Beach:2") + Landed("Osprey:Vardun", "Brighton Beach:2"), 2, 0,
                ConflictReason::PadTaken, "Heron"},
        PadCase{"AllSixHeld", kAllHeld, 0, 0, ConflictReason::NoFreePad, "Brighton Beach"},
        PadCase{"FiveHeldAndTheLastIsOurs",
                Landed("A:Vardun", "Brighton Beach:1") + Landed("B:Shuttle", "Brighton Beach:2")
                    + Landed("C:Vardun", "Brighton Beach:3") + Landed("D:Vardun", "Brighton Beach:4")
                    + Landed("E:Vardun", "Brighton Beach:5") + Landed("Kestrel:Vardun", "Brighton Beach:6"),
                0,
                6,
                {},
                ""},
        PadCase{"NoSuchPadAsksForTheFirstFree", Landed("Heron:Vardun", "Brighton Beach:1"), 9, 2, {}, ""}),
    [](const auto& row) { return std::string(row.param.label); });

// ---- orbits ----

// Today's orbit, 100 km up: the point every new orbiting craft starts from.
constexpr auto kTodayRpos = "-421295.01 -1415762.97 1093786.88";

// Builds a craft block with a STATUS, Orbiting Moon unless given, an RPOS of three figures as
// written, and RVEL left at zero; the rows vary only the status and the position. Passing "Landed
// Moon" makes a craft the spacing must ignore.
std::string Orbiting(std::string_view head, std::string_view rpos, std::string_view status = "Orbiting Moon")
{
    std::string block(head);
    block.append("\n  STATUS ").append(status).append("\n  RPOS ").append(rpos);
    block.append("\n  RVEL 0 0 0\nEND\n");
    return block;
}

struct OrbitCase {
    const char* label;
    std::string blocks;
    // Kilometres above the surface: the test expects a radius of 1,738,000 m plus this times 1000.
    double altitude;
    double angle;
    int moved;
    // Expected angle after the move, kept within one turn: 359.5 moved 1 degree gives 0.5.
    double newAngle;
};

void PrintTo(const OrbitCase& row, std::ostream* out)
{
    *out << row.label;
}

class Orbits : public testing::TestWithParam<OrbitCase> {};

// Every row here must get a SpacedOrbit back; refusal is tested separately below. Besides the
// degrees moved and the new angle, the returned position's length must equal the Moon's radius
// plus the asked altitude, within a micrometre. For 100 km that is 1,838,000 m, so moving along
// the orbit leaves the height as asked.
TEST_P(Orbits, MoveForwardADegreeAtATimeUntilClear)
{
    const Scenario scenario(GetParam().blocks);
    StartPosition asked;
    asked.Altitude = GetParam().altitude;
    asked.OrbitAngle = GetParam().angle;
    const auto spaced = Placement::SpaceOrbit(scenario.Section(), scenario.Own(), asked);
    ASSERT_TRUE(std::holds_alternative<Placement::SpacedOrbit>(spaced));
    const Placement::SpacedOrbit& orbit = std::get<Placement::SpacedOrbit>(spaced);
    EXPECT_EQ(orbit.DegreesMoved, GetParam().moved);
    EXPECT_NEAR(orbit.OrbitAngle, GetParam().newAngle, 1e-9);
    // The state given is the orbit at the new angle, at the altitude asked.
    const double radius = std::sqrt(orbit.State.Position[0] * orbit.State.Position[0]
                                    + orbit.State.Position[1] * orbit.State.Position[1]
                                    + orbit.State.Position[2] * orbit.State.Position[2]);
    EXPECT_NEAR(radius, 1'738'000.0 + GetParam().altitude * 1000.0, 1e-6);
}

// A point is clear at 5 km from any other craft. In WithinFiveKilometres Heron sits 4,900 m from
// today's point along x (-421295.01 against -416395.01), so the craft moves one degree. In
// JustClear Heron is 5,100 m away, so the craft stays. Landed craft, modules of another craft,
// Kestrel itself, craft attached to Kestrel, craft at another altitude and positions that fail to
// parse are all no obstacle.
INSTANTIATE_TEST_SUITE_P(
    Files, Orbits,
    testing::Values(
        OrbitCase{"Alone", "", 100, 0, 0, 0},
        OrbitCase{"AnotherOnTheSpot", Orbiting("Heron:Vardun", kTodayRpos), 100, 0, 1, 1},
        OrbitCase{"AnyClass", Orbiting("ISS:ProjectAlpha_ISS", kTodayRpos), 100, 0, 1, 1},
        // A degree 100 km up is 32 km along the orbit: one further craft a degree on costs one more.
        OrbitCase{"TwoInARow",
                  Orbiting("Heron:Vardun", kTodayRpos) + Orbiting("Osprey:Vardun", "-452454.34 -1409728.35 1089125.81"),
                  100, 0, 2, 2},
        OrbitCase{"WithinFiveKilometres", Orbiting("Heron:Vardun", "-416395.01 -1415762.97 1093786.88"), 100, 0, 1, 1},
        OrbitCase{"JustClear", Orbiting("Heron:Vardun", "-416195.01 -1415762.97 1093786.88"), 100, 0, 0, 0},
        OrbitCase{"ALandedCraftIsNoObstacle", Orbiting("Heron:Vardun", kTodayRpos, "Landed Moon"), 100, 0, 0, 0},
        OrbitCase{"NorAModuleOfAnother",
                  Orbiting("Heron:Vardun", "1 2 3")
                      + "VD-PL01:Vardun_pl\n  STATUS Orbiting Moon\n  RPOS -421295.01 -1415762.97 1093786.88\n"
                        "  ATTACHED 0:0,Heron\nEND\n",
                  100, 0, 0, 0},
        OrbitCase{"NorTheCraftItself", Orbiting("Kestrel:Vardun", kTodayRpos), 100, 0, 0, 0},
        // Once saved, the file holds Kestrel, and a craft attached to it rides with it.
        OrbitCase{"NorOneAttachedToTheCraftNotYetInTheFile",
                  "Heron:Vardun\n  STATUS Orbiting Moon\n  RPOS -421295.01 -1415762.97 1093786.88\n"
                  "  ATTACHED 0:1,Kestrel\nEND\n",
                  100, 0, 0, 0},
        OrbitCase{"AnotherAltitudeIsClear", Orbiting("Heron:Vardun", kTodayRpos), 110, 0, 0, 0},
        OrbitCase{"LowercaseAndComments",
                  "Heron:Vardun\n status orbiting MOON\n rpos -421295.01 -1415762.97 1093786.88 ; here\nend\n", 100, 0,
                  1, 1},
        OrbitCase{"AFigureThatIsNoNumberIsNoObstacle", Orbiting("Heron:Vardun", "-421295.01 -1415762.97 x1093786.88"),
                  100, 0, 0, 0},
        OrbitCase{"PastAWholeTurn", Orbiting("Heron:Vardun", "-405666.63 -1418618.66 1095992.55"), 100, 359.5, 1, 0.5}),
    [](const auto& row) { return std::string(row.param.label); });

// Fills every whole degree of the turn with a craft, so each one-degree step of the search lands
// beside one, and SpaceOrbit must answer with a ScenarioConflict of reason NoClearOrbitPoint.
TEST(Orbits, AreRefusedWhenNoPointOfTheTurnIsClear)
{
    // A craft every degree round the usual orbit, 100 km up.
    std::string blocks;
    // 360 blocks, degrees 0 to 359, one for each angle a one-degree search can reach.
    for (int degree = 0; degree < 360; ++degree) {
        VesselSetup other = OneRequestSetup();
        // Built by appending and moved in: GCC 12 at -O3 warns falsely
        // (-Wrestrict) on assigning or concatenating a short string here.
        std::string name(1, 'C');
        // C0 to C359 keeps every name distinct and none of them is Kestrel, so no block is passed
        // over as the craft's own.
        name.append(std::to_string(degree));
        other.VesselName = std::move(name);
        other.Slot1 = PayloadKind::Empty;
        other.Slot2 = PayloadKind::Empty;
        other.Position.OrbitAngle = degree;
        blocks += ScenarioWriter::WriteVesselBlock(other);
    }
    const Scenario scenario(blocks);
    // A default StartPosition; the test relies on it asking for the orbit the loop has filled.
    const auto spaced = Placement::SpaceOrbit(scenario.Section(), scenario.Own(), StartPosition{});
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(spaced));
    EXPECT_EQ(std::get<ScenarioConflict>(spaced).Reason, ConflictReason::NoClearOrbitPoint);
}

// ---- radio channels ----

struct ChannelCase {
    const char* label;
    std::string blocks;
    PayloadKind slot1;
    PayloadKind slot2;
    // Expected IDS and XPDR channel steps for slot 1, then slot 2. An empty slot's pair is
    // compared as well, so the rows also fix what ChooseChannels reports for an unused slot.
    ScenarioWriter::ModuleChannels channels;
};

void PrintTo(const ChannelCase& row, std::ostream* out)
{
    *out << row.label;
}

class Channels : public testing::TestWithParam<ChannelCase> {};

// The setup is named Kestrel so that the file's Kestrel blocks, and modules attached to Kestrel,
// are read as the craft's own. As the Alone row shows, with nothing in use slot 1 gets IDS 540 and
// XPDR 480, and slot 2 gets 541 and 481.
TEST_P(Channels, AreTheLowestFreeFromTodaysUp)
{
    const Scenario scenario(GetParam().blocks);
    VesselSetup setup = StartUpSetup();
    setup.VesselName = "Kestrel";
    setup.Slot1 = GetParam().slot1;
    setup.Slot2 = GetParam().slot2;
    const auto channels = Placement::ChooseChannels(scenario.Section(), scenario.Own(), setup);
    EXPECT_EQ(channels.slot1.ids, GetParam().channels.slot1.ids);
    EXPECT_EQ(channels.slot1.xpdr, GetParam().channels.slot1.xpdr);
    EXPECT_EQ(channels.slot2.ids, GetParam().channels.slot2.ids);
    EXPECT_EQ(channels.slot2.xpdr, GetParam().channels.slot2.xpdr);
}

// Builds a landed craft block with the given lines spliced in raw before END. Each line needs its
// own indent and trailing newline; an empty string leaves only STATUS.
std::string Radio(std::string_view head, std::string_view lines)
{
    std::string block(head);
    block.append("\n  STATUS Landed Moon\n").append(lines).append("END\n");
    return block;
}

constexpr auto kTank = PayloadKind::ExternalTank;
constexpr auto kVip = PayloadKind::Vip;
constexpr auto kCargo = PayloadKind::Cargo;
constexpr auto kEmpty = PayloadKind::Empty;

// TransponderTaken pushes both XPDRs up one step, to 481 and 482. NAVFREQ figures block channels
// too: IDS 540 plus NAVFREQ 541 push the IDS channels to 542 and 543. PadChannelsAreSkipped has
// 480 to 483 in use and gets 485 and 487, passing over 484 and 486. A module of the matching kind
// in its own slot keeps its channels, a replaced one frees them, and any other module on Kestrel
// keeps its channels in use.
INSTANTIATE_TEST_SUITE_P(
    Files, Channels,
    testing::Values(
        ChannelCase{"Alone", "", kTank, kVip, {{540, 480}, {541, 481}}},
        ChannelCase{"OtherCraftOnOtherChannels",
                    Radio("Heron:Vardun", "  XPDR 470\n  IDS 0:530 10\n"),
                    kTank,
                    kVip,
                    {{540, 480}, {541, 481}}},
        ChannelCase{"TransponderTaken", Radio("Heron:Vardun", "  XPDR 480\n"), kTank, kVip, {{540, 481}, {541, 482}}},
        ChannelCase{"DockingAndNavigationTaken",
                    Radio("Heron:Vardun", "  IDS 0:540 10\n") + Radio("Osprey:Vardun", "  NAVFREQ 541 482\n"),
                    kTank,
                    kVip,
                    {{542, 480}, {543, 481}}},
        ChannelCase{"PadChannelsAreSkipped",
                    Radio("Heron:Vardun", "  XPDR 480\n  NAVFREQ 481 482 483\n"),
                    kTank,
                    kVip,
                    {{540, 485}, {541, 487}}},
        ChannelCase{"KeywordsInAnyCase",
                    Radio("Heron:Vardun", "\txpdr 480 ; on\n\tids 1:540 5\n"),
                    kTank,
                    kVip,
                    {{541, 481}, {542, 482}}},
        ChannelCase{"TheModulesOfOtherCraftCount",
                    Radio("VD-PL01:Vardun_tl", "  ATTACHED 0:0,Heron\n  IDS 0:540 10\n  XPDR 480\n"),
                    kTank,
                    kEmpty,
                    {{541, 481}, {541, 481}}},
        ChannelCase{
            "SlotTwoAloneKeepsItsOwn", Radio("Heron:Vardun", "  XPDR 480\n"), kEmpty, kCargo, {{540, 480}, {541, 481}}},
        ChannelCase{"TheCraftsOwnRadioCounts",
                    Radio("Kestrel:Vardun", "  XPDR 480\n  NAVFREQ 540 0\n"),
                    kTank,
                    kEmpty,
                    {{541, 481}, {541, 481}}},
        ChannelCase{"AModuleThatStaysKeepsItsChannels",
                    Radio("Kestrel:Vardun", "") + Radio("Heron:Vardun", "  XPDR 481\n")
                        + Radio("VD-PL01:Vardun_pl", "  ATTACHED 0:0,Kestrel\n  IDS 0:545 10\n  XPDR 490\n"),
                    kCargo,
                    kVip,
                    {{545, 490}, {541, 482}}},
        ChannelCase{"AModuleReplacedFreesItsChannels",
                    Radio("Kestrel:Vardun", "")
                        + Radio("VD-PL01:Vardun_pl", "  ATTACHED 0:0,Kestrel\n  IDS 0:540 10\n  XPDR 480\n"),
                    kVip,
                    kEmpty,
                    {{540, 480}, {541, 481}}},
        ChannelCase{"AModuleInTheOtherSlotStays",
                    Radio("Kestrel:Vardun", "")
                        + Radio("VD-PL02:Vardun_pl", "  ATTACHED 0:1,Kestrel\n  IDS 0:540 10\n  XPDR 480\n"),
                    kTank,
                    kCargo,
                    {{541, 481}, {540, 480}}},
        ChannelCase{"AModuleOfAnotherClassOnTheCraftStays",
                    Radio("Kestrel:Vardun", "") + Radio("Probe:Sonde", "  ATTACHED 1:0,Kestrel\n  XPDR 480\n"),
                    kTank,
                    kEmpty,
                    {{540, 481}, {541, 481}}}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
