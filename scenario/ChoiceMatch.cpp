#include "scenario/ChoiceMatch.h"

#include <algorithm>
#include <initializer_list>

#include "scenario/VesselName.h"

namespace {

char Folded(char c)
{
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
    std::optional<std::size_t> started;
    std::size_t starts = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        bool startsThis = false;
        for (const std::string_view name : {rows[index], index < words.size() ? words[index] : rows[index]}) {
            if (StartsWithFolded(name, typed)) {
                if (name.size() == typed.size()) {
                    return index;
                }
                startsThis = true;
            }
        }
        // A word that starts both names of one choice still names that choice alone.
        if (startsThis) {
            started = index;
            ++starts;
        }
    }
    return starts == 1 ? started : std::nullopt;
}
