/*
 * Finds craft of different ships that are landed too near each other or that send on one channel
 * within each other's reach. Add collects each block's sending radios into m_radios, block by
 * block in file order. Check then runs the landed pass over places on the Moon's ground, followed
 * by the radio pass over those radios plus the base's pads and beacon, and appends findings in
 * that order. Each pass compares an item only with items earlier in the file, so every finding
 * names the earlier partner.
 */
#include "scenario/PlaceCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>

#include "scenario/FindingCodes.h"
#include "scenario/StartPosition.h"

namespace {

using Findings = std::vector<ScenarioFinding>;
using Point = std::array<double, 3>;

// Landed craft of different ships at this distance or less are reported; it also sets the width of
// Ground's cells.
constexpr double kLandedClearance = 30.0;          // m
constexpr double kTransponderReach = 1'000'000.0;  // m
constexpr double kDockSignalReach = 100'000.0;     // m, the most an IDS range reaches
constexpr double kBaseReach = 100'000.0;           // m, of the pads and the beacon
constexpr int kBeaconStep = 166;
// The base's pads and beacon belong to no ship of the file.
constexpr std::size_t kBaseShip = std::numeric_limits<std::size_t>::max();

// The finding's Line is the line the caller passed with the craft: the place line in CheckLanded
// and the radio's line in CheckRadios.
ScenarioFinding Made(FindingCode code, const FindingBlock& craft)
{
    ScenarioFinding finding;
    finding.Code = code;
    finding.Level = FindingCodes::Of(code).Level;
    finding.Line = craft.Line;
    finding.Craft = craft;
    return finding;
}

// The landed craft so far, by cells twice the clearance wide: a craft too
// near another lies in its cell or in the neighbouring one on the side of
// each axis that its place is nearer to.
class Ground {
public:
    explicit Ground(std::size_t craft) { m_cells.reserve(craft); }

    // The first craft put here, in the file's order, within the clearance of
    // `at` and of another ship.
    std::optional<std::size_t> Near(const Point& at, std::size_t ship, const CraftPlaces& places) const
    {
        std::optional<std::size_t> nearest;
        std::array<std::array<std::int64_t, 2>, 3> cells{};  // each axis: its cell and the neighbour
        // Example with 60 m cells: x = 75 gives scaled 1.25, cell 1 and fraction 0.25, so the
        // neighbour is cell 0. A craft within 30 m lies between 45 and 105 m, which cells 0 and 1
        // cover; eight cells are searched in all.
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const double scaled = at.at(axis) / kCellWidth;
            const double cell = std::floor(scaled);
            cells.at(axis) = {static_cast<std::int64_t>(cell),
                              static_cast<std::int64_t>(cell) + (scaled - cell < 0.5 ? -1 : 1)};
        }
        for (const std::int64_t x : cells[0]) {
            for (const std::int64_t y : cells[1]) {
                for (const std::int64_t z : cells[2]) {
                    const auto found = m_cells.find(Key({x, y, z}));
                    if (found == m_cells.end()) {
                        continue;
                    }
                    for (const std::size_t block : found->second) {
                        // Only craft of another ship count. Among those within the clearance the
                        // lowest block index wins, so the result does not depend on the map's
                        // iteration order.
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

    void Put(const Point& at, std::size_t block)
    {
        m_cells[Key({static_cast<std::int64_t>(std::floor(at[0] / kCellWidth)),
                     static_cast<std::int64_t>(std::floor(at[1] / kCellWidth)),
                     static_cast<std::int64_t>(std::floor(at[2] / kCellWidth))})]
            .push_back(block);
    }

private:
    static constexpr double kCellWidth = 2.0 * kLandedClearance;

    // Cells of the Moon's sphere number below 2^16 each way.
    static std::uint64_t Key(const std::array<std::int64_t, 3>& cell)
    {
        // Each axis takes 21 bits: adding 2^20 maps cells from -2^20 to 2^20 - 1 onto 0 to 2^21 -
        // 1, and the three axes are packed at bits 42, 21 and 0, so distinct cells give distinct
        // keys.
        constexpr std::int64_t kBias = std::int64_t{1} << 20;
        return (static_cast<std::uint64_t>(cell[0] + kBias) << 42) | (static_cast<std::uint64_t>(cell[1] + kBias) << 21)
               | static_cast<std::uint64_t>(cell[2] + kBias);
    }

    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
};

void CheckLanded(const CraftSection& section, const CraftPlaces& places, Findings& findings)
{
    const auto& blocks = section.Blocks();
    // Holds the first block landed on each pad, whatever its ship; a later block on that pad is
    // compared with it.
    std::array<std::optional<std::size_t>, kPadCount> padHolders{};
    Ground ground(blocks.size());
    for (std::size_t at = 0; at < blocks.size(); ++at) {
        const auto& place = places.PlaceOf(at);
        // Only blocks that are not carried and are placed in the Moon's ground frame take part;
        // the rest are neither checked nor put into the ground.
        if (places.Carried(at) || !place || place->Frame != CraftPlaces::kMoonGround) {
            continue;
        }
        const std::size_t ship = places.ShipOf(at);
        const FindingBlock craft = FindingBlock::Of(section, blocks[at], place->Line);
        std::optional<std::size_t> holder;
        if (place->Pad != 0) {
            // holder takes the pad's earlier occupant, if there is one, and value_or leaves the
            // first occupant in place.
            auto& first = padHolders.at(static_cast<std::size_t>(place->Pad - 1));
            holder = first;
            first = first.value_or(at);
        }
        // A pad shared within one ship is no finding, and such a block falls to the distance test
        // like one on no pad; each block gets at most one finding.
        if (holder && places.ShipOf(*holder) != ship) {
            ScenarioFinding finding = Made(FindingCode::PadTaken, craft);
            finding.Other = FindingBlock::Of(section, blocks[*holder], places.PlaceOf(*holder)->Line);
            finding.Pad = place->Pad;
            findings.push_back(std::move(finding));
        } else if (const auto near = ground.Near(place->At, ship, places)) {
            ScenarioFinding finding = Made(FindingCode::LandedTooClose, craft);
            const auto& other = *places.PlaceOf(*near);
            finding.Other = FindingBlock::Of(section, blocks[*near], other.Line);
            finding.Metres = CraftPlaces::Distance(place->At, other.At);
            findings.push_back(std::move(finding));
        }
        // The block is put after the test, so it is never compared with itself and only with
        // blocks earlier in the file.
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

// The radios of the base, then those of each block whose place is known, in the file's order.
std::vector<Sender> Senders(std::span<const PlaceCheck::Radio> radios, const CraftPlaces& places)
{
    std::vector<Sender> senders;
    senders.reserve(radios.size() + kPadCount + 1);
    for (int pad = 1; pad <= kPadCount; ++pad) {
        // Pad n sends on kFirstPadStep + 2(n - 1). The block and line of a base sender are never
        // read, because its Ship is kBaseShip.
        senders.push_back({0, Transmitter::Pad, pad, kFirstPadStep + 2 * (pad - 1), CraftPlaces::kMoonGround,
                           CraftPlaces::PadCentre(pad), kBaseReach, 0, kBaseShip});
    }
    senders.push_back({0, Transmitter::Beacon, 0, kBeaconStep, CraftPlaces::kMoonGround, CraftPlaces::BaseCentre(),
                       kBaseReach, 0, kBaseShip});
    for (const PlaceCheck::Radio& radio : radios) {
        if (const auto& place = places.PlaceOf(radio.Block)) {
            senders.push_back({radio.Block, radio.Kind, 0, radio.Step, place->Frame, place->At, radio.Reach, radio.Line,
                               places.ShipOf(radio.Block)});
        }
    }
    return senders;
}

void CheckRadios(const CraftSection& section, std::span<const PlaceCheck::Radio> radios, const CraftPlaces& places,
                 Findings& findings)
{
    const auto& blocks = section.Blocks();
    const std::vector<Sender> senders = Senders(radios, places);
    // Each channel of each frame together, in the file's order.
    struct Place {
        std::uint64_t Channel;  // frame and step
        std::size_t Sender;
        bool operator<(const Place& other) const
        {
            return Channel != other.Channel ? Channel < other.Channel : Sender < other.Sender;
        }
    };
    std::vector<Place> order(senders.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        // The frame goes in the upper 32 bits and the step in the lower 32, so equal keys mean the
        // same frame and step. Ties in the sort fall to the sender index, which keeps the base
        // first and the blocks in file order.
        order[at] = {static_cast<std::uint64_t>(senders[at].Frame) << 32 | static_cast<std::uint32_t>(senders[at].Step),
                     at};
    }
    std::sort(order.begin(), order.end());
    auto channel = order.begin();
    for (auto at = order.begin(); at != order.end(); ++at) {
        const Sender* sender = &senders[at->Sender];
        if (at->Channel != channel->Channel) {
            channel = at;
        }
        // Looks for the first earlier sender on this channel that belongs to another ship and lies
        // within both reaches. Base senders are only ever preceded by other base senders, which
        // share kBaseShip, so only a block's radio can raise a finding.
        const auto hidden = std::find_if(channel, at, [&senders, sender](const Place& place) {
            const Sender& other = senders[place.Sender];
            return other.Ship != sender->Ship
                   && CraftPlaces::Distance(other.At, sender->At) <= std::min(other.Reach, sender->Reach);
        });
        if (hidden == at) {
            continue;
        }
        const Sender& other = senders[hidden->Sender];
        ScenarioFinding finding = Made(FindingCode::ChannelShared,
                                       FindingBlock::Of(section, blocks[sender->Block], sender->Line));
        finding.Sends = sender->Kind;
        finding.Step = sender->Step;
        finding.OtherSends = other.Kind;
        finding.Pad = other.Pad;
        if (other.Ship != kBaseShip) {
            finding.Other = FindingBlock::Of(section, blocks[other.Block], other.Line);
        }
        finding.Metres = CraftPlaces::Distance(other.At, sender->At);
        using Heard = ScenarioFinding::Heard;
        // Example: when the sender is a 1,000 km XPDR and the other is a 100 km IDS entry, the
        // result is Craft; equal reaches give Nearer.
        finding.Hears = sender->Reach > other.Reach   ? Heard::Craft
                        : other.Reach > sender->Reach ? Heard::Other
                                                      : Heard::Nearer;
        findings.push_back(std::move(finding));
    }
}

}  // namespace

void PlaceCheck::Add(std::size_t block, const CraftBlock& record)
{
    const auto first = static_cast<std::ptrdiff_t>(m_radios.size());
    for (const CraftBlock::DockSignal& signal : record.Ids) {
        // An IDS entry counts only with a positive step and a positive range. Its reach is the
        // range in metres, capped: 250 km gives 250,000 m, cut to 100,000 m.
        if (signal.Step > 0 && signal.RangeKm && *signal.RangeKm > 0.0) {
            m_radios.push_back({block, Transmitter::Ids, signal.Step,
                                std::min(*signal.RangeKm * 1000.0, kDockSignalReach), signal.Line});
        }
    }
    // The transponder among the docking signals, in the order of the lines.
    if (record.Xpdr && record.Xpdr->Step > 0) {
        const auto at = std::upper_bound(m_radios.begin() + first, m_radios.end(), record.Xpdr->Line,
                                         [](std::size_t line, const Radio& radio) { return line < radio.Line; });
        m_radios.insert(at, {block, Transmitter::Xpdr, record.Xpdr->Step, kTransponderReach, record.Xpdr->Line});
    }
}

void PlaceCheck::Check(const CraftSection& section, const CraftPlaces& places,
                       std::vector<ScenarioFinding>& findings) const
{
    CheckLanded(section, places, findings);
    CheckRadios(section, m_radios, places, findings);
}
