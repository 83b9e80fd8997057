/*
 * Reads the body lines of one craft block into CraftBlock's fields. Read clears each field and
 * keeps the text up to the block's end. It builds from `wanted` a table of keyword prefixes, so
 * that ForEachCleaned can drop most lines by their first two letters before they are cleaned. A
 * line that passes is matched to its keyword in full and handed to ReadLine, which sends each
 * keyword to a reader built on Scanner. Through First, a single-valued keyword takes the first
 * line its reader gives a value for, while IDS and DOCKINFO add every entry of every line.
 */
#include "scenario/CraftBlock.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "scenario/ScenarioLines.h"
#include "scenario/StartPosition.h"

namespace {

using namespace std::string_view_literals;
using ScenarioLines::SameIgnoringCase;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads a value as the loader's formatted reading does: a figure passes over
// the white space before it and stops at the first byte that cannot go on
// it; a literal must come next, as it stands.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    // The sign is taken off by SignAt and put back after from_chars reads the digits. On failure,
    // including a figure too big for an int, the place has moved only past the blanks.
    std::optional<int> Whole()
    {
        const std::size_t from = SignAt();
        int value = 0;
        const char* first = m_text.data() + from;
        const auto [end, error] = std::from_chars(first, m_text.data() + m_text.size(), value);
        if (error != std::errc{}) {
            return std::nullopt;
        }
        Advance(from, end);
        return m_negative ? -value : value;
    }

    // A finite figure; `written` takes its text.
    std::optional<double> Real(std::string_view* written = nullptr)
    {
        // start is taken after the blanks, so `written` holds the sign and digits alone: from "
        // -12.5x" it is "-12.5", the value is -12.5, and the next read begins at the x.
        const std::size_t start = SkipSpace();
        const std::size_t from = SignAt();
        double value = 0.0;
        const char* first = m_text.data() + from;
        const auto [end, error] = std::from_chars(first, m_text.data() + m_text.size(), value);
        // A figure from_chars cannot take, or one that is not finite, gives nothing.
        if (error != std::errc{} || !std::isfinite(value)) {
            return std::nullopt;
        }
        Advance(from, end);
        if (written != nullptr) {
            *written = m_text.substr(start, m_at - start);
        }
        return m_negative ? -value : value;
    }

    // No blanks are passed first, so after the 3 of "3 :" there is no colon for this reading.
    bool Literal(char c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    // Up to the next blank or tab, as a name in an ATTACHED line is read.
    std::string_view Name()
    {
        const std::string_view rest = ScenarioLines::Trim(m_text.substr(m_at));
        const std::string_view name = ScenarioLines::Keyword(rest);
        // The name's end, taken from its data pointer, becomes the place; this relies on Trim and
        // Keyword giving views into m_text.
        m_at = static_cast<std::size_t>(name.data() + name.size() - m_text.data());
        return name;
    }

private:
    std::size_t SkipSpace()
    {
        while (m_at < m_text.size() && IsSpace(m_text[m_at])) {
            ++m_at;
        }
        return m_at;
    }

    // Passes white space and a sign; gives where the digits start.
    std::size_t SignAt()
    {
        std::size_t at = SkipSpace();
        m_negative = false;
        if (at < m_text.size() && (m_text[at] == '+' || m_text[at] == '-')) {
            m_negative = m_text[at] == '-';
            ++at;
        }
        // from_chars takes no sign of its own, and a second sign is no figure.
        if (at < m_text.size() && !IsDigit(m_text[at]) && m_text[at] != '.') {
            // Giving the text's end makes from_chars see an empty range and fail, so "--5" or "x"
            // reads as no figure, while ".5" goes on to be read.
            return m_text.size();
        }
        return at;
    }

    void Advance(std::size_t from, const char* end)
    {
        m_at = from + static_cast<std::size_t>(end - (m_text.data() + from));
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    bool m_negative = false;
};

// Reads N figures one after another. If any fails, the whole line gives nothing; text after the
// Nth figure is left unread, so "1 2 3 4" gives {1, 2, 3} for N of 3.
template <std::size_t N>
std::optional<std::array<double, N>> Reals(std::string_view value)
{
    Scanner scan(value);
    std::array<double, N> figures{};
    for (double& figure : figures) {
        const auto read = scan.Real();
        if (!read) {
            return std::nullopt;
        }
        figure = *read;
    }
    return figures;
}

CraftBlock::BaseLine ReadBase(std::string_view value, std::size_t line)
{
    const auto colon = value.find(':');
    // Without a colon the whole value is the name, PadText stays empty and Pad none; with one, a
    // pad written "3x" reads as 3 and "x3" as none.
    CraftBlock::BaseLine base{value.substr(0, colon), {}, std::nullopt, line};
    if (colon != std::string_view::npos) {
        base.PadText = ScenarioLines::Trim(value.substr(colon + 1));
        base.Pad = Scanner(base.PadText).Whole();
    }
    return base;
}

CraftBlock::TanksLine ReadTanks(std::string_view value, std::size_t line)
{
    Scanner scan(value);
    CraftBlock::TanksLine tanks{{}, line};
    // Each pass reads index, colon and level, and the first pair missing any of them ends the
    // line: "0:0.5 1:1 x:2" gives two tanks.
    for (;;) {
        const auto index = scan.Whole();
        CraftBlock::Tank tank;
        if (!index || !scan.Literal(':')) {
            break;
        }
        const auto level = scan.Real(&tank.LevelText);
        if (!level) {
            break;
        }
        tank.Index = *index;
        tank.Level = *level;
        tanks.Tanks.push_back(tank);
    }
    // A line with no pair it can read is still the line read: a later one is not.
    return tanks;
}

void ReadDockSignals(std::string_view value, std::size_t line, std::vector<CraftBlock::DockSignal>& signals)
{
    Scanner scan(value);
    // An entry is dock, colon, step and an optional range. An entry whose range does not read is
    // kept without one and ends the line: "1:3 2.5 2:4" gives 1:3 at 2.5, then 2:4 with none.
    for (;;) {
        const auto dock = scan.Whole();
        const auto step = dock && scan.Literal(':') ? scan.Whole() : std::nullopt;
        if (!step) {
            return;
        }
        const auto range = scan.Real();
        signals.push_back({*dock, *step, range, line});
        if (!range) {
            return;
        }
    }
}

void ReadDockings(std::string_view value, std::size_t line, std::vector<CraftBlock::Docking>& dockings)
{
    Scanner scan(value);
    for (;;) {
        const auto dock = scan.Whole();
        const auto other = dock && scan.Literal(':') ? scan.Whole() : std::nullopt;
        // The comma must follow the other dock's figure directly, and the name runs to the next
        // blank or tab; a missing comma or an empty name ends the line.
        if (!other || !scan.Literal(',')) {
            return;
        }
        const std::string_view name = scan.Name();
        if (name.empty()) {
            return;
        }
        dockings.push_back({*dock, *other, name, line});
    }
}

std::optional<CraftBlock::StepsLine> ReadSteps(std::string_view value, std::size_t line)
{
    Scanner scan(value);
    CraftBlock::StepsLine steps{{}, line};
    // Reads figures until one fails. A line with none gives nothing, so a later NAVFREQ line may
    // count instead.
    while (const auto step = scan.Whole()) {
        steps.Steps.push_back(*step);
    }
    if (steps.Steps.empty()) {
        return std::nullopt;
    }
    return steps;
}

// Sets `field` from the line unless an earlier line did.
template <class Field, class Reading>
void First(std::optional<Field>& field, Reading&& read)
{
    // read runs only while the field is empty, and a reader giving nothing leaves it so for the
    // next line of that keyword. The readers for BASE, STATUS, ELEMENTS and PRPLEVEL always give a
    // value, so their first line counts whatever it holds.
    if (!field) {
        field = read();
    }
}

// The keywords read, by their initial, ASCII case aside.
struct Known {
    std::string_view Keyword;
    CraftBlock::Keywords Flag;
};
// Every keyword is in capitals, since Read indexes its prefix table by each of the first two
// letters less 'A'.
constexpr std::array kKnown{
    Known{"BASE"sv, CraftBlock::kBase},         Known{"DOCKINFO"sv, CraftBlock::kDockInfo},
    Known{"ELEMENTS"sv, CraftBlock::kElements}, Known{"HEADING"sv, CraftBlock::kHeading},
    Known{"IDS"sv, CraftBlock::kIds},           Known{"NAVFREQ"sv, CraftBlock::kNavFreq},
    Known{"POS"sv, CraftBlock::kPos},           Known{"PRPLEVEL"sv, CraftBlock::kPrpLevel},
    Known{"RPOS"sv, CraftBlock::kRpos},         Known{"RVEL"sv, CraftBlock::kRvel},
    Known{"STATUS"sv, CraftBlock::kStatus},     Known{"XPDR"sv, CraftBlock::kXpdr},
};

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void ReadLine(CraftBlock& record, unsigned key, std::string_view value, std::size_t line)
{
    switch (key) {
    case CraftBlock::kBase: First(record.Base, [&] { return ReadBase(value, line); }); break;
    case CraftBlock::kDockInfo: ReadDockings(value, line, record.DockInfo); break;
    case CraftBlock::kElements: First(record.Elements, [&] { return CraftBlock::TextLine{value, line}; }); break;
    case CraftBlock::kHeading:
        First(record.Heading, [&] {
            const auto figure = Scanner(value).Real();
            return figure ? std::optional(CraftBlock::FigureLine{*figure, line}) : std::nullopt;
        });
        break;
    case CraftBlock::kIds: ReadDockSignals(value, line, record.Ids); break;
    case CraftBlock::kNavFreq: First(record.NavFreq, [&] { return ReadSteps(value, line); }); break;
    case CraftBlock::kPos:
        First(record.Pos, [&] {
            const auto figures = Reals<2>(value);
            return figures ? std::optional(CraftBlock::SiteLine{(*figures)[0], (*figures)[1], line}) : std::nullopt;
        });
        break;
    case CraftBlock::kPrpLevel: First(record.PrpLevel, [&] { return ReadTanks(value, line); }); break;
    case CraftBlock::kRpos:
    case CraftBlock::kRvel:
        // RPOS and RVEL share one reading; the condition picks the field that the first readable
        // such line fills.
        First(key == CraftBlock::kRpos ? record.Rpos : record.Rvel, [&] {
            const auto figures = Reals<3>(value);
            return figures ? std::optional(CraftBlock::VectorLine{*figures, line}) : std::nullopt;
        });
        break;
    case CraftBlock::kStatus:
        First(record.Status, [&] {
            // State is the value's first word, Body the word after it.
            return CraftBlock::StatusLine{ScenarioLines::Keyword(value),
                                          ScenarioLines::Keyword(ScenarioLines::AfterKeyword(value)), line};
        });
        break;
    case CraftBlock::kXpdr:
        First(record.Xpdr, [&] {
            const auto step = Scanner(value).Whole();
            return step ? std::optional(CraftBlock::StepLine{*step, line}) : std::nullopt;
        });
        break;
    default: break;
    }
}

}  // namespace

bool CraftBlock::StatusLine::Landed() const
{
    return SameIgnoringCase(State, "Landed"sv);
}

bool CraftBlock::StatusLine::Orbiting() const
{
    return SameIgnoringCase(State, "Orbiting"sv);
}

std::optional<int> CraftBlock::BasePad() const
{
    // A pad counts only under the base named kBaseName, ASCII case aside, and only from 1 to
    // kPadCount, so a pad of 0 gives none.
    if (!Base || !Base->Pad || !SameIgnoringCase(Base->Name, kBaseName) || *Base->Pad < 1 || *Base->Pad > kPadCount) {
        return std::nullopt;
    }
    return Base->Pad;
}

std::vector<CraftBlock::Tank> CraftBlock::TanksOf(std::string_view value)
{
    return ReadTanks(value, 0).Tanks;
}

CraftBlock CraftBlock::Read(std::string_view text, const SectionBlock& block, unsigned wanted)
{
    CraftBlock record;
    Read(text, block, wanted, record);
    return record;
}

void CraftBlock::Read(std::string_view text, const SectionBlock& block, unsigned wanted, CraftBlock& record)
{
    // Field by field: a whole new record would be cleared and copied in, for every block.
    record.Status.reset();
    record.Base.reset();
    record.Pos.reset();
    record.Heading.reset();
    record.Rpos.reset();
    record.Rvel.reset();
    record.Elements.reset();
    record.PrpLevel.reset();
    record.NavFreq.reset();
    record.Xpdr.reset();
    record.Ids.clear();
    record.DockInfo.clear();
    record.Head = block;
    // Cut at the block's end, so the walk cannot run into what follows the block.
    record.m_text = text.substr(0, block.End);
    // Most lines are of none of the keywords wanted: their first two letters
    // tell before they are cleaned. A bit for each second letter, from a, of
    // each first letter.
    std::array<std::uint32_t, 26> prefixes{};
    // For each wanted keyword, the bit of its second letter is set in the word of its first: with
    // POS and PRPLEVEL wanted, the word for P (15) gets bits 14 (O) and 17 (R).
    for (const Known& known : kKnown) {
        if ((wanted & known.Flag) != 0) {
            prefixes.at(static_cast<std::size_t>(known.Keyword[0] - 'A')) |= 1U << static_cast<unsigned>(
                                                                                 known.Keyword[1] - 'A');
        }
    }
    record.ForEachCleaned(
        [&prefixes](std::string_view rest) {
            if (rest.size() < 2) {
                return false;
            }
            // Letters are lowered, so "pos" and "POS" both pass. A byte that is no letter wraps to
            // a large unsigned value and fails the test against 26.
            const auto first = static_cast<unsigned>(Lower(rest[0]) - 'a');
            const auto second = static_cast<unsigned>(Lower(rest[1]) - 'a');
            return first < 26 && second < 26 && (prefixes.at(first) >> second & 1U) != 0;
        },
        [&record, wanted](const Line& line) {
            // The prefix only narrows the lines. Each one left is still compared in full, ASCII
            // case aside, with the wanted keywords of its initial, and the first match is read.
            const char initial = Lower(line.Keyword.front());
            for (const Known& known : kKnown) {
                if (Lower(known.Keyword.front()) == initial && (wanted & known.Flag) != 0
                    && SameIgnoringCase(line.Keyword, known.Keyword)) {
                    ReadLine(record, known.Flag, line.Value, line.Number);
                    break;
                }
            }
            // Every line is passed on; only the END seen by ForEachCleaned stops the walk.
            return true;
        });
}
