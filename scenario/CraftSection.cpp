/*
 * Splits the craft section of a scenario text into blocks, each running from its head line to END,
 * and notes per block where it attaches and whether END_SHIPS appears inside it. Read finds
 * BEGIN_SHIPS, scans up to END_SHIPS and records head lines the simulator would fail on.
 * ReadBlocks scans a whole text as blocks with no section around them. FindCraft gathers a Vardun
 * craft's head block, matched by name ASCII case aside, together with the blocks of other classes
 * attached to it.
 */
#include "scenario/CraftSection.h"

#include <charconv>
#include <cstring>

#include "scenario/ScenarioLines.h"
#include "scenario/Utf8.h"
#include "scenario/Windows1252.h"

namespace {

using namespace std::string_view_literals;
using ScenarioLines::Clean;
using ScenarioLines::Line;
using ScenarioLines::SameIgnoringCase;

std::optional<ScenarioConflict> CheckBytes(std::string_view text)
{
    if (text.size() > CraftSection::kMaxTextBytes) {
        return ScenarioConflict{.Reason = ConflictReason::TooLarge};
    }
    // A NUL byte anywhere marks the text as not a scenario, whatever else it holds.
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        return ScenarioConflict{.Reason = ConflictReason::NotScenarioText};
    }
    return std::nullopt;
}

// A figure of an ATTACHED line: a plain non-negative number, else -1.
int Figure(std::string_view text)
{
    text = ScenarioLines::Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus, so a minus is refused here, and so are trailing bytes or
    // a value too big for int. " 3 " gives 3, while "3a", "-1" and "" give -1.
    if (text.empty() || text.front() == '-' || error != std::errc{} || end != text.data() + text.size()) {
        return -1;
    }
    return value;
}

// Reads "ATTACHED <point>:<port>,<name>" (cleaned, keyword in any case) into
// the block. The simulator takes the name up to the first blank or tab.
void ReadAttachment(std::string_view cleaned, std::size_t number, SectionBlock& block)
{
    block.Attached = true;
    block.AttachedLine = number;
    const std::string_view value = ScenarioLines::AfterKeyword(cleaned);
    const auto comma = value.find(',');
    const std::string_view figures = value.substr(0, comma);
    // With no comma, the name stays empty.
    if (comma != std::string_view::npos) {
        block.AttachedText = ScenarioLines::Trim(value.substr(comma + 1));
        block.AttachedTo = ScenarioLines::Keyword(block.AttachedText);
    }
    // "ATTACHED 2:1,Eagle  x" gives point 2, port 1, AttachedText "Eagle  x" and AttachedTo
    // "Eagle". With no colon, the port keeps the value the block already had.
    const auto colon = figures.find(':');
    block.AttachedPoint = Figure(figures.substr(0, colon));
    if (colon != std::string_view::npos) {
        block.AttachedPort = Figure(figures.substr(colon + 1));
    }
}

// Whether a craft's own line may be END, END_SHIPS or ATTACHED, from its first
// character that is not a blank. Most lines of a file are such lines, and
// this spares cleaning them.
bool MayMatter(std::string_view raw)
{
    for (const char c : raw) {
        if (c != ' ' && c != '\t') {
            // A line such as "POS 1 2" starts with another letter and is skipped without cleaning.
            return c == 'E' || c == 'e' || c == 'A' || c == 'a';
        }
    }
    return false;
}

SectionBlock HeadOf(std::string_view cleaned, const Line& line, std::size_t number)
{
    SectionBlock block;
    // The line splits at its first colon: "Eagle:Vardun" gives the name Eagle and the class
    // Vardun. A line with no colon, such as "Eagle", gives Eagle as both name and class.
    const auto colon = cleaned.find(':');
    block.HasColon = colon != std::string_view::npos;
    block.Name = cleaned.substr(0, colon);
    block.Class = block.HasColon ? cleaned.substr(colon + 1) : cleaned;
    block.Begin = line.Begin;
    // BodyBegin is the offset of the line after the head line.
    block.BodyBegin = line.Next;
    block.Line = number;
    return block;
}

}  // namespace

CraftSection::CraftSection(std::string_view text, bool utf8)
    : m_text(text), m_utf8(utf8), m_lineEnding(ScenarioLines::FirstLineEnding(text))
{
}

std::variant<CraftSection, ScenarioConflict> CraftSection::Read(std::string_view text)
{
    if (auto conflict = CheckBytes(text)) {
        return std::move(*conflict);
    }
    CraftSection section(text, Utf8::IsValid(text));
    std::size_t from = 0;
    ScenarioLines::ForEach(text, 0, 1, [&](const Line& line, std::size_t number) {
        // The match is on the raw line, so leading blanks hide BEGIN_SHIPS. The scan stops at the
        // first match and block reading resumes on the next line, numbered one past it.
        if (ScenarioLines::StartsIgnoringCase(ScenarioLines::Raw(text, line), "BEGIN_SHIPS"sv)) {
            section.m_beginLine = number;
            from = line.Next;
            return false;
        }
        return true;
    });
    // Lines are numbered from 1, so 0 means no BEGIN_SHIPS was seen.
    if (section.m_beginLine == 0) {
        return ScenarioConflict{.Reason = ConflictReason::NoCraftSection};
    }
    section.ReadSection(from, section.m_beginLine + 1, false);
    return section;
}

std::variant<CraftSection, ScenarioConflict> CraftSection::ReadBlocks(std::string_view text)
{
    if (auto conflict = CheckBytes(text)) {
        return std::move(*conflict);
    }
    CraftSection section(text, Utf8::IsValid(text));
    // Without a section there is no END_SHIPS to stop at and no head-line fault is recorded, so
    // BeginLine and End keep their initial values.
    section.ReadSection(0, 1, true);
    return section;
}

void CraftSection::ReadSection(std::size_t from, std::size_t firstLine, bool blocksOnly)
{
    SectionBlock block;
    bool inBlock = false;
    ScenarioLines::ForEach(m_text, from, firstLine, [&](const Line& line, std::size_t number) {
        const std::string_view raw = ScenarioLines::Raw(m_text, line);
        if (inBlock && !MayMatter(raw)) {
            return true;
        }
        const std::string_view cleaned = Clean(raw);
        if (inBlock) {
            // The first END closes the block. Only a block's first ATTACHED line and first
            // END_SHIPS are recorded.
            if (SameIgnoringCase(cleaned, "END"sv)) {
                block.End = line.Next;
                m_blocks.push_back(block);
                inBlock = false;
            } else if (!block.Attached && SameIgnoringCase(ScenarioLines::Keyword(cleaned), "ATTACHED"sv)) {
                ReadAttachment(cleaned, number, block);
            } else if (block.EndShipsInside == 0 && SameIgnoringCase(cleaned, "END_SHIPS"sv)) {
                // An END_SHIPS inside a block does not end the section: the block runs on to its
                // END.
                block.EndShipsInside = number;
            }
            return true;
        }
        // The simulator reads the whole line into its buffer before it cleans
        // it, so a comment-only line may be too long as well.
        const bool tooLong = line.End - line.Begin > kMaxHeadLineBytes;
        // A blank or comment-only line where a head line is due is recorded as a fault, as too
        // long when its raw bytes pass the limit, and is skipped.
        if (cleaned.empty()) {
            if (!blocksOnly) {
                m_faults.push_back(
                    {tooLong ? HeadLineFault::Kind::TooLong : HeadLineFault::Kind::Blank, number, line.Begin});
            }
            return true;
        }
        // An END_SHIPS where a head line is due ends the scan, and m_end is the offset where that
        // line starts.
        if (!blocksOnly && SameIgnoringCase(cleaned, "END_SHIPS"sv)) {
            m_end = line.Begin;
            m_endLine = number;
            return false;
        }
        // A head line that is too long is still read as a block, so that its END is matched and
        // the lines after it parse in step.
        if (!blocksOnly && tooLong) {
            m_faults.push_back({HeadLineFault::Kind::TooLong, number, line.Begin});
        }
        block = HeadOf(cleaned, line, number);
        inBlock = true;
        return true;
    });
    // A block still open at the text's end runs to that end and is marked not closed;
    // CraftLookup::Find refuses such a section.
    if (inBlock) {
        block.End = m_text.size();
        block.Closed = false;
        m_blocks.push_back(block);
    }
}

std::vector<std::string> CraftSection::FaultWarnings() const
{
    std::vector<std::string> warnings;
    for (const HeadLineFault& fault : m_faults) {
        // The number is the file's own line number, counted from 1.
        std::string warning = "Line " + std::to_string(fault.Line);
        if (fault.What == HeadLineFault::Kind::TooLong) {
            warning.append(
                " is a head line longer than 255 bytes: the simulator stops reading craft there, and "
                "every craft from it on is lost.");
        } else {
            warning.append(
                " is blank or a comment where a craft's head line is due: the simulator's load stops "
                "there with an error.");
        }
        warnings.push_back(std::move(warning));
    }
    return warnings;
}

std::variant<CraftBlocks, ScenarioConflict> CraftSection::FindCraft(std::string_view name) const
{
    CraftBlocks craft;
    craft.Name = name;
    for (const SectionBlock& block : m_blocks) {
        const bool vardun = SameIgnoringCase(block.Class, "Vardun"sv);
        if (SameIgnoringCase(block.Name, name)) {
            // A block of the name but of another class stops the lookup, even if a Vardun block of
            // that name also exists.
            if (!vardun) {
                return ScenarioConflict{
                    .Reason = ConflictReason::NameTakenByOtherClass,
                    .Name = Shown(block.Name),
                    .Class = block.HasColon ? std::optional<std::string>(Shown(block.Class)) : std::nullopt};
            }
            // A second Vardun block of the same name is a duplicate, and the lookup stops there.
            if (craft.Head != nullptr) {
                return ScenarioConflict{.Reason = ConflictReason::DuplicateCraft, .Name = Shown(block.Name)};
            }
            craft.Head = &block;
        } else if (block.Attached && !vardun && SameIgnoringCase(block.AttachedTo, name)) {
            craft.Modules.push_back(&block);
        }
    }
    // Finding no head block is not a conflict: Head stays null, and any modules found are still
    // returned.
    return craft;
}

std::string CraftSection::Shown(std::string_view bytes) const
{
    // Text that is not valid UTF-8 is taken as Windows-1252 and converted to UTF-8 for names shown
    // in conflicts.
    return m_utf8 ? std::string(bytes) : Windows1252::ToUtf8(bytes);
}
