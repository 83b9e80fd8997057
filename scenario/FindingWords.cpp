/*
 * Turns a finding into one line of text for the user. Words holds an optional translate callback;
 * each pattern goes through it first, then Fill puts the arguments in place of %1 to %9. Message
 * picks a pattern by code and by which of the finding's fields are set. Its arguments come from
 * helpers that make names visible and short, list craft, and spell channels and distances.
 * ChannelShared tells which other transmitter shares a channel and which of the two a receiver
 * between them hears.
 */
#include "scenario/FindingWords.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "scenario/StartPosition.h"
#include "scenario/Utf8.h"

namespace {

using namespace std::string_view_literals;
using Heard = ScenarioFinding::Heard;

// A name in a message is cut after this many characters: a head line too long
// for the simulator would otherwise make a message too long to read.
constexpr std::size_t kShownCharacters = 64;
// A list of craft in a message names this many and counts the rest.
constexpr std::size_t kListedCraft = 5;
// The beacon's name in the channel-shared message, beside kBaseName.
constexpr std::string_view kBeaconName = "LBB"sv;

bool IsControl(char32_t c)
{
    // These are the C0 controls below 0x20, DEL, and the C1 range 0x80 to 0x9F. ESC (0x1B) is one;
    // the no-break space (0xA0) is not.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

// UTF-8 text fit for a one-line message: control characters spelled out as
// <U+001B>, and anything past kShownCharacters characters cut off.
std::string Visible(std::string_view utf8)
{
    constexpr auto kHex = "0123456789ABCDEF"sv;
    std::string shown;
    std::size_t characters = 0;
    // Characters are counted, not bytes: Utf8::Next moves `at` past one whole character. A name of
    // exactly 64 characters ends with no "..."; "..." goes in only when a 65th character is due.
    for (std::size_t at = 0; at < utf8.size(); ++characters) {
        if (characters == kShownCharacters) {
            shown.append("...");
            break;
        }
        const std::size_t from = at;
        const char32_t c = Utf8::Next(utf8, at);
        if (c == Utf8::kInvalid) {
            // An invalid sequence becomes U+FFFD, the replacement character, in its UTF-8 bytes.
            shown.append("\xEF\xBF\xBD");
        } else if (IsControl(c)) {
            // Every control is below 0x100, so two hex digits after "00" are enough: 0x1B gives
            // <U+001B> and 0x9F gives <U+009F>.
            shown.append("<U+00");
            shown.push_back(kHex[(c >> 4) & 0xF]);
            shown.push_back(kHex[c & 0xF]);
            shown.push_back('>');
        } else {
            // Any other character is copied in its own bytes, from `from` up to where Next left
            // `at`.
            shown.append(utf8.substr(from, at - from));
        }
    }
    return shown;
}

// A craft's name; an empty one shows as "".
std::string Name(std::string_view name)
{
    // An empty name is shown as two quote marks so the message does not show a gap.
    return name.empty() ? std::string("\"\"") : Visible(name);
}

std::string Quoted(std::string_view text)
{
    // A cut name keeps its "..." inside the quotes.
    std::string quoted = "\"";
    quoted.append(Visible(text)).append("\"");
    return quoted;
}

std::string_view RadioKeyword(Transmitter kind)
{
    // Any kind but Ids reads XPDR.
    return kind == Transmitter::Ids ? "IDS"sv : "XPDR"sv;
}

// "132.30" for step 486: steps of 0.05 MHz above 108 MHz, worked in
// hundredths so that no binary fraction shows.
std::string Megahertz(int step)
{
    // For step 486: 10800 + 2430 = 13230, giving "132" and then ".30". For step 1: 10805 gives
    // cents 5, which reads "108.05" through the ".0" branch.
    const long long hundredths = 10800 + 5LL * step;
    const long long cents = hundredths % 100;
    std::string text = std::to_string(hundredths / 100);
    text.append(cents < 10 ? ".0" : ".").append(std::to_string(cents));
    return text;
}

std::string Figure(double value, int decimals)
{
    std::array<char, 32> text{};
    // to_chars writes the fixed form with `decimals` digits after the point, no exponent, and a
    // point whatever the locale: 12.46 with 1 decimal gives "12.5".
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    return {text.data(), end.ptr};
}

// The patterns turned into the language shown, and filled.
class Words {
public:
    // A null translate leaves every pattern in English as written.
    explicit Words(FindingWords::Translate translate) : m_translate(translate) {}

    // `pattern` with %1 to %9 replaced by the arguments, in one pass, so that
    // an argument that holds a % is never read as a place to fill.
    std::string Fill(const char* pattern, std::initializer_list<std::string_view> arguments = {}) const
    {
        // The pattern is translated before it is filled, so a translation may move %1 to %9
        // anywhere in its sentence.
        const std::string translated = m_translate == nullptr ? std::string(pattern) : m_translate(pattern);
        std::string filled;
        for (std::size_t at = 0; at < translated.size(); ++at) {
            const char c = translated[at];
            // '1' to '9' after a % give indexes 0 to 8. A smaller character wraps to a huge
            // size_t, and a % at the end gets arguments.size(); either way the % stays as written.
            // "100%" keeps its %, and "%5" with two arguments stays "%5".
            const std::size_t index = at + 1 < translated.size() ? static_cast<std::size_t>(translated[at + 1] - '1')
                                                                 : arguments.size();
            if (c == '%' && index < arguments.size()) {
                filled.append(arguments.begin()[index]);
                // The argument is appended whole and never scanned again, and the digit after the
                // % is skipped.
                ++at;
            } else {
                filled.push_back(c);
            }
        }
        return filled;
    }

    // "craft Kestrel", or "module VD-PL01" for a block with an ATTACHED line.
    std::string Subject(const FindingBlock& block) const
    {
        return Fill(block.Module ? "module %1" : "craft %1", {Name(block.Name)});
    }

    // "Kestrel", "Kestrel and Heron", "A, B, C, D, E and 3 more".
    std::string List(const ScenarioFinding& finding) const
    {
        const std::size_t count = finding.NameCount;
        // At most kListedCraft + 1 names are listed, and never more than Names holds. Six craft
        // are all named, "A, B, C, D, E and F", so a list never ends in "and 1 more". Eight give
        // "A, B, C, D, E and 3 more".
        const std::size_t listed = std::min(count > kListedCraft + 1 ? kListedCraft : count, finding.Names.size());
        std::string list;
        for (std::size_t i = 0; i < listed; ++i) {
            const std::string name = Name(finding.Names[i]);
            if (i == 0) {
                list = name;
            } else {
                // The last name takes "and" only when it is the last of all `count`. When the list
                // stops short, commas join the names and "and N more" closes it.
                list = Fill(i + 1 == count ? "%1 and %2" : "%1, %2", {list, name});
            }
        }
        if (listed < count) {
            list = Fill("%1 and %2 more", {list, std::to_string(count - listed)});
        }
        return list;
    }

    // For step 486: "132.30 MHz (step 486)".
    std::string Channel(int step) const { return Fill("%1 MHz (step %2)", {Megahertz(step), std::to_string(step)}); }

    // "250 m", "12.5 km".
    std::string Distance(double metres) const
    {
        // From 999.5 m on, whole metres would round to "1000 m", so kilometres with one decimal
        // take over: 999.7 gives "1.0 km" and 12500 gives "12.5 km".
        if (metres < 999.5) {
            return Fill("%1 m", {Figure(metres, 0)});
        }
        return Fill("%1 km", {Figure(metres / 1000.0, 1)});
    }

    std::string Message(const ScenarioFinding& finding) const;

private:
    std::string ChannelShared(const ScenarioFinding& finding) const;

    FindingWords::Translate m_translate;
};

std::string Words::ChannelShared(const ScenarioFinding& finding) const
{
    const std::string craft = Subject(finding.Craft);
    const std::string radio(RadioKeyword(finding.Sends));
    const std::string pad = std::to_string(finding.Pad);
    std::string other;
    std::string stronger;
    // The other transmitter is a pad of the base, the base's beacon, or (default) another craft's
    // radio. Each case gives a phrase for the other and one for the other being the stronger.
    switch (finding.OtherSends) {
    case Transmitter::Pad:
        other = Fill("the channel of pad %1 of %2", {pad, kBaseName});
        stronger = Fill("pad %1, the stronger", {pad});
        break;
    case Transmitter::Beacon:
        other = Fill("the channel of %1's beacon %2", {kBaseName, kBeaconName});
        stronger = Fill("the beacon, the stronger");
        break;
    default: {
        const std::string otherCraft = Subject(finding.Other);
        const std::string_view otherRadio = RadioKeyword(finding.OtherSends);
        other = Fill("as is %1's %2 (line %3)", {otherCraft, otherRadio, std::to_string(finding.Other.Line)});
        stronger = Fill("%1's %2, the stronger", {otherCraft, otherRadio});
        break;
    }
    }
    std::string heard;
    // Hears chooses what the receiver gets: the craft's own radio, the other, or whichever is
    // nearer.
    switch (finding.Hears) {
    case Heard::Craft: heard = Fill("%1's %2, the stronger", {craft, radio}); break;
    case Heard::Other: heard = stronger; break;
    case Heard::Nearer: heard = Fill("the nearer of the two"); break;
    }
    return Fill("%1's %2 is on %3, %4, %5 away: a receiver between them hears only %6",
                {craft, radio, Channel(finding.Step), other, Distance(finding.Metres), heard});
}

std::string Words::Message(const ScenarioFinding& f) const
{
    // Both are built before the switch and stay empty when the finding names no such block; only
    // the patterns that use them read them.
    const std::string craft = f.Craft.Named() ? Subject(f.Craft) : std::string();
    const std::string other = f.Other.Named() ? Name(f.Other.Name) : std::string();
    switch (f.Code) {
    case FindingCode::NulByte: return Fill("a NUL byte, which no scenario text holds: nothing in the file is checked");
    case FindingCode::FileTooLarge:
        // A FileTooLarge text of its own is returned untranslated and unfilled, as Unreadable's
        // always is.
        if (!f.Text.empty()) {
            return f.Text;
        }
        return Fill("the file is larger than 16 MiB, too large for a scenario: nothing in it is checked");
    case FindingCode::Unreadable: return f.Text;
    case FindingCode::NoCraftSection:
        return Fill("no line begins with BEGIN_SHIPS: the simulator loads no craft from this file");
    case FindingCode::HeadLineTooLong:
        // With more than one craft lost, the count goes before the list; one lost craft is named
        // by the list alone.
        if (f.NameCount > 1) {
            return Fill(
                "the head line of %1 is %2 bytes long, more than the 255 the simulator reads: it stops reading craft "
                "here and loses %3 craft: %4",
                {craft, std::to_string(f.Bytes), std::to_string(f.NameCount), List(f)});
        }
        return Fill(
            "the head line of %1 is %2 bytes long, more than the 255 the simulator reads: it stops reading craft here "
            "and loses %3",
            {craft, std::to_string(f.Bytes), List(f)});
    case FindingCode::BlankHeadLine:
        // Other names the block before the bad line. An empty Text picks the blank-line sentence
        // and any other picks the comment-line one.
        if (f.Other.Named()) {
            return Fill(f.Text.empty() ? "blank line where a craft's head line is due, after the block of %1: the "
                                         "simulator reads a craft with no name and no class here and stops the load "
                                         "with an error"
                                       : "comment line where a craft's head line is due, after the block of %1: the "
                                         "simulator reads a craft with no name and no class here and stops the load "
                                         "with an error",
                        {other});
        }
        return Fill(f.Text.empty() ? "blank line where a craft's head line is due, at the start of the craft section: "
                                     "the simulator reads a craft with no name and no class here and stops the load "
                                     "with an error"
                                   : "comment line where a craft's head line is due, at the start of the craft "
                                     "section: the simulator reads a craft with no name and no class here and stops "
                                     "the load with an error");
    case FindingCode::BlockNotClosed:
        // FirstLine 0 means no END_SHIPS follows the block. SecondLine 0 means END_SHIPS stands on
        // FirstLine with no END after it. Both set means an END on SecondLine closes the block
        // past END_SHIPS.
        if (f.FirstLine == 0) {
            return Fill(
                "the block of %1 never ends: no END follows before the end of the file, so the craft section never "
                "closes",
                {craft});
        }
        if (f.SecondLine == 0) {
            return Fill(
                "the block of %1 never ends: its reader takes END_SHIPS (line %2) and every line after it as the "
                "craft's own, to the end of the file",
                {craft, std::to_string(f.FirstLine)});
        }
        return Fill(
            "the block of %1 has no END before END_SHIPS (line %2): its reader takes END_SHIPS and the lines after it "
            "as the craft's own, up to the END on line %3, and the simulator reads the lines after that as craft",
            {craft, std::to_string(f.FirstLine), std::to_string(f.SecondLine)});
    case FindingCode::UnknownBase:
        return Fill(
            "%1 stands at base %2, which the Moon does not have: the simulator stops the load with an error (the "
            "Moon's base is %3)",
            {craft, Quoted(f.Text), kBaseName});
    case FindingCode::NoSuchPad:
        // An empty Text means the BASE line names no pad. Otherwise Text is the pad as written,
        // shown unquoted beside the range 1 to kPadCount.
        if (f.Text.empty()) {
            return Fill("%1 names no pad of %2: the simulator has no such pad to put it on", {craft, kBaseName});
        }
        return Fill("%1 stands on pad %2 of %3, which has pads 1 to %4: the simulator has no such pad to put it on",
                    {craft, Visible(f.Text), kBaseName, std::to_string(kPadCount)});
    case FindingCode::AttachedToNothing:
        if (f.Text.empty()) {
            return Fill("%1 is left unattached: its ATTACHED line names no craft", {craft});
        }
        // A non-empty ReadAs means the simulator reads the name otherwise than it is written, and
        // both forms are shown quoted.
        if (f.ReadAs.empty()) {
            return Fill("%1 is left unattached: its ATTACHED line names %2, and no craft has that name",
                        {craft, Quoted(f.Text)});
        }
        return Fill(
            "%1 is left unattached: its ATTACHED line names %2, which the simulator reads as %3, and no craft has "
            "that name",
            {craft, Quoted(f.Text), Quoted(f.ReadAs)});
    case FindingCode::SemicolonInName:
        return Fill(
            "the head line %1 is cut at its ';', which starts a comment: the simulator reads the craft %2, and the "
            "class is the name, %3",
            {Quoted(f.Text), Name(f.Craft.Name), Visible(f.ReadAs)});
    case FindingCode::AttachedNameCut:
        return Fill(
            "%1 is attached to %2 (line %3), not to %4: the simulator reads the name of an ATTACHED line up to its "
            "first blank",
            {craft, other, std::to_string(f.Other.HeadLine), Quoted(f.Text)});
    case FindingCode::AttachedOtherCase:
        return Fill(
            "%1 is attached to %2 (line %3), not to %4 (line %5): the simulator takes the first craft whose name "
            "matches, ASCII case aside",
            {craft, other, std::to_string(f.Other.HeadLine), Name(f.Text), std::to_string(f.FirstLine)});
    case FindingCode::SameName:
        // Byte-equal names get the plain sentence, and names equal only with case aside get the
        // one that says so. Fill fills %2 at each place it stands.
        return Fill(f.Craft.Name == f.Other.Name
                        ? "%1 has the name of %2 (line %3): the simulator finds a craft by name without regard to "
                          "case and always takes %2, the first, so modules meant for either attach to it"
                        : "%1 has the name of %2 (line %3), ASCII case aside: the simulator finds a craft by name "
                          "without regard to case and always takes %2, the first, so modules meant for either attach "
                          "to it",
                    {craft, other, std::to_string(f.Other.HeadLine)});
    case FindingCode::PadTaken:
        return Fill("%1 stands on pad %2 of %3, as %4 does (line %5): the simulator puts both at the pad's centre",
                    {craft, std::to_string(f.Pad), kBaseName, other, std::to_string(f.Other.Line)});
    case FindingCode::LandedTooClose:
        return Fill(
            "%1 stands %2 from %3 (line %4): the simulator sets both down there, less than 30 m apart, where they "
            "may touch or overlap",
            {craft, Distance(f.Metres), other, std::to_string(f.Other.Line)});
    case FindingCode::ChannelShared: return ChannelShared(f);
    case FindingCode::SecondBeginShips:
        // NameCount 0 means no craft follow the second BEGIN_SHIPS. One craft takes "is" and more
        // take "are".
        if (f.NameCount == 0) {
            return Fill(
                "a second BEGIN_SHIPS: the simulator reads craft only after the first (line %1), and never reads what "
                "follows here as craft",
                {std::to_string(f.FirstLine)});
        }
        return Fill(f.NameCount == 1 ? "a second BEGIN_SHIPS: the simulator reads craft only after the first (line "
                                       "%1), so %2 here is never loaded"
                                     : "a second BEGIN_SHIPS: the simulator reads craft only after the first (line "
                                       "%1), so %2 here are never loaded",
                    {std::to_string(f.FirstLine), List(f)});
    case FindingCode::IndentedBeginShips:
        // FirstLine 0 adds that the file has no craft section at all.
        return Fill(f.FirstLine != 0 ? "BEGIN_SHIPS is indented: the simulator looks only for a line that begins "
                                       "with it, so it never finds this one"
                                     : "BEGIN_SHIPS is indented: the simulator looks only for a line that begins "
                                       "with it, so it never finds this one, and the file has no craft section");
    case FindingCode::SectionNotClosed:
        return Fill("the craft section never closes with END_SHIPS: the simulator reads craft to the end of the file");
    case FindingCode::NoClass:
        return Fill(
            "the head line of %1 names no class: the class is the name, so the simulator loads %2 as a craft of "
            "class %3",
            {craft, Name(f.Craft.Name), Visible(f.ReadAs)});
    }
    // Every case above returns, so the empty string is reached only for a value outside the enum's
    // codes.
    return {};
}

}  // namespace

namespace FindingWords {

std::string Message(const ScenarioFinding& finding, Translate translate)
{
    // A Words is built for each call around `translate`; null gives the English patterns.
    return Words(translate).Message(finding);
}

}  // namespace FindingWords
