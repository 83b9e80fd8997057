// The start position on the command line: --pad, --site, --heading and
// --altitude on write, their refusals, how --into starts from the file's own
// position, and read printing them back.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "tests/cli/ProgramRun.h"
#include "tests/cli/TempFolder.h"
#include "tests/support/ScenarioText.h"

namespace {

// Every child run gets this in its environment. It names a Qt platform that does not exist, so
// write and read must finish without one, while the launch rules still send any command word to
// the command line.
const std::vector<std::string> kNoGui{"QT_QPA_PLATFORM=no-such-platform"};

// The craft block's lines between STATUS and PRPLEVEL.
std::vector<std::string> PositionLines(const std::string& text)
{
    // SplitCrLf splits on CRLF, so the lines hold no carriage returns. The search for PRPLEVEL
    // starts at STATUS, so a PRPLEVEL in an earlier block is never taken.
    const auto lines = SplitCrLf(text);
    const auto status = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.starts_with("  STATUS "); });
    const auto fuel = std::find_if(status, lines.end(),
                                   [](const std::string& line) { return line.starts_with("  PRPLEVEL "); });
    // With no STATUS line the result is empty, and with no PRPLEVEL after it the result runs to
    // the end. For the defaults this yields the BASE and HEADING lines, and the HEADING line keeps
    // its trailing blank.
    return status == lines.end() ? std::vector<std::string>{} : std::vector<std::string>{status + 1, fuel};
}

// One write run: arguments go to the program as given, and lines are what PositionLines must find
// in its output.
struct PositionCase {
    const char* label;
    std::vector<std::string> arguments;
    std::vector<std::string> lines;
};

// gtest uses this overload to show a failing parameter, so only the label is printed rather than
// the struct's bytes.
void PrintTo(const PositionCase& row, std::ostream* out)
{
    *out << row.label;
}

class WritePosition : public testing::TestWithParam<PositionCase> {};

TEST_P(WritePosition, GivesTheLines)
{
    // Without --into or --new, write prints the scenario to standard output, and that output is
    // what PositionLines searches. Any warning would show in err, so err must also be empty.
    const ProgramRun run = ProgramRun::Of(GetParam().arguments, kNoGui);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(PositionLines(run.out), GetParam().lines);
}

// The rows show that --pad auto with no file gives pad 1, since no craft holds one, and that a
// repeated option keeps its last value. A value starting with a dash after a blank is still the
// site's value. The site prints longitude then latitude with seven decimals, and the heading
// prints with two. An orbiting craft gets RPOS and RVEL lines in place of BASE and HEADING.
// --altitude may come before --status, so the status is settled before the altitude is applied.
INSTANTIATE_TEST_SUITE_P(
    Options, WritePosition,
    testing::Values(PositionCase{"Defaults", {"write"}, {"  BASE Brighton Beach:1", "  HEADING 65.00 "}},
                    PositionCase{"PadAndHeading",
                                 {"write", "--pad", "3", "--heading", "90"},
                                 {"  BASE Brighton Beach:3", "  HEADING 90.00 "}},
                    PositionCase{"FirstFreePadIsPadOneWithoutAFile",
                                 {"write", "--pad", "auto", "--heading=359.99"},
                                 {"  BASE Brighton Beach:1", "  HEADING 359.99 "}},
                    PositionCase{"LastPadCounts",
                                 {"write", "--pad", "6", "--pad=2"},
                                 {"  BASE Brighton Beach:2", "  HEADING 65.00 "}},
                    PositionCase{"NegativeSiteAfterABlank",
                                 {"write", "--site", "-23.5,12.25"},
                                 {"  POS -23.5000000 12.2500000", "  HEADING 65.00 "}},
                    PositionCase{"SiteAfterEquals",
                                 {"write", "--site=-0.125,-89", "--heading", "0"},
                                 {"  POS -0.1250000 -89.0000000", "  HEADING 0.00 "}},
                    PositionCase{"Altitude",
                                 {"write", "--status", "orbiting", "--altitude", "1000"},
                                 {"  RPOS -627587.45 -2109009.25 1629373.49", "  RVEL -1302.525 242.746 -187.492"}},
                    PositionCase{"AltitudeBeforeTheStatus",
                                 {"write", "--altitude", "100", "--status", "orbiting"},
                                 {"  RPOS -421295.01 -1415762.97 1093786.88", "  RVEL -1589.754 296.276 -228.838"}}),
    [](const auto& row) { return std::string(row.param.label); });

// A usage error: message is the text after the program's prefix on the single line of standard
// error.
struct RefusalCase {
    const char* label;
    std::vector<std::string> arguments;
    std::string message;
};

void PrintTo(const RefusalCase& row, std::ostream* out)
{
    *out << row.label;
}

class PositionRefused : public testing::TestWithParam<RefusalCase> {};

TEST_P(PositionRefused, SaysWhyOnOneLineAndExitsWith2)
{
    // A bad option value exits with 2 and prints nothing to standard output. This differs from the
    // refusals further down that depend on a file's contents, which exit with 1.
    const ProgramRun run = ProgramRun::Of(GetParam().arguments, kNoGui);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vardun-scenario write: " + GetParam().message + "\n");
}

// Each refused value ends with one of these texts, added after a semicolon, naming the range that
// is accepted.
constexpr auto kPadTakes = "; --pad takes 1 to 6, or auto for the lowest pad no other craft in the file holds";
constexpr auto kSiteTakes =
    "; --site takes longitude from -180 to 180 and latitude from -90 to 90, in degrees east and north, as in "
    "-23.5,12.25";
constexpr auto kHeadingTakes = "; --heading takes degrees from 0 to under 360";
constexpr auto kAltitudeTakes = "; --altitude takes kilometres from 15 to 20000";

// For example, Refused("--pad", "0", kPadTakes) gives --pad '0' is not accepted; --pad takes 1 to
// 6, or auto for the lowest pad no other craft in the file holds.
std::string Refused(const char* option, const char* value, const char* takes)
{
    return std::string(option) + " '" + value + "' is not accepted" + takes;
}

// The rows probe just past each end of a range: pad 0 and 7, longitude 180.5, latitude -90.01,
// heading 360 and -1, altitude 14.99 and 20000.5. nan, inf and an empty --pad= are refused as
// values, and a site without a comma gets its own explanation before the range text. Landed and
// orbiting options are checked against the final --status, so a later --status landed undoes an
// earlier orbiting. --pad and --site exclude each other.
INSTANTIATE_TEST_SUITE_P(
    BadInput, PositionRefused,
    testing::Values(
        RefusalCase{"PadZero", {"write", "--pad", "0"}, Refused("--pad", "0", kPadTakes)},
        RefusalCase{"PadSeven", {"write", "--pad", "7"}, Refused("--pad", "7", kPadTakes)},
        RefusalCase{"PadAWord", {"write", "--pad", "first"}, Refused("--pad", "first", kPadTakes)},
        RefusalCase{"PadEmpty", {"write", "--pad="}, Refused("--pad", "", kPadTakes)},
        RefusalCase{"SiteWithoutComma",
                    {"write", "--site", "-23.5"},
                    "--site '-23.5' is not accepted: no comma between the longitude and the latitude"
                        + std::string(kSiteTakes)},
        RefusalCase{"SiteThreeFigures", {"write", "--site", "1,2,3"}, Refused("--site", "1,2,3", kSiteTakes)},
        RefusalCase{"SiteLongitudeBeyond", {"write", "--site", "180.5,0"}, Refused("--site", "180.5,0", kSiteTakes)},
        RefusalCase{"SiteLatitudeBeyond", {"write", "--site", "0,-90.01"}, Refused("--site", "0,-90.01", kSiteTakes)},
        RefusalCase{"SiteNotANumber", {"write", "--site", "nan,0"}, Refused("--site", "nan,0", kSiteTakes)},
        RefusalCase{"HeadingAWholeTurn", {"write", "--heading", "360"}, Refused("--heading", "360", kHeadingTakes)},
        RefusalCase{"HeadingBelowZero", {"write", "--heading", "-1"}, Refused("--heading", "-1", kHeadingTakes)},
        RefusalCase{"HeadingInfinite", {"write", "--heading", "inf"}, Refused("--heading", "inf", kHeadingTakes)},
        RefusalCase{"AltitudeTooLow",
                    {"write", "--status", "orbiting", "--altitude", "14.99"},
                    Refused("--altitude", "14.99", kAltitudeTakes)},
        RefusalCase{"AltitudeTooHigh",
                    {"write", "--status", "orbiting", "--altitude", "20000.5"},
                    Refused("--altitude", "20000.5", kAltitudeTakes)},
        RefusalCase{"PadWhileOrbiting",
                    {"write", "--pad", "2", "--status", "orbiting"},
                    "--pad is not accepted while the craft is orbiting; --pad places a landed craft, --altitude an "
                    "orbiting one"},
        RefusalCase{"SiteWhileOrbiting",
                    {"write", "--status", "orbiting", "--site", "1,2"},
                    "--site is not accepted while the craft is orbiting; --site places a landed craft, --altitude an "
                    "orbiting one"},
        RefusalCase{"HeadingWhileOrbiting",
                    {"write", "--status", "orbiting", "--heading", "10"},
                    "--heading is not accepted while the craft is orbiting; --heading places a landed craft, "
                    "--altitude an orbiting one"},
        RefusalCase{"AltitudeWhileLanded",
                    {"write", "--altitude", "200"},
                    "--altitude is not accepted while the craft is landed; give --status orbiting with it"},
        RefusalCase{"AltitudeWithoutTheStatusAfterIt",
                    {"write", "--status", "orbiting", "--altitude", "200", "--status", "landed"},
                    "--altitude is not accepted while the craft is landed; give --status orbiting with it"},
        RefusalCase{"PadWithSite",
                    {"write", "--site", "1,2", "--pad", "2"},
                    "--pad is not accepted with --site; a landed craft stands on a pad or on a site"}),
    [](const auto& row) { return std::string(row.param.label); });

// With --into the options given change the position the file holds, and read
// prints the position back as options.
class PositionInFile : public TempFolder {
protected:
    // Every run here goes through ProgramRun with kNoGui, as the parameterised tests above do.
    ProgramRun Run(const std::vector<std::string>& arguments) const { return ProgramRun::Of(arguments, kNoGui); }

    // Kestrel on pad 3, facing 200 degrees, beside a craft of another class on pad 1.
    void SetUp() override
    {
        // Heron has no PRPLEVEL line, and the writes below still succeed on this file.
        Put("craft.scn",
            "BEGIN_SHIPS\r\n"
            "Heron:Shuttle\r\n  STATUS Landed Moon\r\n  BASE Brighton Beach:1\r\n  HEADING 10.00\r\nEND\r\n"
            "Kestrel:Vardun\r\n  STATUS Landed Moon\r\n  BASE Brighton Beach:3\r\n  HEADING 200.00\r\n"
            "  PRPLEVEL 0:1.000000 1:1.000000 2:1.000000\r\nEND\r\n"
            "END_SHIPS\r\n");
    }
};

TEST_F(PositionInFile, AnOptionGivenChangesOnlyWhatItSets)
{
    // Only --heading is given for a craft that already exists, so the pad must stay at 3, from the
    // file, rather than the default pad 1.
    const ProgramRun run = Run(
        {"write", "--name", "Kestrel", "--heading", "90", "--dry-run", "--into", Path("craft.scn")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The dry run prints the whole file: Heron first, then Kestrel, still on pad 3.
    const auto lines = SplitCrLf(run.out);
    const auto kestrel = std::find(lines.begin(), lines.end(), "Kestrel:Vardun");
    ASSERT_NE(kestrel, lines.end()) << run.out;
    // kestrel + 1 is the STATUS line, so + 2 and + 3 are BASE and HEADING. The rewritten HEADING
    // line gains the trailing blank that the file lacked.
    EXPECT_EQ(std::vector<std::string>(kestrel + 2, kestrel + 4),
              (std::vector<std::string>{"  BASE Brighton Beach:3", "  HEADING 90.00 "}));
}

TEST_F(PositionInFile, ReadPrintsThePositionAsOptions)
{
    // --vessel picks Kestrel out of the two craft in the file.
    const ProgramRun run = Run({"read", Path("craft.scn"), "--vessel", "Kestrel"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Whole-number values print without decimals (pad 3, heading 200), and PRPLEVEL 1.000000
    // prints as fuel 100. The file has no pod or payload lines, yet read still names pods forward
    // and both slots empty.
    EXPECT_EQ(run.out,
              "--name Kestrel --status landed --pad 3 --heading 200 --pods forward --fuel 100 --slot1 empty "
              "--slot2 empty\n");
    EXPECT_EQ(run.err, "");
}

// Heron holds pad 1 and Kestrel pad 3: the first free pad is 2, and the save says so.
TEST_F(PositionInFile, ANewCraftTakesTheFirstFreePad)
{
    // No block in the file is named Osprey, so write adds a craft rather than changing one.
    const ProgramRun run = Run(
        {"write", "--name", "Osprey", "--heading", "45", "--dry-run", "--into", Path("craft.scn")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = SplitCrLf(run.out);
    const auto osprey = std::find(lines.begin(), lines.end(), "Osprey:Vardun");
    ASSERT_NE(osprey, lines.end()) << run.out;
    EXPECT_EQ(std::vector<std::string>(osprey + 2, osprey + 4),
              (std::vector<std::string>{"  BASE Brighton Beach:2", "  HEADING 45.00 "}));
    // The chosen pad is announced on standard error while the run still exits with 0, with the
    // file's path after the program's prefix.
    EXPECT_EQ(run.err, "vardun-scenario write: " + Path("craft.scn")
                           + ": Osprey stands on pad 2 of Brighton Beach, the first free one.\n");
}

TEST_F(PositionInFile, APadAnotherCraftHoldsIsRefusedNamingIt)
{
    // A clash with the file's contents exits with 1, not the 2 of a bad value, and the message
    // names the craft that holds the pad.
    const ProgramRun run = Run({"write", "--name", "Osprey", "--pad", "1", "--into", Path("craft.scn")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Heron"), std::string::npos) << run.err;
}

// Eagle 1000 km up with a cargo module, hover, radiator out, 37 %, and Kite
// on pad 1: in this process, the options given over a craft change what they
// name and no more.
const std::string kEagleAndKite =
    "BEGIN_SHIPS\r\n"
    "Eagle:Vardun\r\n  STATUS Orbiting Moon\r\n  RPOS -627587.45 -2109009.25 1629373.49\r\n"
    "  RVEL -1302.525 242.746 -187.492\r\n  PRPLEVEL 0:0.370000 1:0.500000 2:0.500000\r\n"
    "  PODANGLE 1.5708 1.5708\r\n  RADIATOR 1 1.0000\r\n  PAYLOAD MASS 42000 0\r\nEND\r\n"
    "VD-PL01:Vardun_pl\r\n  STATUS Orbiting Moon\r\n  ATTACHED 0:0,Eagle\r\n  IDS 0:540 10\r\n  XPDR 480\r\nEND\r\n"
    "Kite:Vardun\r\n  STATUS Landed Moon\r\n  BASE Brighton Beach:1\r\n  HEADING 10.00\r\nEND\r\n"
    "END_SHIPS\r\n";

// One run over kEagleAndKite. The expected output is the file with the first occurrence of from
// replaced by to, so any other change the write makes fails the comparison.
struct KeptCase {
    const char* label;
    std::vector<std::string> arguments;
    std::string from;  // a line of the file, and what the dry run prints instead
    std::string to;
    std::string err;  // the refusal; empty when the save goes through
};

void PrintTo(const KeptCase& row, std::ostream* out)
{
    *out << row.label;
}

class KeptInFile : public TempFolder, public testing::WithParamInterface<KeptCase> {};

TEST_P(KeptInFile, ButForTheOptionsGiven)
{
    Put("moon.scn", kEagleAndKite);
    // The row's options come after --into, so the craft named by --name is looked up in that file.
    std::vector<std::string> arguments{"write", "--dry-run", "--into", Path("moon.scn")};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // The views point into arguments, so they are built only after every insert; an insert can
    // reallocate and leave earlier views dangling. arguments must outlive the call below.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out;
    std::ostringstream err;
    // This runs in the test's own process rather than through ProgramRun, with standard output and
    // error caught in string streams.
    const int status = CommandLine::Run(views, out, err);
    // Rows with an error text expect exit 1 and that text after the file's path. Their empty from
    // and to are never used.
    if (!GetParam().err.empty()) {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.str(), "vardun-scenario write: " + Path("moon.scn") + ": " + GetParam().err + "\n");
        return;
    }
    EXPECT_EQ(status, 0) << err.str();
    std::string expected = kEagleAndKite;
    // For FuelAlone, PRPLEVEL 0:0.370000 becomes PRPLEVEL 0:0.2, and the other tanks, the pods,
    // the radiator, the payload and Kite stay as they were.
    expected.replace(expected.find(GetParam().from), GetParam().from.size(), GetParam().to);
    EXPECT_EQ(out.str(), expected);
}

// AltitudeAlone swaps the RPOS and RVEL pair for the values WritePosition expects at 100 km and
// keeps the rest of Eagle's block. Kite is refused an altitude because the file holds it landed
// and no --status is given, so the refusal exits with 1 and is worded differently from the usage
// error. A new craft's site 23 m from Kite is refused because a landed craft needs more than 30 m
// clear.
INSTANTIATE_TEST_SUITE_P(
    Options, KeptInFile,
    testing::Values(
        KeptCase{"FuelAlone", {"--name", "Eagle", "--fuel", "20"}, "PRPLEVEL 0:0.370000", "PRPLEVEL 0:0.2", ""},
        KeptCase{"PodsAlone",
                 {"--name", "Eagle", "--pods", "retro"},
                 "PODANGLE 1.5708 1.5708",
                 "PODANGLE 0.0000 0.0000",
                 ""},
        KeptCase{"AltitudeAlone",
                 {"--name", "Eagle", "--altitude", "100"},
                 "RPOS -627587.45 -2109009.25 1629373.49\r\n  RVEL -1302.525 242.746 -187.492",
                 "RPOS -421295.01 -1415762.97 1093786.88\r\n  RVEL -1589.754 296.276 -228.838",
                 ""},
        KeptCase{"AltitudeForACraftLandedInTheFile",
                 {"--name", "Kite", "--altitude", "200"},
                 "",
                 "",
                 "The craft is landed, and an orbit's altitude is for an orbiting craft; give the status orbiting "
                 "with it."},
        KeptCase{"SiteBesideACraft",
                 {"--name", "Osprey", "--site", "-33.4375,41.1191649"},
                 "",
                 "",
                 "The landing site is 23 m from \"Kite\", and a landed craft needs more than 30 m clear of any "
                 "other; choose a site farther away."}),
    [](const auto& row) { return std::string(row.param.label); });

// What write --new puts in a file, read prints back as the same options.
struct ReadBackCase {
    // options come after write --new; printed is the status and position part that read must print
    // between --name and --pods.
    const char* label;
    std::vector<std::string> options;
    std::string printed;
};

void PrintTo(const ReadBackCase& row, std::ostream* out)
{
    *out << row.label;
}

class PositionReadBack : public TempFolder, public testing::WithParamInterface<ReadBackCase> {};

TEST_P(PositionReadBack, AsTheOptionsThatGaveIt)
{
    // --new writes a fresh file holding Kestrel, placed by the row's options.
    std::vector<std::string> write{"write", "--name", "Kestrel", "--new", Path("new.scn")};
    write.insert(write.end(), GetParam().options.begin(), GetParam().options.end());
    const ProgramRun written = ProgramRun::Of(write, kNoGui);
    // ASSERT stops the test here, so read never runs on a file the write failed to make.
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const ProgramRun read = ProgramRun::Of({"read", Path("new.scn")}, kNoGui);
    EXPECT_EQ(read.exitCode, 0) << read.err;
    // Fuel prints as 100, and pods and slots print as forward and empty, since no row gives an
    // option for them.
    EXPECT_EQ(read.out,
              "--name Kestrel " + GetParam().printed + " --pods forward --fuel 100 --slot1 empty --slot2 empty\n");
    EXPECT_EQ(read.err, "");
}

// Fractional values come back unchanged: headings 12.25 and 200.5, site -23.5,12.25, and altitude
// 250.125, even though the file stores the orbit as RPOS and RVEL. A whole heading prints without
// decimals, as 65.
INSTANTIATE_TEST_SUITE_P(Options, PositionReadBack,
                         testing::Values(ReadBackCase{"Defaults", {}, "--status landed --pad 1 --heading 65"},
                                         ReadBackCase{"Pad",
                                                      {"--pad", "5", "--heading", "12.25"},
                                                      "--status landed --pad 5 --heading 12.25"},
                                         ReadBackCase{"Site",
                                                      {"--site", "-23.5,12.25", "--heading", "200.5"},
                                                      "--status landed --site -23.5,12.25 --heading 200.5"},
                                         ReadBackCase{"Orbit",
                                                      {"--status", "orbiting", "--altitude", "250.125"},
                                                      "--status orbiting --altitude 250.125"}),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
