#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "scenario/ScenarioWriter.h"
#include "scenario/TextSplice.h"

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
