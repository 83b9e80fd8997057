// The file commands run as a user or a script runs them: write --into, --new
// and --dry-run, and read, each against copies of the scenario fixtures in a
// folder of its own. Every row gives the arguments and the exact bytes
// expected on standard output, on standard error and in the folder; "{dir}"
// in them stands for that folder.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <QString>
#endif

#include "tests/cli/ProgramRun.h"
#include "tests/cli/TempFolder.h"
#include "tests/scenario/ScenarioFiles.h"
#include "tests/support/ExampleTexts.h"
#include "tests/support/ScenarioText.h"

namespace {

// The same platform setting as in CommandLineTest.cpp, given to every run through Folder::Run.
const std::vector<std::string> kNoGui{"QT_QPA_PLATFORM=no-such-platform"};

// "{dir}/" stands for the folder and the system's separator: paths are given
// and shown as its users type them, with backslashes on Windows.
std::string Replaced(std::string text, const std::string& dir)
{
    // The order of the two loops matters. "{dir}/" is replaced first, with the folder and the
    // system's separator, and any bare "{dir}" left is then replaced without one. With m_dir
    // "/tmp/x", "{dir}/craft.scn" becomes "/tmp/x/craft.scn"; on Windows the slash becomes a
    // backslash.
    const std::string folder = dir + static_cast<char>(std::filesystem::path::preferred_separator);
    // The search resumes after the inserted folder, so a folder path that itself contains "{dir}"
    // cannot loop forever.
    for (auto at = text.find("{dir}/"); at != std::string::npos; at = text.find("{dir}/", at + folder.size())) {
        // 6 is the length of "{dir}/".
        text.replace(at, 6, folder);
    }
    for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + dir.size())) {
        // 5 is the length of "{dir}".
        text.replace(at, 5, dir);
    }
    return text;
}

// The system's words for a file that is not there.
#ifdef _WIN32
const std::string kNoSuchFile = qt_error_string(ERROR_FILE_NOT_FOUND).toStdString();
#else
// The POSIX strerror text for ENOENT, with which the expected "cannot be read" lines end.
const std::string kNoSuchFile = "No such file or directory";
#endif

// The program run on files in a folder of the test's own.
class Folder : public TempFolder {
protected:
    // Replaces {dir} in every argument with the test's folder, m_dir, before the run, so rows can
    // be written without knowing the folder.
    ProgramRun Run(std::vector<std::string> arguments) const
    {
        for (auto& argument : arguments) {
            argument = Replaced(argument, m_dir);
        }
        return ProgramRun::Of(arguments, kNoGui);
    }
};

using Arguments = std::vector<std::string>;

// Gives the command, then the row's options, then the test's own file options, so a row's craft
// options always come before --into, --new, --dry-run or --diff.
Arguments Joined(const char* command, const Arguments& options, const Arguments& more)
{
    Arguments arguments{command};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Saving into a file: each row's options make the craft that turns
// fixtures/<fixture>.in.scn into fixtures/<fixture>.out.scn.
struct IntoCase {
    // Base name under fixtures: the test reads <fixture>.in.scn and <fixture>.out.scn.
    const char* fixture;
    Arguments options;
    // Empty for rows that expect no warning. The same text is expected from the dry run and from
    // the save, since both read the same file.
    std::string err = {};  // the warnings of both the dry run and the save
};

// A new landed craft takes the first free pad, and the save says which.
const std::string kFirstFreePadTaken =
    "vardun-scenario write: {dir}/craft.scn: Kestrel stands on pad 1 of Brighton Beach, the first free one.\n";

// Found by GoogleTest through argument-dependent lookup, so a failing row shows its fixture's name
// rather than a dump of the whole struct.
void PrintTo(const IntoCase& c, std::ostream* out)
{
    *out << c.fixture;
}

class Into : public Folder, public testing::WithParamInterface<IntoCase> {};

// Runs the dry run first and the save second, on the same starting file, so that the dry run's
// printed text can be compared with what the save later writes.
TEST_P(Into, DryRunPrintsTheFileAndTheSaveWritesItBehindABackup)
{
    const std::string before = Fixture(GetParam().fixture + std::string(".in.scn"));
    const std::string after = Fixture(GetParam().fixture + std::string(".out.scn"));
    // The folder starts with only this file; every Entries check below depends on that.
    Put("craft.scn", before);

    const ProgramRun dry = Run(Joined("write", GetParam().options, {"--dry-run", "--into", "{dir}/craft.scn"}));
    EXPECT_EQ(dry.exitCode, 0);
    EXPECT_EQ(dry.err, Replaced(GetParam().err, m_dir));
    // The dry run prints exactly what the save will write.
    EXPECT_EQ(dry.out, after);
    EXPECT_EQ(Contents("craft.scn"), before);
    // After the dry run the file is unchanged, and there is no backup and no leftover temporary
    // file beside it.
    EXPECT_EQ(Entries(), Arguments{"craft.scn"});

    // The same options without --dry-run.
    const ProgramRun saved = Run(Joined("write", GetParam().options, {"--into", "{dir}/craft.scn"}));
    EXPECT_EQ(saved.exitCode, 0);
    EXPECT_EQ(saved.err, Replaced(GetParam().err, m_dir));
    // A save prints nothing on standard output; only the warnings go to standard error.
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(Contents("craft.scn"), after);
    // The backup keeps the bytes the file held before the save.
    EXPECT_EQ(Contents("craft.scn.bak"), before);
    // The comparison is with an ordered vector, so the folder must hold exactly these two names,
    // in this order.
    EXPECT_EQ(Entries(), (Arguments{"craft.scn", "craft.scn.bak"}));
}

// The crlf-replace row shows that warnings about blank lines in a file do not stop the save: the
// same two lines are expected on standard error, with status 0. Rows without an err field expect a
// silent standard error.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Into,
    testing::Values(
        IntoCase{"lf-new-craft", {"--name", "Kestrel", "--slot1", "cargo"}, kFirstFreePadTaken},
        IntoCase{"crlf-replace",
                 {"--name", "Kestrel", "--status", "orbiting", "--pods", "hover", "--radiator", "--fuel", "37",
                  "--slot1", "vip", "--slot2", "empty"},
                 "vardun-scenario write: {dir}/craft.scn: Line 19 is blank or a comment where a craft's "
                 "head line is due: the simulator's load stops there with an error.\n"
                 "vardun-scenario write: {dir}/craft.scn: Line 26 is blank or a comment where a craft's "
                 "head line is due: the simulator's load stops there with an error.\n"},
        IntoCase{"two-vardun",
                 {"--name", "Heron", "--status", "orbiting", "--pods", "retro", "--fuel", "80", "--slot1", "passengers",
                  "--slot2", "cargo"}},
        IntoCase{"names-taken", {"--name", "Kestrel", "--slot1", "tank", "--slot2", "vip"}, kFirstFreePadTaken},
        IntoCase{"craft-grows", {"--name", "Kestrel", "--slot2", "passengers"}},
        IntoCase{"module-changes-slot", {"--name", "Kestrel", "--fuel", "50", "--slot1", "empty", "--slot2", "tank"}},
        IntoCase{"end-of-file", {"--name", "Kestrel", "--slot1", "cargo"}},
        IntoCase{"empty-section", {"--name=Kestrel", "--status", "orbiting", "--fuel", "0"}}),
    [](const auto& row) {
        // GoogleTest accepts only letters, digits and underscores in test names, so "lf-new-craft"
        // becomes "lfnewcraft".
        std::string name = row.param.fixture;
        std::erase(name, '-');
        return name;
    });

// A new file: everything but its date is known in advance.

const Arguments kHopper{"--name", "Moon-Hopper", "--pods", "retro", "--fuel", "0", "--slot2", "cargo"};

// The whole file --new writes for kHopper. Its craft blocks are the same lines that
// CommandLineTest.cpp's kMoonHopper expects from a plain write, inside BEGIN_SHIPS. The date line
// is compared only after WithoutTheDate has rewritten it to this form.
const std::string kNewHopper = CrLfLines({
    "BEGIN_DESC",
    "The Vardun craft Moon-Hopper and its payload modules.",
    "END_DESC",
    "BEGIN_ENVIRONMENT",
    "  System Sol",
    "  Date MJD <now>",
    "END_ENVIRONMENT",
    "BEGIN_FOCUS",
    "  Ship Moon-Hopper",
    "END_FOCUS",
    "BEGIN_SHIPS",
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
    "END_SHIPS",
});

double MjdOf(std::time_t unixSeconds)
{
    return static_cast<double>(unixSeconds) / 86400.0 + 40587.0;  // 1970-01-01 is MJD 40587
}

// The text with its date line's figure put back to "<now>", once the figure
// was found to have four decimals and to lie between `from` and `to`.
std::string WithoutTheDate(const std::string& text, std::time_t from, std::time_t to)
{
    // Requires CR LF around the date line, an indent of two blanks and exactly four decimals, so a
    // figure printed with another precision does not match.
    static const std::regex kDate("\r\n  Date MJD ([0-9]+\\.[0-9]{4})\r\n");
    std::smatch match;
    if (!std::regex_search(text, match, kDate)) {
        // ADD_FAILURE lets the test go on. Returning the text unchanged makes the caller's
        // EXPECT_EQ fail too and print the whole text.
        ADD_FAILURE() << "no date line of the form Date MJD 60310.2500 in\n" << text;
        return text;
    }
    const double mjd = std::stod(match[1].str());
    // Half of the last printed digit, 0.0001 day. A figure rounded to four decimals may lie up to
    // 0.00005 day (4.32 s) outside the true time.
    const double halfStep = 0.00005;
    // from and to are read just before and just after the run, so the written date must fall
    // between them, give or take the rounding.
    EXPECT_GE(mjd, MjdOf(from) - halfStep);
    EXPECT_LE(mjd, MjdOf(to) + halfStep);
    // Keeps everything around the match, CR LFs included, so only the figure differs from the
    // original text.
    return match.prefix().str() + "\r\n  Date MJD <now>\r\n" + match.suffix().str();
}

class New : public Folder {};

// A new file is written with nothing on either output stream, and no backup is made since nothing
// was there before.
TEST_F(New, StartsAFileDatedNowWithoutABackup)
{
    // Brackets the run with clock readings for WithoutTheDate's range check.
    const std::time_t from = std::time(nullptr);
    const ProgramRun run = Run(Joined("write", kHopper, {"--new", "{dir}/hopper.scn"}));
    const std::time_t to = std::time(nullptr);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    // Contents returns an optional; value_or("") makes a missing file fail the comparison with
    // visible text instead of throwing.
    EXPECT_EQ(WithoutTheDate(Contents("hopper.scn").value_or(""), from, to), kNewHopper);
    EXPECT_EQ(Entries(), Arguments{"hopper.scn"});
}

TEST_F(New, DryRunPrintsTheFileAndCreatesNone)
{
    const std::time_t from = std::time(nullptr);
    // --dry-run may follow --new; the options are taken in any order.
    const ProgramRun run = Run(Joined("write", kHopper, {"--new", "{dir}/hopper.scn", "--dry-run"}));
    const std::time_t to = std::time(nullptr);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(WithoutTheDate(run.out, from, to), kNewHopper);
    // The dry run leaves the folder empty.
    EXPECT_TRUE(Entries().empty());
}

// The simulator lists only files whose names end in .scn: another name is
// taken as given, with a warning, and the exit status says the save was done.
TEST_F(New, WarnsOfANameThatDoesNotEndInScnAndSavesAllTheSame)
{
    // Builds the expected one-line warning for a file name in the test's folder.
    const auto warning = [this](const char* name) {
        return Replaced(std::string("vardun-scenario write: {dir}/") + name
                            + ": The name does not end in .scn, so the simulator will not list the file among its "
                              "scenarios.\n",
                        m_dir);
    };
    // With a .txt name the save still happens and exits 0; the warning goes to standard error.
    const ProgramRun saved = Run(Joined("write", kHopper, {"--new", "{dir}/hopper.txt"}));
    EXPECT_EQ(saved.exitCode, 0);
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(saved.err, warning("hopper.txt"));
    EXPECT_EQ(Entries(), Arguments{"hopper.txt"});

    // A name with no extension gets the same warning, and the dry run creates nothing, so the
    // folder still holds only hopper.txt.
    const ProgramRun dry = Run(Joined("write", kHopper, {"--new", "{dir}/hopper", "--dry-run"}));
    EXPECT_EQ(dry.exitCode, 0);
    EXPECT_NE(dry.out, "");
    EXPECT_EQ(dry.err, warning("hopper"));
    EXPECT_EQ(Entries(), Arguments{"hopper.txt"});

    // The simulator runs on Windows, where .SCN is .scn.
    const ProgramRun capitals = Run(Joined("write", kHopper, {"--new", "{dir}/HOPPER.SCN"}));
    // Upper-case .SCN counts as .scn, so there is no warning.
    EXPECT_EQ(capitals.exitCode, 0);
    EXPECT_EQ(capitals.err, "");
    // The ordered comparison expects HOPPER.SCN listed before hopper.txt.
    EXPECT_EQ(Entries(), (Arguments{"HOPPER.SCN", "hopper.txt"}));
}

// --diff: the change a save would make, as `diff -u` prints it, and nothing written.
class Diff : public Folder {};

// The file uses LF line ends, and the diff lines keep LF, so the line write replaces keeps the
// file's own line ends.
TEST_F(Diff, IntoPrintsTheChangedLinesWithThreeOfContextAndWritesNothing)
{
    const std::string before =
        "BEGIN_SHIPS\n"
        "Vardun:Vardun\n"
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
        "END\n"
        "END_SHIPS\n";
    Put("craft.scn", before);
    // --fuel 50 changes only PRPLEVEL, from 0:1 to 0:0.5: the percentage divided by 100.
    const ProgramRun run = Run({"write", "--fuel", "50", "--into", "{dir}/craft.scn", "--diff"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, Replaced("--- {dir}/craft.scn\n"
                                "+++ {dir}/craft.scn\n"
                                "@@ -3,7 +3,7 @@\n"
                                "   STATUS Landed Moon\n"
                                "   BASE Brighton Beach:1\n"
                                "   HEADING 65.00 \n"
                                "-  PRPLEVEL 0:1 1:1.000 2:1.0\n"
                                "+  PRPLEVEL 0:0.5 1:1.000 2:1.0\n"
                                "   PODANGLE 3.1416 3.1416\n"
                                "   RADIATOR 0 0.0000\n"
                                "   AIRLOCK 0 0.0000\n",
                                m_dir));
    // --diff writes nothing and makes no backup.
    EXPECT_EQ(Contents("craft.scn"), before);
    EXPECT_EQ(Entries(), Arguments{"craft.scn"});

    // Nothing to change: nothing printed.
    const ProgramRun same = Run({"write", "--into", "{dir}/craft.scn", "--diff"});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "");
}

// Against a file that does not exist, --diff shows the whole new file as added and creates
// nothing.
TEST_F(Diff, NewPrintsTheWholeFileAddedToAnEmptyOne)
{
    const std::time_t from = std::time(nullptr);
    const ProgramRun run = Run(Joined("write", kHopper, {"--new", "{dir}/hopper.scn", "--diff"}));
    const std::time_t to = std::time(nullptr);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // 31 lines: the 11 lines up to BEGIN_SHIPS, the 19 lines of the craft and its module, and
    // END_SHIPS. The header lines end in LF.
    const std::string head = Replaced("--- {dir}/hopper.scn\n+++ {dir}/hopper.scn\n@@ -0,0 +1,31 @@\n", m_dir);
    ASSERT_TRUE(run.out.starts_with(head)) << run.out;
    // Every line added, with its CR LF as it stands: without the '+' they are the new file.
    std::string file;
    // The added lines end in CR LF, as the new file's lines do, so they are split on CR LF rather
    // than on LF.
    for (const std::string& line : SplitCrLf(run.out.substr(head.size()))) {
        ASSERT_TRUE(line.starts_with("+")) << line;
        // Strips the '+' and restores the CR LF, rebuilding the bytes --new would have written.
        file += line.substr(1) + "\r\n";
    }
    EXPECT_EQ(WithoutTheDate(file, from, to), kNewHopper);
    EXPECT_TRUE(Entries().empty());
}

// Both refusals exit 2. The folder stays empty even though --new names a path in it.
TEST_F(Diff, IsRefusedWithDryRunAndAlone)
{
    const ProgramRun both = Run({"write", "--new", "{dir}/hopper.scn", "--diff", "--dry-run"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_EQ(both.err,
              "vardun-scenario write: --diff is not accepted with --dry-run; --diff prints the change, --dry-run the "
              "whole file\n");
    const ProgramRun alone = Run({"write", "--diff"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_EQ(alone.err, "vardun-scenario write: --diff is not accepted alone; --diff goes with --into or --new\n");
    EXPECT_TRUE(Entries().empty());
}

// Refusals of files: one line naming the file, and the folder exactly as it was.
struct FileRefusalCase {
    const char* label;
    // Rows with no file check, through the final comparison, that no craft.scn was created either.
    std::optional<std::string> file;  // the bytes of {dir}/craft.scn; nothing: there is none
    Arguments arguments;
    std::string message;
    // File problems exit 1. Rows refused for their arguments set 2, like the command-line
    // refusals.
    int exitCode = 1;
};

void PrintTo(const FileRefusalCase& c, std::ostream* out)
{
    *out << c.label;
}

class FileRefused : public Folder, public testing::WithParamInterface<FileRefusalCase> {};

// Whatever the failure, exactly one line on standard error, nothing on standard output, and the
// folder as it was before the run.
TEST_P(FileRefused, SaysWhyNamingTheFileAndLeavesItAlone)
{
    const FileRefusalCase& c = GetParam();
    if (c.file) {
        Put("craft.scn", *c.file);
    }
    // Taken after the file is put in place, so the check below covers every name in the folder,
    // backups included.
    const auto entries = Entries();
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, Replaced(c.message, m_dir));
    // Both sides are optionals: a row without a file expects the file still to be absent
    // afterwards.
    EXPECT_EQ(Contents("craft.scn"), c.file);
    EXPECT_EQ(Entries(), entries);
}

// The length is given because the bytes include NULs, where a constructor taking a plain C string
// would stop.
const std::string kBinary("\177ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00\x3E\x00", 20);
// A craft whose name holds an ESC byte, which write refuses; read therefore refuses to print
// options for it.
const std::string kControlInName = "BEGIN_SHIPS\nMoon\x1BHopper:Vardun\n  STATUS Landed Moon\nEND\nEND_SHIPS\n";
// The simulator would attach the module to a craft "Moon", if any.
const std::string kBlanksWithModule =
    "BEGIN_SHIPS\nMoon Lander:Vardun\n  STATUS Landed Moon\nEND\n"
    "VD-PL01:Vardun_pa\n  STATUS Landed Moon\n  ATTACHED 0:0,Moon Lander\nEND\nEND_SHIPS\n";

// Shared pieces of the rows; the {dir} in each is replaced by Folder::Run or by the test itself.
constexpr auto kInto = "--into";
constexpr auto kCraft = "{dir}/craft.scn";
constexpr auto kWriteFails = "vardun-scenario write: {dir}/craft.scn";
constexpr auto kReadFails = "vardun-scenario read: {dir}/craft.scn";

// Appends the newline that ends each one-line message.
std::string Line(const char* start, const std::string& rest)
{
    return start + rest + "\n";
}

// Every refusal here happens before anything is written, dry runs included. A folder given to
// --into "is not a regular file", and a folder given to --new "already exists". Name refusals exit
// 2 even with a file present, because the arguments are judged first. read without --vessel on a
// file of several Vardun craft exits 2 and names the craft in the file's order.
INSTANTIATE_TEST_SUITE_P(
    Files, FileRefused,
    testing::Values(
        FileRefusalCase{"IntoAMissingFile",
                        std::nullopt,
                        {"write", kInto, kCraft},
                        Line(kWriteFails, " cannot be read: " + kNoSuchFile)},
        FileRefusalCase{"IntoAFolder",
                        std::nullopt,
                        {"write", kInto, "{dir}"},
                        "vardun-scenario write: {dir} is not a regular file\n"},
        FileRefusalCase{"IntoBinaryBytes",
                        kBinary,
                        {"write", kInto, kCraft},
                        Line(kWriteFails, ": The text is not a scenario text: it holds NUL bytes.")},
        FileRefusalCase{"DryRunIntoBinaryBytes",
                        kBinary,
                        {"write", "--dry-run", kInto, kCraft},
                        Line(kWriteFails, ": The text is not a scenario text: it holds NUL bytes.")},
        FileRefusalCase{"IntoABlockOfAnotherClassWithTheName",
                        Fixture("refuse-other-class.scn"),
                        {"write", "--name", "Kestrel", kInto, kCraft},
                        Line(kWriteFails, ": A craft of class Hauler is already called \"Kestrel\".")},
        FileRefusalCase{"IntoTwoCraftOfTheName",
                        Fixture("refuse-duplicate.scn"),
                        {"write", "--name", "Kestrel", "--fuel", "5", kInto, kCraft},
                        Line(kWriteFails, ": The file holds two craft called \"Kestrel\".")},
        FileRefusalCase{"IntoAFreeBlockWithTheModulesName",
                        Fixture("refuse-free-module.scn"),
                        {"write", "--name", "Kestrel", "--slot1", "tank", kInto, kCraft},
                        Line(kWriteFails,
                             ": \"VD-PL01\" is the name of the module in slot 1, yet a block of that name "
                             "stands in the file unattached. Rename or remove it first.")},
        FileRefusalCase{"IntoNoCraftSection",
                        Fixture("refuse-no-section.scn"),
                        {"write", kInto, kCraft},
                        Line(kWriteFails, ": The file has no craft section (no line begins with BEGIN_SHIPS).")},
        FileRefusalCase{"IntoAnOpenCraftSection",
                        Fixture("refuse-section-open.scn"),
                        {"write", kInto, kCraft},
                        Line(kWriteFails, ": The craft section (line 1) never closes with END_SHIPS.")},
        FileRefusalCase{"IntoAnOpenBlock",
                        Fixture("refuse-block-open.scn"),
                        {"write", kInto, kCraft},
                        Line(kWriteFails, ": The block \"Tug-2\" (line 2) has no END before END_SHIPS.")},
        FileRefusalCase{"IntoANameReadAsAComment",
                        Fixture("lf-new-craft.in.scn"),
                        {"write", "--name", ";Kestrel", kInto, kCraft},
                        "vardun-scenario write: --name ';Kestrel' is not accepted: The name may not hold ';': the "
                        "simulator reads everything from a ';' on as a comment, so the craft's line would lose its "
                        "class.\n",
                        2},
        FileRefusalCase{"IntoANameWithBlanksAndAModule",
                        Fixture("lf-new-craft.in.scn"),
                        {"write", "--name", "Moon Lander", "--slot1", "vip", kInto, kCraft},
                        "vardun-scenario write: --name 'Moon Lander' is not accepted: A name with blanks cannot carry "
                        "payload modules: a module's ATTACHED line ends the craft's name at the first blank, so the "
                        "module would attach to another craft or to none; \"Moon-Lander\" would do.\n",
                        2},
        FileRefusalCase{"NewOverAFile",
                        Fixture("lf-new-craft.in.scn"),
                        {"write", "--new", kCraft},
                        Line(kWriteFails, " already exists")},
        FileRefusalCase{"DryRunNewOverAFile",
                        Fixture("lf-new-craft.in.scn"),
                        {"write", "--dry-run", "--new", kCraft},
                        Line(kWriteFails, " already exists")},
        FileRefusalCase{"NewOverAFolder",
                        std::nullopt,
                        {"write", "--new", "{dir}"},
                        "vardun-scenario write: {dir} already exists\n"},
        FileRefusalCase{
            "ReadAMissingFile", std::nullopt, {"read", kCraft}, Line(kReadFails, " cannot be read: " + kNoSuchFile)},
        FileRefusalCase{"ReadBinaryBytes",
                        kBinary,
                        {"read", kCraft},
                        Line(kReadFails, ": The text is not a scenario text: it holds NUL bytes.")},
        FileRefusalCase{"ReadNoCraft",
                        Fixture("lf-new-craft.in.scn"),
                        {"read", kCraft},
                        Line(kReadFails, ": The file holds no Vardun craft.")},
        FileRefusalCase{"ReadACraftNotThere",
                        Fixture("two-vardun.in.scn"),
                        {"read", kCraft, "--vessel", "Hawk"},
                        Line(kReadFails, ": The file holds no Vardun craft called \"Hawk\".")},
        FileRefusalCase{"ReadABlockOfAnotherClass",
                        Fixture("refuse-other-class.scn"),
                        {"read", "--vessel", "Kestrel", kCraft},
                        Line(kReadFails, ": 'Kestrel' is a craft of class Hauler; read reads Vardun craft only.")},
        FileRefusalCase{"ReadTwoCraftOfTheName",
                        Fixture("refuse-duplicate.scn"),
                        {"read", kCraft},
                        Line(kReadFails, ": The file holds two craft called \"Kestrel\".")},
        FileRefusalCase{"ReadANameWriteRefuses",
                        kControlInName,
                        {"read", kCraft},
                        Line(kReadFails,
                             ": write does not take the name 'Moon<U+001B>Hopper'. The name may not hold U+001B: a "
                             "control character would break the craft's line or hide part of it.")},
        FileRefusalCase{"ReadSeveralCraftWithoutVessel",
                        Fixture("unrepresented.scn"),
                        {"read", kCraft},
                        Line(kReadFails, " holds several Vardun craft; --vessel takes 'Kestrel', 'Heron' or 'Osprey'"),
                        2}),
    [](const auto& row) { return std::string(row.param.label); });

// read: the options on standard output, what they cannot give on standard error.
struct ReadCase {
    // Test name, as in the other suites.
    const char* label;
    // The bytes put in {dir}/craft.scn before the run.
    std::string file;
    Arguments arguments;
    // The one line of write options read must print, quoted for the shell.
    std::string out;
    // One line for each thing the options cannot give; {dir} is replaced before the comparison.
    std::string err;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.label;
}

class Read : public Folder, public testing::WithParamInterface<ReadCase> {};

// read prints options and notes but never changes or adds a file.
TEST_P(Read, PrintsTheOptionsOfWriteAndNamesWhatTheyCannotGive)
{
    Put("craft.scn", GetParam().file);
    const ProgramRun run = Run(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, Replaced(GetParam().err, m_dir));
    EXPECT_EQ(Contents("craft.scn"), GetParam().file);
    EXPECT_EQ(Entries(), Arguments{"craft.scn"});
}

// A craft whose name the shell would split and take a quote from; it carries
// no module, so it may keep its blanks.
const std::string kQuotedName = CrLfLines({
    "BEGIN_SHIPS",
    "Kestrel's Moon Hopper:Vardun",
    "  STATUS Landed Moon",
    "  PRPLEVEL 0:0.05 1:1.000 2:1.0",
    "END",
    "Mondf\xC3\xA4hre:Vardun",
    "  STATUS Landed Moon",
    "END",
    "END_SHIPS",
});

// The ending every note from read shares.
constexpr auto kNotGiven = ", which no option of write gives\n";

// Builds one note. Lost("Heron", "fuel level 0.375 (shown as 38 %)") gives "vardun-scenario read:
// {dir}/craft.scn: Heron has fuel level 0.375 (shown as 38 %), which no option of write gives" and
// a newline.
std::string Lost(const char* craft, const char* what)
{
    // The file is always {dir}/craft.scn, as Read puts it.
    return std::string("vardun-scenario read: {dir}/craft.scn: ") + craft + " has " + what + kNotGiven;
}

// The options come in a fixed order: name, status, --pad or --altitude, heading, pods, radiator,
// fuel, slot1, slot2. Both slots are always printed, while --radiator appears only when the
// radiator is out. A plain name stands bare, and a name with blanks or non-ASCII letters is
// single-quoted, with an inner quote written as '\''. The --vessel value is trimmed, so " Kestrel
// " finds Kestrel. A fuel level between whole percentages is rounded for --fuel and also noted:
// 0.375 is shown as 38.
INSTANTIATE_TEST_SUITE_P(
    Files, Read,
    testing::Values(
        ReadCase{"ModuleInSlot2",
                 Fixture("craft-grows.out.scn"),
                 {"read", kCraft},
                 "--name Kestrel --status landed --pods forward --fuel 100 --slot1 empty --slot2 passengers\n",
                 ""},
        ReadCase{"OrbitingCrLfHoverRadiatorOut",
                 Fixture("crlf-replace.out.scn"),
                 {"read", kCraft},
                 "--name Kestrel --status orbiting --altitude 100 --pods hover --radiator --fuel 37 --slot1 vip "
                 "--slot2 empty\n",
                 Line(kReadFails,
                      ": Line 19 is blank or a comment where a craft's head line is due: the simulator's load stops "
                      "there with an error.")
                     + Line(kReadFails,
                            ": Line 26 is blank or a comment where a craft's head line is due: the simulator's load "
                            "stops there with an error.")},
        ReadCase{
            "NoModules",
            Fixture("empty-section.out.scn"),
            {"read", kCraft},
            "--name Kestrel --status orbiting --altitude 100 --pods forward --fuel 0 --slot1 empty --slot2 empty\n",
            ""},
        ReadCase{"LastCraftWithoutFinalLineBreak",
                 Fixture("end-of-file.out.scn"),
                 {"read", kCraft},
                 "--name Kestrel --status landed --pods forward --fuel 100 --slot1 cargo --slot2 "
                 "empty\n",
                 ""},
        ReadCase{"ModuleBeforeTheCraft",
                 Fixture("module-changes-slot.out.scn"),
                 {"read", kCraft},
                 "--name Kestrel --status landed --pods forward --fuel 50 --slot1 empty --slot2 tank\n",
                 ""},
        // The simulator ends the name in the module's ATTACHED line at its blank: the module is not this craft's.
        ReadCase{"NameWithBlanksTakesNoModuleAttachedByItsFirstWord",
                 kBlanksWithModule,
                 {"read", kCraft},
                 "--name 'Moon Lander' --status landed --pods forward --fuel 100 --slot1 empty --slot2 empty\n",
                 ""},
        ReadCase{
            "ModulesNamedAroundOthers",
            Fixture("names-taken.out.scn"),
            {"read", kCraft},
            "--name Kestrel --status landed --pad 1 --heading 65 --pods forward --fuel 100 --slot1 tank --slot2 vip\n",
            ""},
        ReadCase{"SecondOfTwoCraft",
                 Fixture("two-vardun.out.scn"),
                 {"read", "--vessel", "Heron", kCraft},
                 "--name Heron --status orbiting --pods retro --fuel 80 --slot1 passengers --slot2 cargo\n",
                 ""},
        ReadCase{"FirstOfTwoCraftNamedWithBlanks",
                 Fixture("two-vardun.in.scn"),
                 {"read", kCraft, "--vessel= Kestrel "},
                 "--name Kestrel --status landed --pad 1 --heading 65 --pods forward --fuel 100 --slot1 tank --slot2 "
                 "cargo\n",
                 ""},
        ReadCase{"LinesTheWriterAddsAreNotNamed",
                 Fixture("two-vardun.in.scn"),
                 {"read", kCraft, "--vessel", "Heron"},
                 "--name Heron --status orbiting --pods forward --fuel 20 --slot1 tank --slot2 passengers\n",
                 ""},
        ReadCase{"BlocksAloneAsWritePrintsThem",
                 kOneRequestText,
                 {"read", kCraft},
                 "--name Vardun --status orbiting --altitude 100 --pods hover --radiator --fuel 37 --slot1 tank "
                 "--slot2 vip\n",
                 ""},
        ReadCase{"NameQuotedForTheShell",
                 kQuotedName,
                 {"read", kCraft, "--vessel", "Kestrel's Moon Hopper"},
                 "--name 'Kestrel'\\''s Moon Hopper' --status landed --pods forward --fuel 5 --slot1 empty "
                 "--slot2 empty\n",
                 ""},
        ReadCase{"NameBeyondAsciiQuoted",
                 kQuotedName,
                 {"read", kCraft, "--vessel", "Mondf\xC3\xA4hre"},
                 "--name 'Mondf\xC3\xA4hre' --status landed --pods forward --fuel 100 --slot1 empty --slot2 empty\n",
                 ""},
        ReadCase{"EverythingTheOptionsCannotGive",
                 Fixture("unrepresented.scn"),
                 {"read", kCraft, "--vessel", "Kestrel"},
                 "--name Kestrel --status landed --pods forward --radiator --fuel 100 --slot1 tank --slot2 empty\n",
                 Lost("Kestrel", "body Mars") + Lost("Kestrel", "fuel 150 %") + Lost("Kestrel", "tank 1 level 0.5")
                     + Lost("Kestrel", "pod angle 0.7854 0.7854") + Lost("Kestrel", "radiator 1 0.5000")
                     + Lost("Kestrel", "line \"NAVFREQ 0 0\"") + Lost("Kestrel", "payload mass 84000 0")
                     + Lost("Kestrel", "module Box-9 of class Crate")
                     + Lost("Kestrel", "second module VD-PL02 in slot 1")},
        ReadCase{"OrbitAndFuelOfItsOwn",
                 Fixture("unrepresented.scn"),
                 {"read", kCraft, "--vessel", "Heron"},
                 "--name Heron --status orbiting --pods hover --fuel 38 --slot1 empty --slot2 empty\n",
                 Lost("Heron", "fuel level 0.375 (shown as 38 %)")},
        ReadCase{"StatusNoOptionGives",
                 Fixture("unrepresented.scn"),
                 {"read", kCraft, "--vessel", "Osprey"},
                 "--name Osprey --status landed --pods forward --fuel 100 --slot1 empty --slot2 vip\n",
                 Lost("Osprey", "status Drifting") + Lost("Osprey", "module VD-PL07 status Drifting Moon")
                     + Lost("Osprey", "module VD-PL07 line \"SEAT 1\"")}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
