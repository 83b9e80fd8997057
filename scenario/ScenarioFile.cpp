#include "scenario/ScenarioFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "scenario/BlockMerge.h"
#include "scenario/Placement.h"
#include "scenario/ScenarioLines.h"
#include "scenario/Utf8.h"
#include "scenario/VesselName.h"
#include "scenario/VesselReader.h"
#include "scenario/Windows1252.h"

namespace {

using namespace std::string_view_literals;
using ScenarioLines::SameIgnoringCase;

constexpr std::array<std::string_view, 2> kUsualModuleNames{"VD-PL01"sv, "VD-PL02"sv};

ScenarioConflict Conflict(ConflictReason reason, std::string_view name, std::string message)
{
    return {reason, std::string(name), std::move(message)};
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
            taken.Lowered.insert(ScenarioLines::LowerCase(block.Name));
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
    PayloadKind Kind = PayloadKind::Empty;
};

// The craft's own blocks: its head block and its modules, the blocks of the
// module classes this program writes attached to it. Blocks of other classes
// attached to it were docked or attached in the simulator: they are the
// user's, and the save leaves them be.
CraftBlocks OwnBlocks(const CraftBlocks& found)
{
    CraftBlocks own{found.Head, {}};
    std::copy_if(
        found.Modules.begin(), found.Modules.end(), std::back_inserter(own.Modules),
        [](const SectionBlock* block) { return ScenarioWriter::KindOfClass(block->Class) != PayloadKind::Empty; });
    return own;
}

// A module saved over keeps its name (`kept`, by slot) when no other block bears it.
using KeptNames = std::array<std::optional<std::string>, 2>;

std::variant<ScenarioWriter::ModuleNames, ScenarioConflict> ChooseModuleNames(const TakenNames& held,
                                                                              std::string_view craftName,
                                                                              std::array<bool, 2> occupied,
                                                                              const KeptNames& kept)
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
    taken.insert(ScenarioLines::LowerCase(craftName));
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (occupied[slot] && kept[slot]) {
            *chosen[slot] = *kept[slot];
            taken.insert(ScenarioLines::LowerCase(*kept[slot]));
        }
    }
    std::size_t next = 3;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (!occupied[slot] || kept[slot] || !taken.contains(ScenarioLines::LowerCase(*chosen[slot]))) {
            continue;
        }
        while (taken.contains(ScenarioLines::LowerCase(ModuleName(next)))) {
            ++next;
        }
        *chosen[slot] = ModuleName(next++);
    }
    return names;
}

bool IsAscii(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; });
}

// The names of the craft's modules saved over, by slot: the first module of
// the kind its slot asks for attached at the slot's port, when no other
// block, nor the craft, bears its name. A name the file spells in
// Windows-1252 beyond ASCII is not kept, since the names are given in UTF-8.
KeptNames KeptModuleNames(const CraftSection& section, const CraftBlocks& craft, std::string_view craftName,
                          std::array<PayloadKind, 2> kinds)
{
    KeptNames kept;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const auto module = std::find_if(craft.Modules.begin(), craft.Modules.end(), [&](const SectionBlock* block) {
            return block->AttachedPort == static_cast<int>(slot);
        });
        if (module == craft.Modules.end() || ScenarioWriter::KindOfClass((*module)->Class) != kinds[slot]
            || (*module)->Name.empty() || SameIgnoringCase((*module)->Name, craftName)
            || (!section.IsUtf8() && !IsAscii((*module)->Name))) {
            continue;
        }
        const std::string_view name = (*module)->Name;
        const bool borne = std::any_of(
            section.Blocks().begin(), section.Blocks().end(),
            [&](const SectionBlock& block) { return &block != *module && SameIgnoringCase(block.Name, name); });
        if (!borne) {
            kept[slot] = std::string(name);
        }
    }
    return kept;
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

// The lines of the position: the status and every line that says where the
// craft is and how it moves.
constexpr std::array<std::string_view, 10> kPositionKeywords{"STATUS"sv, "BASE"sv, "POS"sv,  "HEADING"sv, "ALT"sv,
                                                             "RPOS"sv,   "RVEL"sv, "AROT"sv, "VROT"sv,    "ELEMENTS"sv};

// Whether the file holds the craft where it is asked to be: the same status,
// and the same start as the reader reads the file, to the figures the file
// holds (a heading's two decimals, a site's seven, an orbit's metre).
bool SamePosition(const VesselSetup& asked, const VesselSetup& held)
{
    if (asked.Status != held.Status || asked.StatusText != held.StatusText) {
        return false;
    }
    const StartPosition& a = asked.Position;
    const StartPosition& h = held.Position;
    if (a.AsInFile) {
        return true;
    }
    if (h.AsInFile) {
        return false;
    }
    const auto near = [](double x, double y, double within) { return std::abs(x - y) <= within; };
    switch (asked.Status) {
    case VesselStatus::Landed:
        if (a.Site.has_value() != h.Site.has_value()
            || (a.Site
                && !(near(a.Site->Longitude, h.Site->Longitude, 5e-8)
                     && near(a.Site->Latitude, h.Site->Latitude, 5e-8)))) {
            return false;
        }
        return (a.Site || a.Pad == h.Pad) && near(a.Heading, h.Heading, 0.005);
    case VesselStatus::Orbiting: return near(a.Altitude, h.Altitude, 0.001) && near(a.OrbitAngle, h.OrbitAngle, 1e-4);
    }
    return a == h;
}

int ModuleCount(const VesselSetup& setup)
{
    return int{IsPayload(setup.Slot1)} + int{IsPayload(setup.Slot2)};
}

bool HeadTooLong(std::string_view text, const SectionBlock& block)
{
    const ScenarioLines::Line head = ScenarioLines::LineAt(text, block.Begin);
    return head.End - head.Begin > CraftSection::kMaxHeadLineBytes;
}

// What the file holds of the craft as the reader reads it.
struct Held {
    VesselSetup Setup;
    std::string_view NameInFile;
};

// The craft's head block saved over with the lines the window sets that
// differ from what the reader reads there. `comments` go in after its head
// line.
std::vector<TextSplice> MergeHead(std::string_view text, const SectionBlock& block, const std::string& written,
                                  const VesselSetup& asked, bool moves, const Held& held, const std::string& comments)
{
    BlockMerge merge(text, block, written);
    if (block.Name != held.NameInFile || HeadTooLong(text, block)) {
        merge.SetHead();
    }
    merge.AddAfterHead(comments);
    if (moves) {
        // Every line of the new position is written, and what would contradict it goes.
        for (const std::string_view keyword : kPositionKeywords) {
            if (merge.Written(keyword)) {
                merge.SetAlone(keyword);
            } else {
                merge.Remove(keyword, true);
            }
        }
    }
    const auto fuel = merge.Line("PRPLEVEL"sv);
    const bool sameFuel = fuel ? VesselReader::MainTankPercent(*fuel) == asked.Fuel : asked.Fuel == VesselSetup{}.Fuel;
    if (const auto level = merge.Written("PRPLEVEL"sv); level && !sameFuel) {
        // Only the main tank is the window's: the others keep their levels.
        merge.SetWord("PRPLEVEL"sv, "0:"sv, ScenarioLines::Keyword(ScenarioLines::AfterKeyword(*level)));
    }
    if (held.Setup.Pods != asked.Pods) {
        merge.Set("PODANGLE"sv);
    }
    if ((held.Setup.Radiator != 0) != (asked.Radiator != 0)) {
        merge.Set("RADIATOR"sv);
    }
    // The reader reads no mass: a missing line stands for the mass of the
    // modules it reads, and goes in only when their number changes.
    const auto mass = merge.Line("PAYLOAD"sv);
    if (const auto wanted = merge.Written("PAYLOAD"sv)) {
        if (mass ? !VesselReader::SameLine(*mass, *wanted) : ModuleCount(asked) != ModuleCount(held.Setup)) {
            merge.Set("PAYLOAD"sv);
        }
    } else if (mass && !VesselReader::NoPayloadMass(*mass)) {
        // All of them: a second line would be read once the first is gone.
        merge.Remove("PAYLOAD"sv, true);
    }
    return merge.Splices();
}

// A module's block saved over with the lines the window sets that differ
// from the writer's; its head line stays while it bears the name chosen for
// its slot, ASCII case aside. The reader reads none of these lines into the
// record, so a missing one stands for what the window asks, but for the
// status when the craft's status changes.
std::vector<TextSplice> MergeModule(std::string_view text, const SectionBlock& block, const std::string& written,
                                    std::string_view name, bool statusChanged)
{
    BlockMerge merge(text, block, written);
    if (!SameIgnoringCase(block.Name, name) || HeadTooLong(text, block)) {
        merge.SetHead();
    }
    for (const std::string_view keyword : {"STATUS"sv, "ATTACHED"sv, "IDS"sv, "XPDR"sv}) {
        const auto line = merge.Line(keyword);
        const auto wanted = merge.Written(keyword);
        if (wanted && (line ? !VesselReader::SameLine(*line, *wanted) : keyword == "STATUS"sv && statusChanged)) {
            merge.Set(keyword);
        }
    }
    return merge.Splices();
}

// The craft's old blocks saved over: the splices in text order, and which
// old blocks they change.
struct BlockPlaces {
    std::vector<TextSplice> Splices;
    std::vector<bool> Changed;  // by old block
    std::size_t Added = 0;      // new blocks beside the old ones
    std::size_t Removed = 0;    // old blocks no new one takes
};

// Each new block goes to its counterpart among the craft's old blocks (in
// file order), else to a left-over old block, else after the last old block.
// An old block is saved over line by line when the first new block it takes
// is its counterpart of the same kind, else replaced whole, with the comments
// it held inside the first of its new blocks; an old block no new one takes
// goes, and its comments go into the craft's own block. No splices and no
// changes when the craft has no old blocks.
BlockPlaces PlaceBlocks(
    std::string_view text, const std::vector<const SectionBlock*>& old, const SectionBlock* head,
    const std::vector<NewBlock>& added,
    const std::function<std::vector<TextSplice>(std::size_t o, std::size_t n, const std::string&)>& merge)
{
    BlockPlaces placement;
    if (old.empty()) {
        return placement;
    }
    std::vector<std::vector<std::size_t>> placedAt(old.size());  // the new blocks each old one gives way to
    std::vector<bool> placed(added.size(), false);
    std::vector<bool> merged(old.size(), false);
    for (std::size_t n = 0; n < added.size(); ++n) {
        for (std::size_t o = 0; o < old.size() && !placed[n]; ++o) {
            const bool isHead = old[o] == head;
            const bool counterpart = added[n].Port < 0 ? isHead : !isHead && old[o]->AttachedPort == added[n].Port;
            if (placedAt[o].empty() && counterpart) {
                placedAt[o].push_back(n);
                placed[n] = true;
                merged[o] = isHead || ScenarioWriter::KindOfClass(old[o]->Class) == added[n].Kind;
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
            ++placement.Removed;
        } else {
            placement.Added += placedAt[o].size() - 1;
        }
    }
    placement.Changed.assign(old.size(), true);
    for (std::size_t o = 0; o < old.size(); ++o) {
        std::size_t first = 0;
        std::size_t at = old[o]->Begin;
        if (merged[o]) {
            std::vector<TextSplice> lines = merge(o, placedAt[o][0], old[o] == head ? orphanComments : std::string());
            placement.Changed[o] = !lines.empty();
            std::move(lines.begin(), lines.end(), std::back_inserter(placement.Splices));
            first = 1;
            at = old[o]->End;
        }
        TextSplice splice{at, old[o]->End, {}};
        if (merged[o] && placedAt[o].size() > 1 && text[at - 1] != '\n') {
            // The block ends the text with no line break.
            splice.Text = ScenarioLines::FirstLineEnding(text);
        }
        for (std::size_t i = first; i < placedAt[o].size(); ++i) {
            const std::size_t n = placedAt[o][i];
            std::string comments = i == 0 ? CommentLines(text, *old[o]) : std::string();
            if (added[n].Port < 0) {
                comments += orphanComments;
            }
            splice.Text += comments.empty() ? added[n].Text : WithComments(added[n].Text, comments);
        }
        if (!merged[o] || first < placedAt[o].size()) {
            placement.Splices.push_back(std::move(splice));
        }
    }
    return placement;
}

// A head line the simulator could not read, before the place of the craft's
// last block: the craft would be lost.
std::optional<ScenarioConflict> CheckReach(const CraftSection& section, const std::vector<TextSplice>& splices,
                                           std::size_t place, std::string_view craftName)
{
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

// Where the save puts the craft: the record the writer gets, with the pad
// and the orbit's point chosen, whether the file's position lines give way to
// it, and what the save decided on its own, one sentence each.
struct Whereabouts {
    VesselSetup Written;
    bool Moves = true;
    std::vector<std::string> Notes;
};

// The position asked, against the file. A craft that stays where the file has
// it is never moved: as the file holds it, or on the first free pad while it
// already stands on a pad. Anywhere new, it takes the first free pad, or a
// pad no other craft holds, or a point of its orbit clear of the others.
std::variant<Whereabouts, ScenarioConflict> Resolve(const CraftSection& section, const CraftBlocks& craft,
                                                    const VesselSetup& asked, const std::optional<VesselSetup>& held,
                                                    std::string_view craftName)
{
    Whereabouts where{asked, true, {}};
    StartPosition& position = where.Written.Position;
    const bool sameStatus = held && held->Status == asked.Status && held->StatusText == asked.StatusText;
    if (position.AsInFile) {
        if (sameStatus) {
            where.Moves = false;
            // The output box shows the file's position where the fields can give it.
            position = held->Position.AsInFile ? StartPosition{} : held->Position;
            return where;
        }
        position = StartPosition{};
    }
    const bool onPad = asked.Status == VesselStatus::Landed && !position.Site;
    const bool heldOnPad = sameStatus && !held->Position.AsInFile && !held->Position.Site && held->Position.Pad > 0;
    if (onPad && position.Pad == 0 && heldOnPad) {
        position.Pad = held->Position.Pad;
    }
    if (sameStatus && SamePosition(where.Written, *held)) {
        where.Moves = false;
        return where;
    }
    const std::string name(craftName);
    if (onPad) {
        auto pad = Placement::ChoosePad(section, craft, position.Pad);
        if (std::holds_alternative<ScenarioConflict>(pad) && heldOnPad && asked.Position.Pad == 0) {
            // Its own pad is shared with another craft already: the first free one it is.
            pad = Placement::ChoosePad(section, craft, 0);
        }
        if (auto* conflict = std::get_if<ScenarioConflict>(&pad)) {
            return std::move(*conflict);
        }
        const int chosen = std::get<int>(pad);
        if (asked.Position.Pad != chosen && !(heldOnPad && held->Position.Pad == chosen)) {
            where.Notes.push_back(name + " stands on pad " + std::to_string(chosen)
                                  + " of Brighton Beach, the first free one.");
        }
        position.Pad = chosen;
    } else if (asked.Status == VesselStatus::Orbiting) {
        auto spaced = Placement::SpaceOrbit(section, craft, position);
        if (auto* conflict = std::get_if<ScenarioConflict>(&spaced)) {
            return std::move(*conflict);
        }
        const Placement::SpacedOrbit& orbit = std::get<Placement::SpacedOrbit>(spaced);
        position.OrbitAngle = orbit.OrbitAngle;
        if (sameStatus && SamePosition(where.Written, *held)) {
            // Already where the spacing puts it, after an earlier save.
            where.Moves = false;
            return where;
        }
        if (orbit.DegreesMoved > 0) {
            where.Notes.push_back(name + " was moved " + std::to_string(orbit.DegreesMoved)
                                  + "\u00B0 forward along its orbit, to pass 5 km clear of the other craft orbiting "
                                    "the Moon.");
        }
    }
    return where;
}

// Says which radio channels new modules took where today's were in use; a
// module the file holds already keeps its own, unsaid.
void NoteChannels(const ScenarioWriter::ModuleChannels& channels, const ScenarioWriter::ModuleNames& names,
                  const VesselSetup& setup, const std::optional<VesselSetup>& held, std::vector<std::string>& notes)
{
    const ScenarioWriter::ModuleChannels usual;
    const auto note = [&](PayloadKind kind, PayloadKind heldKind, const std::string& name,
                          const ScenarioWriter::RadioChannels& chosen, const ScenarioWriter::RadioChannels& today) {
        if (IsPayload(kind) && kind != heldKind && (chosen.ids != today.ids || chosen.xpdr != today.xpdr)) {
            notes.push_back(name + " talks on IDS " + std::to_string(chosen.ids) + " and XPDR "
                            + std::to_string(chosen.xpdr) + ", channels no other craft of the file uses.");
        }
    };
    note(setup.Slot1, held ? held->Slot1 : PayloadKind::Empty, names.slot1, channels.slot1, usual.slot1);
    note(setup.Slot2, held ? held->Slot2 : PayloadKind::Empty, names.slot2, channels.slot2, usual.slot2);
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
    const CraftBlocks craft = OwnBlocks(std::get<CraftBlocks>(found));
    auto names = ChooseModuleNames(TakenBy(section, craft), *nameInFile,
                                   {IsPayload(setup.Slot1), IsPayload(setup.Slot2)},
                                   KeptModuleNames(section, craft, *nameInFile, {setup.Slot1, setup.Slot2}));
    if (auto* conflict = std::get_if<ScenarioConflict>(&names)) {
        return std::move(*conflict);
    }

    SavedCraft saved;
    saved.Modules = std::get<ScenarioWriter::ModuleNames>(std::move(names));
    std::optional<VesselSetup> heldSetup;
    if (craft.Head != nullptr) {
        auto reading = VesselReader::ReadCraft(section, craftName);
        if (auto* read = std::get_if<VesselReading>(&reading)) {
            heldSetup = std::move(read->Setup);
        }
    }
    const Held held{heldSetup.value_or(VesselSetup{}), *nameInFile};
    auto whereabouts = Resolve(section, craft, setup, heldSetup, craftName);
    if (auto* conflict = std::get_if<ScenarioConflict>(&whereabouts)) {
        return std::move(*conflict);
    }
    const Whereabouts& where = std::get<Whereabouts>(whereabouts);
    const VesselSetup& written = where.Written;
    saved.Notes = where.Notes;
    const ScenarioWriter::ModuleChannels channels = Placement::ChooseChannels(section, craft, written);
    // Only the name can fall outside the code page, and it was checked above.
    std::vector<NewBlock> added{{*InFileForm(ScenarioWriter::WriteVesselBlock(written), section), -1}};
    std::array<std::string*, 2> moduleNames{&saved.Modules.slot1, &saved.Modules.slot2};
    auto addModule = [&](int slot, PayloadKind kind) {
        std::string block = ScenarioWriter::WritePayloadBlock(
            slot, kind, setup.StatusText, craftName, *moduleNames[static_cast<std::size_t>(slot - 1)], channels);
        if (!block.empty()) {
            added.push_back({*InFileForm(std::move(block), section), slot - 1, kind});
        }
    };
    addModule(1, setup.Slot1);
    addModule(2, setup.Slot2);

    std::vector<const SectionBlock*> old = craft.Modules;
    if (craft.Head != nullptr) {
        old.push_back(craft.Head);
    }
    std::sort(old.begin(), old.end(), [](const auto* a, const auto* b) { return a->Begin < b->Begin; });
    const std::string_view text = section.Text();
    auto merge = [&](std::size_t o, std::size_t n, const std::string& comments) {
        if (added[n].Port < 0) {
            return MergeHead(text, *old[o], added[n].Text, written, where.Moves, held, comments);
        }
        std::string& name = *moduleNames[static_cast<std::size_t>(added[n].Port)];
        const bool statusChanged = craft.Head == nullptr || setup.Status != held.Setup.Status
                                   || setup.StatusText != held.Setup.StatusText;
        auto splices = MergeModule(text, *old[o], added[n].Text, name, statusChanged);
        if (SameIgnoringCase(old[o]->Name, name)) {
            // The module keeps the name it bears in the file.
            name = old[o]->Name;
        }
        return splices;
    };
    BlockPlaces placement = PlaceBlocks(text, old, craft.Head, added, merge);
    saved.Splices = std::move(placement.Splices);
    if (old.empty()) {
        // Only blocks alone can end without a line break here.
        const std::size_t end = section.InsertionPoint();
        const bool broken = end > 0 && text[end - 1] != '\n';
        TextSplice& splice = saved.Splices.emplace_back(
            TextSplice{end, end, broken ? std::string(section.LineEnding()) : std::string()});
        for (const NewBlock& block : added) {
            splice.Text += block.Text;
        }
    }
    const std::size_t place = old.empty()
                                  ? section.InsertionPoint()
                                  : std::max(old.back()->Begin, saved.Splices.empty() ? 0 : saved.Splices.back().Begin);
    if (auto conflict = CheckReach(section, saved.Splices, place, craftName)) {
        return std::move(*conflict);
    }
    for (std::size_t o = 0; o < old.size(); ++o) {
        if (placement.Changed[o]) {
            saved.Replaced.push_back(section.Shown(old[o]->Name));
        }
    }
    saved.Added = old.empty() ? added.size() : placement.Added;
    saved.Removed = placement.Removed;
    saved.Warnings = section.FaultWarnings();
    saved.Generated = ScenarioWriter::WriteScenario(written, saved.Modules, channels);
    NoteChannels(channels, saved.Modules, setup, heldSetup, saved.Notes);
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
