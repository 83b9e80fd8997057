#pragma once

#include <variant>

#include "scenario/CraftLookup.h"
#include "scenario/CraftSection.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselSetup.h"

// The names a save gives the craft's modules.
//
// A module saved over keeps the name it bears when that is the name its
// slot's module takes, ASCII case aside, and no other block bears it. A
// slot's module is called VD-PL01 (slot 1) or VD-PL02 (slot 2) unless a
// module block of another craft (a block with an ATTACHED line that is not
// one of this craft's) bears that name; then it takes the lowest free VD-PLnn
// from VD-PL03 up, slot 1 first, so that a renamed module never bears the
// other slot's usual name. Names are compared ASCII case aside. When a
// free-standing block (no ATTACHED line: a craft, or a module left behind
// unattached), the craft itself included, bears VD-PL01 while slot 1 is
// occupied, or VD-PL02 while slot 2 is, the save is refused with
// ModuleNameHeldByCraft: such a block is most often this craft's module,
// detached by hand or by the simulator, and renaming around it would leave a
// second copy of the module in the file unseen.
namespace ModuleNaming {

std::variant<ScenarioWriter::ModuleNames, ScenarioConflict> Choose(const CraftSection& section, const FoundCraft& craft,
                                                                   const VesselSetup& setup);

}  // namespace ModuleNaming
