#include "scenario/ScenarioFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>

#include "scenario/ScenarioLines.h"
#include "scenario/Utf8.h"
#include "scenario/VesselName.h"
#include "scenario/Windows1252.h"

namespace {

using namespace std::string_view_literals;
using ScenarioLines::SameIgnoringCase;

constexpr std::array<std::string_view, 2> kUsualModuleNames{"VD-PL01"sv, "VD-PL02"sv};

ScenarioConflict Conflict(ConflictReason reason, std::string_view name, std::string message)
{
    return {reason, std::string(name), std::move(message)};
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lowered;
}

// What a save needs to know of the other blocks for naming its modules.
struct TakenNames {
    std::set<std::string> Lowered;   // VD-PL names of blocks other than the craft's own, lowered
    std::array<bool, 2> Standing{};  // VD-PL01, VD-PL02 borne by a block with no ATTACHED line
};

TakenNames TakenBy(const CraftSection& section, const CraftBlocks& craft)
{
    TakenNames taken;
    for (const SectionBlock& block : section.Blocks()) {
        const bool own = &block == craft.Head
                         || std::find(craft.Modules.begin(), craft.Modules.end(), &block) != craft.Modules.end();
        if (!own && ScenarioLines::StartsIgnoringCase(block.Name, "VD-PL"sv)) {
            taken.Lowered.insert(Lowered(block.Name));
        }
        for (std::size_t slot = 0; slot < 2; ++slot) {
            taken.Standing[slot] = taken.Standing[slot]
                                   || (!block.Attached && SameIgnoringCase(block.Name, kUsualModuleNames[slot]));
        }
    }
    return taken;
}

bool IsPayload(PayloadKind kind)
{
    return kind >= PayloadKind::ExternalTank && kind <= PayloadKind::Cargo;
}

std::optional<ScenarioConflict> CheckRecord(std::string_view craft, const VesselSetup& setup)
{
    if (auto refusal = VesselName::Refusal(craft, HoldsPayload(setup))) {
        return Conflict(ConflictReason::UnsoundName, craft, std::move(*refusal));
    }
    if (VesselName::Trimmed(craft) != craft) {
        return Conflict(ConflictReason::UnsoundName, craft,
                        "The name \"" + std::string(craft) + "\" has blanks around it, which the file would not keep.");
    }
    for (std::size_t at = 0; at < setup.StatusText.size();) {
        const char32_t character = Utf8::Next(setup.StatusText, at);
        if (character == Utf8::kInvalid || VesselName::IsControl(character)) {
            return Conflict(ConflictReason::UnsoundStatusText, craft,
                            "The status of \"" + std::string(craft) + "\" holds a line break or a control character.");
        }
    }
    return std::nullopt;
}

// What stops a save whatever the craft: a section the simulator cannot be
// trusted to read to its end.
std::optional<ScenarioConflict> CheckSection(const CraftSection& section)
{
    for (const SectionBlock& block : section.Blocks()) {
        if (!block.Closed || block.EndShipsInside != 0) {
            const std::string name = section.Shown(block.Name);
            std::string message = "The block \"" + name + "\" (line " + std::to_string(block.Line) + ") has no END";
            message.append(block.EndShipsInside != 0 ? " before END_SHIPS." : ".");
            return Conflict(ConflictReason::BlockNotClosed, name, std::move(message));
        }
    }
    if (!section.End()) {
        return Conflict(
            ConflictReason::SectionNotClosed, "SHIPS",
            "The craft section (line " + std::to_string(section.BeginLine()) + ") never closes with END_SHIPS.");
    }
    return std::nullopt;
}

// "VD-PL01", "VD-PL02", ... "VD-PL99", "VD-PL100", ...
std::string ModuleName(std::size_t number)
{
    return (number < 10 ? "VD-PL0" : "VD-PL") + std::to_string(number);
}

// The writer's text in the section's line breaks and code page.
std::optional<std::string> InFileForm(std::string text, const CraftSection& section)
{
    if (section.LineEnding() != "\r\n"sv) {
        // The record was checked: the only CRs are those of the line endings.
        std::erase(text, '\r');
    }
    if (section.IsUtf8()) {
        return text;
    }
    return Windows1252::FromUtf8(text);
}

// A block the save writes, and the ATTACHED port whose old block it would
// rather replace; -1 for the craft's own block.
struct NewBlock {
    std::string Text;
    int Port;
};

std::variant<ScenarioWriter::ModuleNames, ScenarioConflict> ChooseModuleNames(const TakenNames& held,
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
        if (SameIgnoringCase(craftName, kUsualModuleNames[slot])) {
            return Conflict(ConflictReason::ModuleNameHeldByCraft, craftName, what + ", and of the craft itself.");
        }
        if (held.Standing[slot]) {
            return Conflict(ConflictReason::ModuleNameHeldByCraft, kUsualModuleNames[slot],
                            what + ", yet a block of that name stands in the file unattached."
                                   " Rename or remove it first.");
        }
    }

    std::set<std::string> taken = held.Lowered;
    taken.insert(Lowered(craftName));
    std::size_t next = 3;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (!occupied[slot] || !taken.contains(Lowered(*chosen[slot]))) {
            continue;
        }
        while (taken.contains(Lowered(ModuleName(next)))) {
            ++next;
        }
        *chosen[slot] = ModuleName(next++);
    }
    return names;
}

// The comment lines inside a block, with their line breaks.
std::string CommentLines(std::string_view text, const SectionBlock& block)
{
    std::string comments;
    ScenarioLines::ForEach(text.substr(0, block.End), block.BodyBegin, 0, [&](const ScenarioLines::Line& line, auto) {
        const std::string_view raw = ScenarioLines::Raw(text, line);
        if (ScenarioLines::Trim(raw).starts_with(';')) {
            comments.append(text.substr(line.Begin, line.Next - line.Begin));
        }
        return true;
    });
    return comments;
}

// `block` with `comments` just after its head line.
std::string WithComments(const std::string& block, const std::string& comments)
{
    const auto headEnd = block.find('\n') + 1;
    return block.substr(0, headEnd) + comments + block.substr(headEnd);
}

// One splice for each of the craft's old blocks (in file order): the new
// blocks that take its place, the comments it held inside the first of them.
// A new block takes its counterpart's place, else a left-over old block's,
// else goes after the last old block. The comments of an old block no new one
// replaces go into the craft's own block. No splices when the craft has no
// old blocks.
std::vector<TextSplice> PlaceBlocks(std::string_view text, const std::vector<const SectionBlock*>& old,
                                    const SectionBlock* head, const std::vector<NewBlock>& added)
{
    if (old.empty()) {
        return {};
    }
    std::vector<std::vector<std::size_t>> placedAt(old.size());  // the new blocks each old one gives way to
    std::vector<bool> placed(added.size(), false);
    for (std::size_t n = 0; n < added.size(); ++n) {
        for (std::size_t o = 0; o < old.size() && !placed[n]; ++o) {
            const bool isHead = old[o] == head;
            const bool counterpart = added[n].Port < 0 ? isHead : !isHead && old[o]->AttachedPort == added[n].Port;
            if (placedAt[o].empty() && counterpart) {
                placedAt[o].push_back(n);
                placed[n] = true;
            }
        }
    }
    for (std::size_t n = 0, o = 0; n < added.size(); ++n) {
        while (o < old.size() && !placedAt[o].empty()) {
            ++o;
        }
        if (!placed[n]) {
            placedAt[o < old.size() ? o : old.size() - 1].push_back(n);
        }
    }
    std::string orphanComments;
    for (std::size_t o = 0; o < old.size(); ++o) {
        if (placedAt[o].empty()) {
            orphanComments += CommentLines(text, *old[o]);
        }
    }
    std::vector<TextSplice> splices;
    for (std::size_t o = 0; o < old.size(); ++o) {
        TextSplice& splice = splices.emplace_back(TextSplice{old[o]->Begin, old[o]->End, {}});
        for (std::size_t i = 0; i < placedAt[o].size(); ++i) {
            const std::size_t n = placedAt[o][i];
            std::string comments = i == 0 ? CommentLines(text, *old[o]) : std::string();
            if (added[n].Port < 0) {
                comments += orphanComments;
            }
            splice.Text += comments.empty() ? added[n].Text : WithComments(added[n].Text, comments);
        }
    }
    return splices;
}

// A head line the simulator could not read, before the place of the craft's
// last block: the craft would be lost.
std::optional<ScenarioConflict> CheckReach(const CraftSection& section, const std::vector<TextSplice>& splices,
                                           std::string_view craftName)
{
    const std::size_t place = splices.back().Begin;
    for (const HeadLineFault& fault : section.Faults()) {
        const bool replaced = std::any_of(splices.begin(), splices.end(), [&](const TextSplice& splice) {
            return fault.Begin >= splice.Begin && fault.Begin < splice.End;
        });
        if (fault.What == HeadLineFault::Kind::TooLong && fault.Begin < place && !replaced) {
            return Conflict(ConflictReason::HeadLineTooLong, craftName,
                            "Line " + std::to_string(fault.Line)
                                + " is a head line longer than 255 bytes: the simulator stops reading craft there "
                                  "and would never load \""
                                + std::string(craftName) + "\".");
        }
    }
    return std::nullopt;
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

namespace ScenarioFile {

std::variant<SavedCraft, ScenarioConflict> SaveCraft(const CraftSection& section, const VesselSetup& setup)
{
    const std::string_view craftName = VesselName::Effective(setup.VesselName);
    if (auto conflict = CheckRecord(craftName, setup)) {
        return std::move(*conflict);
    }
    if (auto conflict = CheckSection(section)) {
        return std::move(*conflict);
    }
    const auto nameInFile = InFileForm(std::string(craftName), section);
    if (!nameInFile) {
        return Conflict(ConflictReason::NameNotInCodePage, craftName,
                        "The file is written in the Windows-1252 code page, which lacks a character of the name \""
                            + std::string(craftName) + "\".");
    }
    auto found = section.FindCraft(*nameInFile);
    if (auto* conflict = std::get_if<ScenarioConflict>(&found)) {
        return std::move(*conflict);
    }
    const CraftBlocks& craft = std::get<CraftBlocks>(found);
    auto names = ChooseModuleNames(TakenBy(section, craft), *nameInFile,
                                   {IsPayload(setup.Slot1), IsPayload(setup.Slot2)});
    if (auto* conflict = std::get_if<ScenarioConflict>(&names)) {
        return std::move(*conflict);
    }

    SavedCraft saved;
    saved.Modules = std::get<ScenarioWriter::ModuleNames>(std::move(names));
    // Only the name can fall outside the code page, and it was checked above.
    std::vector<NewBlock> added{{*InFileForm(ScenarioWriter::WriteVesselBlock(setup), section), -1}};
    auto addModule = [&](int slot, PayloadKind kind, const std::string& name) {
        std::string block = ScenarioWriter::WritePayloadBlock(slot, kind, setup.StatusText, craftName, name);
        if (!block.empty()) {
            added.push_back({*InFileForm(std::move(block), section), slot - 1});
        }
    };
    addModule(1, setup.Slot1, saved.Modules.slot1);
    addModule(2, setup.Slot2, saved.Modules.slot2);

    std::vector<const SectionBlock*> old = craft.Modules;
    if (craft.Head != nullptr) {
        old.push_back(craft.Head);
    }
    std::sort(old.begin(), old.end(), [](const auto* a, const auto* b) { return a->Begin < b->Begin; });
    const std::string_view text = section.Text();
    saved.Splices = PlaceBlocks(text, old, craft.Head, added);
    if (saved.Splices.empty()) {
        // Only blocks alone can end without a line break here.
        const std::size_t end = section.InsertionPoint();
        const bool broken = end > 0 && text[end - 1] != '\n';
        TextSplice& splice = saved.Splices.emplace_back(
            TextSplice{end, end, broken ? std::string(section.LineEnding()) : std::string()});
        for (const NewBlock& block : added) {
            splice.Text += block.Text;
        }
    }
    if (auto conflict = CheckReach(section, saved.Splices, craftName)) {
        return std::move(*conflict);
    }
    for (const SectionBlock* block : old) {
        saved.Replaced.push_back(section.Shown(block->Name));
    }
    saved.Warnings = section.FaultWarnings();
    saved.Generated = ScenarioWriter::WriteScenario(setup, saved.Modules);
    return saved;
}

std::variant<SavedCraft, ScenarioConflict> Save(std::string_view text, const VesselSetup& setup)
{
    auto section = CraftSection::Read(text);
    if (auto* conflict = std::get_if<ScenarioConflict>(&section)) {
        return std::move(*conflict);
    }
    return SaveCraft(std::get<CraftSection>(section), setup);
}

std::vector<std::string_view> Pieces(std::string_view old, const SavedCraft& saved)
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

std::string Join(std::string_view old, const SavedCraft& saved)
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

std::variant<std::string, ScenarioConflict> NewScenario(const VesselSetup& setup, double modifiedJulianDate)
{
    const std::string_view craftName = VesselName::Effective(setup.VesselName);
    if (auto conflict = CheckRecord(craftName, setup)) {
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

double ModifiedJulianDate(std::int64_t unixSeconds)
{
    constexpr double kSecondsPerDay = 86400.0;
    constexpr double kUnixEpochMjd = 40587.0;  // 1970-01-01
    return static_cast<double>(unixSeconds) / kSecondsPerDay + kUnixEpochMjd;
}

}  // namespace ScenarioFile
