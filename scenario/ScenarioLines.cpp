/*
 * Small ASCII helpers for reading scenario lines: blanks are only spaces and tabs, and case is
 * folded only for A to Z. A semicolon starts a comment, which Clean cuts off before Keyword and
 * AfterKeyword split the rest.
 */
#include "scenario/ScenarioLines.h"

#include <algorithm>
#include <charconv>

namespace ScenarioLines {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view Clean(std::string_view line)
{
    // With no semicolon, find gives npos and substr keeps the whole line; a carriage return is not
    // a blank, so Trim leaves it in place.
    return Trim(line.substr(0, line.find(';')));
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // Bytes outside A to Z, such as those of UTF-8 characters, must match exactly.
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string LowerCase(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
    return lowered;
}

std::string UpperCase(std::string_view text)
{
    std::string uppered(text);
    std::transform(uppered.begin(), uppered.end(), uppered.begin(), Upper);
    return uppered;
}

std::optional<int> WholeNumber(std::string_view word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Refuses empty words, trailing characters ("12a"), values beyond int and negative numbers;
    // from_chars takes no leading blank or plus sign.
    if (word.empty() || error != std::errc{} || end != word.data() + word.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::string_view Keyword(std::string_view cleaned)
{
    const auto end = std::find_if(cleaned.begin(), cleaned.end(), IsBlank);
    return cleaned.substr(0, static_cast<std::size_t>(end - cleaned.begin()));
}

std::string_view AfterKeyword(std::string_view cleaned)
{
    return Trim(cleaned.substr(Keyword(cleaned).size()));
}

std::string_view FirstLineEnding(std::string_view text)
{
    const auto lineFeed = text.find('\n');
    if (lineFeed == std::string_view::npos) {
        // A text with no line feed at all is given CRLF; otherwise the first line feed decides, so
        // "A\r\nB" gives CRLF and "A\nB" gives LF.
        return "\r\n";
    }
    return lineFeed > 0 && text[lineFeed - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace ScenarioLines
