/*
 * Works out where each block of a craft section stands and which blocks fly as one ship. Blocks go
 * in one by one. A free block gets its place from its STATUS, BASE, POS or RPOS lines, while an
 * attached one is recorded under its parent and merged into the parent's ship. Settle must run
 * after the last Add: it gives each module the place of the craft at the end of its chain, and it
 * points every block straight at its ship's representative. The static helpers turn Moon
 * coordinates and pad numbers into points in metres.
 */
#include "scenario/CraftPlaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scenario/BaseGround.h"
#include "scenario/CircularOrbit.h"
#include "scenario/ScenarioLines.h"
#include "scenario/StartPosition.h"

namespace {

using namespace std::string_view_literals;
using CircularOrbit::kMoonRadius;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The frame of the space around `body`: the same for every spelling of its name, ASCII case aside.
std::size_t AroundBody(std::vector<std::string_view>& bodies, std::string_view body)
{
    // Frames of orbited bodies count from 1, because 0 is kMoonGround. The first body seen gets 1,
    // and a later "moon" after "Moon" gets that same frame.
    const auto known = std::find_if(bodies.begin(), bodies.end(), [body](std::string_view other) {
        return ScenarioLines::SameIgnoringCase(other, body);
    });
    if (known == bodies.end()) {
        bodies.push_back(body);
        // After push_back the new body sits at index size()-1, so its frame number is size().
        return bodies.size();
    }
    return static_cast<std::size_t>(known - bodies.begin()) + 1;
}

std::optional<CraftPlaces::Place> OwnPlace(const CraftBlock& record, std::vector<std::string_view>& bodies)
{
    if (!record.Status) {
        return std::nullopt;
    }
    const CraftBlock::StatusLine& status = *record.Status;
    // An orbiting craft with no body name or no RPOS falls through to Landed, which gives a place
    // only to a craft landed on the Moon.
    if (status.Orbiting() && !status.Body.empty() && record.Rpos) {
        return CraftPlaces::Place{AroundBody(bodies, status.Body), record.Rpos->Value, record.Rpos->Line, 0};
    }
    return CraftPlaces::Landed(record);
}

}  // namespace

// Each block starts as a ship of its own, with m_ships[i] == i.
CraftPlaces::CraftPlaces(std::size_t blocks) : m_places(blocks), m_ships(blocks), m_parents(blocks)
{
    for (std::size_t at = 0; at < blocks; ++at) {
        m_ships[at] = at;
    }
}

void CraftPlaces::Add(std::size_t block, const CraftBlock& record, std::optional<std::size_t> parent)
{
    m_parents.at(block) = parent;
    // An attached block gets no place of its own here; Settle gives it its parent's place.
    if (parent) {
        Dock(block, *parent);
    } else {
        m_places.at(block) = OwnPlace(record, m_bodies);
    }
}

// The ships are sets that merge, each named by one of its blocks.
void CraftPlaces::Dock(std::size_t a, std::size_t b)
{
    // This is a find with path halving: each step points a block at its grandparent, so later
    // finds take fewer steps.
    const auto root = [this](std::size_t block) {
        while (m_ships[block] != block) {
            m_ships[block] = m_ships[m_ships[block]];
            block = m_ships[block];
        }
        return block;
    };
    // Hangs a's root under b's root. Docking two blocks already in one ship changes nothing.
    m_ships.at(root(a)) = root(b);
}

void CraftPlaces::Settle()
{
    const std::size_t blocks = m_places.size();
    // A module stands where the craft at the end of its chain of attachments
    // stands; a chain that comes round to itself has no place.
    for (std::size_t at = 0; at < blocks; ++at) {
        std::size_t craft = at;
        std::size_t links = 0;
        // links caps the walk at the block count, so a loop of parents ends it. For example, with
        // blocks 0 and 1 attached to each other, the walk from 0 stops after two steps back at 0,
        // which still has a parent, so block 0 gets no place.
        while (m_parents[craft] && links++ < blocks) {
            craft = *m_parents[craft];
        }
        // A free block (craft == at) keeps its own place, and a chain ending at a block that still
        // has a parent gives none.
        if (craft != at && !m_parents[craft]) {
            m_places[at] = m_places[craft];
        }
    }
    // Every entry is pointed straight at its root, so ShipOf answers in one lookup and equal
    // values mean one ship.
    for (std::size_t at = 0; at < blocks; ++at) {
        std::size_t ship = at;
        while (m_ships[ship] != ship) {
            ship = m_ships[ship];
        }
        m_ships[at] = ship;
    }
}

std::optional<CraftPlaces::Place> CraftPlaces::Landed(const CraftBlock& record)
{
    // Only the Moon's ground is a known frame; a craft landed elsewhere gets no place.
    if (!record.Status || !record.Status->Landed() || !ScenarioLines::SameIgnoringCase(record.Status->Body, "Moon"sv)) {
        return std::nullopt;
    }
    if (record.Base) {
        // A BASE line puts the craft at its pad, whatever POS says; one the Moon lacks, nowhere known.
        const auto pad = record.BasePad();
        if (!pad) {
            return std::nullopt;
        }
        return Place{kMoonGround, PadCentre(*pad), record.Base->Line, *pad};
    }
    if (record.Pos) {
        // Pad 0 marks a place given by POS rather than by a pad.
        return Place{kMoonGround, OnMoon(record.Pos->Longitude, record.Pos->Latitude), record.Pos->Line, 0};
    }
    return std::nullopt;
}

// Longitude 0, latitude 0 maps to (R, 0, 0) and latitude 90 to (0, 0, R). The x axis passes
// through longitude 0 on the equator, and the z axis through the north pole.
std::array<double, 3> CraftPlaces::OnMoon(double longitude, double latitude)
{
    const double lng = Radians(longitude);
    const double lat = Radians(latitude);
    return {kMoonRadius * std::cos(lat) * std::cos(lng), kMoonRadius * std::cos(lat) * std::sin(lng),
            kMoonRadius * std::sin(lat)};
}

LandingSite CraftPlaces::PadSite(int pad)
{
    return BaseGround::SiteAt(BaseGround::PadOffset(pad));
}

std::array<double, 3> CraftPlaces::PadCentre(int pad)
{
    const LandingSite site = PadSite(pad);
    return OnMoon(site.Longitude, site.Latitude);
}

std::array<double, 3> CraftPlaces::BaseCentre()
{
    return OnMoon(kBaseSite.Longitude, kBaseSite.Latitude);
}

double CraftPlaces::Distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const double dx = a[0] - b[0];
    const double dy = a[1] - b[1];
    const double dz = a[2] - b[2];
    // This is the straight-line distance in metres; it is only meaningful between points of one
    // frame.
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
