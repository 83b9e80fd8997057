/*
 * Runs the check command: the option table fills a CheckRequest, the operands are vetted, and then
 * each file is read through the scenario store, checked, filtered and reported in turn. A file
 * that cannot be read becomes one finding of its own and does not stop the files after it. The
 * report is either one line per shown finding or, with --quiet, one count line per file, each as
 * plain text or as a JSON object. The exit status is failure when any shown finding is an error or
 * a warning, or when printing fails.
 */
#include "cli/CheckCommand.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include <QDir>

#include "cli/ExitCode.h"
#include "cli/FileFailure.h"
#include "cli/HelpFormat.h"
#include "cli/OptionTable.h"
#include "cli/Output.h"
#include "cli/Refusal.h"
#include "files/ScenarioStore.h"
#include "files/TextOf.h"
#include "scenario/ChoiceMatch.h"
#include "scenario/FindingCodes.h"
#include "scenario/FindingFilter.h"
#include "scenario/FindingWords.h"
#include "scenario/ScenarioCheck.h"
#include "scenario/Utf8.h"

namespace {

using namespace std::string_view_literals;
using Severity = ScenarioFinding::Severity;

// Names the command in every refusal and in the error line that --quiet prints for an unreadable
// file.
constexpr auto kWhere = "vardun-scenario check"sv;
constexpr auto kFileTakes = "the path of a scenario file"sv;
// MatchChoice gives an index into this array, and --format compares the word at that index, so
// reordering the entries does not change which one means json.
constexpr std::array kFormats{"text"sv, "json"sv};

// Filled only by the rows of kRows, one field per option; the filter starts as a default
// FindingFilter.
struct CheckRequest {
    bool quiet = false;
    bool json = false;
    FindingFilter filter;
};

using Options = OptionTable<CheckRequest>;

// Every code, for a refusal: "the codes are nul-byte, ... or no-class".
std::string CodeList()
{
    // The words appear in the order FindingCodes::All gives them.
    std::vector<std::string_view> words;
    for (const FindingCodeInfo& info : FindingCodes::All()) {
        words.push_back(info.Word);
    }
    return "the codes are " + Refusal::ListOf(words);
}

// Each code of a comma-separated list, given to `take`; refused whole, with
// the list of codes, when one is no code.
std::optional<std::string> ForEachCode(std::string_view list, CheckRequest& request,
                                       void (*take)(CheckRequest& request, FindingCode code))
{
    // All the codes are gathered before any is handed to `take`, so a list with one bad code
    // leaves the request untouched: in "nul-byte,zzz", nul-byte is found, but zzz returns CodeList
    // before Ignore or Only is ever called.
    std::vector<FindingCode> codes;
    for (;;) {
        const auto comma = list.find(',');
        const auto code = FindingCodes::Find(list.substr(0, comma));
        if (!code) {
            return CodeList();
        }
        codes.push_back(*code);
        if (comma == std::string_view::npos) {
            break;
        }
        // Drops the item and its comma; the loop ends only after an item that has no comma after
        // it.
        list.remove_prefix(comma + 1);
    }
    for (const FindingCode code : codes) {
        take(request, code);
    }
    return std::nullopt;
}

constexpr Options::Row kRows[] = {
    {"--quiet", "", "print only the number of errors and warnings of each file, and of notes with --notes", "",
     "every finding",
     [](CheckRequest& request, std::string_view) -> std::optional<std::string> {
         request.quiet = true;
         return std::nullopt;
     }},
    {"--format", "FORMAT", "how to print the findings", "text or json", "text",
     [](CheckRequest& request, std::string_view value) -> std::optional<std::string> {
         // Any non-null result refuses the value; this row returns an empty message, and the
         // option table words the refusal itself.
         const auto format = MatchChoice(kFormats, {}, value);
         if (!format) {
             return std::string{};
         }
         request.json = kFormats.at(*format) == "json"sv;
         return std::nullopt;
     }},
    {"--notes", "", "report notes too: what is worth knowing and harms nothing", "", "errors and warnings alone",
     [](CheckRequest& request, std::string_view) -> std::optional<std::string> {
         request.filter.ShowNotes(true);
         return std::nullopt;
     }},
    {"--ignore", "CODES", "leave out the findings of these codes", "codes separated by commas, as listed below", "none",
     [](CheckRequest& request, std::string_view value) -> std::optional<std::string> {
         // Each listed code calls Ignore once on the request's filter; a second --ignore calls it
         // again on the same filter.
         return ForEachCode(value, request, [](CheckRequest& r, FindingCode code) { r.filter.Ignore(code); });
     }},
    {"--only", "CODES", "report the findings of these codes alone, notes among them",
     "codes separated by commas, as listed below", "every code",
     [](CheckRequest& request, std::string_view value) -> std::optional<std::string> {
         return ForEachCode(value, request, [](CheckRequest& r, FindingCode code) { r.filter.Only(code); });
     }},
};

// Help, Names and Read all come from this one table, so a new row appears in the help text and in
// refusals at the same time.
constexpr Options kOptions(kWhere, kRows);

// "FILE, --quiet, ... or --help": what check takes, for refusals.
std::string Taken()
{
    return "FILE, " + kOptions.Names();
}

// The file could not be read: one finding about the whole of it, worded as
// the file store words it, less the file's name, which the line starts with.
ScenarioFinding Unreadable(const StoreError& error)
{
    // Removes the file's name and the blank after it: when File() is "/tmp/a.scn" and the message
    // starts with it, the first 11 bytes are erased. Otherwise the message is kept whole.
    std::string message = error.Message().toStdString();
    const std::string file = QDir::toNativeSeparators(error.File()).toStdString() + " ";
    if (message.starts_with(file)) {
        message.erase(0, file.size());
    }
    ScenarioFinding finding;
    // TooLarge gets its own code and every other reason counts as Unreadable; the level comes from
    // the code table, so the filter and the exit status treat this finding like any other of its
    // code.
    finding.Code = error.What() == StoreError::Reason::TooLarge ? FindingCode::FileTooLarge : FindingCode::Unreadable;
    finding.Level = FindingCodes::Of(finding.Code).Level;
    finding.Text = std::move(message);
    return finding;
}

// `text` as a JSON string; bytes that are not UTF-8 (a file's name may hold
// them) become U+FFFD, so that the line stays valid JSON.
void AppendJson(std::string& line, std::string_view text)
{
    constexpr auto kHex = "0123456789abcdef"sv;
    line.push_back('"');
    // Utf8::Next advances `at` past one character, so from..at spans exactly that character's
    // bytes, which are copied unchanged when it needs no escape.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        const char32_t c = Utf8::Next(text, at);
        switch (c) {
        case U'"': line.append("\\\""); break;
        case U'\\': line.append("\\\\"); break;
        case U'\n': line.append("\\n"); break;
        case U'\r': line.append("\\r"); break;
        case U'\t': line.append("\\t"); break;
        // Appends the UTF-8 bytes of U+FFFD, the replacement character.
        case Utf8::kInvalid: line.append("\xEF\xBF\xBD"); break;
        default:
            if (c < 0x20) {
                line.append("\\u00").append(1, kHex[c >> 4]).append(1, kHex[c & 0xF]);
            } else {
                line.append(text.substr(from, at - from));
            }
        }
    }
    line.push_back('"');
}

// Counted(1, "error") gives "1 error"; Counted(0, "error") gives "0 errors".
std::string Counted(std::size_t count, std::string_view what)
{
    std::string text = std::to_string(count);
    text.append(" ").append(what).append(count == 1 ? "" : "s");
    return text;
}

// What check prints for one file: the findings the request shows.
std::string Report(std::string_view path, const std::vector<ScenarioFinding>& findings, const CheckRequest& request)
{
    std::string report;
    if (request.quiet) {
        // Indexed by the Severity value: index 0 is printed as errors, 1 as warnings and 2 as
        // notes, and at() throws std::out_of_range for any level past 2.
        std::array<std::size_t, 3> counts{};  // by severity
        for (const ScenarioFinding& finding : findings) {
            ++counts.at(static_cast<std::size_t>(finding.Level));
        }
        const bool notes = request.filter.ShowsNotes();
        if (request.json) {
            report.append("{\"file\":");
            AppendJson(report, path);
            report.append(",\"errors\":").append(std::to_string(counts[0]));
            report.append(",\"warnings\":").append(std::to_string(counts[1]));
            if (notes) {
                report.append(",\"notes\":").append(std::to_string(counts[2]));
            }
            report.append("}\n");
        } else {
            // For example "a.scn: 1 error, 0 warnings", with ", 0 notes" added under --notes.
            report.append(path).append(": ").append(Counted(counts[0], "error")).append(", ");
            report.append(Counted(counts[1], "warning"));
            if (notes) {
                report.append(", ").append(Counted(counts[2], "note"));
            }
            report.append("\n");
        }
        return report;
    }
    for (const ScenarioFinding& finding : findings) {
        const std::string_view severity = FindingCodes::SeverityWord(finding.Level);
        const std::string message = FindingWords::Message(finding);
        if (request.json) {
            report.append("{\"file\":");
            AppendJson(report, path);
            // A Line of 0 stands for no line: it becomes null in JSON, and the text form leaves
            // out ":LINE".
            report.append(",\"line\":").append(finding.Line == 0 ? "null" : std::to_string(finding.Line));
            report.append(",\"severity\":\"").append(severity).append("\",\"craft\":");
            if (finding.Craft.Named()) {
                AppendJson(report, finding.Craft.Name);
            } else {
                report.append("null");
            }
            report.append(",\"code\":\"").append(FindingCodes::Of(finding.Code).Word).append("\",\"message\":");
            AppendJson(report, message);
            report.append("}\n");
        } else {
            report.append(path);
            if (finding.Line != 0) {
                report.append(":").append(std::to_string(finding.Line));
            }
            // For example "a.scn:12: warning: MESSAGE", the shape the help text promises for
            // editors.
            report.append(": ").append(severity).append(": ").append(message).append("\n");
        }
    }
    return report;
}

}  // namespace

namespace CheckCommand {

std::string OptionsHelp()
{
    return kOptions.Help();
}

std::string Notes()
{
    std::string notes = HelpFormat::Paragraph(
        "check prints one line for each place where the simulator will read a file otherwise than it seems to "
        "say, as FILE:LINE: error: MESSAGE where the simulator stops or a craft does not load or fly as written, "
        "and as FILE:LINE: warning: MESSAGE where it loads, but not as the author most likely meant, so that "
        "editors can jump to the line; a file that cannot be read is one error. With --notes it prints, as "
        "FILE:LINE: note: MESSAGE, what is worth knowing and harms nothing. Two transmitters on one channel are "
        "a finding only when one hides the other: on one body, within each other's range, and not of one ship; "
        "a craft whose place the file does not tell is never found too near another. With --format json each "
        "finding is a JSON object on a line of its own, with the members file, line, severity, craft, code and "
        "message. check writes nothing; it exits with status 0 when it finds no error or warning that it "
        "reports, and 1 when it does; notes never change it.");
    // Codes are listed in FindingCodes::All order, each with its severity word before its meaning.
    notes += "\nCodes of findings:\n";
    for (const FindingCodeInfo& info : FindingCodes::All()) {
        std::string text(FindingCodes::SeverityWord(info.Level));
        text.append(": ").append(info.Meaning);
        notes += HelpFormat::Entry(info.Word, text);
    }
    return notes;
}

std::string Help()
{
    std::string help = HelpFormat::CommandHead(
        kSynopsis,
        "Read each scenario file as the simulator reads it and report every place where the simulator will do "
        "otherwise than the text seems to say: craft lost or the load stopped by a head line or a block, modules "
        "attached to another craft than their line names or to none, names equal but for case, an unknown base "
        "or pad, landed craft on one pad or too near each other, a transmitter hidden by another on its channel, "
        "and craft sections the simulator never reads.",
        OptionsHelp());
    help += "\n" + Notes();
    return help;
}

int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    CheckRequest request;
    const OptionsRead read = kOptions.Read(arguments, request);
    // When Preamble returns a code, the run ends with it before any file is touched.
    if (const auto done = Output::Preamble(read, Help, out, err)) {
        return *done;
    }
    if (read.operands.empty()) {
        err << Refusal::OperandMissing(kWhere, "FILE", Taken());
        return ExitCode::kUsage;
    }
    // Every operand is vetted before any file is read, so a single empty path stops the run with
    // nothing reported.
    for (const std::string_view path : read.operands) {
        if (path.empty()) {
            err << Refusal::ValueRefused(kWhere, "FILE", path, {}, kFileTakes);
            return ExitCode::kUsage;
        }
    }

    bool found = false;
    for (const std::string_view path : read.operands) {
        // The store gets the path through FileFailure::Path, while the report still prints the
        // operand exactly as given.
        ScenarioStore store(FileFailure::Path(path));
        std::vector<ScenarioFinding> findings;
        if (const auto error = store.Read()) {
            findings.push_back(Unreadable(*error));
            // The count alone would not say why the file is an error.
            if (request.quiet) {
                err << kWhere << ": " << FileFailure::Of(*error) << "\n";
            }
        } else {
            findings = ScenarioCheck::Check(TextOf(store.Bytes()));
        }
        // The filter also applies to the unreadable-file finding, so ignoring its code hides that
        // finding and keeps it out of the exit status.
        std::erase_if(findings, [&request](const ScenarioFinding& finding) { return !request.filter.Shows(finding); });
        // Notes never set `found`; once it is true, the short-circuit skips the scan for the
        // remaining files.
        found = found || std::any_of(findings.begin(), findings.end(), [](const ScenarioFinding& finding) {
                    return finding.Level != Severity::Note;
                });
        // A failed print stops the run at once with kFailure, and the later files are not checked.
        if (Output::Print(Report(path, findings, request), out, err) != ExitCode::kSuccess) {
            return ExitCode::kFailure;
        }
    }
    return found ? ExitCode::kFailure : ExitCode::kSuccess;
}

}  // namespace CheckCommand
