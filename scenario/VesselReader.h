#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scenario/ScenarioFile.h"
#include "scenario/VesselSetup.h"

// A craft read back from a scenario text, and what of it the window cannot
// show: saving it again would write those things differently or drop them.
struct VesselReading {
    VesselSetup Setup;
    std::vector<std::string> Unrepresented;  // short texts such as "body Mars" or "base Olympus:2"
};

// Reads Vardun craft back into the record the window shows.
//
// A line of the craft's blocks counts as the window's when the writer, given
// the record read, would write it with the same words and figures (figures
// compared as numbers: "65" stands for "65.00"); every other line, in the
// craft's block or in a module block attached to it, is named in
// Unrepresented. Lines the writer would add are not reported: nothing is lost
// by them. Comment lines are skipped.
//
// The fuel is the main tank's level (PRPLEVEL 0:) in percent, its exact
// decimal rounded half away from zero (0.375 gives 38 %), and kept within
// 0..100. A module's slot is the port of its ATTACHED line (0 slot 1, 1 slot
// 2), its kind the class of its block, whatever its name.
namespace VesselReader {

// The names of a text's Vardun craft (blocks of class Vardun), in file order,
// each once.
std::vector<std::string> ListCraft(const ScenarioFile& file);

// The same for a text: a whole scenario file, or failing a craft section, the
// blocks alone as the writer gives them (ScenarioFile::ParseBlocks).
std::variant<std::vector<std::string>, ScenarioConflict> ListCraft(std::string_view text);

// The craft `name` and its modules; refused when the file holds no such
// craft, or as ScenarioFile::FindCraft refuses.
std::variant<VesselReading, ScenarioConflict> ReadCraft(const ScenarioFile& file, std::string_view name);

// The same for a text, read as ListCraft reads it.
std::variant<VesselReading, ScenarioConflict> ReadCraft(std::string_view text, std::string_view name);

}  // namespace VesselReader
