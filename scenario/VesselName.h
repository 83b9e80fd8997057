#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rules a craft's name keeps, so that it reads back as one head line
// "name:class" and the modules can name it in their ATTACHED lines.
namespace VesselName {

// The name a craft gets when the user gives none.
inline constexpr std::string_view kDefault = "Vardun-One";

// The name as written: `name`, or kDefault when it is empty.
std::string_view Effective(std::string_view name);

// `name` without leading and trailing blanks (spaces and tabs): a head line
// that starts with a blank would read as a body line.
std::string_view Trimmed(std::string_view name);

// Characters that break a line or steer a terminal: C0 and C1 controls, DEL,
// and the Unicode line and paragraph separators.
bool IsControl(char32_t character);

// The first character that may not stand in a name: a colon, which would end
// the name early in "name:class", or a control character. A byte that is not
// valid UTF-8 is reported as U+FFFD. Nothing when the name is sound.
std::optional<char32_t> ForbiddenCharacter(std::string_view name);

// How a message names a character: "':'" for a printable one, "U+2028" otherwise.
std::string Describe(char32_t character);

}  // namespace VesselName
