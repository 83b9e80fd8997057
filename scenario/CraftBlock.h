#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "scenario/CraftSection.h"

// One craft block read once into what the simulator's loader takes from it.
//
// Each line of the block's body is cleaned (ScenarioLines::Clean) and split
// into its keyword, compared ASCII case aside, and the rest. Figures are read
// as the loader reads them: blanks before a figure are passed over, a sign
// may lead it, and what follows a figure's digits is left unread, so that
// "BASE Brighton Beach:3x", "base brighton beach: 3" and "BASE Brighton
// Beach:3" all name pad 3. A line whose figures cannot be read so is as if
// absent. Of a keyword the block gives twice, the first line counts; IDS and
// DOCKINFO lines each count, every entry of them. Each value keeps the
// number of its line, and every line is listed with its keyword, so that a
// reader of lines this record does not know needs no reading of its own.
//
// The views point into the section's text, which must outlive the record.
struct CraftBlock {
    // A non-blank line of the body other than the END that closes the block.
    struct Line {
        std::size_t Number = 0;
        std::size_t Begin = 0;  // the raw line's first byte in the text
        std::size_t End = 0;    // one past its last, line break not counted
        std::string_view Keyword;
        std::string_view Value;  // the rest of the cleaned line, trimmed
    };
    // STATUS Landed Moon
    struct StatusLine {
        std::string_view State;  // "Landed", "Orbiting", in the file's case
        std::string_view Body;
        std::size_t Line = 0;
        bool Landed() const;
        bool Orbiting() const;
    };
    // BASE Brighton Beach:3
    struct BaseLine {
        std::string_view Name;     // up to the colon, as written
        std::string_view PadText;  // after it, trimmed
        std::optional<int> Pad;    // its figure; none when it has none
        std::size_t Line = 0;
    };
    // POS <longitude> <latitude>
    struct SiteLine {
        double Longitude = 0.0;
        double Latitude = 0.0;
        std::size_t Line = 0;
    };
    // HEADING <degrees>
    struct FigureLine {
        double Value = 0.0;
        std::size_t Line = 0;
    };
    // RPOS x y z, RVEL x y z
    struct VectorLine {
        std::array<double, 3> Value{};
        std::size_t Line = 0;
    };
    // PRPLEVEL 0:<level> 1:<level> ...
    struct Tank {
        int Index = 0;
        std::string_view LevelText;  // the figure as written, for an exact reading of its decimals
        double Level = 0.0;
    };
    struct TanksLine {
        std::vector<Tank> Tanks;
        std::size_t Line = 0;
    };
    // NAVFREQ <step> <step> ...
    struct StepsLine {
        std::vector<int> Steps;
        std::size_t Line = 0;
    };
    // XPDR <step>
    struct StepLine {
        int Step = 0;
        std::size_t Line = 0;
    };
    // IDS <dock>:<step> <range> ...: one for each entry.
    struct DockSignal {
        int Dock = 0;
        int Step = 0;
        std::optional<double> RangeKm;  // none when the entry gives no figure for it
        std::size_t Line = 0;
    };
    // DOCKINFO <dock>:<other dock>,<name> ...: one for each entry.
    struct Docking {
        int Dock = 0;
        int OtherDock = 0;
        std::string_view Name;  // up to its first blank or tab
        std::size_t Line = 0;
    };
    // A line kept whole: ELEMENTS.
    struct TextLine {
        std::string_view Value;
        std::size_t Line = 0;
    };

    SectionBlock Head;  // name, class and ATTACHED line, as the section reads them
    std::optional<StatusLine> Status;
    std::optional<BaseLine> Base;
    std::optional<SiteLine> Pos;
    std::optional<FigureLine> Heading;
    std::optional<VectorLine> Rpos;
    std::optional<VectorLine> Rvel;
    std::optional<TextLine> Elements;
    std::optional<TanksLine> PrpLevel;
    std::optional<StepsLine> NavFreq;
    std::optional<StepLine> Xpdr;
    std::vector<DockSignal> Ids;
    std::vector<Docking> DockInfo;
    std::vector<Line> Lines;

    // The block's lines in `text`, the text of the section that read it.
    static CraftBlock Read(std::string_view text, const SectionBlock& block);
};
