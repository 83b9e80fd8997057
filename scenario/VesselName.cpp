#include "scenario/VesselName.h"

#include <array>
#include <cstdio>

#include "scenario/Utf8.h"

namespace VesselName {

std::string_view Effective(std::string_view name)
{
    return name.empty() ? kDefault : name;
}

std::string_view Trimmed(std::string_view name)
{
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
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(character));
    return code.data();
}

}  // namespace VesselName
