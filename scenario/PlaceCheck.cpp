#include "scenario/PlaceCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "scenario/FindingCodes.h"
#include "scenario/StartPosition.h"

namespace {

using Findings = std::vector<ScenarioFinding>;
using Point = std::array<double, 3>;

constexpr double kLandedClearance = 30.0;          // m
constexpr double kTransponderReach = 1'000'000.0;  // m
constexpr double kDockSignalReach = 100'000.0;     // m, the most an IDS range reaches
constexpr double kBaseReach = 100'000.0;           // m, of the pads and the beacon
constexpr int kBeaconStep = 166;
// The base's pads and beacon belong to no ship of the file.
constexpr std::size_t kBaseShip = std::numeric_limits<std::size_t>::max();

ScenarioFinding Made(FindingCode code, const FindingBlock& craft)
{
    ScenarioFinding finding;
    finding.Code = code;
    finding.Level = FindingCodes::Of(code).Level;
    finding.Line = craft.Line;
    finding.Craft = craft;
    return finding;
}

// The landed craft so far, by cells of the clearance's size: a craft too
// near another lies in its cell or a neighbouring one.
class Ground {
public:
    // The first craft put here, in the file's order, within the clearance of
    // `at` and of another ship.
    std::optional<std::size_t> Near(const Point& at, std::size_t ship, const CraftPlaces& places) const
    {
        std::optional<std::size_t> nearest;
        const auto cell = CellOf(at);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const auto found = m_cells.find(Key({cell[0] + dx, cell[1] + dy, cell[2] + dz}));
                    if (found == m_cells.end()) {
                        continue;
                    }
                    for (const std::size_t block : found->second) {
                        if (places.ShipOf(block) != ship && (!nearest || block < *nearest)
                            && CraftPlaces::Distance(places.PlaceOf(block)->At, at) <= kLandedClearance) {
                            nearest = block;
                        }
                    }
                }
            }
        }
        return nearest;
    }

    void Put(const Point& at, std::size_t block) { m_cells[Key(CellOf(at))].push_back(block); }

private:
    static std::array<std::int64_t, 3> CellOf(const Point& at)
    {
        return {static_cast<std::int64_t>(std::floor(at[0] / kLandedClearance)),
                static_cast<std::int64_t>(std::floor(at[1] / kLandedClearance)),
                static_cast<std::int64_t>(std::floor(at[2] / kLandedClearance))};
    }

    // Cells of the Moon's sphere number below 2^17 each way.
    static std::uint64_t Key(const std::array<std::int64_t, 3>& cell)
    {
        constexpr std::int64_t kBias = std::int64_t{1} << 20;
        return (static_cast<std::uint64_t>(cell[0] + kBias) << 42) | (static_cast<std::uint64_t>(cell[1] + kBias) << 21)
               | static_cast<std::uint64_t>(cell[2] + kBias);
    }

    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
};

void CheckLanded(const CraftSection& section, std::span<const CraftBlock> records, const CraftPlaces& places,
                 Findings& findings)
{
    std::array<std::optional<std::size_t>, kPadCount> padHolders{};
    Ground ground;
    for (std::size_t at = 0; at < records.size(); ++at) {
        const auto& place = places.PlaceOf(at);
        if (places.Carried(at) || !place || place->Frame != CraftPlaces::kMoonGround) {
            continue;
        }
        const std::size_t ship = places.ShipOf(at);
        const FindingBlock craft = FindingBlock::Of(section, records[at].Head, place->Line);
        std::optional<std::size_t> holder;
        if (place->Pad != 0) {
            auto& first = padHolders.at(static_cast<std::size_t>(place->Pad - 1));
            holder = first;
            first = first.value_or(at);
        }
        if (holder && places.ShipOf(*holder) != ship) {
            ScenarioFinding finding = Made(FindingCode::PadTaken, craft);
            finding.Other = FindingBlock::Of(section, records[*holder].Head, places.PlaceOf(*holder)->Line);
            finding.Pad = place->Pad;
            findings.push_back(std::move(finding));
        } else if (const auto near = ground.Near(place->At, ship, places)) {
            ScenarioFinding finding = Made(FindingCode::LandedTooClose, craft);
            const auto& other = *places.PlaceOf(*near);
            finding.Other = FindingBlock::Of(section, records[*near].Head, other.Line);
            finding.Metres = CraftPlaces::Distance(place->At, other.At);
            findings.push_back(std::move(finding));
        }
        ground.Put(place->At, at);
    }
}

// A radio that sends, where it is and how far it is heard.
struct Sender {
    std::size_t Block = 0;  // for a block's radio
    Transmitter Kind = Transmitter::None;
    int Pad = 0;  // for a pad
    int Step = 0;
    std::size_t Frame = 0;
    Point At{};
    double Reach = 0.0;  // m
    std::size_t Line = 0;
    std::size_t Ship = kBaseShip;
};

// The radios of the base, then of each block whose place is known, in the file's order.
std::vector<Sender> Senders(std::span<const CraftBlock> records, const CraftPlaces& places)
{
    std::vector<Sender> senders;
    for (int pad = 1; pad <= kPadCount; ++pad) {
        senders.push_back({0, Transmitter::Pad, pad, kFirstPadStep + 2 * (pad - 1), CraftPlaces::kMoonGround,
                           CraftPlaces::PadCentre(pad), kBaseReach, 0, kBaseShip});
    }
    senders.push_back({0, Transmitter::Beacon, 0, kBeaconStep, CraftPlaces::kMoonGround, CraftPlaces::BaseCentre(),
                       kBaseReach, 0, kBaseShip});
    for (std::size_t at = 0; at < records.size(); ++at) {
        const auto& place = places.PlaceOf(at);
        if (!place) {
            continue;
        }
        const std::size_t first = senders.size();
        const CraftBlock& record = records[at];
        if (record.Xpdr && record.Xpdr->Step > 0) {
            senders.push_back({at, Transmitter::Xpdr, 0, record.Xpdr->Step, place->Frame, place->At, kTransponderReach,
                               record.Xpdr->Line, places.ShipOf(at)});
        }
        for (const CraftBlock::DockSignal& signal : record.Ids) {
            if (signal.Step > 0 && signal.RangeKm && *signal.RangeKm > 0.0) {
                senders.push_back({at, Transmitter::Ids, 0, signal.Step, place->Frame, place->At,
                                   std::min(*signal.RangeKm * 1000.0, kDockSignalReach), signal.Line,
                                   places.ShipOf(at)});
            }
        }
        std::stable_sort(senders.begin() + static_cast<std::ptrdiff_t>(first), senders.end(),
                         [](const Sender& a, const Sender& b) { return a.Line < b.Line; });
    }
    return senders;
}

void CheckRadios(const CraftSection& section, std::span<const CraftBlock> records, const CraftPlaces& places,
                 Findings& findings)
{
    // The senders so far on each channel of each frame.
    std::unordered_map<std::uint64_t, std::vector<const Sender*>> channels;
    const std::vector<Sender> senders = Senders(records, places);
    for (const Sender& sender : senders) {
        auto& others =
            channels[(static_cast<std::uint64_t>(sender.Frame) << 32) | static_cast<std::uint32_t>(sender.Step)];
        const auto hidden = std::find_if(others.begin(), others.end(), [&sender](const Sender* other) {
            return other->Ship != sender.Ship
                   && CraftPlaces::Distance(other->At, sender.At) <= std::min(other->Reach, sender.Reach);
        });
        if (hidden != others.end()) {
            const Sender& other = **hidden;
            ScenarioFinding finding = Made(FindingCode::ChannelShared,
                                           FindingBlock::Of(section, records[sender.Block].Head, sender.Line));
            finding.Sends = sender.Kind;
            finding.Step = sender.Step;
            finding.OtherSends = other.Kind;
            finding.Pad = other.Pad;
            if (other.Ship != kBaseShip) {
                finding.Other = FindingBlock::Of(section, records[other.Block].Head, other.Line);
            }
            finding.Metres = CraftPlaces::Distance(other.At, sender.At);
            using Heard = ScenarioFinding::Heard;
            finding.Hears = sender.Reach > other.Reach   ? Heard::Craft
                            : other.Reach > sender.Reach ? Heard::Other
                                                         : Heard::Nearer;
            findings.push_back(std::move(finding));
        }
        others.push_back(&sender);
    }
}

}  // namespace

namespace PlaceCheck {

void Check(const CraftSection& section, std::span<const CraftBlock> records, const CraftPlaces& places,
           std::vector<ScenarioFinding>& findings)
{
    CheckLanded(section, records, places, findings);
    CheckRadios(section, records, places, findings);
}

}  // namespace PlaceCheck
