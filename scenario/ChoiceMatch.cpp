/*
 * Finds which choice a typed word names, trying each choice under its window row and its
 * command-line word. Only ASCII letters are folded, and the typed word is trimmed first.
 * MatchChoice prefers an exact name over a start and falls back on ChoicesStartedBy; an empty or
 * blank word names nothing.
 */
#include "scenario/ChoiceMatch.h"

#include <algorithm>
#include <initializer_list>

#include "scenario/VesselName.h"

namespace {

char Folded(char c)
{
    // Bytes outside A to Z, UTF-8 ones included, compare as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithFolded(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return Folded(a) == Folded(b);
           });
}

}  // namespace

std::optional<std::size_t> MatchChoice(std::span<const std::string_view> rows, std::span<const std::string_view> words,
                                       std::string_view typed)
{
    typed = VesselName::Trimmed(typed);
    if (typed.empty()) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Exact equality is tried over every choice before any start, so "orbit" picks "Orbit"
        // even when "Orbit high" also starts with it; a choice without a word is tried by its row
        // twice.
        for (const std::string_view name : {rows[index], index < words.size() ? words[index] : rows[index]}) {
            if (name.size() == typed.size() && StartsWithFolded(name, typed)) {
                return index;
            }
        }
    }
    const std::vector<std::size_t> started = ChoicesStartedBy(rows, words, typed);
    // No choice, or several, started by the word gives nothing.
    return started.size() == 1 ? std::optional(started.front()) : std::nullopt;
}

std::vector<std::size_t> ChoicesStartedBy(std::span<const std::string_view> rows,
                                          std::span<const std::string_view> words, std::string_view typed)
{
    typed = VesselName::Trimmed(typed);
    std::vector<std::size_t> started;
    if (typed.empty()) {
        return started;
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // A word that starts both names of one choice still names that choice alone.
        for (const std::string_view name : {rows[index], index < words.size() ? words[index] : rows[index]}) {
            if (StartsWithFolded(name, typed)) {
                started.push_back(index);
                break;
            }
        }
    }
    return started;
}
