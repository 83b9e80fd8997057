#pragma once

#include <optional>
#include <string>
#include <string_view>

// The Windows-1252 code page, in which scenario files written by hand on
// Windows often are: one byte a character.
namespace Windows1252 {

// The text in UTF-8. The five bytes the code page leaves undefined become the
// C1 controls of the same number, as Windows itself decodes them.
std::string ToUtf8(std::string_view bytes);

// UTF-8 text in the code page; nothing when it holds a character the code
// page lacks, or is not valid UTF-8.
std::optional<std::string> FromUtf8(std::string_view text);

}  // namespace Windows1252
