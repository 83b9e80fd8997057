#include "scenario/ScenarioFile.h"

#include <algorithm>
#include <array>

#include "scenario/CraftLookup.h"
#include "scenario/CraftMerge.h"
#include "scenario/CraftSplice.h"
#include "scenario/FileForm.h"
#include "scenario/ModuleNaming.h"
#include "scenario/ReachCheck.h"
#include "scenario/ScenarioLines.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/Whereabouts.h"

namespace {

// The blocks the writer gives for the craft where it goes, in the file's form:
// its own block first, then a module for each slot that holds one.
std::vector<NewBlock> WrittenBlocks(const CraftSection& section, const FoundCraft& craft, const Whereabouts& where,
                                    const ScenarioWriter::ModuleNames& names)
{
    const VesselSetup& written = where.Written;
    // Only the name can fall outside the code page, and CraftLookup checked it.
    std::vector<NewBlock> blocks{{*FileForm::Of(ScenarioWriter::WriteVesselBlock(written), section), -1}};
    const std::array<const std::string*, 2> moduleNames{&names.slot1, &names.slot2};
    for (const int slot : {1, 2}) {
        const PayloadKind kind = slot == 1 ? written.Slot1 : written.Slot2;
        std::string block = ScenarioWriter::WritePayloadBlock(slot, kind, written.StatusText, craft.Name,
                                                              *moduleNames[static_cast<std::size_t>(slot - 1)],
                                                              where.Channels);
        if (!block.empty()) {
            blocks.push_back({*FileForm::Of(std::move(block), section), slot - 1, kind});
        }
    }
    return blocks;
}

}  // namespace

namespace ScenarioFile {

std::variant<SavedCraft, ScenarioConflict> SaveCraft(const CraftSection& section, const VesselSetup& setup,
                                                     const PositionChange& change)
{
    // Find the craft, name its modules, place it.
    auto lookup = CraftLookup::Find(section, setup);
    if (auto* conflict = std::get_if<ScenarioConflict>(&lookup)) {
        return std::move(*conflict);
    }
    const FoundCraft& craft = std::get<FoundCraft>(lookup);
    auto names = ModuleNaming::Choose(section, craft, setup);
    if (auto* conflict = std::get_if<ScenarioConflict>(&names)) {
        return std::move(*conflict);
    }
    auto placed = Whereabouts::Resolve(section, craft, setup, change);
    if (auto* conflict = std::get_if<ScenarioConflict>(&placed)) {
        return std::move(*conflict);
    }
    Whereabouts& where = std::get<Whereabouts>(placed);

    // Write its blocks, then merge them into its old ones and splice them in.
    SavedCraft saved;
    saved.Modules = std::get<ScenarioWriter::ModuleNames>(std::move(names));
    const std::vector<NewBlock> added = WrittenBlocks(section, craft, where, saved.Modules);

    std::vector<const SectionBlock*> old = craft.Own.Modules;
    if (craft.Own.Head != nullptr) {
        old.push_back(craft.Own.Head);
    }
    std::sort(old.begin(), old.end(), [](const auto* a, const auto* b) { return a->Begin < b->Begin; });
    const std::string_view text = section.Text();
    const VesselSetup held = craft.Held.value_or(VesselSetup{});
    const bool statusChanged = craft.Own.Head == nullptr || setup.Status != held.Status
                               || setup.StatusText != held.StatusText;
    std::array<std::string*, 2> moduleNames{&saved.Modules.slot1, &saved.Modules.slot2};
    auto merge = [&](std::size_t o, std::size_t n, const std::string& comments) {
        if (added[n].Port < 0) {
            return CraftMerge::Head(text, *old[o], added[n].Text, where, craft, comments);
        }
        std::string& name = *moduleNames[static_cast<std::size_t>(added[n].Port)];
        auto splices = CraftMerge::Module(text, *old[o], added[n].Text, name, statusChanged);
        if (ScenarioLines::SameIgnoringCase(old[o]->Name, name)) {
            // The module keeps the name it bears in the file.
            name = old[o]->Name;
        }
        return splices;
    };
    BlockPlaces placement = CraftSplice::Place(text, old, craft.Own.Head, added, merge);
    saved.Splices = std::move(placement.Splices);
    if (old.empty()) {
        saved.Splices.push_back(CraftSplice::AtEnd(section, added));
    }

    // Check that the simulator reaches it.
    const std::size_t place = old.empty()
                                  ? section.InsertionPoint()
                                  : std::max(old.back()->Begin, saved.Splices.empty() ? 0 : saved.Splices.back().Begin);
    if (auto conflict = ReachCheck::Refusal(section, saved.Splices, place, craft.Name)) {
        return std::move(*conflict);
    }
    for (std::size_t o = 0; o < old.size(); ++o) {
        if (placement.Changed[o]) {
            saved.Replaced.push_back(section.Shown(old[o]->Name));
        }
    }
    saved.Added = old.empty() ? added.size() : placement.Added;
    saved.Removed = placement.Removed;
    saved.Warnings = section.FaultWarnings();
    saved.Generated = ScenarioWriter::WriteScenario(where.Written, saved.Modules, where.Channels);
    where.NoteChannels(saved.Modules, craft.Held);
    saved.Notes = std::move(where.Notes);
    return saved;
}

std::variant<SavedCraft, ScenarioConflict> Save(std::string_view text, const VesselSetup& setup,
                                                const PositionChange& change)
{
    auto section = CraftSection::Read(text);
    if (auto* conflict = std::get_if<ScenarioConflict>(&section)) {
        return std::move(*conflict);
    }
    return SaveCraft(std::get<CraftSection>(section), setup, change);
}

std::vector<std::string_view> Pieces(std::string_view old, const SavedCraft& saved)
{
    std::vector<std::string_view> pieces;
    std::size_t cursor = 0;
    auto add = [&pieces](std::string_view piece) {
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    };
    for (const TextSplice& splice : saved.Splices) {
        add(old.substr(cursor, splice.Begin - cursor));
        add(splice.Text);
        cursor = splice.End;
    }
    add(old.substr(cursor));
    return pieces;
}

std::string Join(std::string_view old, const SavedCraft& saved)
{
    const std::vector<std::string_view> pieces = Pieces(old, saved);
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

}  // namespace ScenarioFile
