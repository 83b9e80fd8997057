#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scenario/CircularOrbit.h"
#include "scenario/CraftSection.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/StartPosition.h"
#include "scenario/VesselSetup.h"

// Where a craft saved into a scenario file goes, so that it never stands on
// another craft, flies into one or talks over one's radio.
//
// Each rule looks at the other craft of the section as the simulator loads
// them: every block but the craft's own (`own`, from CraftSection::FindCraft;
// no blocks for a craft the file does not hold yet), of any class, its lines
// read once by CraftBlock, as the simulator's loader reads them. A block attached
// to a craft the simulator finds stands where that craft stands, so it holds
// no pad and flies no orbit of its own; its radios count all the same. The
// saved craft is one it finds, even where the file does not hold it yet: the
// save puts it there.
//
// The rules are for a craft the save puts somewhere new: a new craft, a new
// module, or a position that differs from the one the file holds (as
// VesselReader reads it). A craft that stays where the file has it is never
// moved by them. A save applies them in Whereabouts, once CraftLookup has given `own`
// and before the writer runs:
//   - landed, on a pad, position changed or craft new:
//         setup.Position.Pad = ChoosePad(section, own, setup.Position.Pad)
//     (0 asks for the first free pad; say which one the craft took);
//   - landed on a site, position changed or craft new: SiteRefusal;
//   - orbiting, position changed or craft new:
//         spaced = SpaceOrbit(section, own, setup.Position);
//         setup.Position.OrbitAngle = spaced.OrbitAngle
//     (say so when spaced.DegreesMoved > 0);
//   - always: channels = ChooseChannels(section, own, setup), handed to
//     ScenarioWriter::WriteScenario / WritePayloadBlock. It keeps a module's
//     channels where the module stays, so it is safe for every save.
// A refusal leaves the setup as it was; the save is then refused with it.
namespace Placement {

// The pad a landed craft takes. `asked` 1 to kPadCount is the pad the user
// picked: refused with PadTaken, naming the craft that holds it, when another
// craft stands there. Any other value asks for the first free pad: the lowest
// that no other craft holds; refused with NoFreePad when every pad is held.
// A pad is held by a craft landed on the Moon (CraftPlaces::Landed) within
// kLandedClearance of the pad's centre: on it by its BASE line, or beside it
// by its POS line.
std::variant<int, ScenarioConflict> ChoosePad(const CraftSection& section, const CraftBlocks& own, int asked);

// The craft that holds each pad, as ChoosePad counts them, by the name the
// file gives it in UTF-8; empty for a free pad.
std::array<std::string, kPadCount> PadHolders(const CraftSection& section, const CraftBlocks& own);

// Where each other craft standing on its own is, as the rules above see it:
// landed on the Moon (CraftPlaces::Landed) or orbiting it at its RPOS, in
// metres from the Moon's centre; a craft neither is left out. For a picture
// of the base and the orbit, by the name the file gives it in UTF-8.
struct OtherPlace {
    std::string Name;
    bool Orbiting = false;
    std::array<double, 3> At{};
};
std::vector<OtherPlace> OthersPlaced(const CraftSection& section, const CraftBlocks& own);

// Refused with SiteTooClose, naming the nearest and its distance, when a
// craft landed on the Moon stands within kLandedClearance of `site`.
std::optional<ScenarioConflict> SiteRefusal(const CraftSection& section, const CraftBlocks& own,
                                            const LandingSite& site);

// A circular orbit moved clear of the other craft.
struct SpacedOrbit {
    double OrbitAngle = 0.0;  // the record's StartPosition::OrbitAngle, from 0 to under 360
    int DegreesMoved = 0;     // how far forward of the angle asked; 0 when it was clear
    OrbitState State;         // the position and velocity the writer will give there
};

// The orbit of `asked` (its Altitude and OrbitAngle), moved forward along
// itself a degree at a time until it is at least kClearance from every other
// craft orbiting the Moon (its STATUS Orbiting Moon, at its RPOS, as
// CraftBlock reads them). Refused with
// NoClearOrbitPoint when no point of the whole turn is clear.
inline constexpr double kClearance = 5'000.0;  // m
std::variant<SpacedOrbit, ScenarioConflict> SpaceOrbit(const CraftSection& section, const CraftBlocks& own,
                                                       const StartPosition& asked);

// The radio channels of the modules of `setup`. A slot's module stays when a
// block of its class is attached to the craft at the slot's port (port 0
// slot 1, port 1 slot 2), the first such in file order: it keeps the IDS and
// XPDR steps of its first IDS and XPDR lines. Every channel not kept so, slot
// 1's IDS and XPDR first, takes the lowest step from today's value up (slot
// 1: IDS 540, XPDR 480; slot 2: IDS 541, XPDR 481) that no block of the file
// uses in an IDS, XPDR or NAVFREQ line (the craft's own head block and the
// modules that stay included), that is no pad's channel of Brighton Beach
// (steps 484 to 494, even), and that no channel chosen before took. Each
// block's channels are its IDS entries and its first XPDR and NAVFREQ lines. An empty
// slot keeps today's values, unused. A file with no other craft gives
// today's channels.
ScenarioWriter::ModuleChannels ChooseChannels(const CraftSection& section, const CraftBlocks& own,
                                              const VesselSetup& setup);

}  // namespace Placement
