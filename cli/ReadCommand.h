#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// `vardun-scenario read FILE [--vessel NAME]`: a craft of a scenario file as
// the options of write that give it back, on one line and quoted for the
// shell, so that a craft can be changed in place:
//   eval "vardun-scenario write $(vardun-scenario read x.scn) --fuel 50 --into x.scn"
namespace ReadCommand {

inline constexpr std::string_view kName = "read";
inline constexpr std::string_view kSynopsis = "read FILE [--vessel NAME]";
inline constexpr std::string_view kSummary = "print the options of write that give back a craft of a scenario file";

// The option lines of --help, also listed in the program's own --help.
std::string OptionsHelp();

// What --help says of the printed line beyond the options; the program's own --help says it too.
std::string Notes();

// The whole text of `read --help`.
std::string Help();

// `arguments` are those after the word "read". Returns the exit code.
int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace ReadCommand
