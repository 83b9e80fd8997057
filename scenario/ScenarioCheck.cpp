#include "scenario/ScenarioCheck.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "scenario/CraftBlock.h"
#include "scenario/CraftPlaces.h"
#include "scenario/CraftSection.h"
#include "scenario/FindingCodes.h"
#include "scenario/PlaceCheck.h"
#include "scenario/ScenarioLines.h"
#include "scenario/StartPosition.h"

namespace {

using namespace std::string_view_literals;
using ScenarioLines::Line;
using ScenarioLines::SameIgnoringCase;
using Findings = std::vector<ScenarioFinding>;

constexpr std::string_view kBeginShips = "BEGIN_SHIPS"sv;

ScenarioFinding Made(FindingCode code, std::size_t line)
{
    ScenarioFinding finding;
    finding.Code = code;
    finding.Level = FindingCodes::Of(code).Level;
    finding.Line = line;
    return finding;
}

// A finding about `block`, at `line`.
ScenarioFinding About(FindingCode code, const CraftSection& section, const SectionBlock& block, std::size_t line)
{
    ScenarioFinding finding = Made(code, line);
    finding.Craft = FindingBlock::Of(section, block, line);
    return finding;
}

using BlockIterator = std::deque<SectionBlock>::const_iterator;

// The names of the blocks from `first` to `last`, as `section` shows them: the first few, and how many.
void List(const CraftSection& section, const BlockIterator& first, const BlockIterator& last, ScenarioFinding& finding)
{
    finding.NameCount = static_cast<std::size_t>(last - first);
    for (auto block = first; block != last && finding.Names.size() < ScenarioFinding::kNamesKept; ++block) {
        finding.Names.push_back(section.Shown(block->Name));
    }
}

// A line that begins with BEGIN_SHIPS: its first byte and its number.
struct BeginShipsLine {
    std::size_t Begin = 0;
    std::size_t Number = 0;
};

// Every line of the text from `from` on that begins with BEGIN_SHIPS goes
// into `found`; those that would but for their indentation are findings. Up
// to line `stop` (0: to the end). `sectionLine` is the BEGIN_SHIPS line that
// counts, 0 for none.
void FindBeginShipsLines(std::string_view text, std::size_t from, std::size_t firstLine, std::size_t stop,
                         std::size_t sectionLine, Findings& findings, std::vector<BeginShipsLine>& found)
{
    ScenarioLines::ForEach(text, from, firstLine, [&](const Line& line, std::size_t number) {
        if (number == stop) {
            return false;
        }
        const std::string_view raw = ScenarioLines::Raw(text, line);
        if (ScenarioLines::StartsIgnoringCase(raw, kBeginShips)) {
            found.push_back({line.Begin, number});
        } else if (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')
                   && ScenarioLines::StartsIgnoringCase(ScenarioLines::Clean(raw), kBeginShips)) {
            ScenarioFinding finding = Made(FindingCode::IndentedBeginShips, number);
            finding.FirstLine = sectionLine;
            findings.push_back(std::move(finding));
        }
        return true;
    });
}

// BEGIN_SHIPS lines outside the craft section: the simulator reads craft only
// after the first.
void CheckOtherSections(const CraftSection& section, Findings& findings)
{
    const std::string_view text = section.Text();
    std::vector<BeginShipsLine> seconds;
    FindBeginShipsLines(text, 0, 1, section.BeginLine(), section.BeginLine(), findings, seconds);
    if (section.End()) {
        FindBeginShipsLines(text, *section.End(), section.EndLine(), 0, section.BeginLine(), findings, seconds);
    }
    // Each second section is read on its own, up to the next, for the craft it seems to hold.
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        const std::size_t end = i + 1 < seconds.size() ? seconds[i + 1].Begin : text.size();
        const auto other = CraftSection::Read(text.substr(0, end).substr(seconds[i].Begin));
        ScenarioFinding finding = Made(FindingCode::SecondBeginShips, seconds[i].Number);
        finding.FirstLine = section.BeginLine();
        if (const auto* read = std::get_if<CraftSection>(&other)) {
            List(section, read->Blocks().begin(), read->Blocks().end(), finding);
        }
        findings.push_back(std::move(finding));
    }
}

void CheckHeadLineFaults(const CraftSection& section, Findings& findings)
{
    const std::string_view text = section.Text();
    const auto& blocks = section.Blocks();
    for (const HeadLineFault& fault : section.Faults()) {
        const auto from = std::lower_bound(
            blocks.begin(), blocks.end(), fault.Line,
            [](const SectionBlock& block, std::size_t line) { return block.Line < line; });
        const Line line = ScenarioLines::LineAt(text, fault.Begin);
        if (fault.What == HeadLineFault::Kind::TooLong) {
            ScenarioFinding finding = About(FindingCode::HeadLineTooLong, section, *from, fault.Line);
            finding.Bytes = line.End - line.Begin;
            List(section, from, blocks.end(), finding);
            findings.push_back(std::move(finding));
            continue;
        }
        ScenarioFinding finding = Made(FindingCode::BlankHeadLine, fault.Line);
        finding.Text = section.Shown(ScenarioLines::Trim(ScenarioLines::Raw(text, line)));
        if (from != blocks.begin()) {
            const SectionBlock& before = *std::prev(from);
            finding.Other = FindingBlock::Of(section, before, before.Line);
        }
        findings.push_back(std::move(finding));
    }
}

void CheckHeadLine(const CraftSection& section, const SectionBlock& block, Findings& findings)
{
    const std::string_view text = section.Text();
    const std::string_view head = ScenarioLines::Trim(
        ScenarioLines::Raw(text, ScenarioLines::LineAt(text, block.Begin)));
    const auto semicolon = head.find(';');
    const auto colon = head.find(':');
    if (semicolon != std::string_view::npos && colon != std::string_view::npos && semicolon < colon) {
        ScenarioFinding finding = About(FindingCode::SemicolonInName, section, block, block.Line);
        finding.Text = section.Shown(head);
        finding.ReadAs = section.Shown(block.Class);
        findings.push_back(std::move(finding));
    } else if (!block.HasColon) {
        ScenarioFinding finding = About(FindingCode::NoClass, section, block, block.Line);
        finding.ReadAs = section.Shown(block.Class);
        findings.push_back(std::move(finding));
    }
}

void CheckBlockEnd(const CraftSection& section, const SectionBlock& block, Findings& findings)
{
    if (block.Closed && block.EndShipsInside == 0) {
        return;
    }
    ScenarioFinding finding = About(FindingCode::BlockNotClosed, section, block, block.Line);
    finding.FirstLine = block.EndShipsInside;
    if (block.Closed) {
        const std::string_view inside = section.Text().substr(block.Begin, block.End - 1 - block.Begin);
        finding.SecondLine = block.Line + static_cast<std::size_t>(std::count(inside.begin(), inside.end(), '\n'));
    }
    findings.push_back(std::move(finding));
}

// The blocks by name, as the simulator looks craft up: the first of each
// name, ASCII case aside; and where names repeat, the first of each exact
// spelling, which tells the craft a reader of the name means.
class NameIndex {
public:
    // Indexes every block's name; a name that repeats an earlier one is a finding.
    NameIndex(const CraftSection& section, Findings& findings) : m_blocks(section.Blocks())
    {
        m_first.reserve(m_blocks.size());
        for (std::size_t at = 0; at < m_blocks.size(); ++at) {
            const SectionBlock& block = m_blocks[at];
            const auto [first, added] = m_first.emplace(block.Name, at);
            if (added) {
                continue;
            }
            const SectionBlock& earlier = m_blocks[first->second];
            m_exact.emplace(earlier.Name, first->second);
            m_exact.emplace(block.Name, at);
            ScenarioFinding finding = About(FindingCode::SameName, section, block, block.Line);
            finding.Other = FindingBlock::Of(section, earlier, earlier.Line);
            findings.push_back(std::move(finding));
        }
    }

    // The block the simulator finds by the name.
    std::optional<std::size_t> Find(std::string_view name) const
    {
        const auto found = m_first.find(name);
        return found == m_first.end() ? std::nullopt : std::optional(found->second);
    }

    // The block a reader of the name takes it for: the first of exactly that
    // name, else the one the simulator finds.
    std::optional<std::size_t> Seeming(std::string_view name) const
    {
        const auto exact = m_exact.find(name);
        return exact == m_exact.end() ? Find(name) : std::optional(exact->second);
    }

private:
    const std::deque<SectionBlock>& m_blocks;
    // Names compared and hashed ASCII case aside, as views of the text: no copy is made.
    struct CaseBlindHash {
        std::size_t operator()(std::string_view name) const
        {
            std::size_t hash = 14695981039346656037ULL;  // FNV-1a
            for (const char c : name) {
                hash = (hash ^ static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)) * 1099511628211ULL;
            }
            return hash;
        }
    };
    struct CaseBlindEqual {
        bool operator()(std::string_view a, std::string_view b) const { return SameIgnoringCase(a, b); }
    };
    std::unordered_map<std::string_view, std::size_t, CaseBlindHash, CaseBlindEqual> m_first;
    std::unordered_map<std::string_view, std::size_t> m_exact;
};

// Where a module's ATTACHED line ties it, against what the line seems to say;
// gives the block it is attached to, if any.
std::optional<std::size_t> CheckAttachment(const CraftSection& section, const NameIndex& names,
                                           const SectionBlock& block, Findings& findings)
{
    const auto real = block.AttachedTo.empty() ? std::nullopt : names.Find(block.AttachedTo);
    // A plain index rather than an optional one, which GCC 12 takes for unset at -O2.
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    const std::size_t seeming = real ? names.Seeming(block.AttachedText).value_or(kNone) : kNone;
    if (real && *real == seeming) {
        return real;
    }
    const auto& blocks = section.Blocks();
    const bool cut = block.AttachedText != block.AttachedTo;
    FindingCode code = FindingCode::AttachedToNothing;
    if (real) {
        code = cut ? FindingCode::AttachedNameCut : FindingCode::AttachedOtherCase;
    }
    ScenarioFinding finding = About(code, section, block, block.AttachedLine);
    finding.Text = section.Shown(block.AttachedText);
    if (cut) {
        finding.ReadAs = section.Shown(block.AttachedTo);
    }
    if (real) {
        const SectionBlock& craft = blocks[*real];
        finding.Other = FindingBlock::Of(section, craft, craft.Line);
    }
    if (code == FindingCode::AttachedOtherCase && seeming != kNone) {
        finding.FirstLine = blocks.at(seeming).Line;
    }
    findings.push_back(std::move(finding));
    return real;
}

// A landed craft's BASE line names a place the Moon has.
void CheckBase(const CraftSection& section, const CraftBlock& record, Findings& findings)
{
    if (!record.Status || !record.Status->Landed() || !SameIgnoringCase(record.Status->Body, "Moon"sv)
        || !record.Base) {
        return;
    }
    const CraftBlock::BaseLine& base = *record.Base;
    if (!SameIgnoringCase(base.Name, kBaseName)) {
        ScenarioFinding finding = About(FindingCode::UnknownBase, section, record.Head, base.Line);
        finding.Text = section.Shown(base.Name);
        findings.push_back(std::move(finding));
    } else if (!base.Pad || *base.Pad < 1 || *base.Pad > kPadCount) {
        // An error, as an unknown base is: the simulator has no place on the
        // Moon to put the craft, and nothing says where it ends up, if the
        // load goes on at all.
        ScenarioFinding finding = About(FindingCode::NoSuchPad, section, record.Head, base.Line);
        finding.Text = section.Shown(base.PadText);
        findings.push_back(std::move(finding));
    }
}

void CheckSection(const CraftSection& section, Findings& findings)
{
    CheckOtherSections(section, findings);
    CheckHeadLineFaults(section, findings);
    const NameIndex names(section, findings);
    const auto& blocks = section.Blocks();
    CraftPlaces places(blocks.size());
    PlaceCheck near;
    CraftBlock record;
    bool allClosed = true;
    for (std::size_t at = 0; at < blocks.size(); ++at) {
        const SectionBlock& block = blocks[at];
        CheckHeadLine(section, block, findings);
        CheckBlockEnd(section, block, findings);
        allClosed = allClosed && block.Closed && block.EndShipsInside == 0;
        const auto parent = block.Attached ? CheckAttachment(section, names, block, findings) : std::nullopt;
        CraftBlock::Read(section.Text(), block,
                         CraftBlock::kStatus | CraftBlock::kBase | CraftBlock::kPos | CraftBlock::kRpos
                             | CraftBlock::kXpdr | CraftBlock::kIds | CraftBlock::kDockInfo,
                         record);
        CheckBase(section, record, findings);
        places.Add(at, record, parent);
        near.Add(at, record);
        for (const CraftBlock::Docking& docking : record.DockInfo) {
            if (const auto other = names.Find(docking.Name)) {
                places.Dock(at, *other);
            }
        }
    }
    places.Settle();
    near.Check(section, places, findings);
    if (!section.End() && allClosed) {
        findings.push_back(Made(FindingCode::SectionNotClosed, section.BeginLine()));
    }
}

}  // namespace

namespace ScenarioCheck {

std::vector<ScenarioFinding> Check(std::string_view text)
{
    Findings findings;
    const auto read = CraftSection::Read(text);
    if (const auto* section = std::get_if<CraftSection>(&read)) {
        CheckSection(*section, findings);
    } else {
        switch (std::get<ScenarioConflict>(read).Reason) {
        case ConflictReason::TooLarge: findings.push_back(Made(FindingCode::FileTooLarge, 0)); break;
        case ConflictReason::NoCraftSection: {
            findings.push_back(Made(FindingCode::NoCraftSection, 0));
            std::vector<BeginShipsLine> none;
            FindBeginShipsLines(text, 0, 1, 0, 0, findings, none);
            break;
        }
        default: {
            const void* nul = std::memchr(text.data(), '\0', text.size());
            const auto at = nul == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
            const auto line = static_cast<std::size_t>(
                                  std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'))
                              + 1;
            findings.push_back(Made(FindingCode::NulByte, line));
            break;
        }
        }
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ScenarioFinding& a, const ScenarioFinding& b) { return a.Line < b.Line; });
    return findings;
}

}  // namespace ScenarioCheck
