#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// `vardun-scenario write [OPTION]...`: the scenario text for the choices
// given as options, on standard output, exactly as the window's Generate
// writes it for the same choices.
namespace WriteCommand {

inline constexpr std::string_view kName = "write";
inline constexpr std::string_view kSynopsis = "write [OPTION]...";
inline constexpr std::string_view kSummary = "print the scenario text for the choices given as options";

// The option lines of --help, also listed in the program's own --help.
std::string OptionsHelp();

// The whole text of `write --help`.
std::string Help();

// `arguments` are those after the word "write". Returns the exit code.
int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace WriteCommand
