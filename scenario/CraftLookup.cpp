/*
 * Finds the craft a save writes. The record is checked first, then the section for blocks that
 * never end, then the name is put into the file's code page and looked up. Each refusal comes back
 * as a ScenarioConflict and stops the steps after it. On success the craft carries its head block,
 * only those modules whose class the writer knows, and what the reader makes of it when the file
 * already holds a head block.
 */
#include "scenario/CraftLookup.h"

#include <algorithm>
#include <iterator>

#include "scenario/FileForm.h"
#include "scenario/RecordCheck.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselName.h"
#include "scenario/VesselReader.h"

namespace {

// What stops a save whatever the craft: a section the simulator cannot be
// trusted to read to its end.
std::optional<ScenarioConflict> CheckSection(const CraftSection& section)
{
    // A block whose own lines hold END_SHIPS before its END is refused too, with BeforeEndShips
    // set, even though an END closed it later.
    for (const SectionBlock& block : section.Blocks()) {
        if (!block.Closed || block.EndShipsInside != 0) {
            return ScenarioConflict{.Reason = ConflictReason::BlockNotClosed,
                                    .Name = section.Shown(block.Name),
                                    .Line = block.Line,
                                    .BeforeEndShips = block.EndShipsInside != 0};
        }
    }
    // This is checked after the blocks, so a block left open, which can swallow the END_SHIPS
    // line, is reported first.
    if (!section.End()) {
        return ScenarioConflict{
            .Reason = ConflictReason::SectionNotClosed, .Name = "SHIPS", .Line = section.BeginLine()};
    }
    return std::nullopt;
}

// The craft's head block and its modules of the classes this program writes.
CraftBlocks OwnBlocks(const CraftBlocks& found)
{
    // The head and name are kept as found. Modules whose class KindOfClass maps to
    // PayloadKind::Empty are left out, so the save does not touch them.
    CraftBlocks own{found.Head, {}, found.Name};
    std::copy_if(
        found.Modules.begin(), found.Modules.end(), std::back_inserter(own.Modules),
        [](const SectionBlock* block) { return ScenarioWriter::KindOfClass(block->Class) != PayloadKind::Empty; });
    return own;
}

}  // namespace

namespace CraftLookup {

std::variant<FoundCraft, ScenarioConflict> Find(const CraftSection& section, const VesselSetup& setup)
{
    if (auto conflict = RecordCheck::Refusal(setup)) {
        return std::move(*conflict);
    }
    if (auto conflict = CheckSection(section)) {
        return std::move(*conflict);
    }
    FoundCraft craft;
    craft.Name = VesselName::Effective(setup.VesselName);
    auto nameInFile = FileForm::Of(craft.Name, section);
    if (!nameInFile) {
        return ScenarioConflict{.Reason = ConflictReason::NameNotInCodePage, .Name = craft.Name};
    }
    craft.NameInFile = std::move(*nameInFile);
    auto found = section.FindCraft(craft.NameInFile);
    if (auto* conflict = std::get_if<ScenarioConflict>(&found)) {
        return std::move(*conflict);
    }
    craft.Own = OwnBlocks(std::get<CraftBlocks>(found));
    // Only a craft the file already holds is read. For a new craft, or a reading that yields no
    // VesselReading, Held stays empty.
    if (craft.Own.Head != nullptr) {
        auto reading = VesselReader::ReadCraft(section, craft.Name);
        if (auto* read = std::get_if<VesselReading>(&reading)) {
            craft.Held = std::move(read->Setup);
        }
    }
    return craft;
}

}  // namespace CraftLookup
