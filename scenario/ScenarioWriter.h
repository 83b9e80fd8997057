#pragma once

#include <string>

#include "scenario/VesselSetup.h"

// Turns a VesselSetup into scenario text for the simulator: every line ends in
// CR LF, and the same record always gives the same text. No state, no failure.
namespace ScenarioWriter {

// The vessel block, then one payload block for slot 1 and one for slot 2.
std::string WriteScenario(const VesselSetup& setup);

// The vessel's own block, head line to END.
std::string WriteVesselBlock(const VesselSetup& setup);

// The block of one payload slot (1 or 2); empty when the slot holds no module.
std::string WritePayloadBlock(int slot, PayloadKind kind, const std::string& statusText);

}  // namespace ScenarioWriter
