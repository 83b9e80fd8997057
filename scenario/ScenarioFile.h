#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scenario/CraftChange.h"
#include "scenario/CraftSection.h"
#include "scenario/SavedCraft.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/VesselSetup.h"

// The saving of one craft into a scenario text: of the craft section's blocks
// that are the craft's own, only what the save changes is rewritten, and
// every other byte is kept. A save is a row of steps, each a unit of its own
// and each a pure function of the text and the record, run here in order:
//
//   find the craft     CraftLookup: the record and the section checked, the
//                      craft's own blocks found, and what the file holds of it
//   name its modules   ModuleNaming
//   place it           Whereabouts: its pad or orbit and its modules' radio
//                      channels (Placement), and whether it moves
//   write its blocks   ScenarioWriter, in the file's form (FileForm)
//   merge              CraftMerge: which lines of its old blocks change
//   splice             CraftSplice: where each new block goes
//   check              ReachCheck: whether the simulator reaches the craft;
//                      the file's faults become warnings
//
// files/ScenarioSave runs the whole row under the file's lock, on the bytes it
// will replace.
namespace ScenarioFile {

// Writes the craft `setup` describes into the section's text, under its
// effective name (VesselName::Effective); the text itself is not changed.
// With `change` given (CraftChange::GivesPosition), the craft starts where the file
// has it, with those fields changed, rather than where setup.Position says.
//
// The craft's own blocks are its head block (class Vardun, its name, ASCII
// case aside, as the simulator compares names) and its modules: the blocks of
// the module classes this program writes attached to it by name, the
// simulator's way (CraftSection). Blocks of other classes attached to it were
// docked or attached in the simulator; they are the user's and stay as they
// are.
//
// A new craft's blocks go just before END_SHIPS, as the writer gives them.
// Over a craft the text holds, its head block and each module of the kind
// its slot asks for (the slot its ATTACHED port names: port 0 slot 1, port 1
// slot 2) are saved over line by line (CraftMerge); AIRLOCK, SEAT, HATCH and
// LOCK, and every line the window does not set, stay. A module of another
// kind than its slot's is a new block that takes the old one's place, and
// old blocks with no new one are removed (CraftSplice). The modules are
// named as ModuleNaming says.
//
// A save that changes no byte gives no splices.
//
// A text that is not UTF-8 is taken as Windows-1252: the craft's lines are
// written in that code page, and a name it cannot hold is refused.
//
// Refused as CraftLookup, ModuleNaming, Whereabouts and ReachCheck refuse.
// Blank and comment lines where a head line is due are warned of, not refused.
std::variant<SavedCraft, ScenarioConflict> SaveCraft(const CraftSection& section, const VesselSetup& setup,
                                                     const CraftChange& change = {});

// Where the craft `setup` describes starts in the section, as SaveCraft
// would put it, and the text the writer gives for it there: the one answer
// the window's output box, its dialog and a save share.
struct CraftStart {
    VesselSetup Written;    // the record with the position the save gives it (Whereabouts)
    std::string Generated;  // as SavedCraft::Generated
    std::vector<std::string> Notes;
};
std::variant<CraftStart, ScenarioConflict> Start(const CraftSection& section, const VesselSetup& setup,
                                                 const CraftChange& change = {});

// CraftSection::Read, then SaveCraft.
std::variant<SavedCraft, ScenarioConflict> Save(std::string_view text, const VesselSetup& setup,
                                                const CraftChange& change = {});

// The new text of a save into `old` as consecutive pieces, views of `old`
// and of the splices, to be written one after the other.
std::vector<std::string_view> Pieces(std::string_view old, const SavedCraft& saved);

// The new text of a save into `old`, whole.
std::string Join(std::string_view old, const SavedCraft& saved);

}  // namespace ScenarioFile
