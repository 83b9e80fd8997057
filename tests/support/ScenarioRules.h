#pragma once

#include <string>
#include <vector>

#include "scenario/VesselSetup.h"

// Checks the rules that every scenario text keeps, whatever the record:
// CR LF after every line, no blank line, blocks that open with a head line and
// close with END, body lines indented by two blanks, PAYLOAD MASS worth 42000
// per payload block, and the name and status text carried unchanged.
// Returns one message per broken rule; empty when the text keeps them all.
std::vector<std::string> CheckScenarioRules(const VesselSetup& setup, const std::string& text);
