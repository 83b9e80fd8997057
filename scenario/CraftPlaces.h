#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "scenario/CraftBlock.h"

// Where the blocks of a craft section stand or fly, as far as their lines
// tell, and which of them fly as one ship.
//
// A landed craft stands at the centre of its pad of Brighton Beach (BASE),
// else at its landing site on the Moon's sphere of mean radius (POS); an
// orbiting craft flies at its RPOS, metres from its body's centre. A module
// attached to a craft the simulator finds stands where that craft stands,
// whatever its own lines say. Any other block's place is not known: no
// STATUS, a landed craft with neither a BASE line the Moon has nor a POS, a
// craft landed on another body (whose size and bases the program does not
// know), an orbiting one with no RPOS. Places compare only within one frame:
// the ground of the Moon, or the space around one body. A landed craft and
// an orbiting one never do, since where the one stands in the other's frame
// turns with the body, and the date of the scenario says how far.
//
// Craft attached or docked to each other, however many links apart, are one ship.
class CraftPlaces {
public:
    struct Place {
        std::size_t Frame = 0;       // places compare within one frame
        std::array<double, 3> At{};  // metres
        std::size_t Line = 0;        // the line that gives it: the BASE, POS or RPOS line
        int Pad = 0;                 // the pad it stands on by its BASE line; 0 for none
    };

    explicit CraftPlaces(std::size_t blocks);

    // Block `block`, read into `record`; `parent`, the block the simulator
    // attaches it to, if any. Blocks go in one by one, in any order.
    void Add(std::size_t block, const CraftBlock& record, std::optional<std::size_t> parent);
    // Two blocks one of which names the other in a DOCKINFO line.
    void Dock(std::size_t a, std::size_t b);
    // Once every block is in: each module takes the place of its craft.
    void Settle();

    const std::optional<Place>& PlaceOf(std::size_t block) const { return m_places.at(block); }
    std::size_t ShipOf(std::size_t block) const { return m_ships.at(block); }
    // Attached to a craft the simulator finds, and so standing where it stands.
    bool Carried(std::size_t block) const { return m_parents.at(block).has_value(); }

    // The frame of things standing on the Moon, the base's pads among them.
    static constexpr std::size_t kMoonGround = 0;

    // A point of the Moon's sphere of mean radius, in degrees east and north.
    static std::array<double, 3> OnMoon(double longitude, double latitude);

    // The centre of pad 1 to kPadCount of Brighton Beach, and of the base.
    static std::array<double, 3> PadCentre(int pad);
    static std::array<double, 3> BaseCentre();

    static double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b);

private:
    std::vector<std::optional<Place>> m_places;
    std::vector<std::size_t> m_ships;  // merged sets while blocks go in; each block's ship once settled
    std::vector<std::optional<std::size_t>> m_parents;
    std::vector<std::string_view> m_bodies;  // orbited, as first written: frame 1, 2, ...
};
