#pragma once

#include <iosfwd>
#include <string_view>

namespace Output {

// Writes `text` to `out` and makes sure it got there: when it did not (a full
// disk, a closed file), says so on `err`. Returns the exit code.
int Print(std::string_view text, std::ostream& out, std::ostream& err);

}  // namespace Output
