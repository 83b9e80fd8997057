/*
 * Reads write's options into a request, checks them as a whole, then prints the scenario text or
 * saves it into a file. Each row of the option table applies one option to the request's setup and
 * records it in the change. With --into, the options given then go over the craft the file holds,
 * and the rest keep what the file has. Run checks the name, the position against the status and
 * the output options, and only then builds the position. Without --into or --new the text goes to
 * standard output; otherwise a save prepares the text and either prints it, prints a diff, or
 * commits it under the file's lock, then reports notes and warnings.
 */
#include "cli/WriteCommand.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "cli/ExitCode.h"
#include "cli/FileFailure.h"
#include "cli/HelpFormat.h"
#include "cli/OptionTable.h"
#include "cli/Output.h"
#include "cli/Refusal.h"
#include "files/ScenarioSave.h"
#include "files/TextOf.h"
#include "files/UnifiedDiff.h"
#include "scenario/ChoiceMatch.h"
#include "scenario/CraftChange.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/StartPosition.h"
#include "scenario/VesselName.h"
#include "scenario/VesselSetup.h"

namespace {

using namespace std::string_view_literals;

// The prefix of every line write prints on standard error; refusals also take its last word,
// write, as the command that takes the options.
constexpr auto kWhere = "vardun-scenario write"sv;

// How long a save waits for another save into the same file to finish.
constexpr std::chrono::seconds kLockWait{5};

// What the command line asks `write` for; it starts as the window does.
struct WriteRequest {
    // The position starts empty; Run sets it from the options once every option is read.
    VesselSetup setup{
        .VesselName = "Vardun",
        .Status = VesselStatus::Landed,
        .StatusText = std::string(VesselStatusTexts[0]),
        .Pods = PodPosition::Forward,
        .Radiator = 0,
        .Fuel = 100,
        .Slot1 = PayloadKind::Empty,
        .Slot2 = PayloadKind::Empty,
        .Position = {},
    };
    // Where the text goes instead of standard output, if anywhere.
    std::optional<ScenarioSave::Mode> target;
    // The path of --into or --new; it means nothing while target is empty.
    std::string path;
    // Both flags are only recorded here. Run refuses them together, or without --into or --new.
    bool dryRun = false;
    bool diff = false;
    // --name's value as given, for the refusal of a name; the default name is never refused.
    std::string nameGiven;
    // The options given, applied once every option is read: with --into they
    // go over the craft the file holds, which the save reads under the file's
    // lock.
    CraftChange change;
};

// What --name takes, as help and refusals show it. The static_assert below stops the build if
// VesselName::kMaxBytes changes and this text does not.
constexpr auto kNameTaken =
    "UTF-8 text of at most 212 bytes without a colon, semicolon or control character, not starting with BEGIN_, "
    "and without blanks while a slot holds a module"sv;
static_assert(VesselName::kMaxBytes == 212, "kNameTaken states the longest name");

// The same words for both slots, in the order of the payload kinds.
constexpr auto kKindsTaken = "empty, tank, passengers, vip or cargo"sv;

// Sets `choice` to the one that `value` names, by its row's text in the window
// or by its short word, read as the window's boxes read typed words. A start
// of several choices is refused with the choices it could be.
template <typename Choice, std::size_t Count>
std::optional<std::string> Choose(const std::array<std::string_view, Count>& rows,
                                  const std::array<std::string_view, Count>& words, std::string_view value,
                                  Choice& choice)
{
    // MatchChoice gives the index of the one choice that `value` names, by its row text or its
    // short word, in any case and possibly cut short.
    const auto index = MatchChoice(rows, words, value);
    if (!index) {
        const std::vector<std::size_t> started = ChoicesStartedBy(rows, words, value);
        // A value that starts no choice, or only one that still did not match, is refused with no
        // reason. Two or more are offered by their short words.
        if (started.size() < 2) {
            return std::string{};
        }
        std::vector<std::string_view> meant;
        for (const std::size_t each : started) {
            meant.push_back(words.at(each));
        }
        return "it could be " + Refusal::ListOf(meant);
    }
    // Rows and words follow the enum's order, so the index is the enum's value.
    choice = static_cast<Choice>(*index);
    return std::nullopt;
}

// The name is checked once every option is read, since whether it may hold
// blanks depends on the slots.
std::optional<std::string> ApplyName(WriteRequest& request, std::string_view value)
{
    // The trimmed name is what gets saved. The value as typed is kept so the refusal quotes what
    // the user gave.
    request.setup.VesselName = VesselName::Trimmed(value);
    request.nameGiven = value;
    return std::nullopt;
}

std::optional<std::string> ApplyStatus(WriteRequest& request, std::string_view value)
{
    // StatusText follows Status only when the value is accepted. The change records the status so
    // that a save --into knows that --status was given.
    auto refused = Choose(VesselStatusTexts, VesselStatusWords, value, request.setup.Status);
    if (!refused) {
        request.setup.StatusText = VesselStatusTexts[static_cast<std::size_t>(request.setup.Status)];
        request.change.Status = request.setup.Status;
    }
    return refused;
}

std::optional<std::string> ApplyFuel(WriteRequest& request, std::string_view value)
{
    value = VesselName::Trimmed(value);
    int percent = -1;
    // from_chars reads the whole number. The checks refuse an empty value, trailing text such as
    // 50%, a number out of int's range, and anything over 100.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
    // from_chars takes a leading minus sign, which no whole number from 0 up needs.
    if (value.empty() || value.front() == '-' || error != std::errc{} || end != value.data() + value.size()
        || percent > 100) {
        return std::string{};
    }
    // 0 to 100 fits the int16_t of Fuel. The change copies the setup, so both agree.
    request.setup.Fuel = static_cast<std::int16_t>(percent);
    request.change.Fuel = request.setup.Fuel;
    return std::nullopt;
}

// A decimal figure, with a point and an optional minus sign; no infinity.
std::optional<double> Figure(std::string_view value)
{
    // from_chars for a double takes a minus but no plus sign, and reads inf and nan, which
    // isfinite refuses. The whole trimmed text must be used, so 12.5km is refused.
    value = VesselName::Trimmed(value);
    double figure = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), figure);
    if (value.empty() || error != std::errc{} || end != value.data() + value.size() || !std::isfinite(figure)) {
        return std::nullopt;
    }
    return figure;
}

std::optional<std::string> ApplyPad(WriteRequest& request, std::string_view value)
{
    value = VesselName::Trimmed(value);
    // auto is recorded as pad 0, the value that asks the save for the lowest pad no other craft
    // holds.
    if (value == "auto"sv) {
        request.change.Pad = 0;
        return std::nullopt;
    }
    int pad = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pad);
    // Pads run from 1 to kPadCount, so --pad 0 is refused even though 0 is how auto is kept.
    if (value.empty() || error != std::errc{} || end != value.data() + value.size() || pad < 1 || pad > kPadCount) {
        return std::string{};
    }
    request.change.Pad = pad;
    return std::nullopt;
}

std::optional<std::string> ApplySite(WriteRequest& request, std::string_view value)
{
    // The first comma splits longitude from latitude: -23.5,12.25 gives -23.5 east and 12.25
    // north. A second comma leaves text after the latitude, which Figure refuses.
    const auto comma = value.find(',');
    if (comma == std::string_view::npos) {
        return std::string("no comma between the longitude and the latitude");
    }
    const auto longitude = Figure(value.substr(0, comma));
    const auto latitude = Figure(value.substr(comma + 1));
    // Figure trims each half, and each must be no larger in size than kMaxLongitude or
    // kMaxLatitude, so -180 and 180 are both taken.
    if (!longitude || !latitude || std::abs(*longitude) > kMaxLongitude || std::abs(*latitude) > kMaxLatitude) {
        return std::string{};
    }
    request.change.Site = LandingSite{*longitude, *latitude};
    return std::nullopt;
}

std::optional<std::string> ApplyHeading(WriteRequest& request, std::string_view value)
{
    const auto heading = Figure(value);
    // A heading of kFullTurn is refused, since a full turn faces where 0 does.
    if (!heading || *heading < 0.0 || *heading >= kFullTurn) {
        return std::string{};
    }
    request.change.Heading = *heading + 0.0;  // -0 is 0
    return std::nullopt;
}

std::optional<std::string> ApplyAltitude(WriteRequest& request, std::string_view value)
{
    const auto altitude = Figure(value);
    // Both ends of the altitude range are taken.
    if (!altitude || *altitude < kMinAltitudeKm || *altitude > kMaxAltitudeKm) {
        return std::string{};
    }
    request.change.Altitude = *altitude;
    return std::nullopt;
}

// --into and --new name the one file the text goes to; the last of either counts.
std::optional<std::string> ApplyTarget(WriteRequest& request, std::string_view value, ScenarioSave::Mode mode)
{
    // An empty path is refused before any file is touched.
    if (value.empty()) {
        return std::string{};
    }
    // --into with --new is refused, whichever comes second. Repeating the same one replaces the
    // path with the last one given.
    if (request.target && *request.target != mode) {
        return std::string(mode == ScenarioSave::Mode::Into ? "--new is given too" : "--into is given too");
    }
    request.target = mode;
    request.path = value;
    return std::nullopt;
}

using Options = OptionTable<WriteRequest>;

// One row per option: its name, the placeholder for its value, what it sets, what it takes, its
// default, and the function that applies it. A returned string refuses the value.
constexpr Options::Row kRows[] = {
    {"--name", "NAME", "the craft's name", kNameTaken, "Vardun; an empty name gives Vardun-One", ApplyName},
    {"--status", "STATUS", "where the craft is", "landed or orbiting", "landed; with --into, as the file has it",
     ApplyStatus},
    {"--pods", "POSITION", "the angle of the pods", "forward, hover or retro",
     "forward; with --into, as the file has it",
     [](WriteRequest& request, std::string_view value) {
         // The change takes the setup's pods after Choose, which holds the new choice when the
         // value is accepted.
         auto refused = Choose(PodPositionTexts, PodPositionWords, value, request.setup.Pods);
         request.change.Pods = request.setup.Pods;
         return refused;
     }},
    {"--radiator", "", "extend the radiator", "", "retracted; with --into, as the file has it",
     [](WriteRequest& request, std::string_view) -> std::optional<std::string> {
         // -1 marks the radiator extended and 0 retracted; read prints --radiator for any value
         // but 0.
         request.setup.Radiator = -1;
         request.change.Radiator = request.setup.Radiator;
         return std::nullopt;
     }},
    // So that a craft read back with its radiator out can have it retracted.
    {"--no-radiator", "", "retract the radiator; the last of --radiator and --no-radiator counts", "", "retracted",
     [](WriteRequest& request, std::string_view) -> std::optional<std::string> {
         // The change records the 0 too, so that with --into a radiator the file has extended is
         // retracted.
         request.setup.Radiator = 0;
         request.change.Radiator = request.setup.Radiator;
         return std::nullopt;
     }},
    {"--pad", "N|auto", "the pad of Brighton Beach a landed craft stands on",
     "1 to 6, or auto for the lowest pad no other craft in the file holds", "auto; with --into, where the file has it",
     ApplyPad},
    {"--site", "LNG,LAT", "land the craft on this site instead of a pad",
     "longitude from -180 to 180 and latitude from -90 to 90, in degrees east and north, as in -23.5,12.25",
     "a pad; with --into, where the file has it", ApplySite},
    {"--heading", "DEG", "the direction a landed craft faces", "degrees from 0 to under 360",
     "65; with --into, as the file has it", ApplyHeading},
    {"--altitude", "KM", "the height of an orbiting craft's circular orbit above the mean radius",
     "kilometres from 15 to 20000", "100; with --into, as the file has it", ApplyAltitude},
    {"--fuel", "PERCENT", "how full the main tank is", "a whole number from 0 to 100",
     "100; with --into, as the file has it", ApplyFuel},
    {"--slot1", "KIND", "the payload module in slot 1", kKindsTaken, "empty; with --into, as the file has it",
     [](WriteRequest& request, std::string_view value) {
         // Both slots share the payload kinds and the way Choose reads them.
         auto refused = Choose(PayloadKindTexts, PayloadKindWords, value, request.setup.Slot1);
         request.change.Slot1 = request.setup.Slot1;
         return refused;
     }},
    {"--slot2", "KIND", "the payload module in slot 2", kKindsTaken, "empty; with --into, as the file has it",
     [](WriteRequest& request, std::string_view value) {
         auto refused = Choose(PayloadKindTexts, PayloadKindWords, value, request.setup.Slot2);
         request.change.Slot2 = request.setup.Slot2;
         return refused;
     }},
    {"--into", "FILE", "save the craft into this scenario file instead of printing it",
     "the path of an existing scenario file", "print the text",
     [](WriteRequest& request, std::string_view value) {
         return ApplyTarget(request, value, ScenarioSave::Mode::Into);
     }},
    {"--new", "FILE", "start this scenario file with the craft alone instead of printing it",
     "the path of a file that does not exist yet", "print the text",
     [](WriteRequest& request, std::string_view value) {
         return ApplyTarget(request, value, ScenarioSave::Mode::New);
     }},
    {"--dry-run", "", "print the file that --into or --new would write, and write nothing", "", "write it",
     [](WriteRequest& request, std::string_view) -> std::optional<std::string> {
         // Run refuses --dry-run with --diff, and either one without --into or --new.
         request.dryRun = true;
         return std::nullopt;
     }},
    {"--diff", "", "print what --into or --new would change in the file as a unified diff, and write nothing", "",
     "write it",
     [](WriteRequest& request, std::string_view) -> std::optional<std::string> {
         request.diff = true;
         return std::nullopt;
     }},
};

// The same table reads the arguments, writes the option lines of --help and lists the names that
// refusals offer.
constexpr Options kOptions(kWhere, kRows);

// A refusal when the position options contradict the status or each other.
std::optional<std::string> Contradiction(const WriteRequest& request)
{
    const CraftChange& change = request.change;
    // With --into and no --status the status is the file's, which the save compares them with.
    const bool statusKnown = request.target != ScenarioSave::Mode::Into || change.Status.has_value();
    // An orbiting craft takes no --pad, --site or --heading. The first one given, in that order,
    // is the one named.
    if (statusKnown && request.setup.Status == VesselStatus::Orbiting) {
        for (const auto& [given, option] :
             {std::pair{change.Pad.has_value(), "--pad"sv}, std::pair{change.Site.has_value(), "--site"sv},
              std::pair{change.Heading.has_value(), "--heading"sv}}) {
            if (given) {
                std::string hint(option);
                hint.append(" places a landed craft, --altitude an orbiting one");
                return Refusal::Contradiction(kWhere, option, "while the craft is orbiting", hint);
            }
        }
    } else if (statusKnown && change.Altitude) {
        return Refusal::Contradiction(kWhere, "--altitude", "while the craft is landed",
                                      "give --status orbiting with it");
    }
    // --pad with --site is refused whatever the status, even with --into and no --status.
    if (change.Pad && change.Site) {
        return Refusal::Contradiction(kWhere, "--pad", "with --site", "a landed craft stands on a pad or on a site");
    }
    return std::nullopt;
}

// The position asked for: the options given over the defaults; with --into,
// the file's position as it stands when no option is given, and otherwise
// none yet, since the save changes the position the file holds.
StartPosition AskedPosition(const WriteRequest& request)
{
    // With --into, AsInFile is set only when no position option is given. Otherwise the empty
    // position waits for the save to apply the change to the file's own position.
    if (request.target == ScenarioSave::Mode::Into) {
        StartPosition asInFile;
        asInFile.AsInFile = !request.change.GivesPosition();
        return asInFile;
    }
    // Without --into the options given go over the default position.
    return request.change.Over(StartPosition{});
}

// The simulator lists only the files whose names end in .scn; it runs on
// Windows, where that ending is matched in any case.
bool EndsInScn(std::string_view path)
{
    constexpr auto kEnding = ".scn"sv;
    // Only the last four characters are compared, each lowered: x.SCN and x.Scn pass, x.scn.txt
    // does not.
    return path.size() >= kEnding.size()
           && std::equal(
               kEnding.begin(), kEnding.end(), path.end() - static_cast<std::ptrdiff_t>(kEnding.size()),
               [](char expected, char actual) { return expected == std::tolower(static_cast<unsigned char>(actual)); });
}

// What the saved file may hold that the simulator would stumble over, one line each.
void Warn(std::ostream& err, const WriteRequest& request, const std::vector<std::string>& warnings)
{
    // The .scn warning is given only for a new file; --into names a file that is already there.
    if (request.target == ScenarioSave::Mode::New && !EndsInScn(request.path)) {
        err << kWhere << ": " << request.path
            << ": The name does not end in .scn, so the simulator will not list the file among its scenarios.\n";
    }
    for (const std::string& warning : warnings) {
        err << kWhere << ": " << request.path << ": " << warning << "\n";
    }
}

}  // namespace

namespace WriteCommand {

std::string Notes()
{
    // The paragraphs are joined by newlines, the same way Help joins its own.
    return HelpFormat::Paragraph(
               "A landed craft stands on a pad of Brighton Beach (--pad) or on a site of its own (--site), facing "
               "--heading; an orbiting one flies a circular orbit --altitude kilometres up, in the plane and sense "
               "of the usual one. --pad, --site and --heading are refused with an orbiting craft, --altitude with a "
               "landed one, and --pad with --site. Every option starts where the window starts, but with --into "
               "over a craft the file holds: there every option not given keeps what the file holds (status, "
               "position, pods, radiator, every tank, modules), and the options given change only what they name; "
               "without --status, the position options are weighed against the status the file holds.")
           + "\n"
           + HelpFormat::Paragraph(
               "With --into, a craft put somewhere new never lands on another: --pad auto takes the lowest pad no "
               "other craft of the file holds, a pad another craft holds is refused, and an orbit within 5 km of "
               "another craft is moved forward along itself a degree at a time until it is clear. A new module "
               "takes radio channels no other craft of the file uses.")
           + "\n"
           + HelpFormat::Paragraph(
               "With --into FILE the craft is saved into that scenario file, or added at the end of its craft "
               "section. Over a craft the file holds, only the lines that read otherwise than the options say are "
               "rewritten, each where it stands, and every other byte stays, the lines of its flight and the craft "
               "attached to it in the simulator included; a save that changes no byte writes nothing and says so. "
               "The file's previous bytes are kept in FILE.bak. With --new FILE a new scenario file, dated now, holds "
               "the craft alone; "
               "a file already there is refused, and a FILE whose name does not end in .scn, which the simulator "
               "does not list, is saved with a warning. Either prints nothing. With --dry-run they print the whole "
               "file they would write instead, and write nothing; with --diff they print the change as a unified "
               "diff (the format of diff -u, the file's path as both labels, a new file against an empty one), and "
               "write nothing.")
           + "\n"
           + HelpFormat::Paragraph(
               "Saves into one file take turns: each holds the lock FILE.lock while it replaces the file, and one "
               "that finds the file changed by another save meanwhile saves the craft into the file as it is then. "
               "A save waits its turn behind other saves; one that another save keeps from the lock for 5 seconds is "
               "refused: another save is under way.")
           + "\n"
           + HelpFormat::Paragraph(
               "A file that cannot be read, holds no scenario, cannot take the craft (a block of another class "
               "bears its name, say), is locked by another save or vanished while it was being saved is left as "
               "it was: one line on standard error names it and says why, and the exit status is 1. What in the "
               "saved file would stop or mislead the simulator is named on standard error, one line each; the "
               "save goes on.");
}

std::string OptionsHelp()
{
    return kOptions.Help();
}

std::string Help()
{
    // CommandHead lays out the synopsis, the description and the option lines; the paragraph on
    // typed words and the notes follow.
    std::string help = HelpFormat::CommandHead(
        kSynopsis,
        "Print the scenario text for one craft of the Vardun family and its payload modules on standard output, "
        "every line ending in CR LF: the text the window's Generate gives for the same choices.",
        OptionsHelp());
    help += "\n"
            + HelpFormat::Paragraph(
                "The words that --status, --pods, --slot1 and --slot2 take are read in any case and may be cut short "
                "while they stay unique: --status orb is --status orbiting. The names the window's boxes show are "
                "taken too: --slot1 'External Tank', --slot1 ext and --slot1 tank are one choice. A negative figure "
                "is a value too: --site -23.5,12.25.");
    help += "\n" + Notes();
    return help;
}

int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    WriteRequest request;
    // Read fills `request` as the rows accept values and keeps the other words as operands.
    const OptionsRead read = kOptions.Read(arguments, request);
    // When Preamble gives an exit code, the run ends with it; it is handed Help for the case where
    // help is asked for.
    if (const auto done = Output::Preamble(read, Help, out, err)) {
        return *done;
    }
    // write takes no operands; the first one found is named in the refusal.
    if (!read.operands.empty()) {
        err << Refusal::UnexpectedArgument(kWhere, read.operands.front(), kOptions.Names());
        return ExitCode::kUsage;
    }
    // The name is checked as VesselName::Effective gives it, against whether a slot holds a
    // module, which is known only once every option is read.
    if (const auto why = VesselName::Refusal(VesselName::Effective(request.setup.VesselName),
                                             HoldsPayload(request.setup))) {
        // The sentence says what the name may not be, so the line needs no list of what --name takes.
        err << kWhere << ": --name " << Refusal::Quoted(request.nameGiven) << " is not accepted: " << *why << "\n";
        return ExitCode::kUsage;
    }
    // The position options are weighed against the status before any position is built from them.
    if (const auto refusal = Contradiction(request)) {
        err << *refusal;
        return ExitCode::kUsage;
    }
    // The position is set only after the checks, so a refused combination never reaches the setup.
    request.setup.Position = AskedPosition(request);
    // Each of --diff and --dry-run prints instead of writing, so only one may be given.
    if (request.diff && request.dryRun) {
        err << kWhere
            << ": --diff is not accepted with --dry-run; --diff prints the change, --dry-run the whole file\n";
        return ExitCode::kUsage;
    }
    // Without a file the text goes to standard output. --dry-run and --diff need a file to stand
    // in for, so alone they are refused.
    if (!request.target) {
        if (request.dryRun) {
            err << Refusal::Alone(kWhere, "--dry-run", "--into or --new");
            return ExitCode::kUsage;
        }
        if (request.diff) {
            err << Refusal::Alone(kWhere, "--diff", "--into or --new");
            return ExitCode::kUsage;
        }
        return Output::Print(ScenarioWriter::WriteScenario(request.setup), out, err);
    }

    // With --into the save is told the change, so the options given go over what the file holds
    // rather than over the defaults.
    ScenarioSave save(*request.target, FileFailure::Path(request.path));
    // Over a craft the file holds, the options not given keep what the file has.
    request.change.KeepHeld = request.target == ScenarioSave::Mode::Into;
    save.SetCraftChange(request.change);
    // ScenarioSave::Today dates a new file. A failure of Prepare leaves nothing printed and
    // nothing written.
    auto failure = save.Prepare(request.setup, ScenarioSave::Today());
    // Stays at success unless printing fails, and it becomes the exit code after the reports.
    int status = ExitCode::kSuccess;
    if (!failure) {
        if (request.dryRun) {
            status = Output::Print(save.Text(), out, err);
        } else if (request.diff) {
            // Against the file as read; a new scenario against nothing.
            status = Output::Print(UnifiedDiff::Diff(TextOf(save.Bytes()), save.Text(), request.path), out, err);
        } else {
            // Nobody is there to be asked: a file another save changed
            // meanwhile takes the craft as it is then, placed anew in it.
            failure = save.Commit(kLockWait, ScenarioSave::OnChange::PrepareAgain);
        }
    }
    // A failure from Prepare or Commit becomes one line naming the file, and the run ends with the
    // failure code.
    if (failure) {
        err << kWhere << ": " << FileFailure::Of(request.path, *failure) << "\n";
        return ExitCode::kFailure;
    }
    // A save that changes no byte is reported, but not under --dry-run, which prints the whole
    // file either way.
    if (save.Unchanged() && !request.dryRun) {
        err << kWhere << ": " << request.path << ": The file already holds the craft as given: nothing was written.\n";
    }
    // Notes from the save come first, then the warnings about what the simulator would stumble
    // over. Neither changes the exit code.
    for (const std::string& note : save.Notes()) {
        err << kWhere << ": " << request.path << ": " << note << "\n";
    }
    Warn(err, request, save.Warnings());
    return status;
}

}  // namespace WriteCommand
