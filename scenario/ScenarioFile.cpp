#include "scenario/ScenarioFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "scenario/Utf8.h"
#include "scenario/VesselName.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kVardunClass = "Vardun"sv;

std::string_view TrimEnd(std::string_view text)
{
    const auto last = text.find_last_not_of(" \t\r"sv);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view TrimStart(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t"sv);
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view Trim(std::string_view text)
{
    return TrimStart(TrimEnd(text));
}

// One line: where it starts, where the next one starts, and its text with the
// line break and any blanks or CRs before it taken off, as keywords are matched.
struct Line {
    std::size_t Begin = 0;
    std::size_t Next = 0;
    std::string_view Key;
};

Line LineAt(std::string_view text, std::size_t at)
{
    const void* found = std::memchr(text.data() + at, '\n', text.size() - at);
    const std::size_t end =
        found == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    return {at, found == nullptr ? end : end + 1, TrimEnd(text.substr(at, end - at))};
}

// NUL-free UTF-8. Scenario files are mostly ASCII, so eight bytes at a time
// are checked for a high bit or a zero byte before falling back to decoding.
bool IsScenarioText(std::string_view text)
{
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.size() - at >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, sizeof word);
            if (((word | ((word - kOnes) & ~word)) & kHigh) == 0) {
                at += 8;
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
    if (!line.starts_with(kKeyword) || (line.size() > kKeyword.size() && line[kKeyword.size()] != ' '
                                        && line[kKeyword.size()] != '\t')) {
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

// Input bytes [Begin, End) give way to Text.
struct Edit {
    std::size_t Begin;
    std::size_t End;
    std::string Text;
};

std::variant<ScenarioWriter::ModuleNames, ScenarioConflict> ChooseModuleNames(const std::vector<ScenarioBlock>& blocks,
                                                                             const CraftBlocks& craft,
                                                                             std::string_view craftName,
                                                                             std::array<bool, 2> occupied)
{
    ScenarioWriter::ModuleNames names;
    const std::array<std::string*, 2> chosen{&names.slot1, &names.slot2};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const std::string_view usual = *chosen[slot];
        if (!occupied[slot]) {
            continue;
        }
        const std::string what =
            "\"" + std::string(usual) + "\" is the name of the module in slot " + std::to_string(slot + 1);
        if (craftName == usual) {
            return Conflict(ConflictReason::ModuleNameHeldByCraft, usual, what + ", and of the craft itself.");
        }
        const bool standing = std::any_of(blocks.begin(), blocks.end(), [usual](const ScenarioBlock& block) {
            return block.Name == usual && !block.Attached;
        });
        if (standing) {
            return Conflict(ConflictReason::ModuleNameHeldByCraft, usual,
                            what + ", yet a block of that name stands in the file unattached."
                                   " Rename or remove it first.");
        }
    }

    // Only names of the VD-PL form can stand in a module's way.
    std::unordered_set<std::string_view> taken{craftName};
    for (const ScenarioBlock& block : blocks) {
        if (block.Name.starts_with("VD-PL"sv)
            && std::find(craft.Modules.begin(), craft.Modules.end(), &block) == craft.Modules.end()) {
            taken.insert(block.Name);
        }
    }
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

// One edit for each of the craft's old blocks (in file order): the comment
// lines it held, then the new blocks that take its place. A new block takes
// its counterpart's place, else a left-over old block's, else goes after the
// last old block. No edits when the craft has no old blocks.
std::vector<Edit> PlaceBlocks(std::string_view text, const std::vector<const ScenarioBlock*>& old,
                              const ScenarioBlock* head, const std::vector<NewBlock>& added)
{
    std::vector<Edit> edits;
    for (const ScenarioBlock* block : old) {
        Edit& edit = edits.emplace_back(Edit{block->Begin, block->End, {}});
        for (std::size_t at = LineAt(text, block->Begin).Next; at < block->End;) {
            const Line line = LineAt(text, at);
            if (TrimStart(line.Key).starts_with(';')) {
                edit.Text.append(text.substr(line.Begin, line.Next - line.Begin));
            }
            at = line.Next;
        }
    }
    if (edits.empty()) {
        return edits;
    }
    std::vector<bool> filled(old.size(), false);
    std::vector<bool> placed(added.size(), false);
    auto place = [&](std::size_t n, std::size_t o) {
        edits[o].Text += added[n].Text;
        filled[o] = true;
        placed[n] = true;
    };
    for (std::size_t n = 0; n < added.size(); ++n) {
        for (std::size_t o = 0; o < old.size() && !placed[n]; ++o) {
            const bool counterpart = added[n].Port < 0 ? old[o] == head
                                                       : old[o] != head && old[o]->AttachedPort == added[n].Port;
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
                edits.back().Text += added[n].Text;
            }
        }
    }
    return edits;
}

// The text with the edits made, and where each one landed.
void Apply(std::string_view text, const std::vector<Edit>& edits, SavedCraft& saved)
{
    std::size_t size = text.size();
    for (const Edit& edit : edits) {
        size = size - (edit.End - edit.Begin) + edit.Text.size();
    }
    saved.Text.reserve(size);
    std::size_t cursor = 0;
    for (const Edit& edit : edits) {
        saved.Text.append(text.substr(cursor, edit.Begin - cursor));
        const std::size_t outBegin = saved.Text.size();
        saved.Text += edit.Text;
        saved.Splices.push_back({edit.Begin, edit.End, outBegin, saved.Text.size()});
        cursor = edit.End;
    }
    saved.Text.append(text.substr(cursor));
}

std::string FormatMjd(double mjd)
{
    // Room for the largest double in fixed notation.
    std::array<char, 400> figures{};
    const auto result =
        std::to_chars(figures.data(), figures.data() + figures.size(), mjd, std::chars_format::fixed, 4);
    return {figures.data(), result.ptr};
}

}  // namespace

ScenarioFile::ScenarioFile(std::string_view text) : m_text(text), m_lineEnding(FirstLineEnding(text)) {}

std::variant<ScenarioFile, ScenarioConflict> ScenarioFile::Parse(std::string_view text)
{
    if (text.size() > kMaxTextBytes) {
        return Conflict(ConflictReason::TooLarge, {}, "The file is larger than 16 MiB, too large for a scenario.");
    }
    if (!IsScenarioText(text)) {
        return Conflict(ConflictReason::NotScenarioText, {},
                        "The file is not a scenario text: it holds NUL bytes or is not UTF-8.");
    }
    ScenarioFile file(text);
    std::size_t at = text.starts_with("\xEF\xBB\xBF"sv) ? 3 : 0;
    bool found = false;
    while (at < text.size()) {
        const Line line = LineAt(text, at);
        at = line.Next;
        if (!line.Key.starts_with("BEGIN_"sv) || !IsSectionWord(line.Key.substr(6))) {
            continue;
        }
        const std::string_view word = line.Key.substr(6);
        if (word == "SHIPS"sv) {
            if (found) {
                return Conflict(ConflictReason::SeveralCraftSections, "SHIPS",
                                "The file has more than one craft section (BEGIN_SHIPS).");
            }
            found = true;
            if (auto conflict = file.ReadSection(at, false)) {
                return *std::move(conflict);
            }
            continue;
        }
        const std::string closing = "END_" + std::string(word);
        bool closed = false;
        while (at < text.size() && !closed) {
            const Line inner = LineAt(text, at);
            at = inner.Next;
            closed = inner.Key == closing;
        }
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
    if (text.size() > kMaxTextBytes) {
        return Conflict(ConflictReason::TooLarge, {}, "The text is larger than 16 MiB, too large for a scenario.");
    }
    if (!IsScenarioText(text)) {
        return Conflict(ConflictReason::NotScenarioText, {},
                        "The text is not a scenario text: it holds NUL bytes or is not UTF-8.");
    }
    ScenarioFile file(text);
    std::size_t at = 0;
    if (auto conflict = file.ReadSection(at, true)) {
        return *std::move(conflict);
    }
    return file;
}

std::optional<ScenarioConflict> ScenarioFile::ReadSection(std::size_t& at, bool blocksOnly)
{
    const std::string_view text = m_text;
    while (at < text.size()) {
        const Line line = LineAt(text, at);
        at = line.Next;
        if (!blocksOnly && line.Key == "END_SHIPS"sv) {
            m_sectionEnd = line.Begin;
            return std::nullopt;
        }
        const char first = line.Key.empty() ? ' ' : line.Key.front();
        const auto colon = line.Key.find(':');
        if (first == ' ' || first == '\t' || (!blocksOnly && first == ';') || colon == std::string_view::npos) {
            continue;  // blank, comment, or a stray line: the user's, kept as it is
        }
        ScenarioBlock block;
        block.Begin = line.Begin;
        block.Name = TrimEnd(line.Key.substr(0, colon));
        block.Class = Trim(line.Key.substr(colon + 1));
        bool closed = false;
        while (at < text.size() && !closed) {
            const Line body = LineAt(text, at);
            at = body.Next;
            if (body.Key == "END"sv) {
                block.End = body.Next;
                closed = true;
            } else if (!blocksOnly && body.Key == "END_SHIPS"sv) {
                return Conflict(ConflictReason::BlockNotClosed, block.Name,
                                "The block \"" + std::string(block.Name) + "\" has no END before END_SHIPS.");
            } else if (!block.Attached) {
                ReadAttachment(TrimStart(body.Key), block);
            }
        }
        if (!closed) {
            if (!blocksOnly) {
                return SectionNotClosed("SHIPS"sv);
            }
            return Conflict(ConflictReason::BlockNotClosed, block.Name,
                            "The block \"" + std::string(block.Name) + "\" has no END.");
        }
        m_blocks.push_back(block);
    }
    if (!blocksOnly) {
        return SectionNotClosed("SHIPS"sv);
    }
    m_sectionEnd = text.size();
    return std::nullopt;
}

std::variant<CraftBlocks, ScenarioConflict> ScenarioFile::FindCraft(std::string_view name) const
{
    CraftBlocks craft;
    for (const ScenarioBlock& block : m_blocks) {
        if (block.Name == name) {
            if (block.Class != kVardunClass) {
                return Conflict(ConflictReason::NameTakenByOtherClass, name,
                                "A craft of class " + std::string(block.Class) + " is already called \""
                                    + std::string(name) + "\".");
            }
            if (craft.Head != nullptr) {
                return Conflict(ConflictReason::DuplicateCraft, name,
                                "The file holds two craft called \"" + std::string(name) + "\".");
            }
            craft.Head = &block;
        } else if (block.Attached && block.AttachedTo == name && block.Class != kVardunClass) {
            craft.Modules.push_back(&block);
        }
    }
    return craft;
}

std::variant<SavedCraft, ScenarioConflict> ScenarioFile::SaveCraft(const VesselSetup& setup) const
{
    const std::string_view craftName = VesselName::Effective(setup.VesselName);
    if (auto conflict = CheckRecord(craftName, setup.StatusText)) {
        return *std::move(conflict);
    }
    auto found = FindCraft(craftName);
    if (auto* conflict = std::get_if<ScenarioConflict>(&found)) {
        return *std::move(conflict);
    }
    const CraftBlocks& craft = std::get<CraftBlocks>(found);
    auto names = ChooseModuleNames(m_blocks, craft, craftName, {IsPayload(setup.Slot1), IsPayload(setup.Slot2)});
    if (auto* conflict = std::get_if<ScenarioConflict>(&names)) {
        return *std::move(conflict);
    }

    SavedCraft saved;
    saved.Modules = std::get<ScenarioWriter::ModuleNames>(std::move(names));
    std::vector<NewBlock> added{{WithLineEnding(ScenarioWriter::WriteVesselBlock(setup), m_lineEnding), -1}};
    auto addModule = [&](int slot, PayloadKind kind, const std::string& name) {
        std::string block = ScenarioWriter::WritePayloadBlock(slot, kind, setup.StatusText, craftName, name);
        if (!block.empty()) {
            added.push_back({WithLineEnding(std::move(block), m_lineEnding), slot - 1});
        }
    };
    addModule(1, setup.Slot1, saved.Modules.slot1);
    addModule(2, setup.Slot2, saved.Modules.slot2);

    std::vector<const ScenarioBlock*> old = craft.Modules;
    if (craft.Head != nullptr) {
        old.push_back(craft.Head);
    }
    std::sort(old.begin(), old.end(), [](const auto* a, const auto* b) { return a->Begin < b->Begin; });
    std::vector<Edit> edits = PlaceBlocks(m_text, old, craft.Head, added);
    if (edits.empty()) {
        // Only text read by ParseBlocks can end without a line break here.
        const bool broken = m_sectionEnd > 0 && m_text[m_sectionEnd - 1] != '\n';
        edits.push_back({m_sectionEnd, m_sectionEnd, broken ? std::string(m_lineEnding) : std::string()});
        for (const NewBlock& block : added) {
            edits.back().Text += block.Text;
        }
    }
    for (const ScenarioBlock* block : old) {
        saved.Replaced.emplace_back(block->Name);
    }
    Apply(m_text, edits, saved);
    saved.Generated = ScenarioWriter::WriteScenario(setup, saved.Modules);
    return saved;
}

std::variant<SavedCraft, ScenarioConflict> ScenarioFile::Save(std::string_view text, const VesselSetup& setup)
{
    auto file = Parse(text);
    if (auto* conflict = std::get_if<ScenarioConflict>(&file)) {
        return *std::move(conflict);
    }
    return std::get<ScenarioFile>(file).SaveCraft(setup);
}

std::variant<SavedCraft, ScenarioConflict> ScenarioFile::NewScenario(const VesselSetup& setup,
                                                                     double modifiedJulianDate)
{
    const std::string_view craftName = VesselName::Effective(setup.VesselName);
    if (auto conflict = CheckRecord(craftName, setup.StatusText)) {
        return *std::move(conflict);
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
    return Save(skeleton, setup);
}

double ScenarioFile::ModifiedJulianDate(std::int64_t unixSeconds)
{
    constexpr double kSecondsPerDay = 86400.0;
    constexpr double kUnixEpochMjd = 40587.0;  // 1970-01-01
    return static_cast<double>(unixSeconds) / kSecondsPerDay + kUnixEpochMjd;
}
