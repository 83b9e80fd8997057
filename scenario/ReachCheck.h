#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "scenario/CraftSection.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/TextSplice.h"

// The last step of a save before it is written: whether the simulator will
// reach the craft in the saved text. It reads craft up to the first head line
// longer than it can read, and none after it.
namespace ReachCheck {

// HeadLineTooLong, naming the craft `craftName`, when a head line the
// simulator cannot read stands before `place` (the craft's last block) and
// no splice replaces it; nothing when the craft is reached.
std::optional<ScenarioConflict> Refusal(const CraftSection& section, const std::vector<TextSplice>& splices,
                                        std::size_t place, std::string_view craftName);

}  // namespace ReachCheck
