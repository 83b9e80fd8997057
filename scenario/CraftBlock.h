#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "scenario/CraftSection.h"
#include "scenario/ScenarioLines.h"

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
// number of its line, and ForEachLine gives every line with its keyword, so
// that a reader of lines this record does not know needs no reading of its own.
//
// The views point into the section's text, which must outlive the record.
class CraftBlock {
public:
    // A line of the body, neither blank nor a comment alone, other than the END that closes the block.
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

    // The keywords to read; a reader that needs a few spares the figures of the rest.
    enum Keywords : unsigned {
        kStatus = 1U << 0,
        kBase = 1U << 1,
        kPos = 1U << 2,
        kHeading = 1U << 3,
        kRpos = 1U << 4,
        kRvel = 1U << 5,
        kElements = 1U << 6,
        kPrpLevel = 1U << 7,
        kNavFreq = 1U << 8,
        kXpdr = 1U << 9,
        kIds = 1U << 10,
        kDockInfo = 1U << 11,
        kEvery = (1U << 12) - 1,
    };

    // The block's lines in `text`, the text of the section that read it;
    // of the keywords in `wanted` alone, the others left as if absent.
    static CraftBlock Read(std::string_view text, const SectionBlock& block, unsigned wanted = kEvery);
    // The same into `record`, whose memory it keeps: a reader of many blocks
    // in turn allocates only for a block with more entries than any before.
    static void Read(std::string_view text, const SectionBlock& block, unsigned wanted, CraftBlock& record);

    // The tanks a PRPLEVEL line's value gives, as the loader reads them: up
    // to the first pair it cannot read.
    static std::vector<Tank> TanksOf(std::string_view value);

    // The pad of Brighton Beach its BASE line names, from 1 to kPadCount: the
    // base's name ASCII case aside, then the pad's figure. None for another
    // base, a pad the base lacks, or no BASE line.
    std::optional<int> BasePad() const;

    // Calls onLine(line) for each line of the body that is neither blank nor
    // a comment alone, up to the END that closes the block.
    template <class OnLine>
    void ForEachLine(OnLine&& onLine) const
    {
        ForEachCleaned([](std::string_view) { return true; },
                       [&](const Line& line) {
                           onLine(line);
                           return true;
                       });
    }

private:
    // The same, for every line that `wanted` accepts from its first byte
    // that is no blank on, until onLine returns false.
    template <class Wanted, class OnLine>
    void ForEachCleaned(Wanted&& wanted, OnLine&& onLine) const;

    std::string_view m_text;  // up to the block's end
};

template <class Wanted, class OnLine>
void CraftBlock::ForEachCleaned(Wanted&& wanted, OnLine&& onLine) const
{
    using namespace std::string_view_literals;
    const auto visit = [&](const ScenarioLines::Line& line, std::size_t number) {
        const std::string_view raw = ScenarioLines::Raw(m_text, line);
        std::size_t first = 0;
        while (first < raw.size() && (raw[first] == ' ' || raw[first] == '\t')) {
            ++first;
        }
        const std::string_view rest = raw.substr(first);
        // END, which closes the block, must always be seen.
        const bool mayEnd = rest.size() >= 3 && (rest[0] | 0x20) == 'e' && (rest[1] | 0x20) == 'n';
        if (rest.empty() || (!mayEnd && !wanted(rest))) {
            return true;
        }
        const std::string_view cleaned = ScenarioLines::Clean(raw);
        if (cleaned.empty()) {
            return true;
        }
        if (ScenarioLines::SameIgnoringCase(cleaned, "END"sv)) {
            return false;
        }
        return onLine(
            Line{number, line.Begin, line.End, ScenarioLines::Keyword(cleaned), ScenarioLines::AfterKeyword(cleaned)});
    };
    ScenarioLines::ForEach(m_text, Head.BodyBegin, Head.Line + 1, visit);
}
