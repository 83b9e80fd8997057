#pragma once

#include <vector>

#include "scenario/CraftBlock.h"
#include "scenario/CraftPlaces.h"
#include "scenario/ScenarioFinding.h"

// Craft of different ships that stand or send too near each other: two
// landed craft on one pad (pad-taken) or within 30 m (landed-too-close), and
// two transmitters on one channel within each other's range
// (channel-shared). Each craft or transmitter is named once, with the first
// one before it in the file that it stands or sends too near.
//
// Transmitters are a block's XPDR, heard up to 1,000 km away; each entry of
// its IDS lines, up to its range and at most 100 km; and the base's pads and
// beacon, heard up to 100 km from the base. Two are within each other's
// range when each is within the other's. A receiver between two hears the
// one of longer range, or of two alike the nearer. Step 0, where an
// untouched radio sits, is no channel; NAVFREQ lines are receivers, never
// findings. A block whose place is not known (CraftPlaces) is compared with
// nothing.
class PlaceCheck {
public:
    // The radios of block `block`, read into `record`; blocks go in in the file's order.
    void Add(std::size_t block, const CraftBlock& record);

    void Check(const CraftSection& section, const CraftPlaces& places, std::vector<ScenarioFinding>& findings) const;

    // A block's radio that sends.
    struct Radio {
        std::size_t Block = 0;
        Transmitter Kind = Transmitter::None;
        int Step = 0;
        double Reach = 0.0;  // m
        std::size_t Line = 0;
    };

private:
    std::vector<Radio> m_radios;
};
