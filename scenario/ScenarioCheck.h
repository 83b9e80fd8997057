#pragma once

#include <string_view>
#include <vector>

#include "scenario/ScenarioFinding.h"

// What in a scenario text the simulator will read otherwise than the text
// seems to say, and what is worth knowing about it: the text is read as the
// simulator reads it (CraftSection, CraftBlock), and each finding is data
// (ScenarioFinding) for the front ends to word (FindingWords) and to pick
// from (FindingFilter). FindingCodes lists the codes with their severities.
//
// Every finding is judged as if the others were mended: a craft that a too
// long head line before it loses is still checked, so that one pass names
// everything there is to mend. Where craft stand and send is weighed as
// PlaceCheck says; a craft whose place the file does not tell is never found
// too near another.
namespace ScenarioCheck {

// The findings in line order, those about the whole text first; none for a
// text the simulator reads as it seems to.
std::vector<ScenarioFinding> Check(std::string_view text);

}  // namespace ScenarioCheck
