/*
 * Converts between Windows-1252 bytes and UTF-8 text. Bytes below 0x80, and bytes from 0xA0 up,
 * map to the code point of the same value. The bytes from 0x80 to 0x9F go through kHighControls in
 * both directions: by index when decoding, and by a linear search when encoding.
 */
#include "scenario/Windows1252.h"

#include <array>

#include "scenario/Utf8.h"

namespace {

// The characters of bytes 0x80 to 0x9F; the rest are Latin-1's, byte for code point.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes one code point in one, two or three bytes. For example, 0xE9 becomes 0xC3 (0xC0 | 3) and
// then 0xA9 (0x80 | 0x29). No value passed in this file needs four bytes.
void AppendUtf8(std::string& text, char32_t character)
{
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace

namespace Windows1252 {

std::string ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Bytes 0x80 to 0x9F index the table from zero, so byte 0x80 reads entry 0.
        AppendUtf8(text, value >= 0x80 && value < 0xA0 ? kHighControls[value - 0x80] : char32_t{value});
    }
    return text;
}

std::optional<std::string> FromUtf8(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // The loop has no step of its own and relies on Utf8::Next to move `at` past each
        // character it reads.
        const char32_t character = Utf8::Next(text, at);
        if (character == Utf8::kInvalid) {
            return std::nullopt;
        }
        if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
            bytes += static_cast<char>(character);
            continue;
        }
        std::size_t found = 0;
        while (found < kHighControls.size() && kHighControls[found] != character) {
            ++found;
        }
        if (found == kHighControls.size()) {
            return std::nullopt;
        }
        bytes += static_cast<char>(0x80 + found);
    }
    return bytes;
}

}  // namespace Windows1252
