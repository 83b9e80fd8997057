/*
 * Chooses where, and on which radio steps, a craft is saved, judged against the other craft in the
 * same section. OtherCraft decides which blocks count: a block must not be this craft's head or
 * one of its modules, and must stand alone rather than be carried by a block the section names.
 * The helpers read the needed keywords of each such block in file order. From them they derive the
 * pad holders, a free pad, the nearest landed craft to a site, a clear point on a lunar orbit and
 * free steps for the slot modules.
 */
#include "scenario/Placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "scenario/CraftBlock.h"
#include "scenario/CraftPlaces.h"
#include "scenario/ScenarioLines.h"

namespace {

using ScenarioLines::LowerCase;
using ScenarioLines::SameIgnoringCase;

// The blocks that count as other craft, and whether each stands on its own.
class OtherCraft {
public:
    OtherCraft(const CraftSection& section, const CraftBlocks& own) : m_section(section), m_own(own)
    {
        for (const SectionBlock& block : section.Blocks()) {
            // Every block name in the section is lowered, and the craft's own name is added, so an
            // ATTACHED line naming this craft also counts as carried.
            m_names.insert(LowerCase(block.Name));
        }
        m_names.insert(LowerCase(own.Name));
    }

    bool IsOwn(const SectionBlock& block) const
    {
        return &block == m_own.Head
               || std::find(m_own.Modules.begin(), m_own.Modules.end(), &block) != m_own.Modules.end();
    }

    // Not carried by a craft the simulator finds by the name its ATTACHED line gives.
    bool StandsAlone(const SectionBlock& block) const
    {
        // Example: a block whose ATTACHED line names a craft that no block bears stands alone, and
        // so does one whose ATTACHED line names nothing.
        return !block.Attached || block.AttachedTo.empty() || !m_names.contains(LowerCase(block.AttachedTo));
    }

    // Calls onBlock(block, record) for each block of another craft that
    // stands on its own, its `wanted` keywords read.
    template <class OnBlock>
    void ForEachStanding(unsigned wanted, OnBlock&& onBlock) const
    {
        // One record is reused for every block, and each Read is asked only for the wanted
        // keywords.
        CraftBlock record;
        for (const SectionBlock& block : m_section.Blocks()) {
            if (!IsOwn(block) && StandsAlone(block)) {
                CraftBlock::Read(m_section.Text(), block, wanted, record);
                onBlock(block, record);
            }
        }
    }

private:
    const CraftSection& m_section;
    const CraftBlocks& m_own;
    std::unordered_set<std::string> m_names;  // lowered
};

// The other craft landed on the Moon where their lines put them.
struct LandedCraft {
    const SectionBlock* Block = nullptr;
    std::array<double, 3> At{};
};

std::vector<LandedCraft> OthersLanded(const CraftSection& section, const CraftBlocks& own)
{
    std::vector<LandedCraft> landed;
    OtherCraft(section, own)
        .ForEachStanding(CraftBlock::kStatus | CraftBlock::kBase | CraftBlock::kPos,
                         [&landed](const SectionBlock& block, const CraftBlock& record) {
                             if (const auto place = CraftPlaces::Landed(record)) {
                                 landed.push_back({&block, place->At});
                             }
                         });
    return landed;
}

// Each pad's first holder in file order: a craft within the clearance of its centre.
std::array<const SectionBlock*, kPadCount> Holders(const CraftSection& section, const CraftBlocks& own)
{
    std::array<const SectionBlock*, kPadCount> holders{};
    for (const LandedCraft& other : OthersLanded(section, own)) {
        for (int pad = 1; pad <= kPadCount; ++pad) {
            const SectionBlock*& holder = holders.at(static_cast<std::size_t>(pad - 1));
            // Pads are filled in the file order of the landed craft, so a pad's holder is the
            // earliest craft within the clearance of its centre; one craft near several centres
            // holds each of them.
            if (holder == nullptr && CraftPlaces::Distance(other.At, CraftPlaces::PadCentre(pad)) <= kLandedClearance) {
                holder = other.Block;
            }
        }
    }
    return holders;
}

}  // namespace

namespace Placement {

std::array<std::string, kPadCount> PadHolders(const CraftSection& section, const CraftBlocks& own)
{
    std::array<std::string, kPadCount> names;
    const auto holders = Holders(section, own);
    for (std::size_t pad = 0; pad < names.size(); ++pad) {
        if (holders.at(pad) != nullptr) {
            // A free pad keeps an empty name.
            names.at(pad) = section.Shown(holders.at(pad)->Name);
        }
    }
    return names;
}

std::variant<int, ScenarioConflict> ChoosePad(const CraftSection& section, const CraftBlocks& own, int asked)
{
    const auto holders = Holders(section, own);
    // An asked number outside 1..kPadCount, such as 0, asks for any pad and gets the lowest free
    // one: with pad 1 held and pad 2 free, the result is 2.
    if (asked >= 1 && asked <= kPadCount) {
        const SectionBlock* holder = holders.at(static_cast<std::size_t>(asked - 1));
        if (holder == nullptr) {
            return asked;
        }
        return ScenarioConflict{.Reason = ConflictReason::PadTaken, .Name = section.Shown(holder->Name), .Pad = asked};
    }
    const auto free = std::find(holders.begin(), holders.end(), nullptr);
    if (free == holders.end()) {
        return ScenarioConflict{.Reason = ConflictReason::NoFreePad, .Name = std::string(kBaseName)};
    }
    return static_cast<int>(free - holders.begin()) + 1;
}

std::vector<OtherPlace> OthersPlaced(const CraftSection& section, const CraftBlocks& own)
{
    std::vector<OtherPlace> places;
    OtherCraft(section, own)
        .ForEachStanding(CraftBlock::kStatus | CraftBlock::kBase | CraftBlock::kPos | CraftBlock::kRpos,
                         [&](const SectionBlock& block, const CraftBlock& record) {
                             // A landed place is tried first. Otherwise a craft is listed only if
                             // it orbits the Moon and has an RPOS line, flagged true with its RPOS
                             // vector.
                             if (const auto place = CraftPlaces::Landed(record)) {
                                 places.push_back({section.Shown(block.Name), false, place->At});
                             } else if (record.Status && record.Status->Orbiting()
                                        && SameIgnoringCase(record.Status->Body, "Moon") && record.Rpos) {
                                 places.push_back({section.Shown(block.Name), true, record.Rpos->Value});
                             }
                         });
    return places;
}

std::optional<ScenarioConflict> SiteRefusal(const CraftSection& section, const CraftBlocks& own,
                                            const LandingSite& site)
{
    const auto at = CraftPlaces::OnMoon(site.Longitude, site.Latitude);
    std::optional<ScenarioConflict> nearest;
    for (const LandedCraft& other : OthersLanded(section, own)) {
        const double metres = CraftPlaces::Distance(other.At, at);
        // Keeps the nearest craft within the clearance; because the test is strict, on equal
        // distance the craft earlier in the file stays.
        if (metres <= kLandedClearance && (!nearest || metres < nearest->Metres)) {
            nearest = ScenarioConflict{
                .Reason = ConflictReason::SiteTooClose, .Name = section.Shown(other.Block->Name), .Metres = metres};
        }
    }
    return nearest;
}

std::variant<SpacedOrbit, ScenarioConflict> SpaceOrbit(const CraftSection& section, const CraftBlocks& own,
                                                       const StartPosition& asked)
{
    std::vector<std::array<double, 3>> others;
    OtherCraft(section, own)
        .ForEachStanding(CraftBlock::kStatus | CraftBlock::kRpos,
                         [&others](const SectionBlock&, const CraftBlock& record) {
                             // Only craft that orbit the Moon and have an RPOS line are obstacles;
                             // when there are none, the asked angle itself is clear.
                             if (record.Status && record.Status->Orbiting()
                                 && SameIgnoringCase(record.Status->Body, "Moon") && record.Rpos) {
                                 others.push_back(record.Rpos->Value);
                             }
                         });
    const auto clear = [&others](const OrbitState& state) {
        return std::all_of(others.begin(), others.end(), [&state](const std::array<double, 3>& other) {
            const double dx = state.Position[0] - other[0];
            const double dy = state.Position[1] - other[1];
            const double dz = state.Position[2] - other[2];
            // A point is clear when it lies at least kClearance from every other craft's RPOS.
            return std::sqrt(dx * dx + dy * dy + dz * dz) >= kClearance;
        });
    };
    const int turn = static_cast<int>(kFullTurn);
    // Tries the asked angle first, then whole-degree steps beyond it, kFullTurn of them taken as
    // an int; degrees comes back as the offset of the point found.
    for (int degrees = 0; degrees < turn; ++degrees) {
        double angle = std::fmod(asked.OrbitAngle + degrees, kFullTurn);
        // fmod keeps the sign of the asked angle, so a negative remainder is brought back into
        // 0..kFullTurn by adding a full turn.
        angle = angle < 0.0 ? angle + kFullTurn : angle;
        const OrbitState state = CircularOrbit::At(asked.Altitude, angle);
        if (clear(state)) {
            return SpacedOrbit{angle, degrees, state};
        }
    }
    return ScenarioConflict{.Reason = ConflictReason::NoClearOrbitPoint};
}

ScenarioWriter::ModuleChannels ChooseChannels(const CraftSection& section, const CraftBlocks& own,
                                              const VesselSetup& setup)
{
    // The module that stays in each slot, if any.
    std::array<const SectionBlock*, 2> staying{};
    const std::array<PayloadKind, 2> kinds{setup.Slot1, setup.Slot2};
    for (std::size_t slot = 0; slot < staying.size(); ++slot) {
        const std::string_view wanted = ScenarioWriter::PayloadClass(kinds.at(slot));
        const auto found = std::find_if(own.Modules.begin(), own.Modules.end(), [&](const SectionBlock* block) {
            // A module stays only if its class matches the slot's payload class, ignoring case,
            // and it hangs at attachment point 0 on the slot's port; an empty class, for an empty
            // slot, matches nothing.
            return !wanted.empty() && SameIgnoringCase(block->Class, wanted) && block->AttachedPoint == 0
                   && block->AttachedPort == static_cast<int>(slot);
        });
        staying.at(slot) = found == own.Modules.end() ? nullptr : *found;
    }

    // The channels the staying modules keep; a filled slot without both
    // needs the others' channels, which only a pass over the file gives.
    std::array<std::optional<int>, 2> keptIds{};
    std::array<std::optional<int>, 2> keptXpdr{};
    bool choosing = false;
    for (std::size_t slot = 0; slot < staying.size(); ++slot) {
        if (ScenarioWriter::PayloadClass(kinds.at(slot)).empty()) {
            continue;
        }
        if (const SectionBlock* block = staying.at(slot)) {
            const CraftBlock record = CraftBlock::Read(section.Text(), *block, CraftBlock::kIds | CraftBlock::kXpdr);
            if (!record.Ids.empty()) {
                // A staying module keeps the step of its first IDS entry and the step of its XPDR
                // line.
                keptIds.at(slot) = record.Ids.front().Step;
            }
            if (record.Xpdr) {
                keptXpdr.at(slot) = record.Xpdr->Step;
            }
        }
        // A filled slot needs a fresh choice, and so a pass over the file, when it has no staying
        // module or that module lacks either step.
        choosing = choosing || !keptIds.at(slot) || !keptXpdr.at(slot);
    }

    std::set<int> used;
    if (choosing) {
        for (int pad = 0; pad < kPadCount; ++pad) {
            // The pads' steps are always reserved, computed the same way PlaceCheck computes them.
            used.insert(kFirstPadStep + 2 * pad);
        }
        const OtherCraft others(section, own);
        CraftBlock record;
        for (const SectionBlock& block : section.Blocks()) {
            // A module of the craft in a class this program writes is rewritten
            // or removed unless it stays; a block of another class attached to
            // the craft is the user's, and stays.
            const bool leaving = others.IsOwn(block) && &block != own.Head
                                 && ScenarioWriter::KindOfClass(block.Class) != PayloadKind::Empty
                                 && std::find(staying.begin(), staying.end(), &block) == staying.end();
            if (leaving) {
                continue;
            }
            // Every block that is not leaving adds its IDS, XPDR and NAVFREQ steps to those in
            // use, including the craft's head, the staying modules and attached blocks of other
            // classes.
            CraftBlock::Read(section.Text(), block, CraftBlock::kIds | CraftBlock::kXpdr | CraftBlock::kNavFreq,
                             record);
            for (const CraftBlock::DockSignal& signal : record.Ids) {
                used.insert(signal.Step);
            }
            if (record.Xpdr) {
                used.insert(record.Xpdr->Step);
            }
            if (record.NavFreq) {
                used.insert(record.NavFreq->Steps.begin(), record.NavFreq->Steps.end());
            }
        }
    }

    ScenarioWriter::ModuleChannels channels;
    // Takes the first step at or above `from` that is not in use and marks it used, so later
    // choices skip it; with 10 and 11 used, starting from 10 gives 12.
    const auto choose = [&used](int from) {
        int step = from;
        while (used.contains(step)) {
            ++step;
        }
        used.insert(step);
        return step;
    };
    // Slot 1 is chosen before slot 2, and IDS before XPDR, so no two fresh steps coincide. choose
    // runs only when choosing was set, so `used` has always been filled by then.
    for (std::size_t slot = 0; slot < staying.size(); ++slot) {
        ScenarioWriter::RadioChannels& radio = slot == 0 ? channels.slot1 : channels.slot2;
        if (ScenarioWriter::PayloadClass(kinds.at(slot)).empty()) {
            continue;
        }
        radio.ids = keptIds.at(slot) ? *keptIds.at(slot) : choose(radio.ids);
        radio.xpdr = keptXpdr.at(slot) ? *keptXpdr.at(slot) : choose(radio.xpdr);
    }
    return channels;
}

}  // namespace Placement
