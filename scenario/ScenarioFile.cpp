#include "scenario/ScenarioFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_set>

#include "scenario/Utf8.h"
#include "scenario/VesselName.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kVardunClass = "Vardun"sv;
constexpr std::array<std::string_view, 2> kUsualModuleNames{"VD-PL01"sv, "VD-PL02"sv};

// Trimming is done by hand: find_last_not_of with a set of characters searches
// the set for every character, and the scanner trims every line it looks at.
std::string_view TrimEnd(std::string_view text)
{
    std::size_t size = text.size();
    while (size > 0 && (text[size - 1] == ' ' || text[size - 1] == '\t' || text[size - 1] == '\r')) {
        --size;
    }
    return {text.data(), size};
}

std::string_view TrimStart(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) {
        ++first;
    }
    return {text.data() + first, text.size() - first};
}

std::string_view Trim(std::string_view text)
{
    return TrimStart(TrimEnd(text));
}

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;

std::uint64_t LoadWord(const char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// True when none of the 64 bytes from `bytes` on is NUL or beyond ASCII. A
// save reads every byte of a file that may run to megabytes, so this and the
// search for line breaks below look at many bytes at once: sixteen at a time
// where the processor has SSE2 (every x86-64 does), eight otherwise.
bool IsPlainAscii64(const char* bytes)
{
#if defined(__SSE2__)
    const auto load = [bytes](int chunk) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * chunk));
    };
    const __m128i a = load(0);
    const __m128i b = load(1);
    const __m128i c = load(2);
    const __m128i d = load(3);
    const __m128i highBits = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
    const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
    return _mm_movemask_epi8(_mm_or_si128(highBits, _mm_cmpeq_epi8(least, _mm_setzero_si128()))) == 0;
#else
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    std::uint64_t highBits = 0;
    std::uint64_t zeros = 0;
    for (int word = 0; word < 8; ++word) {
        const std::uint64_t value = LoadWord(bytes + 8 * word);
        highBits |= value;
        zeros |= (value - kOnes) & ~value;
    }
    return ((highBits | zeros) & kHigh) == 0;
#endif
}

// How many of the 16 bytes from `bytes` on come before the first that is NUL
// or beyond ASCII: 16 when none is.
unsigned PlainAsciiPrefix16(const char* bytes)
{
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const auto unplain = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(chunk, _mm_cmpeq_epi8(chunk, _mm_setzero_si128()))));
    return unplain == 0 ? 16 : static_cast<unsigned>(std::countr_zero(unplain));
#else
    unsigned plain = 0;
    while (plain < 16 && bytes[plain] != 0 && static_cast<unsigned char>(bytes[plain]) < 0x80) {
        ++plain;
    }
    return plain;
#endif
}

// NUL-free UTF-8: plain ASCII skipped many bytes at a time, the rest decoded.
bool IsScenarioText(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.size() - at >= 64 && IsPlainAscii64(text.data() + at)) {
            at += 64;
            continue;
        }
        if (text.size() - at >= 16) {
            const unsigned plain = PlainAsciiPrefix16(text.data() + at);
            at += plain;
            if (plain == 16) {
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == 0) {
            return false;
        }
        if (byte < 0x80) {
            ++at;
        } else if (Utf8::Next(text, at) == Utf8::kInvalid) {
            return false;
        }
    }
    return true;
}

std::optional<ScenarioConflict> CheckBytes(std::string_view text)
{
    if (text.size() > ScenarioFile::kMaxTextBytes) {
        return ScenarioConflict{
            ConflictReason::TooLarge, {}, "The text is larger than 16 MiB, too large for a scenario."};
    }
    if (!IsScenarioText(text)) {
        return ScenarioConflict{ConflictReason::NotScenarioText,
                                {},
                                "The text is not a scenario text: it holds NUL bytes or is not UTF-8."};
    }
    return std::nullopt;
}

// One line: bytes [Begin, End) without its LF; the next line starts at Next.
struct Line {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t Next = 0;
};

// The line as keywords are matched: without the blanks, tabs and CRs it ends in.
std::string_view KeyOf(std::string_view text, const Line& line)
{
    return TrimEnd({text.data() + line.Begin, line.End - line.Begin});
}

// Which indented lines (those starting with a blank) a reader of lines wants
// to see. Most lines of a scenario are the indented body lines of blocks, and
// a call for each costs more than the rest of the reading.
enum class Indented {
    All,
    None,
    Attached,  // only those that may be an ATTACHED line
};

bool Wanted(std::string_view text, std::size_t begin, std::size_t end, Indented indented)
{
    if (indented == Indented::All || begin == end || (text[begin] != ' ' && text[begin] != '\t')) {
        return true;
    }
    if (indented == Indented::None) {
        return false;
    }
    // Indented by two blanks and another word than ATTACHED: not wanted. Other indents are looked at.
    return end - begin < 3 || text[begin + 1] != ' ' || text[begin + 2] == 'A' || text[begin + 2] == ' '
           || text[begin + 2] == '\t';
}

// Calls onLine for each line from `from` on, but the indented ones `indented`
// (which onLine may change) leaves out, until onLine returns false; gives where
// the line after the last one it saw starts. Line breaks are found many bytes
// at a time: scenario lines are short, and a memchr for each costs more than
// reading the line.
template <class OnLine>
std::size_t ForEachLine(std::string_view text, std::size_t from, const Indented& indented, OnLine&& onLine)
{
    std::size_t begin = from;
    Indented mode = indented;  // a copy the compiler can keep at hand; only onLine changes it
    // Takes the line from `begin` to the LF at `end`; false when onLine stops.
    const auto take = [&](std::size_t end, std::size_t next) {
        if (Wanted(text, begin, end, mode)) {
            if (!onLine(Line{begin, end, next})) {
                return false;
            }
            mode = indented;
        }
        begin = next;
        return true;
    };
    std::size_t at = from;
#if defined(__SSE2__)
    // 64 bytes a turn, so that the turns that find no LF, or several, are few.
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const auto lineFeedBits = [&](std::size_t chunk) -> std::uint64_t {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + chunk));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
    };
    for (; text.size() - at >= 64; at += 64) {
        std::uint64_t found = lineFeedBits(at) | lineFeedBits(at + 16) << 16 | lineFeedBits(at + 32) << 32
                              | lineFeedBits(at + 48) << 48;
        for (; found != 0; found &= found - 1) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(found));
            if (!take(end, end + 1)) {
                return end + 1;
            }
        }
    }
#endif
    for (; text.size() - at >= 8; at += 8) {
        constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0Au;
        const std::uint64_t word = LoadWord(text.data() + at) ^ kLineFeeds;
        // The high bit of each byte that was a LF, exactly: no borrow crosses bytes.
        std::uint64_t found = ~(((word & kLow7) + kLow7) | word | kLow7);
        for (; found != 0; found &= found - 1) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(found)
                                                                       : std::countl_zero(found) + 7;
            const std::size_t end = at + static_cast<std::size_t>(bit / 8);
            if (!take(end, end + 1)) {
                return end + 1;
            }
        }
    }
    for (; at < text.size(); ++at) {
        if (text[at] == '\n' && !take(at, at + 1)) {
            return at + 1;
        }
    }
    if (begin < text.size()) {
        take(text.size(), text.size());
    }
    return text.size();
}

template <class OnLine>
std::size_t ForEachLine(std::string_view text, std::size_t from, OnLine&& onLine)
{
    return ForEachLine(text, from, Indented::All, onLine);
}

bool IsSectionWord(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A figure of an ATTACHED line: a plain non-negative number, else -1.
int Figure(std::string_view text)
{
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc{} || end != text.data() + text.size()) {
        return -1;
    }
    return value;
}

// Reads "ATTACHED <point>:<port>,<target>" into the block when `line` (without
// its leading blanks) is such a line.
void ReadAttachment(std::string_view line, ScenarioBlock& block)
{
    constexpr std::string_view kKeyword = "ATTACHED"sv;
    if (!line.starts_with(kKeyword)
        || (line.size() > kKeyword.size() && line[kKeyword.size()] != ' ' && line[kKeyword.size()] != '\t')) {
        return;
    }
    block.Attached = true;
    const std::string_view value = TrimStart(line.substr(kKeyword.size()));
    const auto comma = value.find(',');
    const std::string_view figures = value.substr(0, comma);
    if (comma != std::string_view::npos) {
        block.AttachedTo = Trim(value.substr(comma + 1));
    }
    const auto colon = figures.find(':');
    block.AttachedPoint = Figure(figures.substr(0, colon));
    if (colon != std::string_view::npos) {
        block.AttachedPort = Figure(figures.substr(colon + 1));
    }
}

ScenarioConflict Conflict(ConflictReason reason, std::string_view name, std::string message)
{
    return {reason, std::string(name), std::move(message)};
}

ScenarioConflict SectionNotClosed(std::string_view word)
{
    return Conflict(ConflictReason::SectionNotClosed, word,
                    "The section BEGIN_" + std::string(word) + " never closes with END_" + std::string(word) + ".");
}

ScenarioConflict BlockNotClosed(std::string_view name, bool beforeEndShips)
{
    return Conflict(
        ConflictReason::BlockNotClosed, name,
        "The block \"" + std::string(name) + "\" has no END" + (beforeEndShips ? " before END_SHIPS." : "."));
}

// Where the craft section ends: the END_SHIPS line, and the line after it.
struct SectionBounds {
    std::size_t EndLine = 0;
    std::size_t Next = 0;
};

// Reads the craft section's blocks from `from` on and calls visit(block) for
// each, up to END_SHIPS, or the text's end when `blocksOnly`.
template <class Visit>
std::variant<SectionBounds, ScenarioConflict> ScanSection(std::string_view text, std::size_t from, bool blocksOnly,
                                                          Visit&& visit)
{
    std::optional<ScenarioConflict> conflict;
    std::optional<SectionBounds> bounds;
    ScenarioBlock block;
    bool inBlock = false;
    // Between blocks, indented lines are the user's; in a block, only an
    // ATTACHED line matters, and only the first.
    Indented indented = Indented::None;
    ForEachLine(text, from, indented, [&](const Line& line) {
        const char first = line.End > line.Begin ? text[line.Begin] : '\n';
        if (inBlock) {
            if (first == 'E') {
                const std::string_view key = KeyOf(text, line);
                if (key == "END"sv) {
                    block.End = line.Next;
                    inBlock = false;
                    indented = Indented::None;
                    visit(block);
                } else if (!blocksOnly && key == "END_SHIPS"sv) {
                    conflict = BlockNotClosed(block.Name, true);
                    return false;
                }
            } else if (!block.Attached) {
                // Only an ATTACHED line matters in a body: look no further than its first letter.
                std::size_t at = line.Begin;
                while (at < line.End && (text[at] == ' ' || text[at] == '\t')) {
                    ++at;
                }
                if (at < line.End && text[at] == 'A') {
                    ReadAttachment(TrimEnd(text.substr(at, line.End - at)), block);
                    if (block.Attached) {
                        indented = Indented::None;
                    }
                }
            }
            return true;
        }
        if (first == ' ' || first == '\t' || (!blocksOnly && first == ';')) {
            return true;  // a comment or a stray body line: the user's, kept as it is
        }
        const std::string_view key = KeyOf(text, line);
        if (!blocksOnly && key == "END_SHIPS"sv) {
            bounds = SectionBounds{line.Begin, line.Next};
            return false;
        }
        // A loop of our own: head lines are short, and a library search call
        // for each costs more than the search.
        std::size_t colon = 0;
        while (colon < key.size() && key[colon] != ':') {
            ++colon;
        }
        if (colon < key.size()) {
            block = ScenarioBlock{};
            block.Begin = line.Begin;
            block.Name = TrimEnd({key.data(), colon});
            block.Class = Trim({key.data() + colon + 1, key.size() - colon - 1});
            inBlock = true;
            indented = Indented::Attached;
        }
        return true;
    });
    if (conflict) {
        return std::move(*conflict);
    }
    if (inBlock) {
        return blocksOnly ? BlockNotClosed(block.Name, false) : SectionNotClosed("SHIPS"sv);
    }
    if (bounds) {
        return *bounds;
    }
    if (!blocksOnly) {
        return SectionNotClosed("SHIPS"sv);
    }
    return SectionBounds{text.size(), text.size()};
}

// What a save needs to know of the section, gathered in one reading.
struct Survey {
    CraftBlocks Craft;
    std::optional<ScenarioConflict> Conflict;
    std::vector<std::string_view> TakenNames;  // VD-PL names of blocks other than the craft's own
    std::array<bool, 2> Standing{};            // VD-PL01, VD-PL02 borne by a block with no ATTACHED line
};

// Takes one block of the section into the survey for the craft `name`.
void Note(Survey& survey, std::string_view name, const ScenarioBlock& block)
{
    if (block.Name == name) {
        if (survey.Conflict) {
            return;
        }
        if (block.Class != kVardunClass) {
            survey.Conflict = Conflict(
                ConflictReason::NameTakenByOtherClass, name,
                "A craft of class " + std::string(block.Class) + " is already called \"" + std::string(name) + "\".");
        } else if (survey.Craft.Head) {
            survey.Conflict = Conflict(ConflictReason::DuplicateCraft, name,
                                       "The file holds two craft called \"" + std::string(name) + "\".");
        } else {
            survey.Craft.Head = block;
        }
    } else if (block.Attached && block.AttachedTo == name && block.Class != kVardunClass) {
        survey.Craft.Modules.push_back(block);
    } else if (block.Name.starts_with("VD-PL"sv)) {
        survey.TakenNames.push_back(block.Name);
    }
    for (std::size_t slot = 0; slot < 2; ++slot) {
        survey.Standing[slot] = survey.Standing[slot] || (!block.Attached && block.Name == kUsualModuleNames[slot]);
    }
}

std::string_view FirstLineEnding(std::string_view text)
{
    const auto lf = text.find('\n');
    if (lf == std::string_view::npos) {
        return "\r\n"sv;
    }
    return lf > 0 && text[lf - 1] == '\r' ? "\r\n"sv : "\n"sv;
}

bool IsPayload(PayloadKind kind)
{
    return kind >= PayloadKind::ExternalTank && kind <= PayloadKind::Cargo;
}

std::optional<ScenarioConflict> CheckRecord(std::string_view craft, std::string_view statusText)
{
    const std::string quoted = "The name \"" + std::string(craft) + "\"";
    if (const auto forbidden = VesselName::ForbiddenCharacter(craft)) {
        return Conflict(ConflictReason::UnsoundName, craft,
                        quoted + " holds " + VesselName::Describe(*forbidden) + ", which no craft's name may hold.");
    }
    if (VesselName::Trimmed(craft) != craft) {
        return Conflict(ConflictReason::UnsoundName, craft,
                        quoted + " has blanks around it, which the file would not keep.");
    }
    if (craft.starts_with(';')) {
        return Conflict(ConflictReason::UnsoundName, craft,
                        quoted + " starts with ';', so the file would read the craft as a comment.");
    }
    for (std::size_t at = 0; at < statusText.size();) {
        const char32_t character = Utf8::Next(statusText, at);
        if (character == Utf8::kInvalid || VesselName::IsControl(character)) {
            return Conflict(ConflictReason::UnsoundStatusText, craft,
                            "The status of \"" + std::string(craft) + "\" holds a line break or a control character.");
        }
    }
    return std::nullopt;
}

// "VD-PL01", "VD-PL02", ... "VD-PL99", "VD-PL100", ...
std::string ModuleName(std::size_t number)
{
    return (number < 10 ? "VD-PL0" : "VD-PL") + std::to_string(number);
}

std::string WithLineEnding(std::string text, std::string_view ending)
{
    if (ending == "\r\n"sv) {
        return text;
    }
    // The record was checked: the only CRs are those of the line endings.
    std::erase(text, '\r');
    return text;
}

// A block the save writes, and the ATTACHED port whose old block it would
// rather replace; -1 for the craft's own block.
struct NewBlock {
    std::string Text;
    int Port;
};

std::variant<ScenarioWriter::ModuleNames, ScenarioConflict> ChooseModuleNames(const Survey& survey,
                                                                              std::string_view craftName,
                                                                              std::array<bool, 2> occupied)
{
    ScenarioWriter::ModuleNames names;
    const std::array<std::string*, 2> chosen{&names.slot1, &names.slot2};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (!occupied[slot]) {
            continue;
        }
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on
        // "literal" + std::string&& here.
        std::string what = "\"";
        what.append(kUsualModuleNames[slot])
            .append("\" is the name of the module in slot ")
            .append(std::to_string(slot + 1));
        if (craftName == kUsualModuleNames[slot]) {
            return Conflict(ConflictReason::ModuleNameHeldByCraft, craftName, what + ", and of the craft itself.");
        }
        if (survey.Standing[slot]) {
            return Conflict(ConflictReason::ModuleNameHeldByCraft, kUsualModuleNames[slot],
                            what + ", yet a block of that name stands in the file unattached."
                                   " Rename or remove it first.");
        }
    }

    std::unordered_set<std::string_view> taken(survey.TakenNames.begin(), survey.TakenNames.end());
    taken.insert(craftName);
    std::size_t next = 3;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (!occupied[slot] || !taken.contains(*chosen[slot])) {
            continue;
        }
        while (taken.contains(ModuleName(next))) {
            ++next;
        }
        *chosen[slot] = ModuleName(next++);
    }
    return names;
}

// One splice for each of the craft's old blocks (in file order): the comment
// lines it held, then the new blocks that take its place. A new block takes
// its counterpart's place, else a left-over old block's, else goes after the
// last old block. No splices when the craft has no old blocks.
std::vector<TextSplice> PlaceBlocks(std::string_view text, const std::vector<ScenarioBlock>& old, std::size_t headBegin,
                                    const std::vector<NewBlock>& added)
{
    std::vector<TextSplice> splices;
    for (const ScenarioBlock& block : old) {
        TextSplice& splice = splices.emplace_back(TextSplice{block.Begin, block.End, {}});
        ForEachLine(text.substr(0, block.End), block.Begin, [&](const Line& line) {
            if (line.Begin > block.Begin && TrimStart(KeyOf(text, line)).starts_with(';')) {
                splice.Text.append(text.substr(line.Begin, line.Next - line.Begin));
            }
            return true;
        });
    }
    if (splices.empty()) {
        return splices;
    }
    std::vector<bool> filled(old.size(), false);
    std::vector<bool> placed(added.size(), false);
    auto place = [&](std::size_t n, std::size_t o) {
        splices[o].Text += added[n].Text;
        filled[o] = true;
        placed[n] = true;
    };
    for (std::size_t n = 0; n < added.size(); ++n) {
        for (std::size_t o = 0; o < old.size() && !placed[n]; ++o) {
            const bool head = old[o].Begin == headBegin;
            const bool counterpart = added[n].Port < 0 ? head : !head && old[o].AttachedPort == added[n].Port;
            if (!filled[o] && counterpart) {
                place(n, o);
            }
        }
    }
    for (std::size_t n = 0, o = 0; n < added.size(); ++n) {
        while (o < old.size() && filled[o]) {
            ++o;
        }
        if (!placed[n]) {
            if (o < old.size()) {
                place(n, o);
            } else {
                splices.back().Text += added[n].Text;
            }
        }
    }
    return splices;
}

// SaveCraft, once the section has been surveyed for the craft.
std::variant<SavedCraft, ScenarioConflict> SaveSurveyed(const ScenarioFile& file, const VesselSetup& setup,
                                                        const Survey& survey)
{
    const std::string_view craftName = VesselName::Effective(setup.VesselName);
    if (auto conflict = CheckRecord(craftName, setup.StatusText)) {
        return std::move(*conflict);
    }
    if (survey.Conflict) {
        return *survey.Conflict;
    }
    auto names = ChooseModuleNames(survey, craftName, {IsPayload(setup.Slot1), IsPayload(setup.Slot2)});
    if (auto* conflict = std::get_if<ScenarioConflict>(&names)) {
        return std::move(*conflict);
    }

    const std::string_view text = file.Text();
    const std::string_view ending = file.LineEnding();
    SavedCraft saved;
    saved.Modules = std::get<ScenarioWriter::ModuleNames>(std::move(names));
    std::vector<NewBlock> added{{WithLineEnding(ScenarioWriter::WriteVesselBlock(setup), ending), -1}};
    auto addModule = [&](int slot, PayloadKind kind, const std::string& name) {
        std::string block = ScenarioWriter::WritePayloadBlock(slot, kind, setup.StatusText, craftName, name);
        if (!block.empty()) {
            added.push_back({WithLineEnding(std::move(block), ending), slot - 1});
        }
    };
    addModule(1, setup.Slot1, saved.Modules.slot1);
    addModule(2, setup.Slot2, saved.Modules.slot2);

    const CraftBlocks& craft = survey.Craft;
    std::vector<ScenarioBlock> old = craft.Modules;
    if (craft.Head) {
        old.push_back(*craft.Head);
    }
    std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.Begin < b.Begin; });
    saved.Splices = PlaceBlocks(text, old, craft.Head ? craft.Head->Begin : text.size() + 1, added);
    if (saved.Splices.empty()) {
        // Only text read by ParseBlocks can end without a line break here.
        const std::size_t end = file.SectionEnd();
        const bool broken = end > 0 && text[end - 1] != '\n';
        TextSplice& splice = saved.Splices.emplace_back(
            TextSplice{end, end, broken ? std::string(ending) : std::string()});
        for (const NewBlock& block : added) {
            splice.Text += block.Text;
        }
    }
    for (const ScenarioBlock& block : old) {
        saved.Replaced.emplace_back(block.Name);
    }
    saved.Generated = ScenarioWriter::WriteScenario(setup, saved.Modules);
    return saved;
}

std::string FormatMjd(double mjd)
{
    // Room for the largest double in fixed notation.
    std::array<char, 400> figures{};
    const auto result = std::to_chars(figures.data(), figures.data() + figures.size(), mjd, std::chars_format::fixed,
                                      4);
    return {figures.data(), result.ptr};
}

}  // namespace

ScenarioFile::ScenarioFile(std::string_view text, bool blocksOnly)
    : m_text(text), m_lineEnding(FirstLineEnding(text)), m_blocksOnly(blocksOnly)
{
}

std::variant<ScenarioFile, ScenarioConflict> ScenarioFile::Parse(std::string_view text)
{
    return Parse(text, [](const ScenarioBlock&) {});
}

std::variant<ScenarioFile, ScenarioConflict> ScenarioFile::Parse(std::string_view text, const BlockVisitor& visit)
{
    if (auto conflict = CheckBytes(text)) {
        return std::move(*conflict);
    }
    ScenarioFile file(text, false);
    std::size_t at = text.starts_with("\xEF\xBB\xBF"sv) ? 3 : 0;
    bool found = false;
    while (at < text.size()) {
        std::string_view word;
        at = ForEachLine(text, at, [&](const Line& line) {
            const std::string_view key = line.End > line.Begin && text[line.Begin] == 'B' ? KeyOf(text, line) : ""sv;
            if (key.starts_with("BEGIN_"sv) && IsSectionWord(key.substr(6))) {
                word = key.substr(6);
                return false;
            }
            return true;
        });
        if (word.empty()) {
            break;
        }
        if (word == "SHIPS"sv) {
            if (found) {
                return Conflict(ConflictReason::SeveralCraftSections, "SHIPS",
                                "The file has more than one craft section (BEGIN_SHIPS).");
            }
            found = true;
            auto bounds = ScanSection(text, at, false, visit);
            if (auto* conflict = std::get_if<ScenarioConflict>(&bounds)) {
                return std::move(*conflict);
            }
            file.m_sectionBegin = at;
            file.m_sectionEnd = std::get<SectionBounds>(bounds).EndLine;
            at = std::get<SectionBounds>(bounds).Next;
            continue;
        }
        const std::string closing = "END_" + std::string(word);
        bool closed = false;
        at = ForEachLine(text, at, [&](const Line& line) {
            closed = line.End > line.Begin && text[line.Begin] == 'E' && KeyOf(text, line) == closing;
            return !closed;
        });
        if (!closed) {
            return SectionNotClosed(word);
        }
    }
    if (!found) {
        return Conflict(ConflictReason::NoCraftSection, {},
                        "The file has no craft section (BEGIN_SHIPS ... END_SHIPS).");
    }
    return file;
}

std::variant<ScenarioFile, ScenarioConflict> ScenarioFile::ParseBlocks(std::string_view text)
{
    if (auto conflict = CheckBytes(text)) {
        return std::move(*conflict);
    }
    ScenarioFile file(text, true);
    auto bounds = ScanSection(text, 0, true, [](const ScenarioBlock&) {});
    if (auto* conflict = std::get_if<ScenarioConflict>(&bounds)) {
        return std::move(*conflict);
    }
    file.m_sectionEnd = text.size();
    return file;
}

std::vector<ScenarioBlock> ScenarioFile::Blocks() const
{
    std::vector<ScenarioBlock> blocks;
    ScanSection(m_text, m_sectionBegin, m_blocksOnly, [&](const ScenarioBlock& block) { blocks.push_back(block); });
    return blocks;
}

std::variant<CraftBlocks, ScenarioConflict> ScenarioFile::FindCraft(std::string_view name) const
{
    Survey survey;
    ScanSection(m_text, m_sectionBegin, m_blocksOnly, [&](const ScenarioBlock& block) { Note(survey, name, block); });
    if (survey.Conflict) {
        return *std::move(survey.Conflict);
    }
    return std::move(survey.Craft);
}

std::variant<SavedCraft, ScenarioConflict> ScenarioFile::SaveCraft(const VesselSetup& setup) const
{
    const std::string_view craftName = VesselName::Effective(setup.VesselName);
    Survey survey;
    ScanSection(m_text, m_sectionBegin, m_blocksOnly,
                [&](const ScenarioBlock& block) { Note(survey, craftName, block); });
    return SaveSurveyed(*this, setup, survey);
}

std::variant<SavedCraft, ScenarioConflict> ScenarioFile::Save(std::string_view text, const VesselSetup& setup)
{
    // The craft is surveyed while the text is parsed: one reading of a large file instead of two.
    const std::string_view craftName = VesselName::Effective(setup.VesselName);
    Survey survey;
    auto file = Parse(text, [&](const ScenarioBlock& block) { Note(survey, craftName, block); });
    if (auto* conflict = std::get_if<ScenarioConflict>(&file)) {
        return std::move(*conflict);
    }
    return SaveSurveyed(std::get<ScenarioFile>(file), setup, survey);
}

std::vector<std::string_view> ScenarioFile::Pieces(std::string_view old, const SavedCraft& saved)
{
    std::vector<std::string_view> pieces;
    std::size_t cursor = 0;
    auto add = [&pieces](std::string_view piece) {
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    };
    for (const TextSplice& splice : saved.Splices) {
        add(old.substr(cursor, splice.Begin - cursor));
        add(splice.Text);
        cursor = splice.End;
    }
    add(old.substr(cursor));
    return pieces;
}

std::string ScenarioFile::Join(std::string_view old, const SavedCraft& saved)
{
    const std::vector<std::string_view> pieces = Pieces(old, saved);
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

std::variant<std::string, ScenarioConflict> ScenarioFile::NewScenario(const VesselSetup& setup,
                                                                      double modifiedJulianDate)
{
    const std::string_view craftName = VesselName::Effective(setup.VesselName);
    if (auto conflict = CheckRecord(craftName, setup.StatusText)) {
        return std::move(*conflict);
    }
    if (!std::isfinite(modifiedJulianDate)) {
        return Conflict(ConflictReason::UnsoundDate, craftName, "The scenario's date is not a number.");
    }
    const std::string name(craftName);
    const std::string skeleton = "BEGIN_DESC\r\n"
                                 "The Vardun craft " + name + " and its payload modules.\r\n"
                                 "END_DESC\r\n"
                                 "BEGIN_ENVIRONMENT\r\n"
                                 "  System Sol\r\n"
                                 "  Date MJD " + FormatMjd(modifiedJulianDate) + "\r\n"
                                 "END_ENVIRONMENT\r\n"
                                 "BEGIN_FOCUS\r\n"
                                 "  Ship " + name + "\r\n"
                                 "END_FOCUS\r\n"
                                 "BEGIN_SHIPS\r\n"
                                 "END_SHIPS\r\n";
    auto saved = Save(skeleton, setup);
    if (auto* conflict = std::get_if<ScenarioConflict>(&saved)) {
        return std::move(*conflict);
    }
    return Join(skeleton, std::get<SavedCraft>(saved));
}

double ScenarioFile::ModifiedJulianDate(std::int64_t unixSeconds)
{
    constexpr double kSecondsPerDay = 86400.0;
    constexpr double kUnixEpochMjd = 40587.0;  // 1970-01-01
    return static_cast<double>(unixSeconds) / kSecondsPerDay + kUnixEpochMjd;
}
