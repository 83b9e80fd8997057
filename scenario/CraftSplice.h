#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/CraftSection.h"
#include "scenario/TextSplice.h"
#include "scenario/VesselSetup.h"

// A block the save writes, in the file's form, and the ATTACHED port whose
// old block it would rather replace; -1 for the craft's own block.
struct NewBlock {
    std::string Text;
    int Port;
    PayloadKind Kind = PayloadKind::Empty;
};

// The craft's old blocks saved over: the splices in text order, and which
// old blocks they change.
struct BlockPlaces {
    std::vector<TextSplice> Splices;
    std::vector<bool> Changed;  // by old block
    std::size_t Added = 0;      // new blocks beside the old ones
    std::size_t Removed = 0;    // old blocks no new one takes
};

// Where each block a save writes goes among the craft's old blocks, and the
// splices that put it there.
namespace CraftSplice {

// The splices of old block `o` (in `old`) saved over line by line with new
// block `n`, `comments` going in after its head line.
using Merge = std::function<std::vector<TextSplice>(std::size_t o, std::size_t n, const std::string& comments)>;

// Each new block goes to its counterpart among the craft's old blocks (in
// file order), else to a left-over old block, else after the last old block,
// so that the craft stays together. An old block is saved over line by line
// (`merge`) when the first new block it takes is its counterpart of the same
// kind, else replaced whole, with the comments it held inside the first of
// its new blocks, just after its head line: between blocks the simulator
// would take them for a head line. An old block no new one takes goes, and
// its comments go into the craft's own block. No splices and no changes
// when the craft has no old blocks.
BlockPlaces Place(std::string_view text, const std::vector<const SectionBlock*>& old, const SectionBlock* head,
                  const std::vector<NewBlock>& added, const Merge& merge);

// The blocks of a craft the text does not hold yet, just before END_SHIPS.
TextSplice AtEnd(const CraftSection& section, const std::vector<NewBlock>& added);

}  // namespace CraftSplice
