/*
 * Renames a craft by splicing bytes of the text. The head line's name and each attached module's
 * ATTACHED name are replaced, and everything between them is copied as it stands. Both names are
 * first put into the section's code page, the old one is looked up, and the new one is checked for
 * a clash with another craft. When the new name would make the head line too long, the line's
 * trailing comment is cut as well.
 */
#include "scenario/CraftRename.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "scenario/CraftSection.h"
#include "scenario/ScenarioLines.h"
#include "scenario/VesselName.h"
#include "scenario/Windows1252.h"

namespace {

// Bytes of the text that the rename replaces: a name, or a comment to drop.
struct NamePlace {
    std::size_t Begin;
    std::size_t Size;
    bool Comment = false;
};

// The name must be a view into text itself, as the section's blocks are; the offset is its
// distance from the text's start.
NamePlace PlaceOf(std::string_view text, std::string_view name)
{
    return {static_cast<std::size_t>(name.data() - text.data()), name.size()};
}

// The head line's comment, with the blanks before it, when the new name would
// push the line past the most any written line holds.
std::optional<NamePlace> CommentPastTheLimit(std::string_view text, const SectionBlock& head, std::size_t newSize)
{
    const ScenarioLines::Line line = ScenarioLines::LineAt(text, head.Begin);
    // The line's length with the old name swapped for the new. A 250-byte line holding a 10-byte
    // name, renamed to a 20-byte one, counts 260 against the limit.
    if (line.End - line.Begin - head.Name.size() + newSize <= VesselName::kMaxLineBytes) {
        return std::nullopt;
    }
    const std::string_view cleaned = ScenarioLines::Clean(ScenarioLines::Raw(text, line));
    // The cut runs from the end of the cleaned text to the line's end, so the name and class stay
    // and the line break is kept.
    const auto cleanedEnd = static_cast<std::size_t>(cleaned.data() + cleaned.size() - text.data());
    return NamePlace{cleanedEnd, line.End - cleanedEnd, true};
}

std::optional<std::string> InCodePage(const CraftSection& section, std::string_view name)
{
    // A section in valid UTF-8 takes the name as it is. Otherwise the name is converted to
    // Windows-1252, and a name with no such form gives nothing.
    return section.IsUtf8() ? std::optional<std::string>(name) : Windows1252::FromUtf8(name);
}

}  // namespace

namespace CraftRename {

std::variant<std::string, ScenarioConflict> Rename(std::string_view text, std::string_view from, std::string_view to)
{
    auto read = CraftSection::Read(text);
    if (auto* conflict = std::get_if<ScenarioConflict>(&read)) {
        return std::move(*conflict);
    }
    const auto& section = std::get<CraftSection>(read);
    const ScenarioConflict notFound{.Reason = ConflictReason::CraftNotFound, .Name = std::string(from)};
    const std::optional<std::string> oldName = InCodePage(section, from);
    // An old name that has no form in the code page cannot be in the text, so the craft counts as
    // not found.
    if (!oldName) {
        return notFound;
    }
    const std::optional<std::string> newName = InCodePage(section, to);
    if (!newName) {
        return ScenarioConflict{.Reason = ConflictReason::NameNotInCodePage, .Name = std::string(to)};
    }
    auto found = section.FindCraft(*oldName);
    if (auto* conflict = std::get_if<ScenarioConflict>(&found)) {
        return std::move(*conflict);
    }
    const auto& craft = std::get<CraftBlocks>(found);
    // Modules attached to the name, with no head block among the blocks, are not renamed on their
    // own.
    if (craft.Head == nullptr) {
        return notFound;
    }
    // Another craft of the new name would be a second craft of that name.
    auto taken = section.FindCraft(*newName);
    if (auto* conflict = std::get_if<ScenarioConflict>(&taken)) {
        return std::move(*conflict);
    }
    // Finding the same head under the new name, as when only the case changes, is not a clash.
    if (const SectionBlock* other = std::get<CraftBlocks>(taken).Head; other != nullptr && other != craft.Head) {
        return ScenarioConflict{.Reason = ConflictReason::DuplicateCraft, .Name = std::string(to), .ByRenaming = true};
    }

    std::vector<NamePlace> places{PlaceOf(text, craft.Head->Name)};
    if (const auto comment = CommentPastTheLimit(text, *craft.Head, newName->size())) {
        places.push_back(*comment);
    }
    for (const SectionBlock* module : craft.Modules) {
        places.push_back(PlaceOf(text, module->AttachedTo));
    }
    // Splicing copies the text front to back, so the places must be in text order. ATTACHED lines
    // may come before or after the head block.
    std::sort(places.begin(), places.end(), [](const NamePlace& a, const NamePlace& b) { return a.Begin < b.Begin; });
    std::string renamed;
    renamed.reserve(text.size() + places.size() * newName->size());
    std::size_t at = 0;
    for (const NamePlace& place : places) {
        // A comment place is replaced with nothing, and a name place with the new name.
        renamed.append(text.substr(at, place.Begin - at)).append(place.Comment ? std::string_view() : *newName);
        at = place.Begin + place.Size;
    }
    renamed.append(text.substr(at));
    return renamed;
}

}  // namespace CraftRename
