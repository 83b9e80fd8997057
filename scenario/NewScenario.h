#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "scenario/ScenarioConflict.h"
#include "scenario/VesselSetup.h"

// A scenario file of the program's own, started for one craft.
namespace NewScenario {

// A complete new scenario file holding only the craft, CR LF throughout: a
// description naming it, the Sun's system at the given Modified Julian Date
// (written with four decimals, about 9 s; refused unless finite), the view
// on the craft, and its blocks with the modules called VD-PL01 and VD-PL02.
// Refused for a record RecordCheck refuses.
std::variant<std::string, ScenarioConflict> Text(const VesselSetup& setup, double modifiedJulianDate);

// The Modified Julian Date of a Unix time: whole days and the fraction of
// the day since 1858-11-17 00:00 UTC.
double ModifiedJulianDate(std::int64_t unixSeconds);

}  // namespace NewScenario
