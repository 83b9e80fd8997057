#pragma once

#include <optional>
#include <string>
#include <variant>

#include "scenario/CraftSection.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/VesselSetup.h"

// The craft a save writes, as the file holds it.
struct FoundCraft {
    std::string Name;        // the name the craft is written under (VesselName::Effective), in UTF-8
    std::string NameInFile;  // the same in the file's code page
    // Its head block and its modules of the classes this program writes; no
    // head block for a craft the file does not hold yet. Blocks of other
    // classes attached to it were docked or attached in the simulator: they
    // are the user's, and the save leaves them be.
    CraftBlocks Own;
    // What the file holds of it, as the reader reads it; nothing for a new
    // craft, or one the reader cannot read.
    std::optional<VesselSetup> Held;
};

// The first step of a save: the record checked (RecordCheck), the section
// checked, and the craft found in it under its name, ASCII case aside, as
// the simulator compares names (CraftSection::FindCraft).
namespace CraftLookup {

// Refused for an unsound record; for a section the simulator cannot be
// trusted to read to its end, with a block that never ends or no END_SHIPS;
// for a name the file's code page cannot hold; and as FindCraft refuses.
std::variant<FoundCraft, ScenarioConflict> Find(const CraftSection& section, const VesselSetup& setup);

}  // namespace CraftLookup
