#pragma once

#include <string>
#include <string_view>

#include "scenario/VesselSetup.h"

// Turns a VesselSetup into scenario text for the simulator: every line ends in
// CR LF, and the same record always gives the same text. No state, no failure.
namespace ScenarioWriter {

// What a payload module is called in the text: "VD-PL01" for slot 1 and
// "VD-PL02" for slot 2, unless a scenario file already uses those names.
struct ModuleNames {
    std::string slot1 = "VD-PL01";
    std::string slot2 = "VD-PL02";
};

// The vessel block, then one payload block for slot 1 and one for slot 2.
// The craft is written under its effective name (VesselName::Effective), and
// the modules attach to it by that name.
std::string WriteScenario(const VesselSetup& setup, const ModuleNames& modules = {});

// The class of a payload module's block ("Vardun_tl", ...); empty for a kind
// that is no module.
std::string_view PayloadClass(PayloadKind kind);

// The vessel's own block, head line to END.
std::string WriteVesselBlock(const VesselSetup& setup);

// The block of one payload slot (1 or 2), attached to the craft `craftName`;
// empty when the slot holds no module.
std::string WritePayloadBlock(int slot, PayloadKind kind, std::string_view statusText, std::string_view craftName,
                              std::string_view moduleName);

}  // namespace ScenarioWriter
