/*
 * Runs the program as a command. The table of commands drives both the combined --help and the
 * choice of what to run, so every command appears in the usage lines, the command list and the
 * options sections in table order. Run looks the first argument up in the table and takes the help
 * and version flags itself. Everything it does happens inside Guarded, so an exception that
 * escapes becomes one line on err and exit status 1. Help and version texts go through
 * Output::Print, so a failed write to out is also reported.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CheckCommand.h"
#include "cli/ExitCode.h"
#include "cli/HelpFormat.h"
#include "cli/Output.h"
#include "cli/ReadCommand.h"
#include "cli/Refusal.h"
#include "cli/WriteCommand.h"

namespace {

using namespace std::string_view_literals;

constexpr auto kProgram = "vardun-scenario"sv;

// One row per command: its name, synopsis and summary for the help texts, the two functions that
// give its option lines and closing notes, and the function that runs it on the arguments after
// its name.
struct Command {
    std::string_view name;
    std::string_view synopsis;  // as the usage lines show it
    std::string_view summary;
    std::string (*optionsHelp)();
    std::string (*notes)();  // paragraphs that follow its options in --help
    int (*run)(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);
};

constexpr std::array kCommands{
    Command{WriteCommand::kName, WriteCommand::kSynopsis, WriteCommand::kSummary, WriteCommand::OptionsHelp,
            WriteCommand::Notes, WriteCommand::Run},
    Command{ReadCommand::kName, ReadCommand::kSynopsis, ReadCommand::kSummary, ReadCommand::OptionsHelp,
            ReadCommand::Notes, ReadCommand::Run},
    Command{CheckCommand::kName, CheckCommand::kSynopsis, CheckCommand::kSummary, CheckCommand::OptionsHelp,
            CheckCommand::Notes, CheckCommand::Run},
};

// "write, --help or --version": what the program takes first.
std::string Taken()
{
    // The table's names in order, then --help and --version, as the list of accepted first words
    // that refusals print.
    std::vector<std::string_view> taken;
    for (const Command& command : kCommands) {
        taken.push_back(command.name);
    }
    taken.push_back("--help");
    taken.push_back("--version");
    return Refusal::ListOf(taken);
}

}  // namespace

namespace CommandLine {

// The help is built in a fixed order: the usage lines, the description, the command summaries,
// each command's options and notes, the program's own options, and the closing paragraph on how
// option words are read.
std::string Help()
{
    std::string help = "Usage: vardun-scenario [QT-OPTION]...\n  or:  vardun-scenario FILE\n";
    for (const Command& command : kCommands) {
        help.append("  or:  vardun-scenario ").append(command.synopsis).append("\n");
    }
    help += "  or:  vardun-scenario --help | --version\n";
    help += HelpFormat::Paragraph(
        "Write scenario text for a craft of the Vardun family and its payload modules: set the craft up in the "
        "window, or give the same choices to a command.");
    help += "\n"
            + HelpFormat::Paragraph(
                "With no arguments, or with Qt's own options such as -platform NAME, -display NAME or -style NAME, "
                "the window opens. With the path of a scenario file alone, it opens on that file.");
    help += "\nCommands:\n";
    for (const Command& command : kCommands) {
        help += HelpFormat::Entry(command.name, command.summary);
    }
    for (const Command& command : kCommands) {
        help.append("\nOptions of ").append(command.name).append(":\n").append(command.optionsHelp());
        help.append("\n").append(command.notes());
    }
    help += "\nOptions:\n";
    help += HelpFormat::Entry("-h, --help", "print this help and exit");
    help += HelpFormat::Entry("-v, --version", "print the version and exit");
    help += "\n"
            + HelpFormat::Paragraph(
                "The words that options take are read in any case and may be cut short while they stay unique: "
                "--status orb is --status orbiting.");
    return help;
}

bool IsCommand(std::string_view word)
{
    return std::any_of(kCommands.begin(), kCommands.end(), [word](const Command& row) { return row.name == word; });
}

int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    // With no arguments, first is an empty view, so front() is never called on an empty span.
    const std::string_view first = arguments.empty() ? std::string_view{} : arguments.front();
    const auto command = std::find_if(kCommands.begin(), kCommands.end(),
                                      [first](const Command& row) { return row.name == first; });
    // The prefix of the unexpected-error line, for example "vardun-scenario check", so that a
    // failure inside a command names that command.
    const std::string where = std::string(kProgram)
                              + (command != kCommands.end() ? " " + std::string(command->name) : std::string());
    return Guarded(where, err, [&] {
        if (first == "-h" || first == "--help") {
            return Output::Print(Help(), out, err);
        }
        if (first == "-v" || first == "--version") {
            // VARDUN_VERSION must expand to a string literal, because it is joined to the literals
            // beside it at compile time.
            return Output::Print(std::string(kProgram) + " " VARDUN_VERSION "\n", out, err);
        }
        if (command != kCommands.end()) {
            // subspan(1) drops the command's own word, so each command's Run gets only what
            // follows it.
            return command->run(arguments.subspan(1), out, err);
        }
        // A first word that starts with a dash is refused as an unknown option, and anything else
        // as an unknown command; both refusals list what Taken accepts.
        err << (first.starts_with('-') ? Refusal::UnknownOption(kProgram, first, Taken())
                                       : Refusal::UnknownCommand(kProgram, first, Taken()));
        return ExitCode::kUsage;
    });
}

int Guarded(std::string_view where, std::ostream& err, const std::function<int()>& command)
{
    // Stays empty for a thrown value that is not a std::exception, so the line then ends at
    // "unexpected error".
    std::string what;
    try {
        return command();
    } catch (const std::exception& error) {
        what = std::string(": ") + error.what();
    } catch (...) {
        // Nothing to tell of it but that it happened.
    }
    // The error's own words stay on the one line.
    std::replace_if(
        what.begin(), what.end(), [](char character) { return character == '\n' || character == '\r'; }, ' ');
    err << where << ": unexpected error" << what << "\n";
    return ExitCode::kFailure;
}

}  // namespace CommandLine
