#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scenario/ScenarioWriter.h"
#include "scenario/VesselSetup.h"

// Why a scenario text cannot be read, or a craft cannot be saved into it.
enum class ConflictReason {
    NotScenarioText,        // NUL bytes or invalid UTF-8
    TooLarge,               // more than kMaxTextBytes
    NoCraftSection,         // no BEGIN_SHIPS ... END_SHIPS outside other sections
    SeveralCraftSections,   // more than one BEGIN_SHIPS: which one to edit is unclear
    SectionNotClosed,       // a BEGIN_<WORD> line without its END_<WORD>; Name is the word
    BlockNotClosed,         // a block of the craft section meets END_SHIPS, or the text's end, before END
    UnsoundName,            // the craft's name could not be read back from its head line
    UnsoundStatusText,      // the status text holds a line break or another control character
    NameTakenByOtherClass,  // a block of another class has the craft's name
    DuplicateCraft,         // two blocks of class Vardun have the craft's name
    ModuleNameHeldByCraft,  // a free-standing block bears a module's own name; see SaveCraft
    CraftNotFound,          // no block of class Vardun has the name asked for
    UnsoundDate,            // the date of a new scenario is not a finite number
};

// A refusal, given as a value: the text it concerns is left as it was.
struct ScenarioConflict {
    ConflictReason Reason{};
    std::string Name;     // the craft, block, module or section involved
    std::string Message;  // one sentence for the user
};

// One block of the craft section: a head line "name:class" at the start of a
// line, body lines, and a line END.
struct ScenarioBlock {
    std::string_view Name;   // the head line up to its first colon, blanks trimmed
    std::string_view Class;  // the rest of the head line, blanks trimmed
    std::size_t Begin = 0;   // the first byte of the head line
    std::size_t End = 0;     // one past the END line and its line break
    // The block's first ATTACHED line, "ATTACHED <point>:<port>,<target>". A
    // block with one is a module block; a figure that is not a plain
    // non-negative number reads as -1.
    bool Attached = false;
    int AttachedPoint = -1;
    int AttachedPort = -1;
    std::string_view AttachedTo;  // blanks trimmed
};

// The blocks that are one craft's own: its head block (class Vardun, the
// craft's name) and the module blocks attached to it by name. A block of class
// Vardun is a craft of its own even when attached, so it is never a module.
struct CraftBlocks {
    std::optional<ScenarioBlock> Head;   // none when the file does not hold the craft
    std::vector<ScenarioBlock> Modules;  // in file order
};

// One change a save makes: the old text's bytes [Begin, End) give way to Text.
// Begin == End where blocks are added.
struct TextSplice {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::string Text;
};

// A craft saved into a scenario text. The new text is not copied out whole:
// it is the old text with the splices made, which a caller writes piece by
// piece (ScenarioFile::Pieces) or joins (ScenarioFile::Join), given the old
// text again.
struct SavedCraft {
    std::vector<TextSplice> Splices;      // in text order, none overlapping
    std::string Generated;                // the craft's blocks as the writer gives them (CR LF), for the output box
    ScenarioWriter::ModuleNames Modules;  // the names the modules were given
    std::vector<std::string> Replaced;    // the craft's blocks that were rewritten or removed, in file order
    // What in the file would stop or mislead the simulator's load, one
    // sentence each: the save goes on, and the front ends pass them on.
    std::vector<std::string> Warnings;
};

// A scenario text read for its craft section, and the saving of one craft into
// it. Only the craft section's blocks are ever rewritten: other sections, and
// comment lines (their first non-blank character a ';'), stay as they are.
//
// Reading, line by line (a line ends at LF, a CR before it belongs to the
// ending; a leading UTF-8 byte order mark is skipped):
// - Outside sections, BEGIN_<WORD> opens a section that END_<WORD> closes,
//   WORD being letters, digits and '_'. Exactly one section must be SHIPS.
// - In the craft section, a line that starts with neither a blank nor ';' and
//   holds a colon opens a block, which runs to the next line END, END_SHIPS
//   before it being an error. Blank lines, comments and any other lines between
//   blocks are the user's and are kept.
// Keywords are matched with blanks, tabs and CRs at the end of the line ignored.
//
// Parsing checks the whole text but keeps no more than where the craft section
// lies: each query reads the section again, so that a large file costs no
// memory beyond its text and the answer.
class ScenarioFile {
public:
    static constexpr std::size_t kMaxTextBytes = 16u * 1024u * 1024u;

    // A whole scenario file. `text` is not copied: it must outlive the result.
    static std::variant<ScenarioFile, ScenarioConflict> Parse(std::string_view text);

    // Blocks alone, as ScenarioWriter gives them: the whole text is read as the
    // inside of a craft section that needs no END_SHIPS and has no comment lines
    // between blocks, so any name the writer accepts opens its block.
    static std::variant<ScenarioFile, ScenarioConflict> ParseBlocks(std::string_view text);

    std::string_view Text() const { return m_text; }

    // The line ending of added lines: the file's first one, CR LF if it has none.
    std::string_view LineEnding() const { return m_lineEnding; }

    // Where blocks for a craft the file does not hold yet go: the start of the
    // END_SHIPS line (the text's end for ParseBlocks).
    std::size_t SectionEnd() const { return m_sectionEnd; }

    // The blocks of the craft section, in file order.
    std::vector<ScenarioBlock> Blocks() const;

    // The craft `name`'s blocks; refused when a block of another class bears
    // the name, or two blocks of class Vardun do.
    std::variant<CraftBlocks, ScenarioConflict> FindCraft(std::string_view name) const;

    // Writes the craft `setup` describes into the text, under its effective
    // name (VesselName::Effective); the text itself is not changed.
    //
    // Its blocks already in the file are replaced where they stand: the head
    // block by the new head block, a module by the module of the slot its
    // ATTACHED port names (port 0 slot 1, port 1 slot 2). Left-over new blocks
    // take the places of left-over old ones in file order; any still left go
    // right after the craft's last block, so that the craft stays together, or
    // just before END_SHIPS when the file does not hold the craft yet. Old
    // blocks with no new one are removed. Comment lines inside a replaced block
    // are kept, just before what replaces it.
    //
    // Module names: a slot's module is called VD-PL01 (slot 1) or VD-PL02
    // (slot 2) unless a module block of another craft (a block with an
    // ATTACHED line that is not one of this craft's) bears that name; then it
    // takes the lowest free VD-PLnn from VD-PL03 up, slot 1 first, so that a
    // renamed module never bears the other slot's usual name. Free means: the
    // name of no block but this craft's own modules, nor of the craft itself,
    // nor of the other slot's module.
    // When a free-standing block (no ATTACHED line: a craft, or a module left
    // behind unattached), the craft itself included, bears VD-PL01 while slot 1
    // is occupied, or VD-PL02 while slot 2 is, the save is refused with
    // ModuleNameHeldByCraft: such a block is most often this craft's module,
    // detached by hand or by the simulator, and renaming around it would leave
    // a second copy of the module in the file unseen.
    //
    // Refused too when the name has blanks around it (or is nothing else),
    // starts with ';' (it would read as a comment), holds a colon or a control
    // character, or is not UTF-8; or when the status text holds a control
    // character. Either would make the craft unreadable.
    std::variant<SavedCraft, ScenarioConflict> SaveCraft(const VesselSetup& setup) const;

    // Parse, then SaveCraft.
    static std::variant<SavedCraft, ScenarioConflict> Save(std::string_view text, const VesselSetup& setup);

    // The new text of a save into `old` as consecutive pieces, views of `old`
    // and of the splices, to be written one after the other.
    static std::vector<std::string_view> Pieces(std::string_view old, const SavedCraft& saved);

    // The new text of a save into `old`, whole.
    static std::string Join(std::string_view old, const SavedCraft& saved);

    // A complete new scenario file holding only the craft, CR LF throughout: a
    // description naming it, the Sun's system at the given Modified Julian Date
    // (written with four decimals, about 9 s; refused unless finite), the view
    // on the craft, and its blocks with the modules called VD-PL01 and VD-PL02.
    static std::variant<std::string, ScenarioConflict> NewScenario(const VesselSetup& setup, double modifiedJulianDate);

    // The Modified Julian Date of a Unix time: whole days and the fraction of
    // the day since 1858-11-17 00:00 UTC.
    static double ModifiedJulianDate(std::int64_t unixSeconds);

private:
    using BlockVisitor = std::function<void(const ScenarioBlock&)>;

    explicit ScenarioFile(std::string_view text, bool blocksOnly);

    // Parse, showing each block of the craft section to `visit`.
    static std::variant<ScenarioFile, ScenarioConflict> Parse(std::string_view text, const BlockVisitor& visit);

    std::string_view m_text;
    std::string_view m_lineEnding = "\r\n";
    bool m_blocksOnly = false;
    std::size_t m_sectionBegin = 0;  // the line after BEGIN_SHIPS
    std::size_t m_sectionEnd = 0;
};
