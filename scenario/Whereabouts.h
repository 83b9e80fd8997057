#pragma once

#include <string>
#include <variant>
#include <vector>

#include "scenario/CraftChange.h"
#include "scenario/CraftLookup.h"
#include "scenario/CraftSection.h"
#include "scenario/ScenarioConflict.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselSetup.h"

// Where a save puts the craft, against the file it goes into: the record the
// writer gets, with the pad, the orbit's point and the modules' radio
// channels chosen by the rules of Placement, whether the file's position
// lines give way to it, and what the save decided on its own, one sentence
// each.
//
// A craft that stays where the file has it is never moved: as the file holds
// it (StartPosition::AsInFile), or on the first free pad while it already
// stands on a pad. Anywhere new, it takes the first free pad, or the pad
// picked when no other craft holds it, or a point of its orbit clear of the
// others; a landing site within 30 m of another landed craft is refused.
struct Whereabouts {
    VesselSetup Written;
    bool Moves = true;
    ScenarioWriter::ModuleChannels Channels;
    std::vector<std::string> Notes;

    // The position `setup` asks for, or with `change` given the position the
    // file holds for the craft with those fields changed, against the file.
    static std::variant<Whereabouts, ScenarioConflict> Resolve(const CraftSection& section, const FoundCraft& craft,
                                                               const VesselSetup& setup, const CraftChange& change);

    // Says which radio channels new modules took where today's were in use,
    // by the names the modules were given; a module the file holds already
    // keeps its own, unsaid.
    void NoteChannels(const ScenarioWriter::ModuleNames& names, const std::optional<VesselSetup>& held);
};
