#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// `vardun-scenario write [OPTION]...`: the scenario text for the choices
// given as options, on standard output, exactly as the window's Generate
// writes it for the same choices; or saved into a scenario file, an existing
// one (--into) or a new one (--new).
namespace WriteCommand {

inline constexpr std::string_view kName = "write";
inline constexpr std::string_view kSynopsis = "write [OPTION]...";
inline constexpr std::string_view kSummary =
    "print the scenario text for the choices given as options, or save it into a scenario file";

// The option lines of --help, also listed in the program's own --help.
std::string OptionsHelp();

// What --help says of saving into files, beyond the options; the program's own --help says it too.
std::string Notes();

// The whole text of `write --help`.
std::string Help();

// `arguments` are those after the word "write". Returns the exit code.
int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace WriteCommand
