/*
 * Holds one table entry for each finding code, giving its word, severity and meaning. A
 * compile-time check ties the table's order to the enum's, so Of reads the entry for a code by
 * index. Find looks a word up in the table, and SeverityWord spells a severity.
 */
#include "scenario/FindingCodes.h"

#include <algorithm>
#include <array>

namespace {

using namespace std::string_view_literals;
using Severity = ScenarioFinding::Severity;

// In the order of FindingCode, so that a code is its own index.
constexpr std::array kCodes{
    FindingCodeInfo{FindingCode::NulByte, "nul-byte"sv, Severity::Error,
                    "a NUL byte: not a scenario text, nothing else is checked"sv},
    FindingCodeInfo{FindingCode::FileTooLarge, "file-too-large"sv, Severity::Error,
                    "over 16 MiB: not a scenario, nothing else is checked"sv},
    FindingCodeInfo{FindingCode::Unreadable, "unreadable"sv, Severity::Error, "the file cannot be read"sv},
    FindingCodeInfo{FindingCode::NoCraftSection, "no-craft-section"sv, Severity::Error,
                    "no line begins with BEGIN_SHIPS: no craft load"sv},
    FindingCodeInfo{FindingCode::HeadLineTooLong, "head-line-too-long"sv, Severity::Error,
                    "a head line over 255 bytes: the craft from it on are lost"sv},
    FindingCodeInfo{FindingCode::BlankHeadLine, "blank-head-line"sv, Severity::Error,
                    "a blank or comment line where a head line is due stops the load"sv},
    FindingCodeInfo{FindingCode::BlockNotClosed, "block-not-closed"sv, Severity::Error,
                    "no END before END_SHIPS or the end of the file: the block runs on"sv},
    FindingCodeInfo{FindingCode::UnknownBase, "unknown-base"sv, Severity::Error,
                    "a landed craft's BASE line names a base the Moon does not have"sv},
    FindingCodeInfo{FindingCode::NoSuchPad, "no-such-pad"sv, Severity::Error,
                    "a landed craft's BASE line names no pad the base has"sv},
    FindingCodeInfo{FindingCode::AttachedToNothing, "attached-to-nothing"sv, Severity::Error,
                    "a module's ATTACHED line names no craft: the module floats free"sv},
    FindingCodeInfo{FindingCode::SemicolonInName, "semicolon-in-name"sv, Severity::Warning,
                    "a ';' cuts the head line: the class is the name before it"sv},
    FindingCodeInfo{FindingCode::AttachedNameCut, "attached-name-cut"sv, Severity::Warning,
                    "an ATTACHED name cut at its first blank names another craft"sv},
    FindingCodeInfo{FindingCode::AttachedOtherCase, "attached-other-case"sv, Severity::Warning,
                    "an ATTACHED name finds an earlier craft of the name in another case"sv},
    FindingCodeInfo{FindingCode::SameName, "same-name"sv, Severity::Warning,
                    "two craft whose names are equal, ASCII case aside"sv},
    FindingCodeInfo{FindingCode::PadTaken, "pad-taken"sv, Severity::Warning, "two landed craft on one pad"sv},
    FindingCodeInfo{FindingCode::LandedTooClose, "landed-too-close"sv, Severity::Warning,
                    "two landed craft less than 30 m apart"sv},
    FindingCodeInfo{FindingCode::ChannelShared, "channel-shared"sv, Severity::Warning,
                    "two transmitters on one channel within each other's range: one hides the other"sv},
    FindingCodeInfo{FindingCode::SecondBeginShips, "second-begin-ships"sv, Severity::Warning,
                    "a second BEGIN_SHIPS: what follows it is never read as craft"sv},
    FindingCodeInfo{FindingCode::IndentedBeginShips, "indented-begin-ships"sv, Severity::Warning,
                    "an indented BEGIN_SHIPS, which the simulator never finds"sv},
    FindingCodeInfo{FindingCode::SectionNotClosed, "section-not-closed"sv, Severity::Warning,
                    "no END_SHIPS: craft are read to the end of the file"sv},
    FindingCodeInfo{FindingCode::NoClass, "no-class"sv, Severity::Note,
                    "a head line without ':': the craft's class is its name"sv},
};

// Each entry's code must equal its index. If SameName and PadTaken were swapped in the table,
// index 13 would hold code 14 and the build would stop.
constexpr bool InCodeOrder()
{
    for (std::size_t at = 0; at < kCodes.size(); ++at) {
        if (static_cast<std::size_t>(kCodes.at(at).Code) != at) {
            return false;
        }
    }
    // With every index checked, this ties the table's length to NoClass + 1: a table one entry
    // short or one too long fails.
    return static_cast<std::size_t>(FindingCode::NoClass) + 1 == kCodes.size();
}
static_assert(InCodeOrder(), "kCodes lists every code once, in the order of FindingCode");

}  // namespace

namespace FindingCodes {

std::span<const FindingCodeInfo> All()
{
    // All gives the table's own order, which is the enum's order: codes 0 to 9 are errors, 10 to
    // 19 warnings, and the note NoClass comes last.
    return kCodes;
}

const FindingCodeInfo& Of(FindingCode code)
{
    // A value cast from an integer beyond NoClass makes at throw std::out_of_range.
    return kCodes.at(static_cast<std::size_t>(code));
}

std::optional<FindingCode> Find(std::string_view word)
{
    // The search is exact and case-sensitive over the 21 entries: "Pad-Taken" finds nothing.
    const auto found = std::find_if(kCodes.begin(), kCodes.end(),
                                    [word](const FindingCodeInfo& info) { return info.Word == word; });
    return found == kCodes.end() ? std::nullopt : std::optional<FindingCode>(found->Code);
}

std::string_view SeverityWord(ScenarioFinding::Severity level)
{
    switch (level) {
    case Severity::Error: return "error"sv;
    case Severity::Warning: return "warning"sv;
    case Severity::Note: break;
    }
    // Note breaks out to this return, which also gives any value outside the three enumerators a
    // word.
    return "note"sv;
}

}  // namespace FindingCodes
