#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// The program as a command: `vardun-scenario COMMAND [OPTION]...`,
// `--help` and `--version`. Needs no application object and no display.
//
// A new command is one more row in the command table of CommandLine.cpp: its
// name, synopsis and summary for --help, its options' help, and the function
// that runs it.
namespace CommandLine {

// `arguments` leave out the program's name. Prints what the command gives on
// `out` and every refusal or failure, one line each, on `err`; returns the
// exit code (see ExitCode.h). Runs the command through Guarded.
int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

// Runs `command` and returns its exit code. An exception that escapes it, of
// whatever type, is an unexpected error: one line on `err`, "WHERE:
// unexpected error: WHAT" (WHAT when it is a std::exception), and exit
// status 1.
int Guarded(std::string_view where, std::ostream& err, const std::function<int()>& command);

// Whether `word` names one of the commands.
bool IsCommand(std::string_view word);

// The text of `vardun-scenario --help`, from which the manual page is made.
std::string Help();

}  // namespace CommandLine
