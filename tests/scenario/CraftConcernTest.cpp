#include "scenario/CraftConcern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/ScenarioCheck.h"

namespace {

// The lines of the findings that concern `craft`, and of those that do not.
struct Sorted {
    std::vector<std::size_t> concerning;
    std::vector<std::size_t> others;
};

Sorted SortFindings(const std::string& text, const std::string& craft)
{
    const CraftConcern concern = CraftConcern::Of(text, craft);
    Sorted sorted;
    for (const ScenarioFinding& finding : ScenarioCheck::Check(text)) {
        (concern.Concerns(finding) ? sorted.concerning : sorted.others).push_back(finding.Line);
    }
    return sorted;
}

TEST(CraftConcern, IsItsBlocksItsPadItsChannelsAndWhatStopsEveryCraft)
{
    const std::string text =
        "BEGIN_SHIPS\n"
        "Tug-2:Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:2\nEND\n"
        // 8: on Tug-2's pad; it listens to the beacon.
        "kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:2\n  NAVFREQ 166\nEND\n"
        // 13: its module's docking signal on pad 1's channel, 200 m from it.
        "VD-PL01:Vardun_pa\n  ATTACHED 0:0,Kestrel\n  IDS 0:484 10\nEND\n"
        // 18: on the beacon's channel, which it listens to.
        "Probe:Sonde\n  STATUS Landed Moon\n  POS -33.4375 41.125\n  XPDR 166\nEND\n"
        // 23: at pad 1, on pad 2's channel.
        "Tow:Hauler\n  STATUS Landed Moon\n  POS -33.4375 41.1184\n  XPDR 486\nEND\n"
        // 31, 34 and 38: other craft's faults; 39: pad 1's channel, which the module sends on too.
        "Heron:Glider\n  STATUS Landed Moon\n  BASE Brighton Beach:5\nEND\n"
        "Barge:Hauler\n  STATUS Landed Moon\n  BASE Brighton Beach:5\nEND\n"
        "Box:Crate\n  ATTACHED 0:0,Nobody\nEND\n"
        "Far:Hauler\n  STATUS Landed Moon\n  POS -33.4375 41.1184\n  XPDR 484\nEND\n"
        // 41: stops the load of every craft.
        "\n"
        "END_SHIPS\n";
    const Sorted sorted = SortFindings(text, "Kestrel");
    EXPECT_EQ(sorted.concerning, (std::vector<std::size_t>{8, 13, 18, 23, 39, 41}));
    EXPECT_EQ(sorted.others, (std::vector<std::size_t>{31, 34, 38}));
}

TEST(CraftConcern, OfAHeadLineTooLongIsOnlyOfTheCraftItLoses)
{
    const std::string longLine = std::string(300, 'x') + ":Hauler\nEND\n";
    const std::string craft = "Kestrel:Vardun\nEND\n";
    EXPECT_EQ(SortFindings("BEGIN_SHIPS\n" + longLine + craft + "END_SHIPS\n", "Kestrel").concerning,
              (std::vector<std::size_t>{2}));
    EXPECT_EQ(SortFindings("BEGIN_SHIPS\n" + craft + longLine + "END_SHIPS\n", "Kestrel").others,
              (std::vector<std::size_t>{4}));
}

TEST(CraftConcern, OfACraftTheFileDoesNotHoldIsWhatStopsEveryCraft)
{
    const std::string text = "BEGIN_SHIPS\nTug:Pusher\n  ATTACHED 0:0,Nobody\nEND\n\nEND_SHIPS\n";
    const Sorted sorted = SortFindings(text, "Kestrel");
    EXPECT_EQ(sorted.concerning, (std::vector<std::size_t>{5}));
    EXPECT_EQ(sorted.others, (std::vector<std::size_t>{3}));
}

}  // namespace
