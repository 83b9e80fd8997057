#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CraftSection;
struct SectionBlock;

// What a finding is about; FindingCodes gives each its word, its severity and
// its meaning. Errors first, then warnings, then notes, as --help lists them.
enum class FindingCode : unsigned char {
    NulByte,
    FileTooLarge,
    Unreadable,
    NoCraftSection,
    HeadLineTooLong,
    BlankHeadLine,
    BlockNotClosed,
    UnknownBase,
    NoSuchPad,
    AttachedToNothing,
    SemicolonInName,
    AttachedNameCut,
    AttachedOtherCase,
    SameName,
    PadTaken,
    LandedTooClose,
    ChannelShared,
    SecondBeginShips,
    IndentedBeginShips,
    SectionNotClosed,
    NoClass,
};

// A radio that sends, as a channel finding names it.
enum class Transmitter : unsigned char {
    None,
    Xpdr,    // a craft's transponder
    Ids,     // a docking port's instrument docking signal
    Pad,     // a pad of the base
    Beacon,  // the base's beacon
};

// A block a finding names.
struct FindingBlock {
    std::string Name;          // in UTF-8, decoded as the section reads the text
    bool Module = false;       // it has an ATTACHED line
    std::size_t HeadLine = 0;  // its head line; 0 for no block
    std::size_t Line = 0;      // the line of it that the finding cites: its XPDR line, its BASE line, ...

    // The block, citing its line `line`.
    static FindingBlock Of(const CraftSection& section, const SectionBlock& block, std::size_t line);

    bool Named() const { return HeadLine != 0; }
};

// One place where the simulator will read a scenario text otherwise than the
// text seems to say, or something worth knowing about it: the code, the line,
// the blocks and the values involved, and no words; FindingWords words it.
struct ScenarioFinding {
    enum class Severity {
        Error,    // the simulator stops, or a craft does not load or fly as written
        Warning,  // it loads, but not as the author most likely meant
        Note,     // worth knowing, and harmless
    };

    FindingCode Code = FindingCode::NulByte;
    Severity Level = Severity::Error;
    std::size_t Line = 0;  // from 1; 0 when it concerns the whole text
    FindingBlock Craft;    // the block it is about, if any
    FindingBlock Other;    // the second block involved: the earlier holder of a name, pad, place or channel

    // The values involved; each code says which of them it sets.
    // Words of the file it quotes, in UTF-8; or, for a file that cannot be
    // read, why not, in the words of the front end that read it.
    std::string Text;
    std::string ReadAs;  // what the simulator reads of them
    static constexpr std::size_t kNamesKept = 6;
    std::vector<std::string> Names;         // craft it lists, the first kNamesKept of them
    std::size_t NameCount = 0;              // how many it lists in all
    std::size_t Bytes = 0;                  // the length of a head line
    std::size_t FirstLine = 0;              // a line it cites besides: the BEGIN_SHIPS that counts, an END_SHIPS, ...
    std::size_t SecondLine = 0;             // and another: the END that closes a block
    int Pad = 0;                            // a pad of the base, from 1
    int Step = 0;                           // a radio channel
    Transmitter Sends = Transmitter::None;  // what Craft sends on Step
    Transmitter OtherSends = Transmitter::None;  // what the other sends on it: a block's radio, a pad or the beacon
    double Metres = 0.0;                         // how far apart the two are
    // Which of two transmitters a receiver between them hears: the stronger,
    // or of two alike the nearer.
    enum class Heard : unsigned char { Nearer, Craft, Other };
    Heard Hears = Heard::Nearer;
};
