#pragma once

#include <string>
#include <string_view>

// The layout of every --help: entries indented by two, their texts in one
// column and wrapped to fit 80 columns, as help2man and terminals expect.
namespace HelpFormat {

// "  --fuel PERCENT      how full the main tank is: ..." and its wrapped lines.
std::string Entry(std::string_view left, std::string_view text);

// `text` wrapped at blanks to lines of at most 79 columns, each ending in a line feed.
std::string Paragraph(std::string_view text);

// The head of a command's help: its usage line, what it does, and its
// options with -h after them.
std::string CommandHead(std::string_view synopsis, std::string_view summary, std::string_view options);

}  // namespace HelpFormat
