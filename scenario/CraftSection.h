#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scenario/ScenarioConflict.h"

// One block of the craft section as the simulator reads it: a head line, the
// craft's own lines, and a line END.
struct SectionBlock {
    std::string_view Name;   // the cleaned head line up to its first ':'
    std::string_view Class;  // the rest of it; the whole line again when it has no ':'
    bool HasColon = true;
    std::size_t Begin = 0;           // the head line's first byte
    std::size_t BodyBegin = 0;       // the line after the head line
    std::size_t End = 0;             // one past the END line's break; the text's end when not Closed
    std::size_t Line = 0;            // the head line's number, from 1
    bool Closed = true;              // false: the text ended before END
    std::size_t EndShipsInside = 0;  // the number of an END_SHIPS line the block swallows, 0 for none
    // The block's first ATTACHED line, "ATTACHED <point>:<port>,<name>". A
    // figure that is not a plain non-negative number reads as -1.
    bool Attached = false;
    int AttachedPoint = -1;
    int AttachedPort = -1;
    std::string_view AttachedTo;    // the name as the simulator takes it: up to the first blank or tab
    std::string_view AttachedText;  // everything after the comma, as the line seems to say
    std::size_t AttachedLine = 0;
};

// A line where a head line is due that the simulator stumbles on.
struct HeadLineFault {
    enum class Kind {
        TooLong,  // over kMaxHeadLineBytes: the simulator's reading of craft ends here
        Blank,    // empty or a comment alone: the simulator's load stops with an error
    };
    Kind What = Kind::Blank;
    std::size_t Line = 0;  // from 1
    std::size_t Begin = 0;
};

// The blocks that are one craft's own: its head block (class Vardun, the
// craft's name) and the blocks attached to it by name, as the simulator
// attaches them. A block of class Vardun is a craft of its own even when
// attached, so it is never a module.
struct CraftBlocks {
    const SectionBlock* Head = nullptr;        // none when the text does not hold the craft
    std::vector<const SectionBlock*> Modules;  // in file order
    std::string Name;                          // the name looked for, in the text's own bytes
};

// A scenario text's craft section, read as the simulator reads it.
//
// The section opens at the first line that begins with BEGIN_SHIPS, in any
// case and not indented; whatever lies outside it is bytes, never parsed. In
// it each cleaned line (ScenarioLines::Clean) where a head line is due is
// either END_SHIPS, which ends the section, or a craft's head line, split at
// its first ':' into name and class. The craft's lines run to a cleaned END in
// any case, an END_SHIPS among them included, as the craft's own reader takes
// it. Blank and over-long head lines are read past and noted as faults.
//
// The text is not copied: it must outlive the section.
class CraftSection {
public:
    static constexpr std::size_t kMaxTextBytes = 16u * 1024u * 1024u;
    // The simulator reads a head line into 256 bytes with room for the
    // terminating NUL: a longer one ends its reading of the craft section.
    static constexpr std::size_t kMaxHeadLineBytes = 255;

    // A whole scenario file; refused only for NUL bytes, size, or no craft section.
    static std::variant<CraftSection, ScenarioConflict> Read(std::string_view text);

    // Blocks alone, as the writer gives them: the whole text is the inside of
    // a craft section, with no END_SHIPS, and blank lines between blocks are
    // passed over.
    static std::variant<CraftSection, ScenarioConflict> ReadBlocks(std::string_view text);

    std::string_view Text() const { return m_text; }

    // Valid UTF-8 (plain ASCII included); otherwise the text is taken as Windows-1252.
    bool IsUtf8() const { return m_utf8; }

    // The line break of added lines: the text's first one, CR LF when it has none.
    std::string_view LineEnding() const { return m_lineEnding; }

    // The BEGIN_SHIPS line's number, from 1; 0 for blocks alone.
    std::size_t BeginLine() const { return m_beginLine; }

    // The first byte of the END_SHIPS line, and its number; none when the
    // section runs to the text's end (always so for blocks alone).
    std::optional<std::size_t> End() const { return m_end; }
    std::size_t EndLine() const { return m_endLine; }

    // Where blocks for a craft the text does not hold yet go: before END_SHIPS,
    // else at the text's end.
    std::size_t InsertionPoint() const { return m_end.value_or(m_text.size()); }

    const std::deque<SectionBlock>& Blocks() const { return m_blocks; }
    const std::vector<HeadLineFault>& Faults() const { return m_faults; }

    // One sentence for each fault, saying what the simulator will do there.
    std::vector<std::string> FaultWarnings() const;

    // The craft called `name` in the text's own bytes, ASCII case aside, as
    // the simulator compares names; refused when a block of another class
    // bears the name, or two blocks of class Vardun do.
    std::variant<CraftBlocks, ScenarioConflict> FindCraft(std::string_view name) const;

    // A name of the text shown in UTF-8: as it is, or decoded from Windows-1252.
    std::string Shown(std::string_view bytes) const;

private:
    CraftSection(std::string_view text, bool utf8);

    // Reads blocks from byte `from`, the line numbered `firstLine`, on.
    void ReadSection(std::size_t from, std::size_t firstLine, bool blocksOnly);

    std::string_view m_text;
    bool m_utf8 = true;
    std::string_view m_lineEnding = "\r\n";
    std::size_t m_beginLine = 0;
    std::optional<std::size_t> m_end;
    std::size_t m_endLine = 0;
    // A deque, not a vector: a large file's blocks take many small pieces of
    // memory that the allocator keeps for the next file, where one large piece
    // would go back to the system and come again page by page.
    std::deque<SectionBlock> m_blocks;
    std::vector<HeadLineFault> m_faults;
};
