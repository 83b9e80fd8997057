/*
 * Puts the writer's CR LF UTF-8 text in the section's form: every CR is erased unless the section
 * breaks lines with CR LF, then the text is re-encoded to Windows-1252 when needed.
 */
#include "scenario/FileForm.h"

#include <string_view>

#include "scenario/Windows1252.h"

namespace FileForm {

std::optional<std::string> Of(std::string text, const CraftSection& section)
{
    if (section.LineEnding() != std::string_view("\r\n")) {
        std::erase(text, '\r');
    }
    if (section.IsUtf8()) {
        return text;
    }
    return Windows1252::FromUtf8(text);
}

}  // namespace FileForm
