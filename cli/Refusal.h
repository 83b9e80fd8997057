#pragma once

#include <span>
#include <string>
#include <string_view>

// The one line the command line prints on standard error when it refuses its
// arguments: where ("vardun-scenario write"), what was refused, and what would
// have been taken instead.
namespace Refusal {

// `value` between single quotes, with control characters and bytes that are
// not UTF-8 spelled out, so that the message stays one plain line.
std::string Quoted(std::string_view value);

// "--fuel '101' is not accepted[: why]; --fuel takes a whole number from 0 to 100"
std::string ValueRefused(std::string_view where, std::string_view option, std::string_view value, std::string_view why,
                         std::string_view takes);

// "--fuel needs a value; --fuel takes ..."
std::string ValueMissing(std::string_view where, std::string_view option, std::string_view takes);

// "unknown option '--colour'; write takes --name, ..."
std::string UnknownOption(std::string_view where, std::string_view option, std::string_view taken);

// "unexpected argument 'extra'; write takes --name, ..."
std::string UnexpectedArgument(std::string_view where, std::string_view argument, std::string_view taken);

// "FILE is missing; read takes FILE, --vessel or --help"
std::string OperandMissing(std::string_view where, std::string_view operand, std::string_view taken);

// "--dry-run is not accepted alone; --dry-run goes with --into or --new"
std::string Alone(std::string_view where, std::string_view option, std::string_view partners);

// "--pad is not accepted while the craft is orbiting; --pad places a landed craft"
std::string Contradiction(std::string_view where, std::string_view option, std::string_view clash,
                          std::string_view hint);

// "unknown command 'frob'; vardun-scenario takes write, --help or --version"
std::string UnknownCommand(std::string_view where, std::string_view command, std::string_view taken);

// "a, b or c"
std::string ListOf(std::span<const std::string_view> items);

}  // namespace Refusal
