#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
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

// Lines the program writes stay within this many bytes before their line
// break: the simulator reads a line into 256 bytes, NUL included, and a port
// that reads files in binary keeps the CR of CR LF in the line.
inline constexpr std::size_t kMaxLineBytes = 254;

// Every line the program writes that holds the craft's name, NAME standing for
// it: the craft's head line, its modules' ATTACHED lines, and a new scenario's
// description and view.
inline constexpr std::array<std::string_view, 4> kLinesWithTheName{
    "NAME:Vardun", "  ATTACHED 0:0,NAME", "The Vardun craft NAME and its payload modules.", "  Ship NAME"};

// The longest name, in bytes of UTF-8, that keeps all of those lines within
// kMaxLineBytes. The description leaves the least room: 254 - 42 = 212.
inline constexpr std::size_t kMaxBytes = [] {
    std::size_t around = 0;
    for (const std::string_view line : kLinesWithTheName) {
        around = std::max(around, line.size() - std::string_view("NAME").size());
    }
    return kMaxLineBytes - around;
}();

// Why the simulator could not carry `name`, an effective name (see Effective),
// as a craft's name, in one sentence for the user; nothing when it can. Refused
// are what ForbiddenCharacter finds; a ';', from which on the simulator reads a
// comment; a start "BEGIN_" in any case, which reads as a section's start; more
// than kMaxBytes; and, when `withPayload` (a slot holds a module), a blank,
// since a module's ATTACHED line ends the craft's name at its first blank.
std::optional<std::string> Refusal(std::string_view name, bool withPayload);

}  // namespace VesselName
