#include "scenario/CraftMerge.h"

#include <algorithm>
#include <array>

#include "scenario/BlockMerge.h"
#include "scenario/CraftBlock.h"
#include "scenario/ScenarioLines.h"
#include "scenario/VesselReader.h"

namespace {

using namespace std::string_view_literals;

// The lines of the position: the status and every line that says where the
// craft is and how it moves.
constexpr std::array<std::string_view, 10> kPositionKeywords{"STATUS"sv, "BASE"sv, "POS"sv,  "HEADING"sv, "ALT"sv,
                                                             "RPOS"sv,   "RVEL"sv, "AROT"sv, "VROT"sv,    "ELEMENTS"sv};

bool HeadTooLong(std::string_view text, const SectionBlock& block)
{
    const ScenarioLines::Line head = ScenarioLines::LineAt(text, block.Begin);
    return head.End - head.Begin > CraftSection::kMaxHeadLineBytes;
}

}  // namespace

namespace CraftMerge {

std::vector<TextSplice> Head(std::string_view text, const SectionBlock& block, const std::string& written,
                             const Whereabouts& where, const FoundCraft& craft, const std::string& comments)
{
    const VesselSetup& asked = where.Written;
    const VesselSetup held = craft.Held.value_or(VesselSetup{});
    BlockMerge merge(text, block, written);
    if (block.Name != craft.NameInFile || HeadTooLong(text, block)) {
        merge.SetHead();
    }
    merge.AddAfterHead(comments);
    if (where.Moves) {
        // Every line of the new position is written, and what would contradict it goes.
        for (const std::string_view keyword : kPositionKeywords) {
            if (merge.Written(keyword)) {
                merge.SetAlone(keyword);
            } else {
                merge.Remove(keyword, true);
            }
        }
    }
    const CraftBlock record = CraftBlock::Read(text, block, CraftBlock::kPrpLevel);
    const bool sameFuel = VesselReader::MainTankPercent(record) == asked.Fuel;
    if (const auto level = merge.Written("PRPLEVEL"sv); level && !sameFuel) {
        // Only the main tank is the window's: the others keep their levels.
        // The simulator reads each PRPLEVEL line in turn, each up to a pair it
        // cannot read: every line gives the main tank's new level, in place
        // where the line reaches it, else first.
        const std::string_view main = ScenarioLines::Keyword(ScenarioLines::AfterKeyword(*level));
        merge.SetWordInEach("PRPLEVEL"sv, "0:"sv, main, [](std::string_view value) -> BlockMerge::Span {
            const std::vector<CraftBlock::Tank> tanks = CraftBlock::TanksOf(value);
            const auto tank = std::find_if(tanks.begin(), tanks.end(),
                                           [](const CraftBlock::Tank& each) { return each.Index == 0; });
            if (tank == tanks.end()) {
                return std::nullopt;
            }
            // The pair's bytes: back from its level over the blanks, the colon
            // and the tank's number, as the reader took them.
            const auto end = static_cast<std::size_t>(tank->LevelText.data() - value.data()) + tank->LevelText.size();
            std::size_t begin = static_cast<std::size_t>(tank->LevelText.data() - value.data());
            while (begin > 0 && (value[begin - 1] == ' ' || value[begin - 1] == '\t')) {
                --begin;
            }
            if (begin > 0 && value[begin - 1] == ':') {
                --begin;
            }
            while (begin > 0 && value[begin - 1] != ' ' && value[begin - 1] != '\t') {
                --begin;
            }
            return std::pair{begin, end};
        });
    }
    if (held.Pods != asked.Pods) {
        merge.Set("PODANGLE"sv);
    }
    if ((held.Radiator != 0) != (asked.Radiator != 0)) {
        merge.Set("RADIATOR"sv);
    }
    // The reader reads no mass: a missing line stands for the mass of the
    // modules it reads, and goes in only when their number changes.
    const auto mass = merge.Line("PAYLOAD"sv);
    if (const auto wanted = merge.Written("PAYLOAD"sv)) {
        if (mass ? !VesselReader::SameLine(*mass, *wanted) : ModuleCount(asked) != ModuleCount(held)) {
            merge.Set("PAYLOAD"sv);
        }
    } else if (mass && !VesselReader::NoPayloadMass(*mass)) {
        // All of them: a second line would be read once the first is gone.
        merge.Remove("PAYLOAD"sv, true);
    }
    return merge.Splices();
}

std::vector<TextSplice> Module(std::string_view text, const SectionBlock& block, const std::string& written,
                               std::string_view name, bool statusChanged)
{
    BlockMerge merge(text, block, written);
    if (!ScenarioLines::SameIgnoringCase(block.Name, name) || HeadTooLong(text, block)) {
        merge.SetHead();
    }
    for (const std::string_view keyword : {"STATUS"sv, "ATTACHED"sv, "IDS"sv, "XPDR"sv}) {
        const auto line = merge.Line(keyword);
        const auto wanted = merge.Written(keyword);
        if (wanted && (line ? !VesselReader::SameLine(*line, *wanted) : keyword == "STATUS"sv && statusChanged)) {
            merge.Set(keyword);
        }
    }
    return merge.Splices();
}

}  // namespace CraftMerge
