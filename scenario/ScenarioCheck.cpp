#include "scenario/ScenarioCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "scenario/CraftSection.h"
#include "scenario/ScenarioLines.h"
#include "scenario/StartPosition.h"
#include "scenario/Utf8.h"

namespace {

using namespace std::string_view_literals;
using ScenarioLines::Line;
using ScenarioLines::SameIgnoringCase;
using Severity = ScenarioFinding::Severity;
using Findings = std::vector<ScenarioFinding>;

constexpr std::string_view kBeginShips = "BEGIN_SHIPS"sv;
constexpr std::string_view kBody = "Moon"sv;
// A name in a message is cut after this many characters: a head line too long
// for the simulator would otherwise make a message too long to read.
constexpr std::size_t kShownCharacters = 64;
// A list of craft in a message names this many and counts the rest.
constexpr std::size_t kListedCraft = 5;

void Add(Findings& findings, std::size_t line, Severity level, std::string craft, std::string_view code,
         std::string message)
{
    findings.push_back({line, level, std::move(craft), code, std::move(message)});
}

bool IsControl(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

// UTF-8 text fit for a one-line message: control characters spelled out as
// <U+001B>, and anything past kShownCharacters characters cut off.
std::string Visible(std::string_view utf8)
{
    constexpr auto kHex = "0123456789ABCDEF"sv;
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size(); ++characters) {
        if (characters == kShownCharacters) {
            shown.append("...");
            break;
        }
        const std::size_t from = at;
        const char32_t c = Utf8::Next(utf8, at);
        if (c == Utf8::kInvalid) {
            shown.append("\xEF\xBF\xBD");
        } else if (IsControl(c)) {
            shown.append("<U+00");
            shown.push_back(kHex[(c >> 4) & 0xF]);
            shown.push_back(kHex[c & 0xF]);
            shown.push_back('>');
        } else {
            shown.append(utf8.substr(from, at - from));
        }
    }
    return shown;
}

// Bytes of the text shown in a message: decoded as the section reads the text.
std::string Shown(const CraftSection& section, std::string_view bytes)
{
    return Visible(section.Shown(bytes));
}

// A craft's name in a message; an empty one shows as "".
std::string Name(const CraftSection& section, std::string_view bytes)
{
    return bytes.empty() ? std::string("\"\"") : Shown(section, bytes);
}

std::string Quoted(const CraftSection& section, std::string_view bytes)
{
    std::string quoted = "\"";
    quoted.append(Shown(section, bytes)).append("\"");
    return quoted;
}

// "craft Kestrel", or "module VD-PL01" for a block with an ATTACHED line.
std::string Subject(const CraftSection& section, const SectionBlock& block)
{
    std::string subject = block.Attached ? "module " : "craft ";
    subject.append(Name(section, block.Name));
    return subject;
}

std::string AtLine(std::size_t line)
{
    std::string text = " (line ";
    text.append(std::to_string(line)).append(")");
    return text;
}

using BlockIterator = std::deque<SectionBlock>::const_iterator;

// "Kestrel", "Kestrel and Heron", "A, B, C, D, E and 3 more".
std::string CraftList(const CraftSection& section, const BlockIterator& first, const BlockIterator& last)
{
    const auto count = static_cast<std::size_t>(last - first);
    std::string list;
    const std::size_t listed = count > kListedCraft + 1 ? kListedCraft : count;
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0) {
            list.append(i + 1 == count ? " and " : ", ");
        }
        list.append(Name(section, first[static_cast<std::ptrdiff_t>(i)].Name));
    }
    if (listed < count) {
        list.append(" and ").append(std::to_string(count - listed)).append(" more");
    }
    return list;
}

// A whole number that starts the text, as the simulator's number reading takes it.
std::optional<int> LeadingNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data()) {
        return std::nullopt;
    }
    return value;
}

// "132.30 MHz (step 486)": steps of 0.05 MHz above 108 MHz, worked in
// hundredths so that no binary fraction shows.
std::string Channel(int step)
{
    const long long hundredths = 10800 + 5LL * step;
    const long long cents = hundredths % 100;
    std::string text = std::to_string(hundredths / 100);
    text.append(cents < 10 ? ".0" : ".").append(std::to_string(cents));
    text.append(" MHz (step ").append(std::to_string(step)).append(")");
    return text;
}

// A line that begins with BEGIN_SHIPS: its first byte and its number.
struct BeginShipsLine {
    std::size_t Begin = 0;
    std::size_t Number = 0;
};

// Every line of the text from `from` on that begins with BEGIN_SHIPS goes
// into `found`; those that would but for their indentation are warned of. Up
// to line `stop` (0: to the end).
void FindBeginShipsLines(std::string_view text, std::size_t from, std::size_t firstLine, std::size_t stop,
                         bool sectionFound, Findings& findings, std::vector<BeginShipsLine>& found)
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
            std::string message =
                "BEGIN_SHIPS is indented: the simulator looks only for a line that begins with it, so it never "
                "finds this one";
            message.append(sectionFound ? "" : ", and the file has no craft section");
            Add(findings, number, Severity::Warning, {}, "indented-begin-ships", std::move(message));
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
    FindBeginShipsLines(text, 0, 1, section.BeginLine(), true, findings, seconds);
    if (section.End()) {
        FindBeginShipsLines(text, *section.End(), section.EndLine(), 0, true, findings, seconds);
    }
    // Each second section is read on its own, up to the next, for the craft it seems to hold.
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        const std::size_t end = i + 1 < seconds.size() ? seconds[i + 1].Begin : text.size();
        const auto other = CraftSection::Read(text.substr(0, end).substr(seconds[i].Begin));
        std::string message = "a second BEGIN_SHIPS: the simulator reads craft only after the first";
        message.append(AtLine(section.BeginLine()));
        const auto* read = std::get_if<CraftSection>(&other);
        if (read != nullptr && !read->Blocks().empty()) {
            const auto& blocks = read->Blocks();
            message.append(", so ").append(CraftList(section, blocks.begin(), blocks.end()));
            message.append(blocks.size() == 1 ? " here is never loaded" : " here are never loaded");
        } else {
            message.append(", and never reads what follows here as craft");
        }
        Add(findings, seconds[i].Number, Severity::Warning, {}, "second-begin-ships", std::move(message));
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
        if (fault.What == HeadLineFault::Kind::TooLong) {
            const Line line = ScenarioLines::LineAt(text, fault.Begin);
            const auto lost = static_cast<std::size_t>(blocks.end() - from);
            std::string message = "the head line of ";
            message.append(Subject(section, *from)).append(" is ").append(std::to_string(line.End - line.Begin));
            message.append(
                " bytes long, more than the 255 the simulator reads: it stops reading craft here and loses ");
            if (lost > 1) {
                message.append(std::to_string(lost)).append(" craft: ");
            }
            message.append(CraftList(section, from, blocks.end()));
            Add(findings, fault.Line, Severity::Error, section.Shown(from->Name), "head-line-too-long",
                std::move(message));
            continue;
        }
        const bool blank = ScenarioLines::Trim(ScenarioLines::Raw(text, ScenarioLines::LineAt(text, fault.Begin)))
                               .empty();
        std::string message = blank ? "blank line" : "comment line";
        message.append(" where a craft's head line is due, ");
        if (from == blocks.begin()) {
            message.append("at the start of the craft section");
        } else {
            message.append("after the block of ").append(Name(section, std::prev(from)->Name));
        }
        message.append(": the simulator reads a craft with no name and no class here and stops the load with an error");
        Add(findings, fault.Line, Severity::Error, {}, "blank-head-line", std::move(message));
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
        std::string message = "the head line ";
        message.append(Quoted(section, head))
            .append(" is cut at its ';', which starts a comment: the simulator reads ");
        message.append("the craft ").append(Name(section, block.Name));
        message.append(", and the class is the name, ").append(Shown(section, block.Class));
        Add(findings, block.Line, Severity::Warning, section.Shown(block.Name), "semicolon-in-name",
            std::move(message));
    } else if (!block.HasColon) {
        std::string message = "the head line of ";
        message.append(Subject(section, block))
            .append(" names no class: the class is the name, so the simulator loads ");
        message.append(Name(section, block.Name)).append(" as a craft of class ").append(Shown(section, block.Class));
        Add(findings, block.Line, Severity::Warning, section.Shown(block.Name), "no-class", std::move(message));
    }
}

void CheckBlockEnd(const CraftSection& section, const SectionBlock& block, Findings& findings)
{
    if (block.Closed && block.EndShipsInside == 0) {
        return;
    }
    std::string message = "the block of ";
    message.append(Subject(section, block));
    if (block.EndShipsInside == 0) {
        message.append(" never ends: no END follows before the end of the file, so the craft section never closes");
    } else if (!block.Closed) {
        message.append(" never ends: its reader takes END_SHIPS").append(AtLine(block.EndShipsInside));
        message.append(" and every line after it as the craft's own, to the end of the file");
    } else {
        message.append(" has no END before END_SHIPS").append(AtLine(block.EndShipsInside));
        message.append(
            ": its reader takes END_SHIPS and the lines after it as the craft's own, up to the END on line ");
        const std::string_view inside = section.Text().substr(block.Begin, block.End - 1 - block.Begin);
        message.append(
            std::to_string(block.Line + static_cast<std::size_t>(std::count(inside.begin(), inside.end(), '\n'))));
        message.append(", and the simulator reads the lines after that as craft");
    }
    Add(findings, block.Line, Severity::Error, section.Shown(block.Name), "block-not-closed", std::move(message));
}

// The craft by name, as the simulator looks craft up: the first of each
// name, ASCII case aside; and where names repeat, the first of each exact
// spelling, which tells the craft a reader of the name means.
struct NameIndex {
    std::unordered_map<std::string, const SectionBlock*> First;  // by lowered name
    std::unordered_map<std::string_view, const SectionBlock*> Exact;
};

const SectionBlock* Find(const NameIndex& names, std::string_view name)
{
    const auto found = names.First.find(ScenarioLines::LowerCase(name));
    return found == names.First.end() ? nullptr : found->second;
}

// The craft a reader of the name takes it for: the first of exactly that
// name, else the one the simulator finds.
const SectionBlock* Seeming(const NameIndex& names, std::string_view name)
{
    const auto exact = names.Exact.find(name);
    return exact == names.Exact.end() ? Find(names, name) : exact->second;
}

// Indexes every block's name, and warns of each that repeats an earlier one.
NameIndex IndexNames(const CraftSection& section, Findings& findings)
{
    NameIndex names;
    names.First.reserve(section.Blocks().size());
    for (const SectionBlock& block : section.Blocks()) {
        const auto [first, added] = names.First.emplace(ScenarioLines::LowerCase(block.Name), &block);
        if (added) {
            continue;
        }
        const SectionBlock& earlier = *first->second;
        names.Exact.emplace(earlier.Name, &earlier);
        names.Exact.emplace(block.Name, &block);
        std::string message = Subject(section, block);
        message.append(" has the name of ").append(Name(section, earlier.Name)).append(AtLine(earlier.Line));
        message.append(earlier.Name == block.Name ? "" : ", ASCII case aside");
        message.append(": the simulator finds a craft by name without regard to case and always takes ");
        message.append(Name(section, earlier.Name)).append(", the first, so modules meant for either attach to it");
        Add(findings, block.Line, Severity::Warning, section.Shown(block.Name), "same-name", std::move(message));
    }
    return names;
}

// Where a module's ATTACHED line ties it, against what the line seems to say;
// gives the craft it is attached to, if any.
const SectionBlock* CheckAttachment(const CraftSection& section, const NameIndex& names, const SectionBlock& block,
                                    Findings& findings)
{
    const SectionBlock* real = block.AttachedTo.empty() ? nullptr : Find(names, block.AttachedTo);
    const SectionBlock* seeming = real == nullptr ? nullptr : Seeming(names, block.AttachedText);
    if (real != nullptr && real == seeming) {
        return real;
    }
    const bool cut = block.AttachedText != block.AttachedTo;
    std::string message = Subject(section, block);
    std::string_view code = "attached-to-nothing";
    if (block.AttachedTo.empty()) {
        message.append(" is left unattached: its ATTACHED line names no craft");
    } else if (real == nullptr) {
        message.append(" is left unattached: its ATTACHED line names ").append(Quoted(section, block.AttachedText));
        if (cut) {
            message.append(", which the simulator reads as ").append(Quoted(section, block.AttachedTo));
        }
        message.append(", and no craft has that name");
    } else if (cut) {
        code = "attached-name-cut";
        message.append(" is attached to ").append(Name(section, real->Name)).append(AtLine(real->Line));
        message.append(", not to ").append(Quoted(section, block.AttachedText));
        message.append(": the simulator reads the name of an ATTACHED line up to its first blank");
    } else {
        code = "attached-other-case";
        message.append(" is attached to ").append(Name(section, real->Name)).append(AtLine(real->Line));
        message.append(", not to ").append(Name(section, seeming->Name)).append(AtLine(seeming->Line));
        message.append(": the simulator takes the first craft whose name matches, ASCII case aside");
    }
    Add(findings, block.AttachedLine, Severity::Warning, section.Shown(block.Name), code, std::move(message));
    return real;
}

// Who first uses a radio channel: a block's line, or one of the base's pads.
struct ChannelUser {
    const SectionBlock* Block = nullptr;  // none for a pad
    std::string_view What;                // "XPDR", "IDS", "NAVFREQ"; empty while the channel is free
    std::size_t Line = 0;
    int Pad = 0;
};

// Steps below this are looked up in a table: the radios reach a few hundred steps.
constexpr int kTabledSteps = 1 << 16;

// What the checks of the craft's own lines share from block to block.
struct BodyChecks {
    std::vector<ChannelUser> Channels;                  // by step, below kTabledSteps
    std::unordered_map<int, ChannelUser> HighChannels;  // the rest
    std::array<const SectionBlock*, kPadCount> PadHolders{};
    std::array<std::size_t, kPadCount> PadLines{};
    std::vector<int> Reported;  // the channels already reported for the block at hand
};

ChannelUser& UserOf(BodyChecks& checks, int step)
{
    if (step >= kTabledSteps) {
        return checks.HighChannels[step];
    }
    const auto at = static_cast<std::size_t>(step);
    if (at >= checks.Channels.size()) {
        checks.Channels.resize(at + 1);
    }
    return checks.Channels[at];
}

void UseChannel(const CraftSection& section, BodyChecks& checks, const SectionBlock& block, std::string_view what,
                std::string_view word, std::size_t line, Findings& findings)
{
    const auto step = ScenarioLines::WholeNumber(word);
    if (!step) {
        return;
    }
    ChannelUser& first = UserOf(checks, *step);
    if (first.What.empty() && first.Pad == 0) {
        first = {&block, what, line, 0};
        return;
    }
    if (first.Block == &block
        || std::find(checks.Reported.begin(), checks.Reported.end(), *step) != checks.Reported.end()) {
        return;
    }
    checks.Reported.push_back(*step);
    std::string message = Subject(section, block);
    message.append("'s ").append(what).append(" is on ").append(Channel(*step));
    if (first.Block == nullptr) {
        message.append(", the channel of pad ").append(std::to_string(first.Pad)).append(" of ").append(kBaseName);
    } else {
        message.append(", as is ").append(Subject(section, *first.Block)).append("'s ").append(first.What);
        message.append(AtLine(first.Line));
    }
    message.append(": the two interfere");
    Add(findings, line, Severity::Warning, section.Shown(block.Name), "channel-shared", std::move(message));
}

// A landed craft's BASE line, "BASE <name>:<pad>": the name runs to the colon.
void CheckBase(const CraftSection& section, BodyChecks& checks, const SectionBlock& block, bool attached,
               std::string_view value, std::size_t line, Findings& findings)
{
    const auto colon = value.find(':');
    const std::string_view name = value.substr(0, colon);
    const std::string_view padText = colon == std::string_view::npos ? std::string_view{}
                                                                     : ScenarioLines::Trim(value.substr(colon + 1));
    const auto pad = LeadingNumber(padText);
    std::string message = Subject(section, block);
    if (!SameIgnoringCase(name, kBaseName)) {
        message.append(" stands at base ").append(Quoted(section, name));
        message.append(
            ", which the Moon does not have: the simulator stops the load with an error (the Moon's base is ");
        message.append(kBaseName).append(")");
        Add(findings, line, Severity::Error, section.Shown(block.Name), "unknown-base", std::move(message));
    } else if (!pad || *pad < 1 || *pad > kPadCount) {
        // An error, as an unknown base is: the simulator has no place on the
        // Moon to put the craft, and nothing says where it ends up, if the
        // load goes on at all.
        if (padText.empty()) {
            message.append(" names no pad of ").append(kBaseName);
        } else {
            message.append(" stands on pad ").append(Shown(section, padText)).append(" of ").append(kBaseName);
            message.append(", which has pads 1 to ").append(std::to_string(kPadCount));
        }
        message.append(": the simulator has no such pad to put it on");
        Add(findings, line, Severity::Error, section.Shown(block.Name), "no-such-pad", std::move(message));
    } else if (!attached) {  // a module stands where its craft stands
        const auto at = static_cast<std::size_t>(*pad - 1);
        const SectionBlock* holder = checks.PadHolders.at(at);
        if (holder == nullptr) {
            checks.PadHolders.at(at) = &block;
            checks.PadLines.at(at) = line;
            return;
        }
        message.append(" stands on pad ").append(std::to_string(*pad)).append(" of ").append(kBaseName).append(", as ");
        message.append(Name(section, holder->Name)).append(" does").append(AtLine(checks.PadLines.at(at)));
        message.append(": the simulator puts both at the pad's centre");
        Add(findings, line, Severity::Warning, section.Shown(block.Name), "pad-taken", std::move(message));
    }
}

// Most of a craft's lines are none of STATUS, BASE, XPDR, IDS and NAVFREQ:
// their first letter tells, before the line is cleaned and split.
bool MayBeOfInterest(std::string_view raw)
{
    std::size_t at = 0;
    while (at < raw.size() && (raw[at] == ' ' || raw[at] == '\t')) {
        ++at;
    }
    if (at == raw.size()) {
        return false;
    }
    const char first = static_cast<char>(raw[at] | 0x20);
    return first == 's' || first == 'b' || first == 'x' || first == 'i' || first == 'n';
}

// The craft's own lines: where it stands and which channels it sends on.
void CheckBody(const CraftSection& section, BodyChecks& checks, const SectionBlock& block, bool attached,
               Findings& findings)
{
    const std::string_view text = section.Text().substr(0, block.End);
    bool landedOnMoon = false;
    bool statusSeen = false;
    std::string_view base;
    std::size_t baseLine = 0;
    checks.Reported.clear();
    ScenarioLines::ForEach(text, block.BodyBegin, block.Line + 1, [&](const Line& line, std::size_t number) {
        const std::string_view raw = ScenarioLines::Raw(text, line);
        if (!MayBeOfInterest(raw)) {
            return true;
        }
        const std::string_view cleaned = ScenarioLines::Clean(raw);
        const std::string_view keyword = ScenarioLines::Keyword(cleaned);
        const std::string_view value = ScenarioLines::AfterKeyword(cleaned);
        if (SameIgnoringCase(keyword, "STATUS"sv) && !statusSeen) {
            statusSeen = true;
            landedOnMoon = SameIgnoringCase(ScenarioLines::Keyword(value), "Landed"sv)
                           && SameIgnoringCase(ScenarioLines::Keyword(ScenarioLines::AfterKeyword(value)), kBody);
        } else if (SameIgnoringCase(keyword, "BASE"sv) && baseLine == 0) {
            base = value;
            baseLine = number;
        } else if (SameIgnoringCase(keyword, "XPDR"sv)) {
            UseChannel(section, checks, block, "XPDR"sv, ScenarioLines::Keyword(value), number, findings);
        } else if (SameIgnoringCase(keyword, "IDS"sv)) {
            const auto colon = value.find(':');
            if (colon != std::string_view::npos) {
                UseChannel(section, checks, block, "IDS"sv, ScenarioLines::Keyword(value.substr(colon + 1)), number,
                           findings);
            }
        } else if (SameIgnoringCase(keyword, "NAVFREQ"sv)) {
            for (std::string_view rest = value; !rest.empty(); rest = ScenarioLines::AfterKeyword(rest)) {
                UseChannel(section, checks, block, "NAVFREQ"sv, ScenarioLines::Keyword(rest), number, findings);
            }
        }
        return true;
    });
    if (landedOnMoon && baseLine != 0) {
        CheckBase(section, checks, block, attached, base, baseLine, findings);
    }
}

void CheckSection(const CraftSection& section, Findings& findings)
{
    CheckOtherSections(section, findings);
    CheckHeadLineFaults(section, findings);
    const NameIndex names = IndexNames(section, findings);
    BodyChecks checks;
    for (int pad = 1; pad <= kPadCount; ++pad) {
        UserOf(checks, kFirstPadStep + 2 * (pad - 1)).Pad = pad;
    }
    bool allClosed = true;
    for (const SectionBlock& block : section.Blocks()) {
        CheckHeadLine(section, block, findings);
        CheckBlockEnd(section, block, findings);
        allClosed = allClosed && block.Closed && block.EndShipsInside == 0;
        const bool attached = block.Attached && CheckAttachment(section, names, block, findings) != nullptr;
        CheckBody(section, checks, block, attached, findings);
    }
    if (!section.End() && allClosed) {
        Add(findings, section.BeginLine(), Severity::Warning, {}, "section-not-closed",
            "the craft section never closes with END_SHIPS: the simulator reads craft to the end of the file");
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
        case ConflictReason::TooLarge:
            Add(findings, 0, Severity::Error, {}, "file-too-large",
                "the file is larger than 16 MiB, too large for a scenario: nothing in it is checked");
            break;
        case ConflictReason::NoCraftSection: {
            Add(findings, 0, Severity::Error, {}, "no-craft-section",
                "no line begins with BEGIN_SHIPS: the simulator loads no craft from this file");
            std::vector<BeginShipsLine> none;
            FindBeginShipsLines(text, 0, 1, 0, false, findings, none);
            break;
        }
        default: {
            const void* nul = std::memchr(text.data(), '\0', text.size());
            const auto at = nul == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
            const auto line = static_cast<std::size_t>(
                                  std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'))
                              + 1;
            Add(findings, line, Severity::Error, {}, "nul-byte",
                "a NUL byte, which no scenario text holds: nothing in the file is checked");
            break;
        }
        }
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ScenarioFinding& a, const ScenarioFinding& b) { return a.Line < b.Line; });
    return findings;
}

}  // namespace ScenarioCheck
