#pragma once

#include <string_view>
#include <vector>

#include "scenario/ScenarioFinding.h"

// Which findings concern one craft of a scenario text: those that name its
// own block or one of its modules (as CraftSection::FindCraft finds them),
// the pad it stands on, or a radio channel it sends or listens on; and those
// about the whole text, which stop or cut short the load of every craft.
class CraftConcern {
public:
    // The craft `name` (in UTF-8, ASCII case aside) of the text; a text that
    // holds no such craft, or none that can be told, concerns it only
    // through findings about the whole text.
    static CraftConcern Of(std::string_view text, std::string_view name);

    bool Concerns(const ScenarioFinding& finding) const;

private:
    std::vector<std::size_t> m_headLines;  // of its blocks, in order
    int m_pad = 0;
    std::vector<int> m_steps;  // sorted
};
