/*
 * Checks that ScenarioCheck::Check reports what the simulator will do with a scenario text, in
 * line order. Each finding is written out as one line by Written, and the whole list is compared.
 * Texts built inline cover each finding code, and clean texts must give no finding at all. One
 * test checks that an oversized text gives a single file-wide finding. Fixture files read from
 * disk must give only NoClass notes that a default FindingFilter hides, and each faulty fixture
 * must give exactly one other finding, whose line and code are checked.
 */
#include "scenario/ScenarioCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/CraftSection.h"
#include "scenario/FindingCodes.h"
#include "scenario/FindingFilter.h"
#include "scenario/FindingWords.h"
#include "tests/scenario/ScenarioFiles.h"

namespace {

using namespace std::string_literals;

// A finding on one line, as the rows below write them out:
// "<line> <error|warning|note> [<craft>] <code>: <message>".
std::string Written(const ScenarioFinding& finding)
{
    std::string line = std::to_string(finding.Line);
    line.append(" ").append(FindingCodes::SeverityWord(finding.Level)).append(" [");
    // Craft.Name goes in as stored, while FindingWords::Message spells control characters out. So
    // in the last row the brackets hold the raw escape byte and the message shows <U+001B>.
    line.append(finding.Craft.Name).append("] ").append(FindingCodes::Of(finding.Code).Word);
    line.append(": ").append(FindingWords::Message(finding));
    return line;
}

struct CheckCase {
    const char* label;
    std::string text;
    // The expected findings as Written formats them, in the order Check returns them. An empty
    // list means the text must pass in silence.
    std::vector<std::string> findings;
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.label;
}

class Check : public testing::TestWithParam<CheckCase> {};

// Every finding, notes included, is compared as one list, so an extra, missing or reordered
// finding fails the row.
TEST_P(Check, NamesWhatTheSimulatorWillDoInLineOrder)
{
    std::vector<std::string> found;
    for (const ScenarioFinding& finding : ScenarioCheck::Check(GetParam().text)) {
        found.push_back(Written(finding));
    }
    EXPECT_EQ(found, GetParam().findings);
}

// Two craft and a module as the simulator reads them without a surprise:
// keywords in any case, comments, a craft's receivers on one channel.
const std::string kClean =
    "BEGIN_DESC\n"
    "Two craft at Brighton Beach. BEGIN_SHIPS is not at the start of this line.\n"
    "END_DESC\n"
    "BEGIN_SHIPS\n"
    "Kestrel:Vardun ; the lander\n"
    "  STATUS Landed Moon\n"
    "  BASE Brighton Beach:1\n"
    "  NAVFREQ 0 0\n"
    "END\n"
    "VD-PL01:Vardun_pa\n"
    "  STATUS Landed Moon\n"
    "  ATTACHED 0:0,kestrel ; the only craft of that name, case aside\n"
    "  IDS 0:540 10\n"
    "  XPDR 480\n"
    "END\n"
    "Moon Lander:Vardun\n"
    "\tstatus landed moon\n"
    "\tbase brighton beach:2\n"
    "\txpdr 500\n"
    "\tend ; the second craft\n"
    "End_Ships\n"
    "BEGIN_CAMERA\n"
    "  TARGET Kestrel\n"
    "END_CAMERA\n";

// 249 characters plus ":Vardun" make a head line of 256 bytes, one over the 255 the message gives.
// The line ending is not counted: the CR LF row and the LF row both report 256.
const std::string kLongName(249, 'x');
// How the messages show that name: its first 64 characters followed by "...".
const std::string kLongNameShown = std::string(64, 'x') + "...";

// Lines count from 1 over the whole text. In HeadLineTooLong the long head line is the fourth,
// after BEGIN_SHIPS, A's head line and END. The craft lost are named up to five and the rest
// counted: the long one and C1 to C4 are named, and C5 and C6 become "and 2 more". In
// TwoCraftOnOnePad the warning sits on Tug's BASE line, 11, and points to Kestrel's BASE line, 4;
// Heron is orbiting and holds no pad.
INSTANTIATE_TEST_SUITE_P(
    Texts, Check,
    testing::Values(
        CheckCase{"Clean", kClean, {}},
        CheckCase{
            "HeadLineTooLong",
            "BEGIN_SHIPS\r\nA:Vardun\r\nEND\r\n" + kLongName + ":Vardun\r\nEND\r\nB:Hauler\r\nEND\r\nEND_SHIPS\r\n",
            {"4 error [" + kLongName + "] head-line-too-long: the head line of craft " + kLongNameShown
             + " is 256 bytes long, more than the 255 the simulator reads: it stops reading craft here and "
               "loses 2 craft: "
             + kLongNameShown + " and B"}},
        CheckCase{"HeadLineTooLongBeforeManyCraft",
                  "BEGIN_SHIPS\n" + kLongName
                      + ":Vardun\nEND\nC1:Hauler\nEND\nC2:Hauler\nEND\nC3:Hauler\nEND\nC4:Hauler\nEND\nC5:Hauler\nEND\n"
                        "C6:Hauler\nEND\nEND_SHIPS\n",
                  {"2 error [" + kLongName + "] head-line-too-long: the head line of craft " + kLongNameShown
                   + " is 256 bytes long, more than the 255 the simulator reads: it stops reading craft here and "
                     "loses 7 craft: "
                   + kLongNameShown + ", C1, C2, C3, C4 and 2 more"}},
        CheckCase{"BlankAndCommentLinesWhereAHeadLineIsDue",
                  "BEGIN_SHIPS\n \t\nA:Vardun\nEND\n; the second craft\nB:Vardun\nEND\nEND_SHIPS\n",
                  {"2 error [] blank-head-line: blank line where a craft's head line is due, at the start of the "
                   "craft section: the simulator reads a craft with no name and no class here and stops the load "
                   "with an error",
                   "5 error [] blank-head-line: comment line where a craft's head line is due, after the block of A: "
                   "the simulator reads a craft with no name and no class here and stops the load with an error"}},
        CheckCase{"SemicolonInAName",
                  "BEGIN_SHIPS\nKestrel;2:Vardun\nEND\nEND_SHIPS\n",
                  {"2 warning [Kestrel] semicolon-in-name: the head line \"Kestrel;2:Vardun\" is cut at its ';', which "
                   "starts a comment: the simulator reads the craft Kestrel, and the class is the name, Kestrel"}},
        CheckCase{"NoClass",
                  "BEGIN_SHIPS\n  Mir  ; the station\n  STATUS Orbiting Moon\nEND\nEND_SHIPS\n",
                  {"2 note [Mir] no-class: the head line of craft Mir names no class: the class is the name, so the "
                   "simulator loads Mir as a craft of class Mir"}},
        CheckCase{"AttachedToNoCraft",
                  "BEGIN_SHIPS\nKestrel:Vardun\nEND\nVD-PL01:Vardun_pa\n  ATTACHED 0:0,Moon\nEND\n"
                  "VD-PL02:Vardun_pl\n  ATTACHED 0:1,\nEND\nEND_SHIPS\n",
                  {"5 error [VD-PL01] attached-to-nothing: module VD-PL01 is left unattached: its ATTACHED line "
                   "names \"Moon\", and no craft has that name",
                   "8 error [VD-PL02] attached-to-nothing: module VD-PL02 is left unattached: its ATTACHED line "
                   "names no craft"}},
        CheckCase{"AttachedNameCutToNoCraft",
                  "BEGIN_SHIPS\nMoon Lander:Vardun\nEND\nVD-PL01:Vardun_pa\n  ATTACHED 0:0,Moon Lander\nEND\n"
                  "END_SHIPS\n",
                  {"5 error [VD-PL01] attached-to-nothing: module VD-PL01 is left unattached: its ATTACHED line "
                   "names \"Moon Lander\", which the simulator reads as \"Moon\", and no craft has that name"}},
        CheckCase{"AttachedNameCutToAnotherCraft",
                  "BEGIN_SHIPS\nMoon:Station\nEND\nMoon Lander:Vardun\nEND\nVD-PL01:Vardun_pa\n"
                  "  ATTACHED 0:0,Moon Lander\nEND\nEND_SHIPS\n",
                  {"7 warning [VD-PL01] attached-name-cut: module VD-PL01 is attached to Moon (line 2), not to \"Moon "
                   "Lander\": the simulator reads the name of an ATTACHED line up to its first blank"}},
        CheckCase{"AttachedToTheFirstCraftOfTheNameInAnyCase",
                  "BEGIN_SHIPS\nISS:Station\nEND\niss:Vardun\nEND\nVD-PL01:Vardun_pa\n  ATTACHED 0:0,iss\nEND\n"
                  "END_SHIPS\n",
                  {"4 warning [iss] same-name: craft iss has the name of ISS (line 2), ASCII case aside: the simulator "
                   "finds a craft by name without regard to case and always takes ISS, the first, so modules meant "
                   "for either attach to it",
                   "7 warning [VD-PL01] attached-other-case: module VD-PL01 is attached to ISS (line 2), not to iss "
                   "(line 4): the simulator takes the first craft whose name matches, ASCII case aside"}},
        CheckCase{"SameNameTwice",
                  "BEGIN_SHIPS\nKestrel:Vardun\nEND\nKestrel:Hauler\nEND\nEND_SHIPS\n",
                  {"4 warning [Kestrel] same-name: craft Kestrel has the name of Kestrel (line 2): the simulator finds "
                   "a craft by name without regard to case and always takes Kestrel, the first, so modules meant for "
                   "either attach to it"}},
        CheckCase{"TwoCraftOnOnePad",
                  "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:1\nEND\n"
                  "Heron:Vardun\n  BASE Brighton Beach:3\n  STATUS Orbiting Moon\nEND\n"  // not landed: no pad
                  "Tug:Hauler\n  BASE Brighton Beach:1\n  STATUS Landed Moon\nEND\nEND_SHIPS\n",
                  {"11 warning [Tug] pad-taken: craft Tug stands on pad 1 of Brighton Beach, as Kestrel does (line 4): "
                   "the simulator puts both at the pad's centre"}},
        CheckCase{
            "APadTheBaseDoesNotHave",
            "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:7\nEND\n"
            "Heron:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach\nEND\nEND_SHIPS\n",
            {"4 error [Kestrel] no-such-pad: craft Kestrel stands on pad 7 of Brighton Beach, which has pads 1 to "
             "6: the simulator has no such pad to put it on",
             "8 error [Heron] no-such-pad: craft Heron names no pad of Brighton Beach: the simulator has no such "
             "pad to put it on"}},
        CheckCase{"ABaseTheMoonDoesNotHave",
                  "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Bay:1\nEND\n"
                  "Heron:Vardun\n  STATUS Landed Mars\n  BASE Olympus:1\nEND\nEND_SHIPS\n",  // other bodies unknown
                  {"4 error [Kestrel] unknown-base: craft Kestrel stands at base \"Brighton Bay\", which the Moon does "
                   "not have: the simulator stops the load with an error (the Moon's base is Brighton Beach)"}},
        CheckCase{"ACraftByPosOnAPadTakenByBase",
                  "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:6\nEND\n"
                  // Pad 6 as the simulator's own files give it by POS.
                  "Heron:Glider\n  STATUS Landed Moon\n  POS -33.4299196 41.1217033\nEND\nEND_SHIPS\n",
                  {"8 warning [Heron] landed-too-close: craft Heron stands 0 m from Kestrel (line 4): the simulator "
                   "sets both down there, less than 30 m apart, where they may touch or overlap"}},
        CheckCase{"LandedCraftWithin30m",
                  "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\n  POS -33.0 10.0\nEND\n"
                  "Heron:Glider\n  STATUS Landed Moon\n  POS -33.0 10.0013\nEND\n"  // 39 m from Kestrel
                  "Tug:Hauler\n  status landed moon\n  pos -33.0 10.0006 ; 18 m from Kestrel and 21 m from Heron\nEND\n"
                  "END_SHIPS\n",
                  {"12 warning [Tug] landed-too-close: craft Tug stands 18 m from Kestrel (line 4): the simulator sets "
                   "both down there, less than 30 m apart, where they may touch or overlap"}},
        CheckCase{"LandedCraftOfOneShipOrOnOtherBodies",
                  "BEGIN_SHIPS\nKestrel:Vardun\n  STATUS Landed Moon\n  POS -33.0 10.0\n  DOCKINFO 0:0,heron\nEND\n"
                  "Heron:Glider\n  STATUS Landed Moon\n  POS -33.0 10.0001\nEND\n"
                  "Tug:Hauler\n  STATUS Landed Earth\n  POS -33.0 10.0\nEND\n"
                  "Box:Crate\n  STATUS Landed Moon\n  POS -33.0 10.0\n  ATTACHED 0:0,Kestrel\nEND\n"
                  "END_SHIPS\n",
                  {}},
        CheckCase{"ReceiversNeverShareAChannel",
                  "BEGIN_SHIPS\n"
                  "Kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:1\n  NAVFREQ 484 166 9\nEND\n"
                  "Heron:Glider\n  STATUS Landed Moon\n  BASE Brighton Beach:2\n  NAVFREQ 484 166 9\nEND\n"
                  "END_SHIPS\n",
                  {}},
        CheckCase{"TransponderHiddenByAnotherInOrbit",
                  "BEGIN_SHIPS\n"
                  "Kestrel:Vardun\n  STATUS Orbiting Moon\n  RPOS 1838000 0 0\n  XPDR 480\nEND\n"
                  "Heron:Glider\n  STATUS Orbiting Moon\n  RPOS 1838000 0 500000\n  XPDR 480x ; read as 480\nEND\n"
                  "Tug:Hauler\n  STATUS Orbiting Moon\n  RPOS 1838000 0 -1200000\n  XPDR 480\nEND\n"  // too far
                  "END_SHIPS\n",
                  {"10 warning [Heron] channel-shared: craft Heron's XPDR is on 132.00 MHz (step 480), as is craft "
                   "Kestrel's XPDR (line 5), 500.0 km away: a receiver between them hears only the nearer of the two"}},
        CheckCase{
            "TransmittersThatCannotHideEachOther",
            "BEGIN_SHIPS\n"
            "Kestrel:Vardun\n  STATUS Orbiting Moon\n  RPOS 1838000 0 0\n  XPDR 480\n  IDS 0:0 10\nEND\n"
            "Mir\n  STATUS Orbiting Earth\n  RPOS 1838000 0 0\n  XPDR 480\n  IDS 0:0 10\nEND\n"  // another body
            "Heron:Glider\n  STATUS Landed Moon\n  POS 0 0\n  XPDR 480\nEND\n"                   // landed, not orbiting
            "Tug:Hauler\n  XPDR 480\nEND\n"                                                      // no place known
            "Box:Crate\n  STATUS Orbiting Moon\n  RPOS 1838000 0 5000\n  ATTACHED 0:0,Kestrel\n  "
            "IDS 0:480 10\nEND\n"  // on Kestrel's ship, where Kestrel is
            "Probe:Sonde\n  STATUS Orbiting Moon\n  RPOS 1838000 0 50000\n  IDS 0:480 10\nEND\n"  // 50 km: beyond 10
            "Dock:Station\n  STATUS Orbiting Moon\n  RPOS 1838000 0 150\n  XPDR 480\n  DOCKINFO 0:0,Kestrel\n"
            "END\nEND_SHIPS\n",  // docked to Kestrel: one ship
            {"8 note [Mir] no-class: the head line of craft Mir names no class: the class is the name, so the "
             "simulator loads Mir as a craft of class Mir"}},
        CheckCase{"DockingSignalsAreHeardUpTo100km",
                  "BEGIN_SHIPS\n"
                  "Alpha:Station\n  STATUS Orbiting Moon\n  RPOS 1838000 0 0\n  IDS 0:500 200 1:501 200\nEND\n"
                  "Beta:Station\n  STATUS Orbiting Moon\n  RPOS 1838000 0 150000\n  IDS 0:500 200\nEND\n"
                  "Gamma:Station\n  STATUS Orbiting Moon\n  RPOS 1838000 0 -80000\n  IDS 0:499 200 1:501 200\nEND\n"
                  "Delta:Probe\n  STATUS Orbiting Moon\n  RPOS 1838000 0 5000\n  IDS 0:499 10\n  XPDR 499\nEND\n"
                  "END_SHIPS\n",
                  {"15 warning [Gamma] channel-shared: craft Gamma's IDS is on 133.05 MHz (step 501), as is craft "
                   "Alpha's IDS (line 5), 80.0 km away: a receiver between them hears only the nearer of the two",
                   // Delta's IDS reaches 10 km, not Gamma; its XPDR does.
                   "21 warning [Delta] channel-shared: craft Delta's XPDR is on 132.95 MHz (step 499), as is craft "
                   "Gamma's IDS (line 15), 85.0 km away: a receiver between them hears only craft Delta's XPDR, the "
                   "stronger"}},
        CheckCase{"ADockingSignalBesideATransponder",
                  "BEGIN_SHIPS\n"
                  "Kestrel:Vardun\n  STATUS Orbiting Moon\n  RPOS 1838000 0 0\n  XPDR 480\nEND\n"
                  "Heron:Glider\n  STATUS Orbiting Moon\n  RPOS 1838000 0 5000\n  IDS 0:480 10\nEND\n"
                  "END_SHIPS\n",
                  {"10 warning [Heron] channel-shared: craft Heron's IDS is on 132.00 MHz (step 480), as is craft "
                   "Kestrel's XPDR (line 5), 5.0 km away: a receiver between them hears only craft Kestrel's XPDR, the "
                   "stronger"}},
        CheckCase{
            "TheBasesPadsAndBeacon",
            "BEGIN_SHIPS\n"
            // At the base's centre, 200 m from every pad.
            "Kestrel:Vardun\n  STATUS Landed Moon\n  POS -33.4375 41.125\n  XPDR 486\n  IDS 0:166 100\nEND\n"
            "VD-PL01:Vardun_pa\n  STATUS Landed Moon\n  ATTACHED 0:0,Kestrel\n  IDS 0:490 10\nEND\n"
            "Tug:Hauler\n  STATUS Landed Moon\n  POS -23.4375 41.125\n  XPDR 484\nEND\n"   // 229 km away
            "Heron:Glider\n  STATUS Orbiting Moon\n  RPOS 1838000 0 0\n  XPDR 488\nEND\n"  // not on the ground
            "END_SHIPS\n",
            {"5 warning [Kestrel] channel-shared: craft Kestrel's XPDR is on 132.30 MHz (step 486), the channel "
             "of pad 2 of Brighton Beach, 200 m away: a receiver between them hears only craft Kestrel's XPDR, "
             "the stronger",
             "6 warning [Kestrel] channel-shared: craft Kestrel's IDS is on 116.30 MHz (step 166), the channel of "
             "Brighton Beach's beacon LBB, 0 m away: a receiver between them hears only the nearer of the two",
             "11 warning [VD-PL01] channel-shared: module VD-PL01's IDS is on 132.50 MHz (step 490), the channel "
             "of pad 4 of Brighton Beach, 200 m away: a receiver between them hears only pad 4, the stronger"}},
        CheckCase{"ASecondCraftSection",
                  "BEGIN_SHIPS\nA:Vardun\nEND\nEND_SHIPS\nbegin_ships\nB:Vardun\nEND\nC:Vardun\nEND\nEND_SHIPS\n"
                  "BEGIN_SHIPS\nEND_SHIPS\n",
                  {"5 warning [] second-begin-ships: a second BEGIN_SHIPS: the simulator reads craft only after the "
                   "first (line 1), so B and C here are never loaded",
                   "11 warning [] second-begin-ships: a second BEGIN_SHIPS: the simulator reads craft only after the "
                   "first (line 1), and never reads what follows here as craft"}},
        CheckCase{"AnIndentedCraftSection",
                  "BEGIN_DESC\n  BEGIN_SHIPS\nEND_DESC\nBEGIN_SHIPS\nA:Vardun\nEND\nEND_SHIPS\n\tBEGIN_SHIPS\n",
                  {"2 warning [] indented-begin-ships: BEGIN_SHIPS is indented: the simulator looks only for a line "
                   "that begins with it, so it never finds this one",
                   "8 warning [] indented-begin-ships: BEGIN_SHIPS is indented: the simulator looks only for a line "
                   "that begins with it, so it never finds this one"}},
        CheckCase{
            "ABlockThatSwallowsEndShips",
            "BEGIN_SHIPS\nA:Vardun\n  STATUS Orbiting Moon\nEND_SHIPS\nBEGIN_ExtMFD\nEND\n",
            {"2 error [A] block-not-closed: the block of craft A has no END before END_SHIPS (line 4): its reader "
             "takes END_SHIPS and the lines after it as the craft's own, up to the END on line 6, and the "
             "simulator reads the lines after that as craft"}},
        CheckCase{"ABlockThatRunsPastEndShipsToTheEnd",
                  "BEGIN_SHIPS\nA:Vardun\nEND_SHIPS\nBEGIN_FOCUS\n",
                  {"2 error [A] block-not-closed: the block of craft A never ends: its reader takes END_SHIPS (line 3) "
                   "and every line after it as the craft's own, to the end of the file"}},
        CheckCase{"ABlockThatNeverEnds",
                  "BEGIN_SHIPS\nA:Vardun\nEND\nB:Vardun\n  STATUS Orbiting Moon",
                  {"4 error [B] block-not-closed: the block of craft B never ends: no END follows before the end of "
                   "the file, so the craft section never closes"}},
        CheckCase{"ASectionThatNeverCloses",
                  "BEGIN_SHIPS\nA:Vardun\nEND\n",
                  {"1 warning [] section-not-closed: the craft section never closes with END_SHIPS: the simulator "
                   "reads craft to the end of the file"}},
        CheckCase{"NoCraftSection",
                  "BEGIN_DESC\nBlocks alone.\nEND_DESC\n  BEGIN_SHIPS\nA:Vardun\nEND\nEND_SHIPS\n",
                  {"0 error [] no-craft-section: no line begins with BEGIN_SHIPS: the simulator loads no craft from "
                   "this file",
                   "4 warning [] indented-begin-ships: BEGIN_SHIPS is indented: the simulator looks only for a line "
                   "that begins with it, so it never finds this one, and the file has no craft section"}},
        CheckCase{"ANulByte",
                  "BEGIN_SHIPS\nA:Vardun\n  NOTE a\0b\nEND\nEND_SHIPS\n"s,
                  {"3 error [] nul-byte: a NUL byte, which no scenario text holds: nothing in the file is checked"}},
        // Names are shown in UTF-8, a file that is not UTF-8 being Windows-1252,
        // and control characters are spelled out.
        CheckCase{
            "NamesInWindows1252AndControlCharacters",
            "BEGIN_SHIPS\r\nMondf\xE4hre:Vardun\r\nEND\r\nBox\x1B:Crate\r\n  ATTACHED 0:0,Mondf\xE4hre\x7F\r\nEND\r\n"
            "END_SHIPS\r\n",
            {"5 error [Box\x1B] attached-to-nothing: module Box<U+001B> is left unattached: its ATTACHED line "
             "names \"Mondf\xC3\xA4hre<U+007F>\", and no craft has that name"}}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(CheckOfAText, LargerThan16MiBIsOneFindingAboutTheWholeText)
{
    // "BEGIN_SHIPS\n" is 12 bytes, so the text is 12 bytes longer than kMaxTextBytes.
    const std::string text = "BEGIN_SHIPS\n" + std::string(CraftSection::kMaxTextBytes, ';');
    const auto findings = ScenarioCheck::Check(text);
    // The assertion stops the test before front() is read on an empty result.
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_EQ(Written(findings.front()),
              "0 error [] file-too-large: the file is larger than 16 MiB, too large for a scenario: nothing in it is "
              "checked");
}

// Files in the shape of the simulator's own, written by hand: a quick save
// around the Moon in Windows-1252 with CR LF, stations around two bodies, a
// file typed by hand. Their craft share channels as flown craft do, tune
// receivers to the pads and stand by BASE and by POS; nothing is amiss but
// craft whose class is their name.
class CleanFixture : public testing::TestWithParam<const char*> {};

// A default FindingFilter must hide every finding, and every finding must be a NoClass note. A
// note the filter shows, or any other code, fails with the finding written out.
TEST_P(CleanFixture, PassesInSilenceAndHasNotesOfClassesAlone)
{
    // Loads the named file under check/. A file that loads empty stops the test here, before Check
    // runs.
    const std::string text = Fixture(std::string("check/") + GetParam());
    ASSERT_FALSE(text.empty());
    const FindingFilter filter;
    for (const ScenarioFinding& finding : ScenarioCheck::Check(text)) {
        EXPECT_FALSE(filter.Shows(finding)) << Written(finding);
        EXPECT_EQ(finding.Code, FindingCode::NoClass) << Written(finding);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CleanFixture,
                         testing::Values("quicksave-moon.scn", "stations.scn", "hand-written.scn"));

// The same files with one fault each.
struct FaultyFile {
    const char* name;  // in check/faulty, with .scn
    // The code word the single finding must carry. Three files share channel-shared, raised in
    // orbit, at a pad and between docking signals.
    std::string_view code;
    // The line the finding must be on; 0 for a file-wide finding such as no-craft-section.
    std::size_t line;
};

void PrintTo(const FaultyFile& f, std::ostream* out)
{
    *out << f.name;
}

class FaultyFixture : public testing::TestWithParam<FaultyFile> {};

// NoClass notes are set aside, since files in the simulator's shape draw them. Exactly one other
// finding must remain. Its line and code are matched inside the written line rather than by the
// whole message, so the message wording can change without touching these rows.
TEST_P(FaultyFixture, GivesItsOneFindingWithItsCodeAndLine)
{
    const std::string text = Fixture(std::string("check/faulty/") + GetParam().name + ".scn");
    ASSERT_FALSE(text.empty());
    std::vector<std::string> found;
    for (const ScenarioFinding& finding : ScenarioCheck::Check(text)) {
        if (finding.Code != FindingCode::NoClass) {
            found.push_back(Written(finding));
        }
    }
    ASSERT_EQ(found.size(), 1U) << testing::PrintToString(found);
    const std::string expected = std::to_string(GetParam().line) + " ";
    EXPECT_TRUE(found.front().starts_with(expected)) << found.front();
    // Matched as "] code: ", between the craft's bracket and the message, so the same word
    // elsewhere in the message does not count.
    EXPECT_NE(found.front().find("] " + std::string(GetParam().code) + ": "), std::string::npos) << found.front();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FaultyFixture,
    testing::Values(FaultyFile{"nul-byte", "nul-byte", 103}, FaultyFile{"no-craft-section", "no-craft-section", 0},
                    FaultyFile{"head-line-too-long", "head-line-too-long", 62},
                    FaultyFile{"blank-head-line", "blank-head-line", 52},
                    FaultyFile{"block-not-closed", "block-not-closed", 24},
                    FaultyFile{"unknown-base", "unknown-base", 54}, FaultyFile{"no-such-pad", "no-such-pad", 54},
                    FaultyFile{"attached-to-nothing", "attached-to-nothing", 156},
                    FaultyFile{"semicolon-in-name", "semicolon-in-name", 24},
                    FaultyFile{"attached-name-cut", "attached-name-cut", 68}, FaultyFile{"same-name", "same-name", 62},
                    FaultyFile{"pad-taken", "pad-taken", 64}, FaultyFile{"landed-too-close", "landed-too-close", 101},
                    FaultyFile{"channel-shared-orbit", "channel-shared", 146},
                    FaultyFile{"channel-shared-pad", "channel-shared", 77},
                    FaultyFile{"channel-shared-ids", "channel-shared", 87},
                    FaultyFile{"second-begin-ships", "second-begin-ships", 169},
                    FaultyFile{"indented-begin-ships", "indented-begin-ships", 4},
                    FaultyFile{"section-not-closed", "section-not-closed", 6}),
    [](const auto& row) {
        // gtest test names may hold only letters, digits and underscores, so hyphens are erased:
        // channel-shared-orbit becomes channelsharedorbit.
        std::string name = row.param.name;
        std::erase(name, '-');
        return name;
    });

}  // namespace
