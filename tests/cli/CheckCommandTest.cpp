// check run as a user or a script runs it, on files in a folder of the test's
// own: every row gives the files, the arguments, and the exact bytes expected
// on standard output and standard error; "{dir}" in them stands for the
// folder. check never writes: the folder is as it was afterwards.

#include "cli/CheckCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/HelpFormat.h"
#include "scenario/CraftSection.h"
#include "scenario/FindingCodes.h"
#include "tests/cli/ProgramRun.h"
#include "tests/cli/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Given to every run: it names a Qt platform that does not exist, so a run that tried to open a
// window could not, and the rows still expect check to finish with its own output.
const std::vector<std::string> kNoGui{"QT_QPA_PLATFORM=no-such-platform"};

// Puts dir in place of each "{dir}" in text. The next search starts just past the inserted folder,
// so a folder path that itself holds "{dir}" is not replaced again; 5 is the length of "{dir}".
// Text with no "{dir}" comes back as it was.
std::string Replaced(std::string text, const std::string& dir)
{
    for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + dir.size())) {
        text.replace(at, 5, dir);
    }
    return text;
}

// A temporary folder for one test, with a snapshot of its contents and a way to run the program on
// paths inside it.
class Folder : public TempFolder {
protected:
    // Every file in the folder with its bytes, to see that nothing changed.
    std::vector<std::pair<std::string, std::string>> Everything() const
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            // A file that Contents cannot give is recorded as "(unreadable)", so it still counts
            // in the comparison instead of stopping the snapshot.
            files.emplace_back(name, Contents(name).value_or("(unreadable)"));
        }
        // Sorted by name, so two snapshots compare equal whatever order the directory is listed
        // in.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Runs the program with each "{dir}" in the arguments replaced by this folder. The last
    // CheckOfAFile test passes a device that refuses writes as outFile and expects writing
    // standard output to fail.
    ProgramRun Run(std::vector<std::string> arguments, const std::string& outFile = {}) const
    {
        for (auto& argument : arguments) {
            argument = Replaced(argument, m_dir);
        }
        return ProgramRun::Of(arguments, kNoGui, outFile);
    }
};

// Nothing the simulator reads otherwise than it seems.
const std::string kClean =
    "BEGIN_SHIPS\r\n"
    "Kestrel:Vardun\r\n"
    "  STATUS Landed Moon\r\n"
    "  BASE Brighton Beach:1\r\n"
    "END\r\n"
    "VD-PL01:Vardun_pa\r\n"
    "  STATUS Landed Moon\r\n"
    "  ATTACHED 0:0,Kestrel\r\n"
    "  IDS 0:540 10\r\n"
    "  XPDR 480\r\n"
    "END\r\n"
    "END_SHIPS\r\n";

// Nothing but a note: a craft whose class is its name.
const std::string kCleanWithANote = kClean.substr(0, kClean.size() - 11) + "Mir\r\nEND\r\nEND_SHIPS\r\n";

// Two errors, a warning and a note.
const std::string kMission =
    "BEGIN_SHIPS\n"
    "Kestrel:Vardun\n"
    "  STATUS Landed Moon\n"
    "  BASE Brighton Beach:1\n"
    "END\n"
    "\n"
    "Heron:Vardun\n"
    "  STATUS Landed Moon\n"
    "  BASE Brighton Beach:1\n"
    "END\n"
    "VD-PL01:Vardun_pa\n"
    "  STATUS Landed Moon\n"
    "  ATTACHED 0:0,Moon\n"
    "END\n"
    "Mir\n"
    "  STATUS Orbiting Moon\n"
    "END\n"
    "END_SHIPS\n";

const std::string kBlankLine =
    "{dir}/mission.scn:6: error: blank line where a craft's head line is due, after the block of Kestrel: the "
    "simulator reads a craft with no name and no class here and stops the load with an error\n";
const std::string kPadTaken =
    "{dir}/mission.scn:9: warning: craft Heron stands on pad 1 of Brighton Beach, as Kestrel does (line 4): the "
    "simulator puts both at the pad's centre\n";
const std::string kUnattached =
    "{dir}/mission.scn:13: error: module VD-PL01 is left unattached: its ATTACHED line names \"Moon\", and no "
    "craft has that name\n";
const std::string kNoClass =
    "{dir}/mission.scn:15: note: the head line of craft Mir names no class: the class is the name, so the simulator "
    "loads Mir as a craft of class Mir\n";
// What kMission gives without --notes: two errors and a warning, in line order, with the note
// kNoClass left out.
const std::string kMissionFindings = kBlankLine + kPadTaken + kUnattached;

// Names a JSON string must escape, in a file that is not UTF-8.
const std::string kEscapes =
    "BEGIN_SHIPS\n"
    "Dock\"7\\:Vardun\n"
    "END\n"
    "dock\"7\\:Hauler\n"
    "END\n"
    "Box\t9:Crate\n"
    "  ATTACHED 0:0,Mondf\xE4hre\n"
    "END\n"
    "END_SHIPS\n";

const std::string kEscapesJson =
    "{\"file\":\"{dir}/escapes.scn\",\"line\":4,\"severity\":\"warning\",\"craft\":\"dock\\\"7\\\\\","
    "\"code\":\"same-name\",\"message\":\"craft dock\\\"7\\\\ has the name of Dock\\\"7\\\\ (line 2), ASCII case "
    "aside: the simulator finds a craft by name without regard to case and always takes Dock\\\"7\\\\, the first, "
    "so modules meant for either attach to it\"}\n"
    "{\"file\":\"{dir}/escapes.scn\",\"line\":7,\"severity\":\"error\",\"craft\":\"Box\\t9\","
    "\"code\":\"attached-to-nothing\",\"message\":\"module Box<U+0009>9 is left unattached: its ATTACHED line "
    "names \\\"Mondf\xC3\xA4hre\\\", and no craft has that name\"}\n";

const std::string kBinary = "BEGIN_SHIPS\nKestrel:Vardun\n\0\nEND\nEND_SHIPS\n"s;

// One row of the table. "{dir}" is replaced in the arguments and in both expected outputs, but not
// in the file bytes.
struct CheckCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;  // name and bytes, put in {dir}
    std::vector<std::string> arguments;
    // As the rows show, this is 0 when nothing is reported at error or warning level, 1 when a
    // file has an error or warning or cannot be read, and 2 when the arguments are not accepted.
    int exitCode;
    std::string out;
    std::string err;
};

// gtest prints a failing row by its label instead of by all its bytes.
void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.label;
}

class Check : public Folder, public testing::WithParamInterface<CheckCase> {};

TEST_P(Check, ReportsEachFileAndWritesNothing)
{
    const CheckCase& c = GetParam();
    for (const auto& [name, bytes] : c.files) {
        Put(name, bytes);
    }
    // Taken after the files are put and before the run, so any file that check made, changed or
    // removed shows as a difference at the end.
    const auto before = Everything();
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, Replaced(c.out, m_dir));
    EXPECT_EQ(run.err, Replaced(c.err, m_dir));
    EXPECT_EQ(Everything(), before);
}

// Ends the message for a missing FILE. The list after an unknown option is the same list without
// FILE.
constexpr auto kCheckTakes = "; check takes FILE, --quiet, --format, --notes, --ignore, --only or --help\n";
// The codes that a rejected --ignore or --only lists, in this order.
constexpr auto kCodes =
    "the codes are nul-byte, file-too-large, unreadable, no-craft-section, head-line-too-long, blank-head-line, "
    "block-not-closed, unknown-base, no-such-pad, attached-to-nothing, semicolon-in-name, attached-name-cut, "
    "attached-other-case, same-name, pad-taken, landed-too-close, channel-shared, second-begin-ships, "
    "indented-begin-ships, section-not-closed or no-class";

// Findings go to standard output in argument order, and a file that cannot be read gets one line
// without a line number. --quiet gives counts and sends the reason for an unreadable file to
// standard error. Notes show only with --notes or when --only names their code. --ignore can be
// repeated, takes comma lists and is taken away from --only. Codes must match in case exactly,
// while "JS" is taken for json. Each label becomes a test name, so labels must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, Check,
    testing::Values(
        CheckCase{"NothingFound", {{"clean.scn", kClean}}, {"check", "{dir}/clean.scn"}, 0, "", ""},
        CheckCase{"FindingsAsCompilersPrintThem",
                  {{"mission.scn", kMission}},
                  {"check", "{dir}/mission.scn"},
                  1,
                  kMissionFindings,
                  ""},
        CheckCase{"EveryFileInTurnAndOneLineForOneThatCannotBeRead",
                  {{"clean.scn", kClean}, {"mission.scn", kMission}, {"binary.scn", kBinary}},
                  {"check", "{dir}/clean.scn", "{dir}/none.scn", "{dir}/mission.scn", "{dir}/binary.scn", "{dir}"},
                  1,
                  "{dir}/none.scn: error: cannot be read: No such file or directory\n" + kMissionFindings
                      + "{dir}/binary.scn:3: error: a NUL byte, which no scenario text holds: nothing in the file is "
                        "checked\n"
                        "{dir}: error: is not a regular file\n",
                  ""},
        CheckCase{"OnlyAFileThatCannotBeRead",
                  {},
                  {"check", "{dir}/none.scn"},
                  1,
                  "{dir}/none.scn: error: cannot be read: No such file or directory\n",
                  ""},
        CheckCase{"QuietCounts",
                  {{"clean.scn", kClean}, {"mission.scn", kMission}},
                  {"check", "--quiet", "{dir}/clean.scn", "{dir}/mission.scn"},
                  1,
                  "{dir}/clean.scn: 0 errors, 0 warnings\n"
                  "{dir}/mission.scn: 2 errors, 1 warning\n",
                  ""},
        CheckCase{"QuietSaysWhyAFileCannotBeRead",
                  {{"clean.scn", kClean}},
                  {"check", "--quiet", "{dir}/none.scn", "{dir}/clean.scn"},
                  1,
                  "{dir}/none.scn: 1 error, 0 warnings\n"
                  "{dir}/clean.scn: 0 errors, 0 warnings\n",
                  "vardun-scenario check: {dir}/none.scn cannot be read: No such file or directory\n"},
        CheckCase{"QuietWhenNothingIsFound",
                  {{"clean.scn", kClean}},
                  {"check", "{dir}/clean.scn", "--quiet"},
                  0,
                  "{dir}/clean.scn: 0 errors, 0 warnings\n",
                  ""},
        CheckCase{"JsonEscapesQuotesBackslashesAndControlsInUtf8",
                  {{"escapes.scn", kEscapes}},
                  {"check", "--format=json", "{dir}/escapes.scn"},
                  1,
                  kEscapesJson,
                  ""},
        CheckCase{"JsonOfAFileThatCannotBeReadWithAPathThatIsNotUtf8",
                  {},
                  {"check", "--format", "json", "{dir}/\xFF.scn"},
                  1,
                  "{\"file\":\"{dir}/\xEF\xBF\xBD.scn\",\"line\":null,\"severity\":\"error\",\"craft\":null,"
                  "\"code\":\"unreadable\",\"message\":\"cannot be read: No such file or directory\"}\n",
                  ""},
        CheckCase{"JsonQuietCounts",
                  {{"clean.scn", kClean}, {"mission.scn", kMission}},
                  {"check", "--quiet", "--format", "JS", "{dir}/clean.scn", "{dir}/mission.scn"},
                  1,
                  "{\"file\":\"{dir}/clean.scn\",\"errors\":0,\"warnings\":0}\n"
                  "{\"file\":\"{dir}/mission.scn\",\"errors\":2,\"warnings\":1}\n",
                  ""},
        CheckCase{"NoFile", {}, {"check", "--quiet"}, 2, "", "vardun-scenario check: FILE is missing"s + kCheckTakes},
        CheckCase{"AnEmptyPath",
                  {{"clean.scn", kClean}},
                  {"check", "{dir}/clean.scn", ""},
                  2,
                  "",
                  "vardun-scenario check: FILE '' is not accepted; FILE takes the path of a scenario file\n"},
        CheckCase{"AnUnknownFormat",
                  {{"clean.scn", kClean}},
                  {"check", "--format", "xml", "{dir}/clean.scn"},
                  2,
                  "",
                  "vardun-scenario check: --format 'xml' is not accepted; --format takes text or json\n"},
        CheckCase{"AnOptionOfWrite",
                  {{"clean.scn", kClean}},
                  {"check", "{dir}/clean.scn", "--fuel", "5"},
                  2,
                  "",
                  "vardun-scenario check: unknown option '--fuel'; check takes --quiet, --format, --notes, --ignore, "
                  "--only or --help\n"},
        CheckCase{"NotesTooNeverChangeTheExitStatus",
                  {{"clean.scn", kCleanWithANote}, {"mission.scn", kMission}},
                  {"check", "--notes", "{dir}/clean.scn", "{dir}/mission.scn"},
                  1,
                  "{dir}/clean.scn:12: note: the head line of craft Mir names no class: the class is the name, so the "
                  "simulator loads Mir as a craft of class Mir\n"
                      + kMissionFindings + kNoClass,
                  ""},
        CheckCase{"OnlyNotesFoundIsStatusZero",
                  {{"clean.scn", kCleanWithANote}},
                  {"check", "{dir}/clean.scn", "--notes", "--quiet"},
                  0,
                  "{dir}/clean.scn: 0 errors, 0 warnings, 1 note\n",
                  ""},
        CheckCase{"QuietJsonCountsNotesWithNotes",
                  {{"mission.scn", kMission}},
                  {"check", "{dir}/mission.scn", "--notes", "--quiet", "--format=json"},
                  1,
                  "{\"file\":\"{dir}/mission.scn\",\"errors\":2,\"warnings\":1,\"notes\":1}\n",
                  ""},
        CheckCase{"IgnoredCodes",
                  {{"mission.scn", kMission}},
                  {"check", "--ignore", "blank-head-line,attached-to-nothing", "--ignore=no-class", "--notes",
                   "{dir}/mission.scn"},
                  1,
                  kPadTaken,
                  ""},
        CheckCase{"EverythingFoundIgnoredIsStatusZero",
                  {{"mission.scn", kMission}},
                  {"check", "--ignore", "blank-head-line,attached-to-nothing,pad-taken", "{dir}/mission.scn"},
                  0,
                  "",
                  ""},
        CheckCase{"OnlyTheseCodesANoteAmongThem",
                  {{"mission.scn", kMission}},
                  {"check", "--only", "no-class,pad-taken", "{dir}/mission.scn"},
                  1,
                  kPadTaken + kNoClass,
                  ""},
        CheckCase{"OnlyLessIgnored",
                  {{"mission.scn", kMission}},
                  {"check", "--only", "no-class,pad-taken", "--ignore", "pad-taken", "{dir}/mission.scn"},
                  0,
                  kNoClass,
                  ""},
        CheckCase{"AnUnknownCodeWithTheList",
                  {{"mission.scn", kMission}},
                  {"check", "--ignore", "pad-taken,pad-took", "{dir}/mission.scn"},
                  2,
                  "",
                  "vardun-scenario check: --ignore 'pad-taken,pad-took' is not accepted: "s + kCodes
                      + "; --ignore takes codes separated by commas, as listed below\n"},
        CheckCase{"ACodeInAnotherCase",
                  {{"mission.scn", kMission}},
                  {"check", "--only", "Pad-Taken", "{dir}/mission.scn"},
                  2,
                  "",
                  "vardun-scenario check: --only 'Pad-Taken' is not accepted: "s + kCodes
                      + "; --only takes codes separated by commas, as listed below\n"},
        CheckCase{"NoCode",
                  {{"mission.scn", kMission}},
                  {"check", "{dir}/mission.scn", "--only="},
                  2,
                  "",
                  "vardun-scenario check: --only '' is not accepted: "s + kCodes
                      + "; --only takes codes separated by commas, as listed below\n"},
        CheckCase{"QuietGivenAValue",
                  {{"clean.scn", kClean}},
                  {"check", "--quiet=yes", "{dir}/clean.scn"},
                  2,
                  "",
                  "vardun-scenario check: --quiet 'yes' is not accepted; --quiet takes no value\n"}),
    [](const auto& row) { return std::string(row.param.label); });

// A folder fixture for runs that need more than a table row can say.
class CheckOfAFile : public Folder {};

TEST_F(CheckOfAFile, LargerThan16MiBIsOneErrorAndIsNotRead)
{
    // One line is written first. The resize then makes the file one byte larger than
    // CraftSection::kMaxTextBytes, which the message gives as 16 MiB.
    Put("large.scn", "BEGIN_SHIPS\n");
    // Sparse: the size is all the store looks at before refusing.
    fs::resize_file(Path("large.scn"), CraftSection::kMaxTextBytes + 1);
    // In JSON the finding has a null line and a null craft: the file is judged by its size alone.
    const ProgramRun run = Run({"check", "--format=json", "{dir}/large.scn"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, Replaced("{\"file\":\"{dir}/large.scn\",\"line\":null,\"severity\":\"error\",\"craft\":null,"
                                "\"code\":\"file-too-large\",\"message\":\"is larger than 16 MiB\"}\n",
                                m_dir));
    EXPECT_EQ(run.err, "");
}

TEST_F(CheckOfAFile, WhoseFindingsCannotBeWrittenFailsWithTheReason)
{
    Put("mission.scn", kMission);
    // Standard output goes to /dev/full, where every write fails with ENOSPC. The status is 1, and
    // the reason reaches standard error with no "check" in the prefix.
    const ProgramRun run = Run({"check", "{dir}/mission.scn"}, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "vardun-scenario: could not write to standard output: No space left on device\n");
}

// The hand-written files in the shape of the simulator's own: nothing said,
// status 0; each faulty copy, its one line.
TEST(CheckOfTheFixtureSet, PassesTheCleanFilesInSilenceAndGivesEachFaultyCopyOneLine)
{
    // VARDUN_SCENARIO_FIXTURES is given by the build. check/ holds the clean files and
    // check/faulty/ the faulty copies.
    const std::string folder = std::string(VARDUN_SCENARIO_FIXTURES) + "/check";
    std::vector<std::string> clean{"check"};
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Only regular files are taken, so the faulty folder is passed over here.
        if (entry.is_regular_file()) {
            clean.push_back(entry.path().string());
        }
    }
    // "check" plus three clean files. Any other count means the fixture set is not what the run
    // below means to test.
    ASSERT_EQ(clean.size(), 4U);
    const ProgramRun run = ProgramRun::Of(clean, kNoGui);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");

    // Each faulty copy runs alone, so its single line can be told apart from the others. The text
    // streamed into each failure names the file or shows the output.
    for (const auto& entry : fs::directory_iterator(folder + "/faulty")) {
        const ProgramRun one = ProgramRun::Of({"check", entry.path().string()}, kNoGui);
        EXPECT_EQ(one.exitCode, 1) << entry.path();
        EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 1) << one.out;
    }
}

// Every code, with its severity and meaning, in check --help (and so in the
// manual page, which is made from it) and in the README's table.
TEST(CheckCodes, AreListedInTheHelpAndTheReadme)
{
    // VARDUN_README is given by the build. The file is read whole and in binary, so its line ends
    // stay as they are.
    std::ifstream in(VARDUN_README, std::ios::binary);
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty text means the README could not be read; stopping here keeps every code from
    // failing one by one.
    ASSERT_FALSE(readme.empty());
    const std::string help = CheckCommand::Help();
    for (const FindingCodeInfo& info : FindingCodes::All()) {
        // The help entry is the severity word, a colon and the meaning, laid out by
        // HelpFormat::Entry; the whole entry must appear in CheckCommand::Help().
        std::string entry(FindingCodes::SeverityWord(info.Level));
        entry.append(": ").append(info.Meaning);
        EXPECT_NE(help.find(HelpFormat::Entry(info.Word, entry)), std::string::npos) << info.Word;
        // The README row must be exactly "| `word` | severity | meaning |" and a newline, with
        // single spaces around each bar.
        std::string row = "| `";
        row.append(info.Word).append("` | ").append(FindingCodes::SeverityWord(info.Level)).append(" | ");
        row.append(info.Meaning).append(" |\n");
        EXPECT_NE(readme.find(row), std::string::npos) << row;
    }
}

}  // namespace
