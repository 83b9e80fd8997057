#include "cli/CheckCommand.h"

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
#include "scenario/ScenarioCheck.h"
#include "scenario/Utf8.h"

namespace {

using namespace std::string_view_literals;
using Severity = ScenarioFinding::Severity;

constexpr auto kWhere = "vardun-scenario check"sv;
constexpr auto kFileTakes = "the path of a scenario file"sv;
constexpr std::array kFormats{"text"sv, "json"sv};

struct CheckRequest {
    bool quiet = false;
    bool json = false;
};

using Options = OptionTable<CheckRequest>;

constexpr Options::Row kRows[] = {
    {"--quiet", "", "print only the number of errors and warnings of each file", "", "every finding",
     [](CheckRequest& request, std::string_view) -> std::optional<std::string> {
         request.quiet = true;
         return std::nullopt;
     }},
    {"--format", "FORMAT", "how to print the findings", "text or json", "text",
     [](CheckRequest& request, std::string_view value) -> std::optional<std::string> {
         const auto format = MatchChoice(kFormats, {}, value);
         if (!format) {
             return std::string{};
         }
         request.json = kFormats.at(*format) == "json"sv;
         return std::nullopt;
     }},
};

constexpr Options kOptions(kWhere, kRows);

// "FILE, --quiet, --format or --help": what check takes, for refusals.
std::string Taken()
{
    return "FILE, " + kOptions.Names();
}

// The file could not be read: one finding about the whole of it, worded as
// the file store words it, less the file's name, which the line starts with.
ScenarioFinding Unreadable(const StoreError& error)
{
    std::string message = error.Message().toStdString();
    const std::string file = QDir::toNativeSeparators(error.File()).toStdString() + " ";
    if (message.starts_with(file)) {
        message.erase(0, file.size());
    }
    const bool tooLarge = error.What() == StoreError::Reason::TooLarge;
    return {0, Severity::Error, {}, tooLarge ? "file-too-large"sv : "unreadable"sv, std::move(message)};
}

// `text` as a JSON string; bytes that are not UTF-8 (a file's name may hold
// them) become U+FFFD, so that the line stays valid JSON.
void AppendJson(std::string& line, std::string_view text)
{
    constexpr auto kHex = "0123456789abcdef"sv;
    line.push_back('"');
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        const char32_t c = Utf8::Next(text, at);
        switch (c) {
        case U'"': line.append("\\\""); break;
        case U'\\': line.append("\\\\"); break;
        case U'\n': line.append("\\n"); break;
        case U'\r': line.append("\\r"); break;
        case U'\t': line.append("\\t"); break;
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

std::string Counted(std::size_t count, std::string_view what)
{
    std::string text = std::to_string(count);
    text.append(" ").append(what).append(count == 1 ? "" : "s");
    return text;
}

// What check prints for one file.
std::string Report(std::string_view path, const std::vector<ScenarioFinding>& findings, const CheckRequest& request)
{
    std::string report;
    if (request.quiet) {
        std::size_t errors = 0;
        for (const ScenarioFinding& finding : findings) {
            errors += finding.Level == Severity::Error ? 1 : 0;
        }
        const std::size_t warnings = findings.size() - errors;
        if (request.json) {
            report.append("{\"file\":");
            AppendJson(report, path);
            report.append(",\"errors\":").append(std::to_string(errors));
            report.append(",\"warnings\":").append(std::to_string(warnings)).append("}\n");
        } else {
            report.append(path).append(": ").append(Counted(errors, "error")).append(", ");
            report.append(Counted(warnings, "warning")).append("\n");
        }
        return report;
    }
    for (const ScenarioFinding& finding : findings) {
        const std::string_view severity = finding.Level == Severity::Error ? "error"sv : "warning"sv;
        if (request.json) {
            report.append("{\"file\":");
            AppendJson(report, path);
            report.append(",\"line\":").append(finding.Line == 0 ? "null" : std::to_string(finding.Line));
            report.append(",\"severity\":\"").append(severity).append("\",\"craft\":");
            if (finding.Craft.empty()) {
                report.append("null");
            } else {
                AppendJson(report, finding.Craft);
            }
            report.append(",\"code\":\"").append(finding.Code).append("\",\"message\":");
            AppendJson(report, finding.Message);
            report.append("}\n");
        } else {
            report.append(path);
            if (finding.Line != 0) {
                report.append(":").append(std::to_string(finding.Line));
            }
            report.append(": ").append(severity).append(": ").append(finding.Message).append("\n");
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
    return HelpFormat::Paragraph(
        "check prints one line for each place where the simulator will read a file otherwise than it seems to "
        "say, as FILE:LINE: error: MESSAGE where craft are lost or the load stops, and as FILE:LINE: warning: "
        "MESSAGE for the rest, so that editors can jump to the line; a file that cannot be read is one error. "
        "With --format json each finding is a JSON object on a line of its own, with the members file, line, "
        "severity, craft, code and message. check writes nothing; it exits with status 0 when it finds nothing "
        "and 1 when it finds anything.");
}

std::string Help()
{
    std::string help = HelpFormat::CommandHead(
        kSynopsis,
        "Read each scenario file as the simulator reads it and report every place where the simulator will do "
        "otherwise than the text seems to say: craft lost or the load stopped by a head line or a block, modules "
        "attached to another craft than their line names, names equal but for case, an unknown base or pad, two "
        "craft on one pad or radio channel, and craft sections the simulator never reads.",
        OptionsHelp());
    help += "\n" + Notes();
    return help;
}

int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    CheckRequest request;
    const OptionsRead read = kOptions.Read(arguments, request);
    if (const auto done = Output::Preamble(read, Help, out, err)) {
        return *done;
    }
    if (read.operands.empty()) {
        err << Refusal::OperandMissing(kWhere, "FILE", Taken());
        return ExitCode::kUsage;
    }
    for (const std::string_view path : read.operands) {
        if (path.empty()) {
            err << Refusal::ValueRefused(kWhere, "FILE", path, {}, kFileTakes);
            return ExitCode::kUsage;
        }
    }

    bool found = false;
    for (const std::string_view path : read.operands) {
        ScenarioStore store(FileFailure::Path(path));
        std::vector<ScenarioFinding> findings;
        if (const auto error = store.Read()) {
            findings.push_back(Unreadable(*error));
        } else {
            findings = ScenarioCheck::Check(TextOf(store.Bytes()));
        }
        found = found || !findings.empty();
        if (Output::Print(Report(path, findings, request), out, err) != ExitCode::kSuccess) {
            return ExitCode::kFailure;
        }
    }
    return found ? ExitCode::kFailure : ExitCode::kSuccess;
}

}  // namespace CheckCommand
