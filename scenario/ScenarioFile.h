#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scenario/CraftSection.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/TextSplice.h"
#include "scenario/VesselSetup.h"

// A craft saved into a scenario text. The new text is not copied out whole:
// it is the old text with the splices made, which a caller writes piece by
// piece (ScenarioFile::Pieces) or joins (ScenarioFile::Join), given the old
// text again.
struct SavedCraft {
    std::vector<TextSplice> Splices;  // in text order, none overlapping
    std::string Generated;            // the craft's blocks as the writer gives them (CR LF, UTF-8), for the output box
    ScenarioWriter::ModuleNames Modules;  // the names the modules were given
    std::vector<std::string> Replaced;    // the craft's blocks with a line changed, or removed, in file order
    std::size_t Added = 0;                // blocks new to the file
    std::size_t Removed = 0;              // of Replaced, the blocks removed
    // What in the file would stop or mislead the simulator's load, one
    // sentence each: the save goes on, and the front ends pass them on.
    std::vector<std::string> Warnings;
    // What the save decided on its own, one sentence each: the pad the craft
    // took, how far its orbit was moved, the radio channels its modules took.
    std::vector<std::string> Notes;
};

// The saving of one craft into a scenario text: of the craft section's blocks
// that are the craft's own, only what the save changes is rewritten, and
// every other byte is kept.
namespace ScenarioFile {

// Writes the craft `setup` describes into the section's text, under its
// effective name (VesselName::Effective); the text itself is not changed.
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
// slot 2) are saved over line by line, as BlockMerge does it. In the head
// block the window sets STATUS and the position lines, the main tank's level
// in PRPLEVEL (the other tanks keep theirs), PODANGLE, RADIATOR and PAYLOAD
// MASS; in a module STATUS, ATTACHED, IDS and XPDR. Such a line is rewritten
// only when the reader (VesselReader) reads it otherwise than asked: a level
// of 0:0.374512 is 37 %, and saved at 37 % it stays. The position (STATUS
// and the lines BASE, POS, HEADING, ALT, RPOS, RVEL, AROT, VROT, ELEMENTS)
// is rewritten only when the status or start asked for differs from what the
// reader reads in the file, or with the status when the start is asked as
// the file holds it; then all of those lines are the writer's, and those it
// does not write go. AIRLOCK, SEAT, HATCH and LOCK, and every other line,
// stay. A head line is rewritten when the name is spelt otherwise, or when it
// is too long for the simulator to read.
//
// A module of another kind than its slot's is a new block that takes the old
// one's place; left-over new blocks take the places of left-over old ones in
// file order, and any still left go right after the craft's last block, so
// that the craft stays together. Old blocks with no new one are removed.
// Comment lines inside a replaced or removed block stay inside what
// replaces it, just after its head line, or go into the craft's head block:
// between blocks the simulator would take them for a head line.
//
// A save that changes no byte gives no splices.
//
// Module names: a module saved over keeps the name it bears when that is the
// name its slot's module takes, ASCII case aside. A slot's module is called VD-PL01 (slot 1)
// or VD-PL02 (slot 2) unless a module block of another craft (a block with an
// ATTACHED line that is not one of this craft's) bears that name; then it
// takes the lowest free VD-PLnn from VD-PL03 up, slot 1 first, so that a
// renamed module never bears the other slot's usual name. Names are compared
// ASCII case aside. When a free-standing block (no ATTACHED line: a craft, or
// a module left behind unattached), the craft itself included, bears VD-PL01
// while slot 1 is occupied, or VD-PL02 while slot 2 is, the save is refused
// with ModuleNameHeldByCraft: such a block is most often this craft's module,
// detached by hand or by the simulator, and renaming around it would leave a
// second copy of the module in the file unseen.
//
// A text that is not UTF-8 is taken as Windows-1252: the craft's lines are
// written in that code page, and a name it cannot hold is refused.
//
// Refused too when a head line of more than 255 bytes stands before the
// craft's place (the simulator would never reach the craft), when a block of
// the section never ends, when the section has no END_SHIPS, or when the name
// or status text is unsound. Blank and comment lines where a head line is due
// are warned of, not refused.
std::variant<SavedCraft, ScenarioConflict> SaveCraft(const CraftSection& section, const VesselSetup& setup);

// CraftSection::Read, then SaveCraft.
std::variant<SavedCraft, ScenarioConflict> Save(std::string_view text, const VesselSetup& setup);

// The new text of a save into `old` as consecutive pieces, views of `old`
// and of the splices, to be written one after the other.
std::vector<std::string_view> Pieces(std::string_view old, const SavedCraft& saved);

// The new text of a save into `old`, whole.
std::string Join(std::string_view old, const SavedCraft& saved);

// A complete new scenario file holding only the craft, CR LF throughout: a
// description naming it, the Sun's system at the given Modified Julian Date
// (written with four decimals, about 9 s; refused unless finite), the view
// on the craft, and its blocks with the modules called VD-PL01 and VD-PL02.
std::variant<std::string, ScenarioConflict> NewScenario(const VesselSetup& setup, double modifiedJulianDate);

// The Modified Julian Date of a Unix time: whole days and the fraction of
// the day since 1858-11-17 00:00 UTC.
double ModifiedJulianDate(std::int64_t unixSeconds);

}  // namespace ScenarioFile
