#include "scenario/ChoiceMatch.h"

#include <algorithm>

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

std::optional<std::size_t> MatchChoice(std::span<const std::string_view> choices, std::string_view typed)
{
    typed = VesselName::Trimmed(typed);
    if (typed.empty()) {
        return std::nullopt;
    }
    std::optional<std::size_t> started;
    std::size_t starts = 0;
    for (std::size_t index = 0; index < choices.size(); ++index) {
        if (StartsWithFolded(choices[index], typed)) {
            if (choices[index].size() == typed.size()) {
                return index;
            }
            started = index;
            ++starts;
        }
    }
    return starts == 1 ? started : std::nullopt;
}
