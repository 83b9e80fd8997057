#include "scenario/ScenarioFile.h"

#include <algorithm>
#include <array>

#include "scenario/CraftLookup.h"
#include "scenario/CraftMerge.h"
#include "scenario/CraftSplice.h"
#include "scenario/FileForm.h"
#include "scenario/ModuleNaming.h"
#include "scenario/ReachCheck.h"
#include "scenario/RecordCheck.h"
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

// A position field given for a craft of the other status: a pad, site or
// heading places a landed craft, an altitude an orbiting one.
std::optional<ScenarioConflict> PositionMisfit(VesselStatus status, const CraftChange& change)
{
    const bool landedFields = change.Pad || change.Site || change.Heading;
    if ((status == VesselStatus::Landed && change.Altitude) || (status == VesselStatus::Orbiting && landedFields)) {
        return ScenarioConflict{.Reason = ConflictReason::PositionForOtherStatus,
                                .Name = std::string(VesselStatusTexts.at(static_cast<std::size_t>(status)))};
    }
    return std::nullopt;
}

// The first steps of a save: the craft found, its record, its modules named, its place.
struct Placed {
    FoundCraft Craft;
    VesselSetup Asked;
    ScenarioWriter::ModuleNames Names;
    Whereabouts Where;
};

std::variant<Placed, ScenarioConflict> Place(const CraftSection& section, const VesselSetup& setup,
                                             const CraftChange& change)
{
    auto lookup = CraftLookup::Find(section, setup);
    if (auto* conflict = std::get_if<ScenarioConflict>(&lookup)) {
        return std::move(*conflict);
    }
    FoundCraft& craft = std::get<FoundCraft>(lookup);
    VesselSetup asked = change.Record(setup, craft.Held);
    if (change.KeepHeld) {
        // The file's craft may hold modules, which a name with blanks may not go with, or a status the position
        // fields given do not fit.
        if (auto conflict = RecordCheck::Refusal(asked)) {
            return std::move(*conflict);
        }
        if (auto conflict = PositionMisfit(asked.Status, change)) {
            return std::move(*conflict);
        }
    }
    auto names = ModuleNaming::Choose(section, craft, asked);
    if (auto* conflict = std::get_if<ScenarioConflict>(&names)) {
        return std::move(*conflict);
    }
    auto placed = Whereabouts::Resolve(section, craft, asked, change);
    if (auto* conflict = std::get_if<ScenarioConflict>(&placed)) {
        return std::move(*conflict);
    }
    return Placed{std::move(craft), std::move(asked), std::get<ScenarioWriter::ModuleNames>(std::move(names)),
                  std::get<Whereabouts>(std::move(placed))};
}

}  // namespace

namespace ScenarioFile {

std::variant<CraftStart, ScenarioConflict> Start(const CraftSection& section, const VesselSetup& setup,
                                                 const CraftChange& change)
{
    auto placed = Place(section, setup, change);
    if (auto* conflict = std::get_if<ScenarioConflict>(&placed)) {
        return std::move(*conflict);
    }
    Placed& place = std::get<Placed>(placed);
    // A module the save merges into its old block keeps the spelling of the
    // name it bears there: the first of the craft's modules at its slot's
    // port, when that is of its kind (CraftSplice::Place).
    const VesselSetup& written = place.Where.Written;
    for (const int port : {0, 1}) {
        std::string& name = port == 0 ? place.Names.slot1 : place.Names.slot2;
        const PayloadKind kind = port == 0 ? written.Slot1 : written.Slot2;
        const auto& modules = place.Craft.Own.Modules;
        const auto old = std::find_if(modules.begin(), modules.end(),
                                      [port](const SectionBlock* module) { return module->AttachedPort == port; });
        if (old != modules.end() && ScenarioWriter::KindOfClass((*old)->Class) == kind
            && ScenarioLines::SameIgnoringCase((*old)->Name, name)) {
            name = std::string((*old)->Name);
        }
    }
    place.Where.NoteChannels(place.Names, place.Craft.Held);
    return CraftStart{place.Where.Written,
                      ScenarioWriter::WriteScenario(place.Where.Written, place.Names, place.Where.Channels),
                      std::move(place.Where.Notes)};
}

std::variant<SavedCraft, ScenarioConflict> SaveCraft(const CraftSection& section, const VesselSetup& setup,
                                                     const CraftChange& change)
{
    // Find the craft, name its modules, place it.
    auto placed = Place(section, setup, change);
    if (auto* conflict = std::get_if<ScenarioConflict>(&placed)) {
        return std::move(*conflict);
    }
    Placed& found = std::get<Placed>(placed);
    const FoundCraft& craft = found.Craft;
    const VesselSetup& asked = found.Asked;
    Whereabouts& where = found.Where;

    // Write its blocks, then merge them into its old ones and splice them in.
    SavedCraft saved;
    saved.Modules = std::move(found.Names);
    const std::vector<NewBlock> added = WrittenBlocks(section, craft, where, saved.Modules);

    std::vector<const SectionBlock*> old = craft.Own.Modules;
    if (craft.Own.Head != nullptr) {
        old.push_back(craft.Own.Head);
    }
    std::sort(old.begin(), old.end(), [](const auto* a, const auto* b) { return a->Begin < b->Begin; });
    const std::string_view text = section.Text();
    const VesselSetup held = craft.Held.value_or(VesselSetup{});
    const bool statusChanged = craft.Own.Head == nullptr || asked.Status != held.Status
                               || asked.StatusText != held.StatusText;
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
                                                const CraftChange& change)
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
