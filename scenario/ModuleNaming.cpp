#include "scenario/ModuleNaming.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "scenario/ScenarioLines.h"

namespace {

using namespace std::string_view_literals;
using ScenarioLines::SameIgnoringCase;

using ScenarioWriter::kUsualModuleNames;

// What a save needs to know of the other blocks for naming its modules.
struct TakenNames {
    std::set<std::string> Lowered;   // VD-PL names of blocks other than the craft's own, lowered
    std::array<bool, 2> Standing{};  // VD-PL01, VD-PL02 borne by a block with no ATTACHED line
};

TakenNames TakenBy(const CraftSection& section, const CraftBlocks& craft)
{
    TakenNames taken;
    for (const SectionBlock& block : section.Blocks()) {
        const bool own = &block == craft.Head
                         || std::find(craft.Modules.begin(), craft.Modules.end(), &block) != craft.Modules.end();
        if (!own && ScenarioLines::StartsIgnoringCase(block.Name, "VD-PL"sv)) {
            taken.Lowered.insert(ScenarioLines::LowerCase(block.Name));
        }
        for (std::size_t slot = 0; slot < 2; ++slot) {
            taken.Standing[slot] = taken.Standing[slot]
                                   || (!block.Attached && SameIgnoringCase(block.Name, kUsualModuleNames[slot]));
        }
    }
    return taken;
}

// "VD-PL01", "VD-PL02", ... "VD-PL99", "VD-PL100", ...
std::string ModuleName(std::size_t number)
{
    return (number < 10 ? "VD-PL0" : "VD-PL") + std::to_string(number);
}

bool IsAscii(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; });
}

// A module saved over keeps its name (`kept`, by slot) when no other block bears it.
using KeptNames = std::array<std::optional<std::string>, 2>;

// The names of the craft's modules saved over, by slot: the first module of
// the kind its slot asks for attached at the slot's port, when no other
// block, nor the craft, bears its name. A name the file spells in
// Windows-1252 beyond ASCII is not kept, since the names are given in UTF-8.
KeptNames KeptModuleNames(const CraftSection& section, const CraftBlocks& craft, std::string_view craftName,
                          std::array<PayloadKind, 2> kinds)
{
    KeptNames kept;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const auto module = std::find_if(craft.Modules.begin(), craft.Modules.end(), [&](const SectionBlock* block) {
            return block->AttachedPort == static_cast<int>(slot);
        });
        if (module == craft.Modules.end() || ScenarioWriter::KindOfClass((*module)->Class) != kinds[slot]
            || (*module)->Name.empty() || SameIgnoringCase((*module)->Name, craftName)
            || (!section.IsUtf8() && !IsAscii((*module)->Name))) {
            continue;
        }
        const std::string_view name = (*module)->Name;
        const bool borne = std::any_of(
            section.Blocks().begin(), section.Blocks().end(),
            [&](const SectionBlock& block) { return &block != *module && SameIgnoringCase(block.Name, name); });
        if (!borne) {
            kept[slot] = std::string(name);
        }
    }
    return kept;
}

}  // namespace

namespace ModuleNaming {

std::variant<ScenarioWriter::ModuleNames, ScenarioConflict> Choose(const CraftSection& section, const FoundCraft& craft,
                                                                   const VesselSetup& setup)
{
    const std::string_view craftName = craft.NameInFile;
    const std::array<bool, 2> occupied{IsPayload(setup.Slot1), IsPayload(setup.Slot2)};
    const TakenNames held = TakenBy(section, craft.Own);
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (!occupied[slot]) {
            continue;
        }
        const int number = static_cast<int>(slot) + 1;
        if (SameIgnoringCase(craftName, kUsualModuleNames[slot])) {
            return ScenarioConflict{.Reason = ConflictReason::ModuleNameHeldByCraft,
                                    .Name = std::string(craftName),
                                    .Slot = number,
                                    .HeldByTheCraft = true};
        }
        if (held.Standing[slot]) {
            return ScenarioConflict{.Reason = ConflictReason::ModuleNameHeldByCraft,
                                    .Name = std::string(kUsualModuleNames[slot]),
                                    .Slot = number};
        }
    }

    const KeptNames kept = KeptModuleNames(section, craft.Own, craftName, {setup.Slot1, setup.Slot2});
    ScenarioWriter::ModuleNames names;
    const std::array<std::string*, 2> chosen{&names.slot1, &names.slot2};
    std::set<std::string> taken = held.Lowered;
    taken.insert(ScenarioLines::LowerCase(craftName));
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (occupied[slot] && kept[slot]) {
            *chosen[slot] = *kept[slot];
            taken.insert(ScenarioLines::LowerCase(*kept[slot]));
        }
    }
    std::size_t next = 3;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (!occupied[slot] || kept[slot] || !taken.contains(ScenarioLines::LowerCase(*chosen[slot]))) {
            continue;
        }
        while (taken.contains(ScenarioLines::LowerCase(ModuleName(next)))) {
            ++next;
        }
        *chosen[slot] = ModuleName(next++);
    }
    return names;
}

}  // namespace ModuleNaming
