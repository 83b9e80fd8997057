#pragma once

#include <array>
#include <string>
#include <string_view>

#include "scenario/VesselSetup.h"

// Turns a VesselSetup into scenario text for the simulator: every line ends in
// CR LF, and the same record always gives the same text. No state, no failure.
namespace ScenarioWriter {

// The names of the modules in slots 1 and 2, unless a scenario file already uses them.
inline constexpr std::array<std::string_view, 2> kUsualModuleNames{"VD-PL01", "VD-PL02"};

// What a payload module is called in the text.
struct ModuleNames {
    std::string slot1 = std::string(kUsualModuleNames[0]);
    std::string slot2 = std::string(kUsualModuleNames[1]);
};

// A module's radio channels, as steps of 0.05 MHz above 108 MHz: its IDS
// line's and its XPDR line's.
struct RadioChannels {
    int ids = 540;
    int xpdr = 480;
};

// The channels of each slot's module: 540/480 for slot 1 and 541/481 for
// slot 2, unless other craft of a scenario file use them (Placement).
struct ModuleChannels {
    RadioChannels slot1{540, 480};
    RadioChannels slot2{541, 481};
};

// The vessel block, then one payload block for slot 1 and one for slot 2.
// The craft is written under its effective name (VesselName::Effective), and
// the modules attach to it by that name.
std::string WriteScenario(const VesselSetup& setup, const ModuleNames& modules = {},
                          const ModuleChannels& channels = {});

// The class of a payload module's block ("Vardun_tl", ...); empty for a kind
// that is no module.
std::string_view PayloadClass(PayloadKind kind);

// The kind whose module class `className` is, ASCII case aside as the
// simulator reads classes; Empty for a class this program does not write.
PayloadKind KindOfClass(std::string_view className);

// The vessel's own block, head line to END. Its position lines follow
// setup.Position for the status: "BASE Brighton Beach:N" (pad 0, the first
// free pad, is pad 1 here: a save finds the free one first, Placement) or
// "POS <longitude> <latitude>" with 7 decimals, then "HEADING <degrees> "
// with 2 decimals and a trailing blank; or the RPOS and RVEL lines of the
// circular orbit (CircularOrbit::At) with 2 and 3 decimals. A position
// AsInFile is written as the defaults.
std::string WriteVesselBlock(const VesselSetup& setup);

// The block of one payload slot (1 or 2), attached to the craft `craftName`;
// empty when the slot holds no module. Its IDS and XPDR lines take the
// slot's channels from `channels`.
std::string WritePayloadBlock(int slot, PayloadKind kind, std::string_view statusText, std::string_view craftName,
                              std::string_view moduleName, const ModuleChannels& channels = {});

}  // namespace ScenarioWriter
