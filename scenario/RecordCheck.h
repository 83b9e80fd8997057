#pragma once

#include <optional>

#include "scenario/ScenarioConflict.h"
#include "scenario/VesselSetup.h"

// Whether a record can go into a scenario file as it is: the craft's name,
// as written (VesselName::Effective), must keep the rules of VesselName and
// have no blanks around it, and the status text no line break or other
// control character, which would end its line early.
namespace RecordCheck {

// Why the record cannot go into a file, UnsoundName or UnsoundStatusText;
// nothing when it can.
std::optional<ScenarioConflict> Refusal(const VesselSetup& setup);

}  // namespace RecordCheck
