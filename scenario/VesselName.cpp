/*
 * Checks a craft's name before it is written: ForbiddenCharacter decodes the name with Utf8::Next
 * and stops at the first colon, control character or invalid byte, and Refusal runs that check
 * first, then the ';', "BEGIN_", length and blank checks in that order, returning the message of
 * the first that fails. Effective and Trimmed prepare the name, and Describe names an offending
 * character inside a message.
 */
#include "scenario/VesselName.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "scenario/ScenarioLines.h"
#include "scenario/Utf8.h"

namespace VesselName {

std::string_view Effective(std::string_view name)
{
    return name.empty() ? kDefault : name;
}

std::string_view Trimmed(std::string_view name)
{
    // Only spaces and tabs count as blanks; a name made of nothing else becomes empty, and blanks
    // inside the name are kept.
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

bool IsControl(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x2028 || character == 0x2029;
}

std::optional<char32_t> ForbiddenCharacter(std::string_view name)
{
    for (std::size_t at = 0; at < name.size();) {
        const char32_t character = Utf8::Next(name, at);
        if (character == Utf8::kInvalid) {
            // An invalid sequence stops the scan at once and is reported as U+FFFD, which Refusal
            // reads as a byte that is not UTF-8.
            return U'\uFFFD';
        }
        if (character == U':' || IsControl(character)) {
            return character;
        }
    }
    return std::nullopt;
}

std::string Describe(char32_t character)
{
    if (character >= 0x20 && character < 0x7F) {
        return std::string{'\'', static_cast<char>(character), '\''};
    }
    std::array<char, 16> code{};
    // At least four upper-case hex digits: 0x7 gives "U+0007", 0x2028 gives "U+2028"; the 16-byte
    // buffer holds up to "U+FFFFFFFF" with its NUL.
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(character));
    return code.data();
}

std::optional<std::string> Refusal(std::string_view name, bool withPayload)
{
    std::string why;
    if (const auto forbidden = ForbiddenCharacter(name)) {
        // The replacement character stands for bytes that are not UTF-8; as a
        // character of its own it is no control and passes.
        if (*forbidden == U'\uFFFD') {
            why = "The name holds a byte that is not UTF-8, and a scenario with it could not be read back.";
        } else if (*forbidden == U':') {
            why =
                "The name may not hold ':': the simulator ends a craft's name at the first colon and reads the "
                "rest as its class.";
        } else {
            why.append("The name may not hold ").append(Describe(*forbidden));
            why.append(": a control character would break the craft's line or hide part of it.");
        }
        return why;
    }
    if (name.find(';') != std::string_view::npos) {
        return "The name may not hold ';': the simulator reads everything from a ';' on as a comment, so the "
               "craft's line would lose its class.";
    }
    if (ScenarioLines::StartsIgnoringCase(name, "BEGIN_")) {
        return "The name may not start with \"BEGIN_\", in any case: the simulator would read the craft's line "
               "as the start of a section.";
    }
    // The limit counts bytes, not characters; with kMaxBytes at 212 the message lists 212, 106 and
    // 70, the last from integer division by 3.
    if (name.size() > kMaxBytes) {
        why.append("The name is ").append(std::to_string(name.size())).append(" bytes long, and the simulator's ");
        why.append("lines leave room for at most ").append(std::to_string(kMaxBytes)).append(": that is ");
        why.append(std::to_string(kMaxBytes)).append(" plain Latin letters or digits, ");
        why.append(std::to_string(kMaxBytes / 2)).append(" accented Latin, Greek, Cyrillic, Hebrew or Arabic ");
        why.append("letters, or ").append(std::to_string(kMaxBytes / 3));
        why.append(" Chinese, Japanese, Korean or Indic characters.");
        return why;
    }
    // Reached only when every earlier check passes; the suggestion swaps each space and tab for
    // '-', so "Alpha One" is offered as "Alpha-One".
    if (withPayload && name.find_first_of(" \t") != std::string_view::npos) {
        std::string joined(name);
        std::replace_if(
            joined.begin(), joined.end(), [](char c) { return c == ' ' || c == '\t'; }, '-');
        why =
            "A name with blanks cannot carry payload modules: a module's ATTACHED line ends the craft's name at "
            "the first blank, so the module would attach to another craft or to none; \"";
        why.append(joined).append("\" would do.");
        return why;
    }
    return std::nullopt;
}

}  // namespace VesselName
