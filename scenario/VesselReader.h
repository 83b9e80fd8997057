#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scenario/CraftBlock.h"
#include "scenario/CraftSection.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselSetup.h"

// A craft read back from a scenario text, and what of it the window cannot
// show: saving it again keeps those things, but for values in lines the
// window sets, which it writes as the record says.
struct VesselReading {
    VesselSetup Setup;
    // The modules' radio channels as their IDS and XPDR lines give them;
    // today's for a slot with no module or a line the writer would not give.
    ScenarioWriter::ModuleChannels Channels;
    std::vector<std::string> Unrepresented;  // short texts such as "body Mars" or "base Olympus:2"
    std::vector<std::string> Warnings;       // what would stop or mislead the simulator's load of the file
};

// Reads Vardun craft back into the record the window shows.
//
// A line of the craft's blocks counts as the window's when the writer, given
// the record read, would write it with the same words and figures (figures
// compared as numbers: "65" stands for "65.00"); every other line, in the
// craft's block or in a module block attached to it, is named in
// Unrepresented. Lines the writer would add are not reported: nothing is lost
// by them. Lines are read as the simulator reads them: comments dropped,
// keywords and words in any case, and the values its loader takes (status,
// position, tank levels, radio channels) as CraftBlock reads them.
//
// The position (Setup.Position) is the one the craft's lines give: a pad of
// Brighton Beach (BASE, any case, pads 1 to 6) or a site (POS), each with its
// HEADING (taken round into 0 to under 360); or the altitude and angle of a
// circular orbit in the usual plane and sense (RPOS and RVEL, read by
// CircularOrbit::Read). Any other position, or a line that does not fit the
// status (RPOS while landed, BASE while orbiting, AROT, VROT, ALT, ELEMENTS,
// a position line twice, another body), reads as AsInFile: a save keeps it as
// the file has it. Position lines are never named in Unrepresented.
//
// The fuel is the main tank's level (PRPLEVEL 0:) in percent, its exact
// decimal rounded half away from zero (0.375 gives 38 %), and kept within
// 0..100. A module's slot is the port of its ATTACHED line (0 slot 1, 1 slot
// 2), its kind the class of its block, whatever its name.
namespace VesselReader {

// The names of a text's Vardun craft (blocks of class Vardun), in file order,
// each once, in UTF-8.
std::vector<std::string> ListCraft(const CraftSection& section);

// The same for a text: a whole scenario file, or failing a craft section, the
// blocks alone as the writer gives them (CraftSection::ReadBlocks).
std::variant<std::vector<std::string>, ScenarioConflict> ListCraft(std::string_view text);

// The craft `name` (UTF-8, ASCII case aside) and its modules; refused when the
// file holds no such craft, or as CraftSection::FindCraft refuses.
std::variant<VesselReading, ScenarioConflict> ReadCraft(const CraftSection& section, std::string_view name);

// The same for a text, read as ListCraft reads it.
std::variant<VesselReading, ScenarioConflict> ReadCraft(std::string_view text, std::string_view name);

// Single lines read as ReadCraft reads them, for a save that leaves a line
// alone when the reader would read it as the line the writer gives. Both take
// cleaned lines (ScenarioLines::Clean).

// True when `line` has the words of `written`, keywords and words ASCII case
// aside, figures compared as numbers.
bool SameLine(std::string_view line, std::string_view written);

// The fuel in percent the reader reads from a block's PRPLEVEL, unclamped:
// its main tank's (0:) level, or the record's full tank when the block gives
// the main tank none; nothing when that level is no plain decimal.
std::optional<long long> MainTankPercent(const CraftBlock& record);

// True when a PAYLOAD MASS line gives no mass: every figure in it is 0.
bool NoPayloadMass(std::string_view line);

}  // namespace VesselReader
