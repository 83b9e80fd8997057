#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "cli/OptionsRead.h"

namespace Output {

// Writes `text` to `out` and makes sure it got there: when it did not (a full
// disk, a closed file), says so on `err`. Returns the exit code.
int Print(std::string_view text, std::ostream& out, std::ostream& err);

// What every command does first with its options as read: a refused argument
// is its line on `err` and exit 2; --help prints the command's help. The exit
// code when that was all, nothing when the command goes on.
std::optional<int> Preamble(const OptionsRead& read, std::string (*help)(), std::ostream& out, std::ostream& err);

}  // namespace Output
