// The real program run from the command line, as a user or a script runs it:
// every row gives arguments and the exact bytes expected on standard output
// and standard error. No display is named in the environment, and a platform
// plugin that does not exist is, so any command that reached for the GUI
// would fail here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/ProgramRun.h"
#include "tests/support/ExampleTexts.h"
#include "tests/support/ScenarioText.h"

namespace {

// The environment entries passed to every run in this file; only the NoDisplay tests call
// ProgramRun::Of without them.
const std::vector<std::string> kNoGui{"QT_QPA_PLATFORM=no-such-platform"};

const std::string kMoonHopper = CrLfLines({
    "Moon-Hopper:Vardun",
    "  STATUS Landed Moon",
    "  BASE Brighton Beach:1",
    "  HEADING 65.00 ",
    "  PRPLEVEL 0:0 1:1.000 2:1.0",
    "  PODANGLE 0.0000 0.0000",
    "  RADIATOR 0 0.0000",
    "  AIRLOCK 0 0.0000",
    "  SEAT 0",
    "  HATCH 0 0.000",
    "  LOCK 0 0.000",
    "  PAYLOAD MASS 42000 0",
    "END",
    "VD-PL02:Vardun_pl",
    "  STATUS Landed Moon",
    "  ATTACHED 0:1,Moon-Hopper",
    "  IDS 0:541 10",
    "  XPDR 481",
    "END",
});

const std::string kUnnamed = CrLfLines({
    "Vardun-One:Vardun",
    "  STATUS Landed Moon",
    "  BASE Brighton Beach:1",
    "  HEADING 65.00 ",
    "  PRPLEVEL 0:0.05 1:1.000 2:1.0",
    "  PODANGLE 3.1416 3.1416",
    "  RADIATOR 0 0.0000",
    "  AIRLOCK 0 0.0000",
    "  SEAT 0",
    "  HATCH 0 0.000",
    "  LOCK 0 0.000",
    "  PAYLOAD MASS 42000 0",
    "END",
    "VD-PL01:Vardun_pa",
    "  STATUS Landed Moon",
    "  ATTACHED 0:0,Vardun-One",
    "  IDS 0:540 10",
    "  XPDR 480",
    "END",
});

// The name's UTF-8 bytes come out unchanged. Orbiting puts RPOS and RVEL where a landed craft has
// BASE and HEADING, and --radiator gives RADIATOR 1 1.0000. With no module in either slot the text
// has no module block and no PAYLOAD MASS line.
const std::string kMondfaehre = CrLfLines({
    "Mondf\xC3\xA4hre:Vardun",
    "  STATUS Orbiting Moon",
    "  RPOS -421295.01 -1415762.97 1093786.88",
    "  RVEL -1589.754 296.276 -228.838",
    "  PRPLEVEL 0:1 1:1.000 2:1.0",
    "  PODANGLE 3.1416 3.1416",
    "  RADIATOR 1 1.0000",
    "  AIRLOCK 0 0.0000",
    "  SEAT 0",
    "  HATCH 0 0.000",
    "  LOCK 0 0.000",
    "END",
});

// A name with blanks carries no module, so it may keep them.
const std::string kBlanksKept = CrLfLines({
    "Moon Hopper 2:Vardun",
    "  STATUS Orbiting Moon",
    "  RPOS -421295.01 -1415762.97 1093786.88",
    "  RVEL -1589.754 296.276 -228.838",
    "  PRPLEVEL 0:1 1:1.000 2:1.0",
    "  PODANGLE 3.1416 3.1416",
    "  RADIATOR 1 1.0000",
    "  AIRLOCK 0 0.0000",
    "  SEAT 0",
    "  HATCH 0 0.000",
    "  LOCK 0 0.000",
    "END",
});

// One accepted command line and the exact text it must print.
struct WriteCase {
    // Becomes the test's name through the lambda at the end of INSTANTIATE_TEST_SUITE_P, so it may
    // hold only letters, digits and underscores.
    const char* label;
    std::vector<std::string> arguments;
    // A reference, so it must bind to a string that outlives the test run; every row binds a
    // namespace-scope constant.
    const std::string& text;
};

class Write : public testing::TestWithParam<WriteCase> {};

// A write without --into or --new prints the scenario text on standard output, writes nothing on
// standard error and exits 0.
TEST_P(Write, PrintsTheScenarioText)
{
    // Runs the built program with the row's arguments and kNoGui, capturing its exit code and both
    // output streams.
    const ProgramRun run = ProgramRun::Of(GetParam().arguments, kNoGui);
    EXPECT_EQ(run.exitCode, 0);
    // The comparison is byte for byte, so the CR LF line ends and the blank after HEADING 65.00
    // must match too.
    EXPECT_EQ(run.out, GetParam().text);
    EXPECT_EQ(run.err, "");
}

// The rows show the accepted spellings. A value may follow its option as the next argument or
// after '='. A kind, status or pod position may be any case and any leading part of its word, as
// in "Vi", "T", "HOV" and "o", or the window's own row text, such as "External Tank". Options may
// come in any order, and the last of a repeated option counts, so --fuel 80 then 5 gives 0.05.
// Fuel may carry blanks or leading zeros, as in " 100 " or "005", and a trailing "--" is taken
// without complaint.
INSTANTIATE_TEST_SUITE_P(
    Choices, Write,
    testing::Values(
        WriteCase{"NoOptionsAsTheWindowStarts", {"write"}, kStartUpText},
        WriteCase{"DefaultsSpelledOut",
                  {"write", "--name", "Vardun", "--status", "landed", "--pods", "forward", "--fuel", "100", "--slot1",
                   "empty", "--slot2", "empty"},
                  kStartUpText},
        WriteCase{"EveryOption",
                  {"write", "--status", "orbiting", "--pods", "hover", "--radiator", "--fuel", "37", "--slot1", "tank",
                   "--slot2", "vip"},
                  kOneRequestText},
        WriteCase{
            "ValuesAfterEquals",
            {"write", "--status=orbiting", "--pods=hover", "--radiator", "--fuel=37", "--slot1=tank", "--slot2=vip"},
            kOneRequestText},
        WriteCase{
            "ShortWordsInAnyCaseAnyOrder",
            {"write", "--slot2", "Vi", "--fuel", "37", "--slot1", "T", "--radiator", "--pods", "HOV", "--status", "o"},
            kOneRequestText},
        WriteCase{"LastOfARepeatedOptionCounts",
                  {"write", "--fuel", "80", "--status", "landed", "--fuel", "5", "--status", "orbiting", "--status",
                   "LANDED", "--name", "x", "--name", "", "--slot1", "passengers"},
                  kUnnamed},
        WriteCase{"WindowRowTexts",
                  {"write", "--status", "Orbiting", "--pods", "Hover", "--radiator", "--fuel", "37", "--slot1",
                   "External Tank", "--slot2", "VIP"},
                  kOneRequestText},
        WriteCase{"NameTrimmedRetroEmptyTankCargoInSlot2",
                  {"write", "--name", " \tMoon-Hopper  ", "--pods", "retro", "--fuel", "0", "--slot2", "cargo"},
                  kMoonHopper},
        WriteCase{"NameWithBlanksAndNoModule",
                  {"write", "--name", "Moon Hopper 2", "--status", "orbiting", "--radiator", "--slot1", "tank",
                   "--slot1", "empty"},
                  kBlanksKept},
        WriteCase{
            "EmptyNameGivesTheDefaultCraftName", {"write", "--name", "", "--fuel", "5", "--slot1", "pass"}, kUnnamed},
        WriteCase{
            "BlankNameAndLeadingZeros", {"write", "--name=   ", "--fuel", "005", "--slot1", "PASSENGERS"}, kUnnamed},
        WriteCase{"NameBeyondAscii",
                  {"write", "--name", "Mondf\xC3\xA4hre", "--status", "Orbiting", "--radiator"},
                  kMondfaehre},
        WriteCase{"FuelWithBlanks", {"write", "--fuel", " 100 ", "--"}, kStartUpText}),
    [](const auto& row) { return std::string(row.param.label); });

// One command line the program must refuse, with the whole of standard error expected for it.
struct RefusalCase {
    const char* label;
    std::vector<std::string> arguments;
    // Includes the final newline, so each refusal is exactly one line.
    std::string message;
};

class Refused : public testing::TestWithParam<RefusalCase> {};

// Refused arguments exit with status 2, print nothing on standard output and write the single line
// on standard error. The failed-output and no-display tests expect 1 instead.
TEST_P(Refused, SaysWhyOnOneLineAndExitsWith2)
{
    // The same run as in the Write test, so the two suites differ only in the arguments given.
    const ProgramRun run = ProgramRun::Of(GetParam().arguments, kNoGui);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().message);
}

// Starts with "; " so that it continues the message on the same line. It names every option write
// accepts, including --pad, --site, --heading and --altitude, which no Write row here uses.
constexpr auto kWriteTakes =
    "; write takes --name, --status, --pods, --radiator, --no-radiator, --pad, --site, --heading, --altitude, "
    "--fuel, --slot1, --slot2, --into, --new, --dry-run, --diff or --help\n";
// Whole numbers only. The refusal rows reject 101, -1, 37.5, +37, a word, an empty value and a
// 20-digit figure too large for any integer type, each with this same ending.
constexpr auto kFuelTakes = "; --fuel takes a whole number from 0 to 100\n";
// Shared by --slot1 and --slot2: each row puts "; --slotN " in front itself, so the message
// repeats the option that was refused.
constexpr auto kKindTakes = "takes empty, tank, passengers, vip or cargo\n";
// Printed only when --name has no value at all. Each other name refusal gives its own reason after
// "is not accepted:" instead.
constexpr auto kNameTakes =
    "; --name takes UTF-8 text of at most 212 bytes without a colon, semicolon or control character, not starting "
    "with BEGIN_, and without blanks while a slot holds a module\n";
// The reason given for a blank in the name while a slot holds a module. It is given whichever of
// the two options comes first, and even when --into names a path that does not exist, so this
// check comes before any file is opened.
constexpr auto kBlanksWithModules =
    "A name with blanks cannot carry payload modules: a module's ATTACHED line ends the craft's name at the first "
    "blank, so the module would attach to another craft or to none; \"Moon-Lander\" would do.\n";
// The top level accepts only these words, and command names are matched case-sensitively: "WRITE"
// is unknown. An option of write given before any command is an unknown option of the program.
constexpr auto kProgramTakes = "; vardun-scenario takes write, read, check, --help or --version\n";
// --into and --new exclude each other, and the refusal names whichever of the two comes later:
// "--into a.scn --new b.scn" refuses --new, while the reverse order refuses --into.
constexpr auto kIntoTakes = "; --into takes the path of an existing scenario file\n";
constexpr auto kNewTakes = "; --new takes the path of a file that does not exist yet\n";
// read takes exactly one FILE: a second path is an unexpected argument, and --vessel without a
// path still reports FILE as missing.
constexpr auto kReadTakes = "; read takes FILE, --vessel or --help\n";
// The value is trimmed before it is judged, so " \t" counts as blank and is refused. The tab is
// shown as <U+0009>.
constexpr auto kVesselTakes = "; --vessel takes the name of a Vardun craft in FILE\n";

// In the messages, control characters in a value are shown as <U+XXXX> and a byte that is not
// UTF-8 as <0xFF>, so the echoed value cannot break the one line. "-fuel" with one dash is an
// unknown option, not a short form. After "--" even "--fuel" is a plain argument. "tanks" runs
// past its word and is refused. A start shared by two kinds is refused with both named rather than
// one being chosen. An empty status is refused rather than taken as the start of every word. Names
// of 213 bytes are refused; the limit is 212.
INSTANTIATE_TEST_SUITE_P(
    BadInput, Refused,
    testing::Values(
        RefusalCase{"UnknownOption",
                    {"write", "--colour", "red"},
                    std::string("vardun-scenario write: unknown option '--colour'") + kWriteTakes},
        RefusalCase{"UnknownOptionWithValue",
                    {"write", "--colour=red"},
                    std::string("vardun-scenario write: unknown option '--colour'") + kWriteTakes},
        RefusalCase{"OptionWithOneDash",
                    {"write", "-fuel", "37"},
                    std::string("vardun-scenario write: unknown option '-fuel'") + kWriteTakes},
        RefusalCase{"UnexpectedArgument",
                    {"write", "orbiting"},
                    std::string("vardun-scenario write: unexpected argument 'orbiting'") + kWriteTakes},
        RefusalCase{"OptionAfterTheEndOfOptions",
                    {"write", "--", "--fuel"},
                    std::string("vardun-scenario write: unexpected argument '--fuel'") + kWriteTakes},
        RefusalCase{"UnknownKind",
                    {"write", "--slot1", "fuel"},
                    std::string("vardun-scenario write: --slot1 'fuel' is not accepted; --slot1 ") + kKindTakes},
        RefusalCase{"KindCutShortPastItsWord",
                    {"write", "--slot2", "tanks"},
                    std::string("vardun-scenario write: --slot2 'tanks' is not accepted; --slot2 ") + kKindTakes},
        RefusalCase{"StartOfTwoKinds",
                    {"write", "--slot1", " E"},
                    std::string("vardun-scenario write: --slot1 ' E' is not accepted: it could be empty or tank; "
                                "--slot1 ")
                        + kKindTakes},
        RefusalCase{"UnknownStatus",
                    {"write", "--status", "drifting"},
                    "vardun-scenario write: --status 'drifting' is not accepted; --status takes landed or orbiting\n"},
        RefusalCase{"EmptyStatus",
                    {"write", "--status", ""},
                    "vardun-scenario write: --status '' is not accepted; --status takes landed or orbiting\n"},
        RefusalCase{"UnknownPods",
                    {"write", "--pods=sideways"},
                    "vardun-scenario write: --pods 'sideways' is not accepted; --pods takes forward, hover or "
                    "retro\n"},
        RefusalCase{"FuelAbove100",
                    {"write", "--fuel", "101"},
                    std::string("vardun-scenario write: --fuel '101' is not accepted") + kFuelTakes},
        RefusalCase{"FuelBelow0",
                    {"write", "--fuel", "-1"},
                    std::string("vardun-scenario write: --fuel '-1' is not accepted") + kFuelTakes},
        RefusalCase{"FuelNotWhole",
                    {"write", "--fuel", "37.5"},
                    std::string("vardun-scenario write: --fuel '37.5' is not accepted") + kFuelTakes},
        RefusalCase{"FuelWithASign",
                    {"write", "--fuel", "+37"},
                    std::string("vardun-scenario write: --fuel '+37' is not accepted") + kFuelTakes},
        RefusalCase{"FuelAWord",
                    {"write", "--fuel", "full"},
                    std::string("vardun-scenario write: --fuel 'full' is not accepted") + kFuelTakes},
        RefusalCase{"FuelEmpty",
                    {"write", "--fuel="},
                    std::string("vardun-scenario write: --fuel '' is not accepted") + kFuelTakes},
        RefusalCase{"FuelPastAnyInteger",
                    {"write", "--fuel", "99999999999999999999"},
                    std::string("vardun-scenario write: --fuel '99999999999999999999' is not accepted") + kFuelTakes},
        RefusalCase{"FuelMissing",
                    {"write", "--fuel"},
                    std::string("vardun-scenario write: --fuel needs a value") + kFuelTakes},
        RefusalCase{"NameMissing",
                    {"write", "--name"},
                    std::string("vardun-scenario write: --name needs a value") + kNameTakes},
        RefusalCase{"NameWithAColon",
                    {"write", "--name", "Moon:Hopper"},
                    "vardun-scenario write: --name 'Moon:Hopper' is not accepted: The name may not hold ':': the "
                    "simulator ends a craft's name at the first colon and reads the rest as its class.\n"},
        RefusalCase{"NameWithATab",
                    {"write", "--name", "Moon\tHopper"},
                    "vardun-scenario write: --name 'Moon<U+0009>Hopper' is not accepted: The name may not hold "
                    "U+0009: a control character would break the craft's line or hide part of it.\n"},
        RefusalCase{"NameWithALineBreak",
                    {"write", "--name", "Moon\nHopper"},
                    "vardun-scenario write: --name 'Moon<U+000A>Hopper' is not accepted: The name may not hold "
                    "U+000A: a control character would break the craft's line or hide part of it.\n"},
        RefusalCase{"NameWithATerminalEscape",
                    {"write", "--name", "\x1B[31mRed"},
                    "vardun-scenario write: --name '<U+001B>[31mRed' is not accepted: The name may not hold U+001B: "
                    "a control character would break the craft's line or hide part of it.\n"},
        RefusalCase{"NameWithANextLine",
                    {"write", "--name", "Moon\xC2\x85"},
                    "vardun-scenario write: --name 'Moon<U+0085>' is not accepted: The name may not hold U+0085: a "
                    "control character would break the craft's line or hide part of it.\n"},
        RefusalCase{"NameNotUtf8",
                    {"write", "--name", "Mond\xFF"},
                    "vardun-scenario write: --name 'Mond<0xFF>' is not accepted: The name holds a byte that is not "
                    "UTF-8, and a scenario with it could not be read back.\n"},
        RefusalCase{"NameWithASemicolon",
                    {"write", "--name", "Moon;Hopper"},
                    "vardun-scenario write: --name 'Moon;Hopper' is not accepted: The name may not hold ';': the "
                    "simulator reads everything from a ';' on as a comment, so the craft's line would lose its "
                    "class.\n"},
        RefusalCase{"NameStartingAsASection",
                    {"write", "--name", " begin_ships"},
                    "vardun-scenario write: --name ' begin_ships' is not accepted: The name may not start with "
                    "\"BEGIN_\", in any case: the simulator would read the craft's line as the start of a section.\n"},
        RefusalCase{"NameTooLong",
                    {"write", "--name", std::string(213, 'x')},
                    "vardun-scenario write: --name '" + std::string(213, 'x')
                        + "' is not accepted: The name is 213 bytes long, and the simulator's lines leave room for "
                          "at most 212: that is 212 plain Latin letters or digits, 106 accented Latin, Greek, "
                          "Cyrillic, Hebrew or Arabic letters, or 70 Chinese, Japanese, Korean or Indic "
                          "characters.\n"},
        RefusalCase{"NameWithBlanksAndAModule",
                    {"write", "--name", "Moon Lander", "--slot1", "tank"},
                    std::string("vardun-scenario write: --name 'Moon Lander' is not accepted: ") + kBlanksWithModules},
        RefusalCase{"NameWithBlanksAndAModuleGivenFirst",
                    {"write", "--slot2=vip", "--name=Moon Lander", "--fuel", "5"},
                    std::string("vardun-scenario write: --name 'Moon Lander' is not accepted: ") + kBlanksWithModules},
        RefusalCase{"NameWithBlanksAndAModuleSavedIntoAFile",
                    {"write", "--name", "Moon Lander", "--slot1", "tank", "--into", "/nonexistent/craft.scn"},
                    std::string("vardun-scenario write: --name 'Moon Lander' is not accepted: ") + kBlanksWithModules},
        RefusalCase{"SwitchGivenAValue",
                    {"write", "--radiator=yes"},
                    "vardun-scenario write: --radiator 'yes' is not accepted; --radiator takes no value\n"},
        RefusalCase{
            "IntoAndNew",
            {"write", "--into", "a.scn", "--new", "b.scn"},
            std::string("vardun-scenario write: --new 'b.scn' is not accepted: --into is given too") + kNewTakes},
        RefusalCase{
            "NewAndInto",
            {"write", "--new=b.scn", "--fuel", "5", "--into", "a.scn"},
            std::string("vardun-scenario write: --into 'a.scn' is not accepted: --new is given too") + kIntoTakes},
        RefusalCase{"DryRunAlone",
                    {"write", "--dry-run", "--fuel", "5"},
                    "vardun-scenario write: --dry-run is not accepted alone; --dry-run goes with --into or --new\n"},
        RefusalCase{"DryRunGivenAValue",
                    {"write", "--into", "a.scn", "--dry-run=yes"},
                    "vardun-scenario write: --dry-run 'yes' is not accepted; --dry-run takes no value\n"},
        RefusalCase{"IntoMissing",
                    {"write", "--into"},
                    std::string("vardun-scenario write: --into needs a value") + kIntoTakes},
        RefusalCase{"NewMissing",
                    {"write", "--slot1", "tank", "--new"},
                    std::string("vardun-scenario write: --new needs a value") + kNewTakes},
        RefusalCase{"IntoEmpty",
                    {"write", "--into="},
                    std::string("vardun-scenario write: --into '' is not accepted") + kIntoTakes},
        RefusalCase{"NewEmpty",
                    {"write", "--new", ""},
                    std::string("vardun-scenario write: --new '' is not accepted") + kNewTakes},
        RefusalCase{"FileAsAnArgument",
                    {"write", "a.scn"},
                    std::string("vardun-scenario write: unexpected argument 'a.scn'") + kWriteTakes},
        RefusalCase{"ReadWithoutAFile", {"read"}, std::string("vardun-scenario read: FILE is missing") + kReadTakes},
        RefusalCase{"ReadOnlyACraft",
                    {"read", "--vessel", "Kestrel"},
                    std::string("vardun-scenario read: FILE is missing") + kReadTakes},
        RefusalCase{"ReadTwoFiles",
                    {"read", "a.scn", "b.scn"},
                    std::string("vardun-scenario read: unexpected argument 'b.scn'") + kReadTakes},
        RefusalCase{"ReadAnEmptyPath",
                    {"read", ""},
                    "vardun-scenario read: FILE '' is not accepted; FILE takes the path of a scenario file\n"},
        RefusalCase{"ReadVesselMissing",
                    {"read", "a.scn", "--vessel"},
                    std::string("vardun-scenario read: --vessel needs a value") + kVesselTakes},
        RefusalCase{"ReadVesselBlank",
                    {"read", "--vessel= \t", "a.scn"},
                    std::string("vardun-scenario read: --vessel ' <U+0009>' is not accepted") + kVesselTakes},
        RefusalCase{"ReadOptionOfWrite",
                    {"read", "a.scn", "--fuel", "5"},
                    "vardun-scenario read: unknown option '--fuel'; read takes --vessel or --help\n"},
        RefusalCase{"UnknownCommand", {"frob"}, std::string("vardun-scenario: unknown command 'frob'") + kProgramTakes},
        RefusalCase{
            "CommandInCapitals", {"WRITE"}, std::string("vardun-scenario: unknown command 'WRITE'") + kProgramTakes},
        RefusalCase{"UnknownProgramOption",
                    {"--frob"},
                    std::string("vardun-scenario: unknown option '--frob'") + kProgramTakes},
        RefusalCase{"WriteOptionWithoutTheCommand",
                    {"--fuel", "37"},
                    std::string("vardun-scenario: unknown option '--fuel'") + kProgramTakes}),
    [](const auto& row) { return std::string(row.param.label); });

// The top-level help is checked against the other commands' helps by matching line starts only, so
// wording inside the lines may change freely.
TEST(Help, ListsTheCommandsAndEveryOptionOfEach)
{
    const ProgramRun run = ProgramRun::Of({"--help"}, kNoGui);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The first line is the window's form with Qt options, and one usage line follows for each of
    // the three commands.
    EXPECT_TRUE(
        run.out.starts_with("Usage: vardun-scenario [QT-OPTION]...\n"
                            "  or:  vardun-scenario FILE\n"
                            "  or:  vardun-scenario write [OPTION]...\n"
                            "  or:  vardun-scenario read FILE [--vessel NAME]\n"
                            "  or:  vardun-scenario check FILE... [OPTION]...\n"))
        << run.out;
    // Each pattern starts with a newline and two blanks and ends with a blank. It therefore
    // matches only where the option opens a help line: "--radiator " cannot be found inside
    // "--no-radiator", nor inside a sentence that mentions it.
    for (const char* option :
         {"\n  write ", "\n  --name NAME ", "\n  --status STATUS ", "\n  --pods POSITION ", "\n  --radiator ",
          "\n  --no-radiator ", "\n  --fuel PERCENT ", "\n  --slot1 KIND ", "\n  --slot2 KIND ", "\n  --into FILE ",
          "\n  --new FILE ", "\n  --dry-run ", "\n  --diff ", "\n  read ", "\n  --vessel NAME ", "\n  -h, --help ",
          "\n  -v, --version "}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    // check's options appear in the top-level help too, alongside those of write and read.
    for (const char* option : {"\n  check ", "\n  --quiet ", "\n  --format FORMAT ", "\n  --notes ",
                               "\n  --ignore CODES ", "\n  --only CODES "}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    // -h must print exactly the same bytes as --help.
    EXPECT_EQ(ProgramRun::Of({"-h"}, kNoGui).out, run.out);
}

// --help after valid options, and before an option that alone would be refused with status 2,
// still prints write's help and exits 0.
TEST(Help, OfWriteListsItsOptions)
{
    const ProgramRun run = ProgramRun::Of({"write", "--fuel", "37", "--help", "--colour"}, kNoGui);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("Usage: vardun-scenario write [OPTION]...\n")) << run.out;
    EXPECT_NE(run.out.find("\n  --slot2 KIND "), std::string::npos);
    EXPECT_EQ(ProgramRun::Of({"write", "-h"}, kNoGui).out, run.out);
}

TEST(Help, OfReadListsItsOptionAndHowToFeedWrite)
{
    // The file named does not exist, yet help is printed and the exit is 0, so --help is handled
    // before any file is read.
    const ProgramRun run = ProgramRun::Of({"read", "no-such.scn", "--help"}, kNoGui);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("Usage: vardun-scenario read FILE [--vessel NAME]\n")) << run.out;
    EXPECT_NE(run.out.find("\n  --vessel NAME "), std::string::npos);
    // read prints write's options quoted for the shell, and the help has to say how to pass them
    // on with eval.
    EXPECT_NE(run.out.find("eval"), std::string::npos);
    EXPECT_EQ(ProgramRun::Of({"read", "-h"}, kNoGui).out, run.out);
}

// check's help lists each code with its severity, in fixed columns, and also gives the form of its
// report lines.
TEST(Help, OfCheckListsItsOptionsAndTheFormOfItsLines)
{
    // --help wins over the unknown --colour here as well.
    const ProgramRun run = ProgramRun::Of({"check", "no-such.scn", "--help", "--colour"}, kNoGui);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("Usage: vardun-scenario check FILE... [OPTION]...\n")) << run.out;
    EXPECT_NE(run.out.find("\n  --format FORMAT "), std::string::npos);
    EXPECT_NE(run.out.find("\n  --ignore CODES "), std::string::npos);
    // The blanks between the code and "warning" are part of the expected bytes, so the column
    // width matters.
    EXPECT_NE(run.out.find("\n  pad-taken             warning: two landed craft on one pad\n"), std::string::npos);
    EXPECT_NE(run.out.find("FILE:LINE: error: MESSAGE"), std::string::npos);
    EXPECT_EQ(ProgramRun::Of({"check", "-h"}, kNoGui).out, run.out);
}

TEST(Version, IsTheProjectVersionOnOneLine)
{
    // The short and the long option must give the same single line.
    for (const char* option : {"--version", "-v"}) {
        const ProgramRun run = ProgramRun::Of({option}, kNoGui);
        EXPECT_EQ(run.exitCode, 0);
        // VARDUN_VERSION is pasted in by string-literal concatenation, so it must be a string
        // literal defined when the test is compiled.
        EXPECT_EQ(run.out, "vardun-scenario " VARDUN_VERSION "\n");
        EXPECT_EQ(run.err, "");
    }
}

// A write to standard output that fails must exit 1 and name the system's reason, never exit 0.
TEST(Output, ThatCannotBeWrittenFailsWithTheReason)
{
#ifdef _WIN32
    // GTEST_SKIP returns from the test body, so the lines below still compile on Windows but do
    // not run there.
    GTEST_SKIP() << "Windows has no always-full device like /dev/full";
#endif
    // The third argument sends standard output to /dev/full, where every write fails with ENOSPC.
    const ProgramRun run = ProgramRun::Of({"write"}, kNoGui, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    // The reason is the system's text for ENOSPC, as the C library gives it on these platforms.
    EXPECT_EQ(run.err, "vardun-scenario: could not write to standard output: No space left on device\n");
}

// The whole of standard error when the window cannot find a display. It points to write's help, so
// a script that forgot the command learns the way.
constexpr auto kNoDisplay =
    "vardun-scenario: no display: the window needs an X11 or Wayland session; set DISPLAY or run "
    "`vardun-scenario write --help` for the command line\n";

TEST(NoDisplay, TheWindowSaysSoOnOneLineInsteadOfAborting)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows always has its display, where the window opens";
#endif
    // The empty list starts the window. "-style fusion" is a Qt option, which also leads to the
    // window, so both must end in this one line.
    for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{"-style", "fusion"}}) {
        // Called without kNoGui, so the platform the program would really use is reached; with no
        // display that must end in this line, not in an abort.
        const ProgramRun run = ProgramRun::Of(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, kNoDisplay);
    }
}

// The offscreen platform needs no display, so the window opens there and does not end with the
// message above.
TEST(NoDisplay, AnOffscreenWindowStillOpens)
{
    // The platform is chosen once by the environment and once by Qt's -platform option; both must
    // keep the program running for two seconds.
    EXPECT_TRUE(ProgramRun::StillRunsAfter(2.0, {}, {"QT_QPA_PLATFORM=offscreen"}));
    EXPECT_TRUE(ProgramRun::StillRunsAfter(2.0, {"-platform", "offscreen"}, {}));
}

}  // namespace
