#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scenario/CraftLookup.h"
#include "scenario/CraftSection.h"
#include "scenario/TextSplice.h"
#include "scenario/Whereabouts.h"

// Which lines of the craft's blocks a save rewrites, each block saved over
// line by line with the block the writer gives for it (BlockMerge). A line is
// rewritten only when the reader (VesselReader) reads it otherwise than
// asked: a level of 0:0.374512 is 37 %, and saved at 37 % it stays.
namespace CraftMerge {

// The craft's head block. The window sets STATUS and the position lines, the
// main tank's level in PRPLEVEL (the other tanks keep theirs), PODANGLE,
// RADIATOR and PAYLOAD MASS. The position (STATUS and the lines BASE, POS,
// HEADING, ALT, RPOS, RVEL, AROT, VROT, ELEMENTS) is rewritten only when the
// craft moves (Whereabouts); then all of those lines are the writer's, and
// those it does not write go. The head line is rewritten when the name is
// spelt otherwise, or when it is too long for the simulator to read.
// `comments` go in after the head line. `written` is the writer's block in
// the file's form.
std::vector<TextSplice> Head(std::string_view text, const SectionBlock& block, const std::string& written,
                             const Whereabouts& where, const FoundCraft& craft, const std::string& comments);

// A module's block: STATUS, ATTACHED, IDS and XPDR. Its head line stays while
// it bears `name`, ASCII case aside, and the simulator can read it. The
// reader reads none of these lines into the record, so a missing one stands
// for what the window asks, but for the status when `statusChanged`.
std::vector<TextSplice> Module(std::string_view text, const SectionBlock& block, const std::string& written,
                               std::string_view name, bool statusChanged);

}  // namespace CraftMerge
