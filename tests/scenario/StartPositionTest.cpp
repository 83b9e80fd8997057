// Where a craft starts, as the writer writes it and the reader reads it back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "scenario/ScenarioWriter.h"
#include "scenario/VesselReader.h"
#include "tests/scenario/ScenarioFiles.h"
#include "tests/support/ExampleSetups.h"
#include "tests/support/ScenarioText.h"

namespace {

using Notes = std::vector<std::string>;

// Used by rows that feed the writer figures with no number, or figures beyond any range.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A position giving only a pad and a heading. Every other field keeps StartPosition's default.
StartPosition OnPad(int pad, double heading)
{
    StartPosition position;
    position.Pad = pad;
    position.Heading = heading;
    return position;
}

// Site takes the longitude first, then the latitude, as the POS line writes them.
StartPosition OnSite(double longitude, double latitude, double heading)
{
    StartPosition position;
    position.Site = LandingSite{longitude, latitude};
    position.Heading = heading;
    return position;
}

// An orbit given by altitude and angle. The angle defaults to 0, which is where the writer's
// default orbit starts.
StartPosition InOrbit(double altitude, double angle = 0.0)
{
    StartPosition position;
    position.Altitude = altitude;
    position.OrbitAngle = angle;
    return position;
}

// Marks a position as the file's own. The default argument gives an otherwise default position,
// which rows expecting AsInFile() compare against.
StartPosition AsInFile(StartPosition position = {})
{
    position.AsInFile = true;
    return position;
}

// Keeps Status and StatusText in step by indexing VesselStatusTexts with the enum's value. The
// status must fall within that array.
VesselSetup RecordAt(VesselStatus status, const StartPosition& position)
{
    VesselSetup setup = StartUpSetup();
    setup.Status = status;
    setup.StatusText = std::string(VesselStatusTexts[static_cast<std::size_t>(status)]);
    setup.Position = position;
    return setup;
}

// The lines between STATUS and PRPLEVEL.
std::vector<std::string> PositionLinesOf(const std::string& block)
{
    const auto lines = SplitCrLf(block);
    const auto fuel = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.starts_with("  PRPLEVEL"); });
    // Skips two lines, which assumes the block begins with its head line and then STATUS. If no
    // PRPLEVEL line exists, fuel is end and every later line is taken.
    return {lines.begin() + 2, fuel};
}

struct WrittenCase {
    const char* label;
    VesselStatus status;
    StartPosition position;
    std::vector<std::string> lines;
};

void PrintTo(const WrittenCase& row, std::ostream* out)
{
    *out << row.label;
}

class WrittenPosition : public testing::TestWithParam<WrittenCase> {};

// Besides the position lines, every line of each block must stay within 254 characters, including
// for the extreme rows.
TEST_P(WrittenPosition, GivesTheLinesWorkedOutByHand)
{
    const std::string block = ScenarioWriter::WriteVesselBlock(RecordAt(GetParam().status, GetParam().position));
    EXPECT_EQ(PositionLinesOf(block), GetParam().lines);
    for (const auto& line : SplitCrLf(block)) {
        EXPECT_LE(line.size(), 254U);
    }
}

// The writer's landed default: pad 1 with HEADING 65.00 and a trailing blank. Rows whose position
// cannot be written fall back to this.
const std::vector<std::string> kTodayLanded{"  BASE Brighton Beach:1", "  HEADING 65.00 "};
// The writer's orbiting default, which the Orbit row shows is what InOrbit(100.0) gives.
const std::vector<std::string> kTodayOrbiting{"  RPOS -421295.01 -1415762.97 1093786.88",
                                              "  RVEL -1589.754 296.276 -228.838"};

// 123.456 rounds to 123.46. 359.999 rounds to 360.00, which is written as 0.00. −90 goes round to
// 270. Pad 7 falls back to pad 1. 179.12345678 is written to seven decimals as 179.1234568.
// −0.00000001 and −0.0 print without a sign. 1e300 and −∞ clamp to 180 and −90, while an infinite
// heading gives 65. NaN gives 0 0 65. Landed ignores altitude and orbiting ignores the pad. An
// angle of 720 equals 0. Altitudes of 1e300 and −5 give the highest and lowest orbits.
INSTANTIATE_TEST_SUITE_P(
    Lines, WrittenPosition,
    testing::Values(
        WrittenCase{"Default", VesselStatus::Landed, {}, kTodayLanded},
        WrittenCase{"FirstFreePadIsPadOneHere", VesselStatus::Landed, OnPad(0, 65.0), kTodayLanded},
        WrittenCase{
            "PadSixFacingNorth", VesselStatus::Landed, OnPad(6, 0.0), {"  BASE Brighton Beach:6", "  HEADING 0.00 "}},
        WrittenCase{"HeadingToTwoDecimals",
                    VesselStatus::Landed,
                    OnPad(2, 123.456),
                    {"  BASE Brighton Beach:2", "  HEADING 123.46 "}},
        WrittenCase{"AlmostAWholeTurnIsNorth",
                    VesselStatus::Landed,
                    OnPad(3, 359.999),
                    {"  BASE Brighton Beach:3", "  HEADING 0.00 "}},
        WrittenCase{"NegativeHeadingGoesRound",
                    VesselStatus::Landed,
                    OnPad(4, -90.0),
                    {"  BASE Brighton Beach:4", "  HEADING 270.00 "}},
        WrittenCase{"NoSuchPad", VesselStatus::Landed, OnPad(7, 65.0), kTodayLanded},
        WrittenCase{"Site",
                    VesselStatus::Landed,
                    OnSite(-23.5, 12.25, 90.0),
                    {"  POS -23.5000000 12.2500000", "  HEADING 90.00 "}},
        WrittenCase{"SiteToSevenDecimals",
                    VesselStatus::Landed,
                    OnSite(179.12345678, -89.87654321, 65.0),
                    {"  POS 179.1234568 -89.8765432", "  HEADING 65.00 "}},
        WrittenCase{"ZeroHasNoSign",
                    VesselStatus::Landed,
                    OnSite(-0.00000001, -0.0, 65.0),
                    {"  POS 0.0000000 0.0000000", "  HEADING 65.00 "}},
        WrittenCase{"FiguresBeyondRangeAreClamped",
                    VesselStatus::Landed,
                    OnSite(1e300, -kInfinity, kInfinity),
                    {"  POS 180.0000000 -90.0000000", "  HEADING 65.00 "}},
        WrittenCase{"NoNumbersGiveTheDefaults",
                    VesselStatus::Landed,
                    OnSite(kNan, kNan, kNan),
                    {"  POS 0.0000000 0.0000000", "  HEADING 65.00 "}},
        WrittenCase{"AsInFileLandedIsTheDefault", VesselStatus::Landed, AsInFile(OnPad(4, 10.0)), kTodayLanded},
        WrittenCase{"AltitudeIsNotForALandedCraft", VesselStatus::Landed, InOrbit(500.0), kTodayLanded},
        WrittenCase{"Orbit", VesselStatus::Orbiting, InOrbit(100.0), kTodayOrbiting},
        WrittenCase{"AsInFileOrbitingIsTheDefault", VesselStatus::Orbiting, AsInFile(InOrbit(500.0, 3.0)),
                    kTodayOrbiting},
        WrittenCase{"PadIsNotForAnOrbitingCraft", VesselStatus::Orbiting, OnPad(4, 10.0), kTodayOrbiting},
        WrittenCase{"AltitudeNoNumber", VesselStatus::Orbiting, InOrbit(kNan, kNan), kTodayOrbiting},
        WrittenCase{"AWholeTurnIsTheStart", VesselStatus::Orbiting, InOrbit(100.0, 720.0), kTodayOrbiting},
        WrittenCase{"TooHighIsTheHighest",
                    VesselStatus::Orbiting,
                    InOrbit(1e300),
                    {"  RPOS -4982650.12 -16744208.59 12936201.94", "  RVEL -462.267 86.151 -66.541"}},
        WrittenCase{"TooLowIsTheLowest",
                    VesselStatus::Orbiting,
                    InOrbit(-5.0),
                    {"  RPOS -401811.83 -1350289.71 1043203.70", "  RVEL -1627.841 303.374 -234.320"}}),
    [](const auto& row) { return std::string(row.param.label); });

// Every position the options give comes back from the writer's text.
struct RoundTripCase {
    const char* label;
    VesselStatus status;
    StartPosition position;
};

void PrintTo(const RoundTripCase& row, std::ostream* out)
{
    *out << row.label;
}

class PositionRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The writer's whole scenario is read back. The whole record must match, and nothing may be named
// as unrepresented.
TEST_P(PositionRoundTrip, ReadsBackFromTheWritersText)
{
    VesselSetup setup = RecordAt(GetParam().status, GetParam().position);
    // With a cargo module the written scenario holds a module block beside the craft's, and the
    // record must still come back unchanged.
    setup.Slot1 = PayloadKind::Cargo;
    auto result = VesselReader::ReadCraft(ScenarioWriter::WriteScenario(setup), "Vardun");
    ASSERT_TRUE(std::holds_alternative<VesselReading>(result));
    const VesselReading& reading = std::get<VesselReading>(result);
    ExpectSameRecord(reading.Setup, setup);
    EXPECT_EQ(reading.Unrepresented, Notes{});
}

// The rows cover headings up to 359.99, sites at the ±180 and −90 edges and to seven decimals,
// altitudes from 15 to 20 000 including 250.125, and orbit angles of 1, 180 and 359.
INSTANTIATE_TEST_SUITE_P(
    Positions, PositionRoundTrip,
    testing::Values(RoundTripCase{"PadOne", VesselStatus::Landed, OnPad(1, 65.0)},
                    RoundTripCase{"PadSix", VesselStatus::Landed, OnPad(6, 359.99)},
                    RoundTripCase{"PadThreeNorth", VesselStatus::Landed, OnPad(3, 0.0)},
                    RoundTripCase{"Site", VesselStatus::Landed, OnSite(-23.5, 12.25, 90.5)},
                    RoundTripCase{"SiteAtTheEdges", VesselStatus::Landed, OnSite(180.0, -90.0, 0.01)},
                    RoundTripCase{"SiteFine", VesselStatus::Landed, OnSite(12.3456789, -0.0000001, 200.0)},
                    RoundTripCase{"Lowest", VesselStatus::Orbiting, InOrbit(15.0)},
                    RoundTripCase{"Usual", VesselStatus::Orbiting, InOrbit(100.0)},
                    RoundTripCase{"ToTheMetre", VesselStatus::Orbiting, InOrbit(250.125)},
                    RoundTripCase{"Highest", VesselStatus::Orbiting, InOrbit(20'000.0)},
                    RoundTripCase{"MovedADegree", VesselStatus::Orbiting, InOrbit(100.0, 1.0)},
                    RoundTripCase{"MovedMostOfATurn", VesselStatus::Orbiting, InOrbit(5'000.0, 359.0)},
                    RoundTripCase{"HalfwayRound", VesselStatus::Orbiting, InOrbit(100.0, 180.0)}),
    [](const auto& row) { return std::string(row.param.label); });

// Position lines as files hold them: what the record can hold is read, the
// rest reads as the file's own position, and no position line is ever
// named as lost, since a save keeps them.
struct FileCase {
    const char* label;
    const char* lines;  // the craft's lines after its head line
    StartPosition position;
    Notes notes;
};

void PrintTo(const FileCase& row, std::ostream* out)
{
    *out << row.label;
}

class PositionInFile : public testing::TestWithParam<FileCase> {};

TEST_P(PositionInFile, ReadsAsTheRecordCanHoldIt)
{
    // The row's lines follow the head line "Kestrel:Vardun", and END is appended directly, so each
    // row's lines must end with their own newline.
    const std::string text = std::string("BEGIN_SHIPS\nKestrel:Vardun\n") + GetParam().lines + "END\nEND_SHIPS\n";
    auto result = VesselReader::ReadCraft(text, "Kestrel");
    ASSERT_TRUE(std::holds_alternative<VesselReading>(result));
    const VesselReading& reading = std::get<VesselReading>(result);
    ExpectSamePosition(reading.Setup.Position, GetParam().position);
    EXPECT_EQ(reading.Unrepresented, GetParam().notes);
}

// Only what the record can hold is read: a pad of 1 to 6 on this base with a heading, a site, or
// the writer's orbit. A whole turn reads as 0, and −90 reads as 270. An RPOS shifted along the
// orbit reads as angle 1. Anything else reads AsInFile: another base, a doubled blank, pad 0 or 7,
// a missing heading or place, BASE together with POS, POS at 200, BASE twice, ALT, rotation lines,
// ELEMENTS, a missing or reversed RVEL, or an RPOS of its own. Only Mars is named, as "body Mars".
INSTANTIATE_TEST_SUITE_P(
    Files, PositionInFile,
    testing::Values(
        FileCase{"Pad", "  STATUS Landed Moon\n  BASE Brighton Beach:4\n  HEADING 12.5\n", OnPad(4, 12.5), {}},
        FileCase{"AnyCase", "status landed moon\nbase BRIGHTON beach:2 ; by hand\nheading 7\n", OnPad(2, 7.0), {}},
        FileCase{"BlanksAfterTheColon", "STATUS Landed Moon\nBASE Brighton Beach: 3\nHEADING 0\n", OnPad(3, 0.0), {}},
        FileCase{"HeadingAWholeTurn", "STATUS Landed Moon\nBASE Brighton Beach:1\nHEADING 360.00\n", OnPad(1, 0.0), {}},
        FileCase{"HeadingBelowZero", "STATUS Landed Moon\nBASE Brighton Beach:1\nHEADING -90\n", OnPad(1, 270.0), {}},
        FileCase{"Site",
                 "STATUS Landed Moon\nPOS -33.4500000 2.2500000\nHEADING 181.25\n",
                 OnSite(-33.45, 2.25, 181.25),
                 {}},
        FileCase{"OtherBase", "STATUS Landed Moon\nBASE Olympus:2\nHEADING 65\n", AsInFile(), {}},
        FileCase{"BaseWithTwoBlanks", "STATUS Landed Moon\nBASE Brighton  Beach:2\nHEADING 65\n", AsInFile(), {}},
        FileCase{"PadSeven", "STATUS Landed Moon\nBASE Brighton Beach:7\nHEADING 65\n", AsInFile(), {}},
        FileCase{"PadZero", "STATUS Landed Moon\nBASE Brighton Beach:0\nHEADING 65\n", AsInFile(), {}},
        FileCase{"NoHeading", "STATUS Landed Moon\nBASE Brighton Beach:1\n", AsInFile(), {}},
        FileCase{"NoPlace", "STATUS Landed Moon\nHEADING 65\n", AsInFile(), {}},
        FileCase{"BaseAndSite", "STATUS Landed Moon\nBASE Brighton Beach:1\nPOS 1 2\nHEADING 65\n", AsInFile(), {}},
        FileCase{"SiteOffTheMap", "STATUS Landed Moon\nPOS 200 2\nHEADING 65\n", AsInFile(), {}},
        FileCase{"BaseTwice",
                 "STATUS Landed Moon\nBASE Brighton Beach:1\nBASE Brighton Beach:2\nHEADING 65\n",
                 AsInFile(),
                 {}},
        FileCase{"Altitude", "STATUS Landed Moon\nPOS 1 2\nHEADING 65\nALT 0.5\n", AsInFile(), {}},
        FileCase{"LandedWithRotation", "STATUS Landed Moon\nPOS 1 2\nHEADING 65\nAROT 0 1 0\n", AsInFile(), {}},
        FileCase{"LandedWithAnOrbit",
                 "STATUS Landed Moon\nRPOS -421295.01 -1415762.97 1093786.88\nRVEL -1589.754 296.276 -228.838\n",
                 AsInFile(),
                 {}},
        FileCase{"Mars", "STATUS Landed Mars\nBASE Brighton Beach:1\nHEADING 65\n", AsInFile(), {"body Mars"}},
        FileCase{"NoStatus", "BASE Brighton Beach:1\nHEADING 65\n", AsInFile(), {}},
        FileCase{"Orbit",
                 "STATUS Orbiting Moon\n  RPOS -421295.01 -1415762.97 1093786.88\n  rvel -1589.754 296.276 "
                 "-228.838\n",
                 InOrbit(100.0),
                 {}},
        FileCase{"OrbitMovedByTheSpacing",
                 "STATUS Orbiting Moon\nRPOS -452454.34 -1409728.35 1089125.81\nRVEL -1582.979 318.186 -245.765\n",
                 InOrbit(100.0, 1.0),
                 {}},
        FileCase{
            "OrbitOfItsOwn", "STATUS Orbiting Moon\nRPOS 1 2 3\nRVEL -1589.754 296.276 -228.838\n", AsInFile(), {}},
        FileCase{"OrbitWithRotation",
                 "STATUS Orbiting Moon\nRPOS -421295.01 -1415762.97 1093786.88\nRVEL -1589.754 "
                 "296.276 -228.838\nAROT 1 2 3\nVROT 0 0 0\n",
                 AsInFile(),
                 {}},
        FileCase{"OrbitWithElements", "STATUS Orbiting Moon\nELEMENTS 1838000 0 0 0 0 0 51544\n", AsInFile(), {}},
        FileCase{
            "OrbitWithoutVelocity", "STATUS Orbiting Moon\nRPOS -421295.01 -1415762.97 1093786.88\n", AsInFile(), {}},
        FileCase{"OrbitWithABase",
                 "STATUS Orbiting Moon\nRPOS -421295.01 -1415762.97 1093786.88\nRVEL -1589.754 296.276 "
                 "-228.838\nBASE Brighton Beach:1\n",
                 AsInFile(),
                 {}},
        FileCase{"OrbitBackwards",
                 "STATUS Orbiting Moon\nRPOS -421295.01 -1415762.97 1093786.88\nRVEL 1589.754 -296.276 228.838\n",
                 AsInFile(),
                 {}}),
    [](const auto& row) { return std::string(row.param.label); });

// A module the simulator saved carries a position of its own, which goes
// where its craft goes; a save keeps those lines, so none is named.
TEST(PositionInFile, OfAModuleIsNeverNamed)
{
    // Both craft and module carry rotation lines, so the craft's position reads as the file's own.
    // The module, with class Vardun_pl on port 0:0, reads as slot 1 Cargo.
    const std::string text =
        "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Orbiting Moon\n  RPOS 1 2 3\n  RVEL 4 5 6\n  AROT 0 0 0\nEND\n"
        "VD-PL01:Vardun_pl\n  STATUS Orbiting Moon\n  RPOS 1 2 3\n  RVEL 4 5 6\n  AROT 0 0 0\n  VROT 0 0 0\n"
        "  ATTACHED 0:0,Kestrel\n  IDS 0:540 10\n  XPDR 480\nEND\nEND_SHIPS\n";
    auto result = VesselReader::ReadCraft(text, "Kestrel");
    ASSERT_TRUE(std::holds_alternative<VesselReading>(result));
    const VesselReading& reading = std::get<VesselReading>(result);
    EXPECT_TRUE(reading.Setup.Position.AsInFile);
    EXPECT_EQ(reading.Setup.Slot1, PayloadKind::Cargo);
    EXPECT_EQ(reading.Unrepresented, Notes{});
}

// The channels given go into each module's IDS and XPDR lines.
TEST(ModuleChannels, AreWrittenIntoEachModulesLines)
{
    // One {ids, xpdr} pair for each slot.
    const ScenarioWriter::ModuleChannels channels{{542, 485}, {543, 487}};
    // The first argument picks the slot. Slot 1 takes the first pair and port 0:0, and slot 2
    // takes the second pair and port 0:1. The kind picks the class suffix: Vip gives _hc and Cargo
    // gives _pl.
    EXPECT_EQ(ScenarioWriter::WritePayloadBlock(1, PayloadKind::Vip, "Landed", "Kestrel", "VD-PL01", channels),
              CrLfLines({"VD-PL01:Vardun_hc", "  STATUS Landed Moon", "  ATTACHED 0:0,Kestrel", "  IDS 0:542 10",
                         "  XPDR 485", "END"}));
    EXPECT_EQ(ScenarioWriter::WritePayloadBlock(2, PayloadKind::Cargo, "Landed", "Kestrel", "VD-PL02", channels),
              CrLfLines({"VD-PL02:Vardun_pl", "  STATUS Landed Moon", "  ATTACHED 0:1,Kestrel", "  IDS 0:543 10",
                         "  XPDR 487", "END"}));
}

// A module's radio channels, whatever steps a save gave them, are read back
// and not named as lost.
TEST(PositionInFile, ModuleChannelsComeBack)
{
    VesselSetup setup = StartUpSetup();
    setup.VesselName = "Kestrel";
    setup.Slot1 = PayloadKind::Vip;
    setup.Slot2 = PayloadKind::Cargo;
    const ScenarioWriter::ModuleChannels channels{{542, 485}, {543, 487}};
    // The channels written into each module's IDS and XPDR lines must come back in
    // reading.Channels, slot by slot.
    auto result = VesselReader::ReadCraft(ScenarioWriter::WriteScenario(setup, {}, channels), "Kestrel");
    ASSERT_TRUE(std::holds_alternative<VesselReading>(result));
    const VesselReading& reading = std::get<VesselReading>(result);
    EXPECT_EQ(reading.Channels.slot1.ids, 542);
    EXPECT_EQ(reading.Channels.slot1.xpdr, 485);
    EXPECT_EQ(reading.Channels.slot2.ids, 543);
    EXPECT_EQ(reading.Channels.slot2.xpdr, 487);
    EXPECT_EQ(reading.Unrepresented, Notes{});
}

}  // namespace
