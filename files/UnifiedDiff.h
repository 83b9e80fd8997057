#pragma once

#include <string>
#include <string_view>

// The change from one text to another in the unified format of `diff -u`:
// three lines of context, `label` as the name of both sides. Lines are
// compared with their line ends, which are written as the texts hold them, so
// a line that only changes CR LF to LF shows as removed and added. Equal
// texts give an empty diff.
namespace UnifiedDiff {

inline constexpr std::size_t kContext = 3;

std::string Diff(std::string_view oldText, std::string_view newText, std::string_view label);

}  // namespace UnifiedDiff
