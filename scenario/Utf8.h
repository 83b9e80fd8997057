#pragma once

#include <cstddef>
#include <string_view>

// Decoding UTF-8 one character at a time, strictly: overlong forms,
// surrogates and values past U+10FFFF are errors, as in any sound text.
namespace Utf8 {

inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// The character that starts at `text[at]`, and moves `at` past it. An invalid
// sequence gives kInvalid and moves `at` on by one byte.
char32_t Next(std::string_view text, std::size_t& at);

// True when the whole text is valid UTF-8.
bool IsValid(std::string_view text);

}  // namespace Utf8
