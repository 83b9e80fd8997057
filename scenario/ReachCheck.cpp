/*
 * Refuses a save when a head line too long to read stands before the craft's last block and no
 * splice covers it, naming the craft and that line.
 */
#include "scenario/ReachCheck.h"

#include <algorithm>
#include <string>

namespace ReachCheck {

std::optional<ScenarioConflict> Refusal(const CraftSection& section, const std::vector<TextSplice>& splices,
                                        std::size_t place, std::string_view craftName)
{
    for (const HeadLineFault& fault : section.Faults()) {
        const bool replaced = std::any_of(splices.begin(), splices.end(), [&](const TextSplice& splice) {
            // A fault counts as replaced when its first byte falls in a splice's half-open range
            // [Begin, End).
            return fault.Begin >= splice.Begin && fault.Begin < splice.End;
        });
        // The first such fault, in Faults order, decides the refusal.
        if (fault.What == HeadLineFault::Kind::TooLong && fault.Begin < place && !replaced) {
            return ScenarioConflict{
                .Reason = ConflictReason::HeadLineTooLong, .Name = std::string(craftName), .Line = fault.Line};
        }
    }
    return std::nullopt;
}

}  // namespace ReachCheck
