#pragma once

#include <optional>
#include <string>

#include "scenario/CraftSection.h"

// The writer's text (CR LF, UTF-8) as a file's own lines: in the line breaks
// and the code page of the section it goes into.
namespace FileForm {

// `text` in the section's form; nothing when its code page lacks a character
// of the text. The text holds no CR but those of its line breaks, as a
// checked record gives it.
std::optional<std::string> Of(std::string text, const CraftSection& section);

}  // namespace FileForm
