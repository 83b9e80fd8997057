/*
 * Checks a record's name as written, then its status text, and gives the first reason it cannot go
 * into a file.
 */
#include "scenario/RecordCheck.h"

#include <string>
#include <string_view>

#include "scenario/Utf8.h"
#include "scenario/VesselName.h"

namespace RecordCheck {

std::optional<ScenarioConflict> Refusal(const VesselSetup& setup)
{
    const std::string_view craft = VesselName::Effective(setup.VesselName);
    // A name is refused when VesselName refuses it or when trimming would change it, meaning
    // blanks around it.
    if (VesselName::Refusal(craft, HoldsPayload(setup)) || VesselName::Trimmed(craft) != craft) {
        return ScenarioConflict{
            .Reason = ConflictReason::UnsoundName, .Name = std::string(craft), .WithModule = HoldsPayload(setup)};
    }
    for (std::size_t at = 0; at < setup.StatusText.size();) {
        // Utf8::Next moves `at` forward, so the loop needs no step of its own; a bad sequence or
        // control character ends it with a refusal.
        const char32_t character = Utf8::Next(setup.StatusText, at);
        if (character == Utf8::kInvalid || VesselName::IsControl(character)) {
            return ScenarioConflict{.Reason = ConflictReason::UnsoundStatusText, .Name = std::string(craft)};
        }
    }
    return std::nullopt;
}

}  // namespace RecordCheck
