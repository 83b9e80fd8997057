#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reading a scenario text line by line, the way the simulator's loader does.
//
// A line ends at LF; a CR just before the LF belongs to the line break, as on
// Windows, where the simulator runs. Before use a line is cleaned: everything
// from its first ';' on is a comment, then blanks and tabs at both ends go.
// Keywords are compared without regard to ASCII case. Bytes are bytes: no
// encoding is assumed.
namespace ScenarioLines {

// One line: bytes [Begin, End) without its line break; the next starts at Next.
struct Line {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t Next = 0;
};

// The line that starts at `begin` (which must not be past the text's end).
// Inline: it is called for every line of a file.
inline Line LineAt(std::string_view text, std::size_t begin)
{
    const std::size_t lineFeed = std::min(text.find('\n', begin), text.size());
    std::size_t end = lineFeed;
    if (end > begin && end < text.size() && text[end - 1] == '\r') {
        --end;
    }
    return {begin, end, lineFeed == text.size() ? text.size() : lineFeed + 1};
}

// The line's bytes without its line break.
inline std::string_view Raw(std::string_view text, const Line& line)
{
    return text.substr(line.Begin, line.End - line.Begin);
}

// Calls onLine(line, number) for each line from byte `from` on, `number`
// counting from `firstNumber`, until onLine returns false. Gives the byte
// after the last line it showed.
template <class OnLine>
std::size_t ForEach(std::string_view text, std::size_t from, std::size_t firstNumber, OnLine&& onLine)
{
    std::size_t number = firstNumber;
    while (from < text.size()) {
        const Line line = LineAt(text, from);
        from = line.Next;
        if (!onLine(line, number++)) {
            break;
        }
    }
    return from;
}

// The line without its comment and without blanks and tabs at both ends.
std::string_view Clean(std::string_view line);

// `text` without blanks and tabs at both ends.
std::string_view Trim(std::string_view text);

// True when the two are the same but for ASCII case.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// True when `text` starts with `prefix`, ASCII case aside.
bool StartsIgnoringCase(std::string_view text, std::string_view prefix);

// The text with its ASCII letters in one case, as a key that compares names
// and keywords as the simulator does; other bytes stay as they are.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

// The word as a plain whole number from 0 (a radio channel's step, say):
// nothing when any of it is not.
std::optional<int> WholeNumber(std::string_view word);

// The first blank-or-tab separated word of a cleaned line, and the rest
// after the blanks that follow it.
std::string_view Keyword(std::string_view cleaned);
std::string_view AfterKeyword(std::string_view cleaned);

// The line break of lines added to the text: its first one, CR LF when it has none.
std::string_view FirstLineEnding(std::string_view text);

}  // namespace ScenarioLines
