#include "scenario/Placement.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "scenario/ScenarioLines.h"

namespace {

using namespace std::string_view_literals;
using ScenarioLines::LowerCase;
using ScenarioLines::SameIgnoringCase;
using ScenarioLines::WholeNumber;

// Calls onLine(keyword, value) for each cleaned line of the block's body, up to its END.
template <class OnLine>
void ForEachLine(const CraftSection& section, const SectionBlock& block, OnLine&& onLine)
{
    const std::string_view text = section.Text().substr(0, block.End);
    ScenarioLines::ForEach(text, block.BodyBegin, 0, [&](const ScenarioLines::Line& line, std::size_t) {
        const std::string_view cleaned = ScenarioLines::Clean(ScenarioLines::Raw(text, line));
        if (SameIgnoringCase(cleaned, "END"sv)) {
            return false;
        }
        if (!cleaned.empty()) {
            onLine(ScenarioLines::Keyword(cleaned), ScenarioLines::AfterKeyword(cleaned));
        }
        return true;
    });
}

std::optional<double> Number(std::string_view word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The step of an IDS line's value, "<dock>:<step> <range>".
std::optional<int> IdsStep(std::string_view value)
{
    const auto colon = value.find(':');
    return colon == std::string_view::npos ? std::nullopt
                                           : WholeNumber(ScenarioLines::Keyword(value.substr(colon + 1)));
}

// The blocks that count as other craft, and whether each stands on its own.
class OtherCraft {
public:
    OtherCraft(const CraftSection& section, const CraftBlocks& own) : m_section(section), m_own(own)
    {
        for (const SectionBlock& block : section.Blocks()) {
            m_names.insert(LowerCase(block.Name));
        }
    }

    bool IsOwn(const SectionBlock& block) const
    {
        return &block == m_own.Head
               || std::find(m_own.Modules.begin(), m_own.Modules.end(), &block) != m_own.Modules.end();
    }

    // Not carried by a craft the simulator finds by the name its ATTACHED line gives.
    bool StandsAlone(const SectionBlock& block) const
    {
        return !block.Attached || block.AttachedTo.empty() || !m_names.contains(LowerCase(block.AttachedTo));
    }

    // Calls onBlock(block) for each block of another craft that stands on its own.
    template <class OnBlock>
    void ForEachStanding(OnBlock&& onBlock) const
    {
        for (const SectionBlock& block : m_section.Blocks()) {
            if (!IsOwn(block) && StandsAlone(block)) {
                onBlock(block);
            }
        }
    }

private:
    const CraftSection& m_section;
    const CraftBlocks& m_own;
    std::unordered_set<std::string> m_names;  // lowered
};

// True when the block's first STATUS line reads "<status> Moon".
bool HasStatus(const CraftSection& section, const SectionBlock& block, std::string_view status)
{
    bool matches = false;
    bool seen = false;
    ForEachLine(section, block, [&](std::string_view keyword, std::string_view value) {
        if (!seen && SameIgnoringCase(keyword, "STATUS"sv)) {
            seen = true;
            matches = SameIgnoringCase(ScenarioLines::Keyword(value), status)
                      && SameIgnoringCase(ScenarioLines::Keyword(ScenarioLines::AfterKeyword(value)), "Moon"sv);
        }
    });
    return matches;
}

// The value of the block's first line with `keyword`.
std::optional<std::string_view> FirstValue(const CraftSection& section, const SectionBlock& block,
                                           std::string_view keyword)
{
    std::optional<std::string_view> found;
    ForEachLine(section, block, [&](std::string_view key, std::string_view value) {
        if (!found && SameIgnoringCase(key, keyword)) {
            found = value;
        }
    });
    return found;
}

}  // namespace

namespace Placement {

std::optional<int> PadOfBase(std::string_view baseValue)
{
    const auto colon = baseValue.find(':');
    if (colon == std::string_view::npos || !SameIgnoringCase(baseValue.substr(0, colon), kBaseName)) {
        return std::nullopt;
    }
    const std::string_view number = ScenarioLines::Trim(baseValue.substr(colon + 1));
    int pad = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), pad);
    if (error != std::errc{} || end != number.data() + number.size() || pad < 1 || pad > kPadCount) {
        return std::nullopt;
    }
    return pad;
}

std::variant<int, ScenarioConflict> ChoosePad(const CraftSection& section, const CraftBlocks& own, int asked)
{
    std::array<const SectionBlock*, kPadCount> holders{};
    OtherCraft(section, own).ForEachStanding([&](const SectionBlock& block) {
        if (!HasStatus(section, block, "Landed"sv)) {
            return;
        }
        const auto base = FirstValue(section, block, "BASE"sv);
        const auto pad = base ? PadOfBase(*base) : std::nullopt;
        if (pad && holders.at(static_cast<std::size_t>(*pad - 1)) == nullptr) {
            holders.at(static_cast<std::size_t>(*pad - 1)) = &block;
        }
    });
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

std::variant<SpacedOrbit, ScenarioConflict> SpaceOrbit(const CraftSection& section, const CraftBlocks& own,
                                                       const StartPosition& asked)
{
    std::vector<std::array<double, 3>> others;
    OtherCraft(section, own).ForEachStanding([&](const SectionBlock& block) {
        if (!HasStatus(section, block, "Orbiting"sv)) {
            return;
        }
        const auto rpos = FirstValue(section, block, "RPOS"sv);
        std::array<double, 3> position{};
        std::string_view rest = rpos.value_or(std::string_view{});
        for (double& figure : position) {
            const auto number = Number(ScenarioLines::Keyword(rest));
            if (!number) {
                return;
            }
            figure = *number;
            rest = ScenarioLines::AfterKeyword(rest);
        }
        others.push_back(position);
    });
    const auto clear = [&others](const OrbitState& state) {
        return std::all_of(others.begin(), others.end(), [&state](const std::array<double, 3>& other) {
            const double dx = state.Position[0] - other[0];
            const double dy = state.Position[1] - other[1];
            const double dz = state.Position[2] - other[2];
            return std::sqrt(dx * dx + dy * dy + dz * dz) >= kClearance;
        });
    };
    const int turn = static_cast<int>(kFullTurn);
    for (int degrees = 0; degrees < turn; ++degrees) {
        double angle = std::fmod(asked.OrbitAngle + degrees, kFullTurn);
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
            const auto idsValue = FirstValue(section, *block, "IDS"sv);
            const auto xpdrValue = FirstValue(section, *block, "XPDR"sv);
            keptIds.at(slot) = idsValue ? IdsStep(*idsValue) : std::nullopt;
            keptXpdr.at(slot) = xpdrValue ? WholeNumber(ScenarioLines::Keyword(*xpdrValue)) : std::nullopt;
        }
        choosing = choosing || !keptIds.at(slot) || !keptXpdr.at(slot);
    }

    std::set<int> used;
    if (choosing) {
        for (int pad = 0; pad < kPadCount; ++pad) {
            used.insert(kFirstPadStep + 2 * pad);
        }
        const OtherCraft others(section, own);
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
            ForEachLine(section, block, [&used](std::string_view keyword, std::string_view value) {
                std::optional<int> step;
                if (SameIgnoringCase(keyword, "XPDR"sv)) {
                    step = WholeNumber(ScenarioLines::Keyword(value));
                } else if (SameIgnoringCase(keyword, "IDS"sv)) {
                    step = IdsStep(value);
                } else if (SameIgnoringCase(keyword, "NAVFREQ"sv)) {
                    for (std::string_view rest = value; !rest.empty(); rest = ScenarioLines::AfterKeyword(rest)) {
                        if (const auto navigation = WholeNumber(ScenarioLines::Keyword(rest))) {
                            used.insert(*navigation);
                        }
                    }
                }
                if (step) {
                    used.insert(*step);
                }
            });
        }
    }

    ScenarioWriter::ModuleChannels channels;
    const auto choose = [&used](int from) {
        int step = from;
        while (used.contains(step)) {
            ++step;
        }
        used.insert(step);
        return step;
    };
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
