/*
 * Turns one craft of a scenario file into the one line of write's options that gives it back. Run
 * reads the arguments through the option table and insists on exactly one non-empty FILE operand.
 * It reads the file through the store, then picks the craft: the --vessel name, or else the file's
 * only Vardun craft. It reads that craft, passes its warnings on, refuses a name write would not
 * take, names on standard error what no option can give, and prints what OptionsFor builds. An
 * unreadable file, a conflict, a file without craft and a refused name end with the failure code;
 * bad arguments and an undecided choice among several craft end with the usage code.
 */
#include "cli/ReadCommand.h"

#include <array>
#include <charconv>
#include <optional>
#include <ostream>
#include <variant>
#include <vector>

#include "cli/ExitCode.h"
#include "cli/FileFailure.h"
#include "cli/HelpFormat.h"
#include "cli/OptionTable.h"
#include "cli/Output.h"
#include "cli/Refusal.h"
#include "files/ScenarioStore.h"
#include "files/TextOf.h"
#include "scenario/VesselName.h"
#include "scenario/VesselReader.h"
#include "scenario/VesselSetup.h"

namespace {

using namespace std::string_view_literals;

// The prefix of every line this command writes on standard error; refusals also take their last
// word, read, as the command that takes the options.
constexpr auto kWhere = "vardun-scenario read"sv;
// What a FILE operand must be, quoted in the refusal of an empty path.
constexpr auto kFileTakes = "the path of a scenario file"sv;

// What the arguments ask of read, filled in by the rows of the option table as it reads them.
struct ReadRequest {
    // The one row of read's table. A returned string refuses the value, an empty one with no
    // reason of its own; nothing accepts it.
    std::optional<std::string> vessel;  // nothing: the file's only craft
};

using Options = OptionTable<ReadRequest>;

constexpr Options::Row kRows[] = {
    {"--vessel", "NAME", "the craft to read", "the name of a Vardun craft in FILE", "FILE's only Vardun craft",
     [](ReadRequest& request, std::string_view value) -> std::optional<std::string> {
         // A value that VesselName::Trimmed leaves empty names no craft, so it is refused before
         // any file is read.
         const std::string_view name = VesselName::Trimmed(value);
         if (name.empty()) {
             return std::string{};
         }
         // Assigning the view builds a std::string in the optional, so the name no longer depends
         // on the argument it came from.
         request.vessel = name;
         return std::nullopt;
     }},
};

// The one table that reads the arguments, writes the option lines of --help and lists the names
// that refusals offer.
constexpr Options kOptions(kWhere, kRows);

// "FILE, --vessel or --help": what read takes, for refusals.
std::string Taken()
{
    // FILE leads because it is an operand, which the table's own names leave out.
    return "FILE, " + kOptions.Names();
}

// `word` as a POSIX shell reads it back as one word: bare when no character
// of it means anything to the shell, else between single quotes.
std::string ShellWord(std::string_view word)
{
    // These characters mean nothing to a POSIX shell outside quotes, so a word made only of them
    // reads back as itself.
    constexpr auto kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@%+=:,./_-"sv;
    // An empty word is quoted as '', because bare it would vanish from the command line instead of
    // staying an empty argument.
    if (!word.empty() && word.find_first_not_of(kPlain) == std::string_view::npos) {
        return std::string(word);
    }
    // Inside single quotes every character is literal but the quote itself. Each quote becomes
    // '\'': close, escaped quote, open again. So It's comes out as 'It'\''s'.
    std::string quoted = "'";
    for (const char character : word) {
        quoted += character == '\'' ? "'\\''"sv : std::string_view(&character, 1);
    }
    return quoted + "'";
}

// The word of a choice on write's command line. The enum's value indexes `words`, and at throws
// std::out_of_range for a value past the end rather than reading beyond it.
template <typename Choice, std::size_t Count>
std::string_view WordOf(const std::array<std::string_view, Count>& words, Choice choice)
{
    return words.at(static_cast<std::size_t>(choice));
}

// The shortest decimal that reads back as `figure`, never with an exponent.
std::string Figure(double figure)
{
    // std::to_chars with a format but no precision writes the shortest text that reads back as the
    // same double. Fixed keeps an exponent out, so 65.0 prints as 65 and 1e-05 as 0.00001.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), figure, std::chars_format::fixed);
    return {text.data(), written.ptr};
}

// The position options that give `position`; none for a position the options cannot express.
void AppendPosition(std::string& line, VesselStatus status, const StartPosition& position)
{
    // A position kept as the file holds it gets no option, so that write --into leaves it as it
    // stands.
    if (position.AsInFile) {
        return;
    }
    // An orbiting craft is placed by its altitude alone; write refuses --pad, --site and --heading
    // while the craft is orbiting.
    if (status == VesselStatus::Orbiting) {
        line.append(" --altitude ").append(Figure(position.Altitude));
        return;
    }
    // A landed craft stands on its own site when one is set, printed as --site -23.5,12.25;
    // otherwise it stands on a pad.
    if (position.Site) {
        line.append(" --site ").append(Figure(position.Site->Longitude));
        line.append(",").append(Figure(position.Site->Latitude));
    } else {
        // Pad 0 asks for the lowest free pad and prints as auto, the word write's --pad reads back
        // as 0; pad 3 prints as --pad 3.
        line.append(" --pad ").append(position.Pad == 0 ? std::string("auto") : std::to_string(position.Pad));
    }
    // Both a pad and a site need a heading, so it follows either one.
    line.append(" --heading ").append(Figure(position.Heading));
}

// The options of write that give `setup`: every choice spelled out but a
// retracted radiator, which is write's default, to keep the line short.
std::string OptionsFor(const VesselSetup& setup)
{
    // ShellWord keeps a name with blanks or letters outside ASCII as one word: Kröte 7 prints as
    // --name 'Kröte 7'.
    std::string line = "--name " + ShellWord(setup.VesselName);
    // Each choice is printed as WordOf spells it from the enum's index, the word that write's
    // option reads back.
    line.append(" --status ").append(WordOf(VesselStatusWords, setup.Status));
    AppendPosition(line, setup.Status, setup.Position);
    line.append(" --pods ").append(WordOf(PodPositionWords, setup.Pods));
    // Any value but 0 counts as extended and prints --radiator. A retracted radiator prints
    // nothing, since write starts retracted.
    if (setup.Radiator != 0) {
        line.append(" --radiator");
    }
    line.append(" --fuel ").append(std::to_string(setup.Fuel));
    line.append(" --slot1 ").append(WordOf(PayloadKindWords, setup.Slot1));
    line.append(" --slot2 ").append(WordOf(PayloadKindWords, setup.Slot2));
    // The whole line ends in one newline, which $(...) strips when it takes the line.
    return line + "\n";
}

// "'Kestrel' or 'Heron'": names as a refusal lists them.
std::string QuotedList(const std::vector<std::string>& names)
{
    // Each name is quoted as refusals quote values, then joined: Kestrel and Heron give 'Kestrel'
    // or 'Heron'.
    std::vector<std::string> quoted;
    for (const std::string& name : names) {
        quoted.push_back(Refusal::Quoted(name));
    }
    // ListOf takes views into `quoted`, which owns the strings and outlives the call.
    const std::vector<std::string_view> views(quoted.begin(), quoted.end());
    return Refusal::ListOf(views);
}

// Prints `line`, which names the file, as the command's failure; returns the exit code.
int Fail(std::ostream& err, std::string_view line)
{
    // The line gets the command's prefix and ends the run with the failure code, not the usage
    // code.
    err << kWhere << ": " << line << "\n";
    return ExitCode::kFailure;
}

}  // namespace

namespace ReadCommand {

std::string OptionsHelp()
{
    return kOptions.Help();
}

std::string Notes()
{
    return HelpFormat::Paragraph(
        "read prints the options on one line, quoted for the shell, so that eval \"vardun-scenario write "
        "$(vardun-scenario read x.scn) --fuel 50 --into x.scn\" changes the craft's fuel and keeps the rest; "
        "without eval, a name with blanks would fall apart into several words. The craft's position is printed "
        "as --pad or --site with --heading, or as --altitude, when those options can give it; a position they "
        "cannot give (an orbit of the craft's own, a base elsewhere) is printed as no option, and write --into "
        "keeps it as the file holds it. What else of the craft the options cannot give (another body, a line "
        "the window never writes) is named on standard error, one line each, and left out: writing the craft "
        "back keeps it, but for values in lines the window sets, which are written as the options say.");
}

// CommandHead lays out the synopsis, the description and the option lines; the notes follow after
// a newline.
std::string Help()
{
    std::string help = HelpFormat::CommandHead(
        kSynopsis,
        "Print the options of write that give back a Vardun craft of a scenario file, its modules included. A "
        "file that holds more than one such craft needs --vessel to say which.",
        OptionsHelp());
    help += "\n" + Notes();
    return help;
}

int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    ReadRequest request;
    // Read fills `request` as the rows accept values and keeps the words that are not options as
    // operands.
    const OptionsRead read = kOptions.Read(arguments, request);
    // When Preamble gives an exit code, the run ends with it; it is handed Help for the case where
    // help is asked for.
    if (const auto done = Output::Preamble(read, Help, out, err)) {
        return *done;
    }
    // Exactly one FILE is taken: none, or a second one, is a usage error, and the second is named
    // in the refusal.
    if (read.operands.empty()) {
        err << Refusal::OperandMissing(kWhere, "FILE", Taken());
        return ExitCode::kUsage;
    }
    if (read.operands.size() > 1) {
        err << Refusal::UnexpectedArgument(kWhere, read.operands[1], Taken());
        return ExitCode::kUsage;
    }
    const std::string_view path = read.operands.front();
    // An empty path is refused as a value before the store is built on it.
    if (path.empty()) {
        err << Refusal::ValueRefused(kWhere, "FILE", path, {}, kFileTakes);
        return ExitCode::kUsage;
    }

    // The store reads the whole file; any failure comes back as a sentence that names the file.
    ScenarioStore store(FileFailure::Path(path));
    if (const auto error = store.Read()) {
        return Fail(err, FileFailure::Of(*error));
    }
    const std::string_view text = TextOf(store.Bytes());

    std::string name;
    // The --vessel name is used as given; ReadCraft then decides whether the file holds such a
    // craft.
    if (request.vessel) {
        name = *request.vessel;
    } else {
        // Without --vessel the file must hold exactly one Vardun craft. None is a failure; several
        // are a usage error that offers their names to --vessel.
        auto listed = VesselReader::ListCraft(text);
        if (const auto* conflict = std::get_if<ScenarioConflict>(&listed)) {
            return Fail(err, FileFailure::Of(path, *conflict));
        }
        const auto& names = std::get<std::vector<std::string>>(listed);
        if (names.empty()) {
            return Fail(err, std::string(path) + ": The file holds no Vardun craft.");
        }
        if (names.size() > 1) {
            err << kWhere << ": " << path << " holds several Vardun craft; --vessel takes " << QuotedList(names)
                << "\n";
            return ExitCode::kUsage;
        }
        name = names.front();
    }

    auto reading = VesselReader::ReadCraft(text, name);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&reading)) {
        // The conflict words it for a save, which the other craft's name stops.
        if (conflict->Reason == ConflictReason::NameTakenByOtherClass) {
            return Fail(err, std::string(path) + ": " + Refusal::Quoted(conflict->Name) + " is a craft of "
                                 + (conflict->Class ? "class " + *conflict->Class : "no class")
                                 + "; read reads Vardun craft only.");
        }
        return Fail(err, FileFailure::Of(path, *conflict));
    }
    const VesselReading& craft = std::get<VesselReading>(reading);
    // The file's own spelling: --vessel matches it ASCII case aside, as the simulator does.
    name = craft.Setup.VesselName;
    // Warnings go out one line each and do not stop the run.
    for (const std::string& warning : craft.Warnings) {
        err << kWhere << ": " << path << ": " << warning << "\n";
    }
    // write would refuse such a name, so no line of options could give the craft back.
    if (const auto why = VesselName::Refusal(name, HoldsPayload(craft.Setup))) {
        std::string line(path);
        line.append(": write does not take the name ").append(Refusal::Quoted(name)).append(". ").append(*why);
        return Fail(err, line);
    }
    // What no option can give is named but still printed nothing for; the exit code is the one
    // Print returns.
    for (const std::string& lost : craft.Unrepresented) {
        err << kWhere << ": " << path << ": " << name << " has " << lost << ", which no option of write gives\n";
    }
    return Output::Print(OptionsFor(craft.Setup), out, err);
}

}  // namespace ReadCommand
