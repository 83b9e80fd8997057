#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// `vardun-scenario check FILE... [OPTION]...`: each scenario file read as the
// simulator reads it (ScenarioCheck), and every place where the simulator
// will do otherwise than the text seems to say reported on standard output,
// as compilers report, so that editors can jump to it:
//   mission.scn:14: error: module VD-PL01 is left unattached: ...
// --notes adds what is worth knowing and harmless; --ignore and --only pick
// findings by their codes, which --help lists. A file that cannot be read is
// one error about the whole file, with the code unreadable or file-too-large.
// Nothing is ever written. The exit code is 0 when no error or warning is
// reported, 1 when one is, 2 for a refused command line.
namespace CheckCommand {

inline constexpr std::string_view kName = "check";
inline constexpr std::string_view kSynopsis = "check FILE... [OPTION]...";
inline constexpr std::string_view kSummary =
    "report where the simulator will read scenario files otherwise than they seem to say";

// The option lines of --help, also listed in the program's own --help.
std::string OptionsHelp();

// What --help says of the output, the exit status and the codes of findings;
// the program's own --help says it too.
std::string Notes();

// The whole text of `check --help`.
std::string Help();

// `arguments` are those after the word "check". Returns the exit code.
int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace CheckCommand
