#include "cli/HelpFormat.h"

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kTextColumn = 24;

// Appends `text` at `column` (where the current line already ends) and wraps
// it at blanks; following lines start at `indent`.
void AppendWrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent)
{
    while (column + text.size() > kWidth) {
        const auto blank = text.rfind(' ', kWidth - column);
        if (blank == std::string_view::npos || blank == 0) {
            break;
        }
        out.append(text.substr(0, blank)).append("\n").append(indent, ' ');
        text.remove_prefix(blank + 1);
        column = indent;
    }
    out.append(text).append("\n");
}

}  // namespace

namespace HelpFormat {

std::string Entry(std::string_view left, std::string_view text)
{
    std::string out = "  ";
    out.append(left);
    // A long left part gets its text on the next line, where the column is free.
    if (out.size() + 2 > kTextColumn) {
        out.append("\n");
        out.append(kTextColumn, ' ');
    } else {
        out.append(kTextColumn - out.size(), ' ');
    }
    AppendWrapped(out, text, kTextColumn, kTextColumn);
    return out;
}

std::string Paragraph(std::string_view text)
{
    std::string out;
    AppendWrapped(out, text, 0, 0);
    return out;
}

std::string CommandHead(std::string_view synopsis, std::string_view summary, std::string_view options)
{
    std::string head = "Usage: vardun-scenario ";
    head.append(synopsis).append("\n");
    head += Paragraph(summary);
    head.append("\nOptions:\n").append(options);
    head += Entry("-h, --help", "print this help and exit");
    return head;
}

}  // namespace HelpFormat
