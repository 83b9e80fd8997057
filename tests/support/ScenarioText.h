#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Helpers for reading and writing scenario text in tests, one line at a time.

// Joins lines, each followed by CR LF, as the writer ends them.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (const auto line : lines) {
        text.append(line).append("\r\n");
    }
    return text;
}

// Splits a text whose lines end in CR LF; what follows the last CR LF is dropped.
inline std::vector<std::string> SplitCrLf(std::string_view text)
{
    std::vector<std::string> lines;
    for (auto end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n")) {
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return lines;
}
