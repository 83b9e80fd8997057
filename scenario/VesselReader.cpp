#include "scenario/VesselReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>

#include "scenario/CircularOrbit.h"
#include "scenario/Placement.h"
#include "scenario/ScenarioLines.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/Windows1252.h"

namespace {

using namespace std::string_view_literals;

// A line as its blank-separated words; the first is its keyword.
using Words = std::vector<std::string>;

constexpr std::string_view kBody = "Moon"sv;

// The words of a cleaned line, its keyword in upper case: the simulator
// reads keywords in any case.
Words Split(std::string_view line)
{
    Words words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t"sv, at)) != std::string_view::npos) {
        const auto end = std::min(line.find_first_of(" \t"sv, at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    if (!words.empty()) {
        words.front() = ScenarioLines::UpperCase(words.front());
    }
    return words;
}

std::string Join(const Words& words, std::size_t from = 0)
{
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) {
        text.append(i > from ? " " : "").append(words[i]);
    }
    return text;
}

std::optional<double> Number(std::string_view word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// Words match when they are the same but for ASCII case, as the simulator
// reads them, or the same number written otherwise.
bool SameWord(std::string_view a, std::string_view b)
{
    if (ScenarioLines::SameIgnoringCase(a, b)) {
        return true;
    }
    const auto x = Number(a);
    const auto y = Number(b);
    return x && y && *x == *y;
}

bool SameWords(const Words& a, const Words& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return SameWord(x, y); });
}

// The body lines of a block, cleaned, from the line after its head line to
// its END: no blank lines, no comments.
std::vector<Words> BodyLines(std::string_view text, std::size_t bodyBegin)
{
    std::vector<Words> lines;
    ScenarioLines::ForEach(text, bodyBegin, 0, [&](const ScenarioLines::Line& line, std::size_t) {
        const std::string_view cleaned = ScenarioLines::Clean(ScenarioLines::Raw(text, line));
        if (ScenarioLines::SameIgnoringCase(cleaned, "END"sv)) {
            return false;
        }
        if (!cleaned.empty()) {
            lines.push_back(Split(cleaned));
        }
        return true;
    });
    return lines;
}

std::vector<Words> BodyLines(const CraftSection& section, const SectionBlock& block)
{
    return BodyLines(section.Text().substr(0, block.End), block.BodyBegin);
}

// The body lines of a block the writer gives, head line first.
std::vector<Words> WrittenBody(std::string_view block)
{
    const auto headEnd = block.find('\n');
    return headEnd == std::string_view::npos ? std::vector<Words>{} : BodyLines(block, headEnd + 1);
}

const Words* Find(const std::vector<Words>& lines, std::string_view keyword)
{
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [keyword](const Words& words) { return words.front() == keyword; });
    return line == lines.end() ? nullptr : &*line;
}

std::vector<Words> WrittenLines(const VesselSetup& setup)
{
    return WrittenBody(ScenarioWriter::WriteVesselBlock(setup));
}

// A decimal fraction of a full tank in whole percent, worked on its digits so
// that no binary rounding creeps in: the third decimal decides, half away from
// zero. Nothing when it is not a plain decimal or too large to matter.
std::optional<long long> Percent(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if ((whole.empty() && fraction.empty()) || whole.size() > 9 || !digits(whole) || !digits(fraction)) {
        return std::nullopt;
    }
    long long percent = 0;
    for (const char digit : whole) {
        percent = percent * 10 + (digit - '0');
    }
    percent *= 100;
    for (std::size_t i = 0; i < 2 && i < fraction.size(); ++i) {
        percent += (fraction[i] - '0') * (i == 0 ? 10 : 1);
    }
    if (fraction.size() > 2 && fraction[2] >= '5') {
        ++percent;
    }
    return negative ? -percent : percent;
}

// "<tank>:<level>" words of a PRPLEVEL line by tank.
std::map<std::string, std::string, std::less<>> TankLevels(const Words& line)
{
    std::map<std::string, std::string, std::less<>> levels;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const auto colon = line[i].find(':');
        if (colon != std::string::npos) {
            levels.emplace(line[i].substr(0, colon), line[i].substr(colon + 1));
        }
    }
    return levels;
}

// True when the line puts the craft on the Moon with a status the record holds.
bool ReadStatus(const Words& line, VesselSetup& setup, std::vector<std::string>& notes)
{
    if (line.size() < 3) {
        notes.push_back("line \"" + Join(line) + "\"");
        return false;
    }
    const std::string_view word = line[1];
    const auto known = std::find_if(VesselStatusTexts.begin(), VesselStatusTexts.end(), [word](std::string_view text) {
        return ScenarioLines::SameIgnoringCase(word, text);
    });
    if (known != VesselStatusTexts.end()) {
        setup.Status = static_cast<VesselStatus>(known - VesselStatusTexts.begin());
        setup.StatusText = std::string(*known);
    } else {
        notes.push_back("status " + std::string(word));
    }
    const bool moon = ScenarioLines::SameIgnoringCase(line[2], kBody);
    if (!moon) {
        notes.push_back("body " + line[2]);
    }
    if (line.size() > 3) {
        notes.push_back("line \"" + Join(line) + "\"");
    }
    return known != VesselStatusTexts.end() && moon && line.size() == 3;
}

// The main tank's level gives the fuel; every level the writer would write
// otherwise is named.
void ReadFuel(const Words& line, VesselSetup& setup, std::vector<std::string>& notes)
{
    const auto levels = TankLevels(line);
    const auto main = levels.find("0"sv);
    std::optional<long long> percent;
    if (main != levels.end()) {
        percent = Percent(main->second);
        if (!percent) {
            notes.push_back("fuel level " + main->second);
        } else {
            setup.Fuel = static_cast<std::int16_t>(std::clamp(*percent, 0LL, 100LL));
            if (*percent != setup.Fuel) {
                notes.push_back("fuel " + std::to_string(*percent) + " %");
            }
        }
    }
    const std::vector<Words> lines = WrittenLines(setup);
    const Words* written = Find(lines, "PRPLEVEL"sv);
    const auto expected = written == nullptr ? decltype(levels){} : TankLevels(*written);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const auto colon = line[i].find(':');
        if (colon == std::string::npos) {
            notes.push_back("fuel line \"" + Join(line) + "\"");
            continue;
        }
        const std::string tank = line[i].substr(0, colon);
        const std::string level = line[i].substr(colon + 1);
        const auto wanted = expected.find(tank);
        if (wanted != expected.end() && SameWord(level, wanted->second)) {
            continue;
        }
        if (tank != "0") {
            std::string note = "tank " + tank;
            note.append(" level ").append(level);
            notes.push_back(std::move(note));
        } else if (percent && *percent == setup.Fuel) {
            std::string note = "fuel level " + level;
            note.append(" (shown as ").append(std::to_string(setup.Fuel)).append(" %)");
            notes.push_back(std::move(note));
        }
    }
}

void ReadPods(const Words& line, VesselSetup& setup)
{
    for (std::size_t pods = 0; pods < PodPositionTexts.size(); ++pods) {
        VesselSetup option = setup;
        option.Pods = static_cast<PodPosition>(pods);
        const std::vector<Words> lines = WrittenLines(option);
        const Words* written = Find(lines, "PODANGLE"sv);
        if (written != nullptr && SameWords(line, *written)) {
            setup.Pods = option.Pods;
        }
    }
}

void ReadRadiator(const Words& line, VesselSetup& setup)
{
    const auto state = line.size() > 1 ? Number(line[1]) : std::nullopt;
    setup.Radiator = state && *state != 0 ? std::int16_t{-1} : std::int16_t{0};
}

// What a line the writer would write otherwise is called in the list.
std::string CraftNote(const Words& line)
{
    const std::string& keyword = line.front();
    if (keyword == "PODANGLE"sv) {
        return "pod angle " + Join(line, 1);
    }
    if (keyword == "RADIATOR"sv) {
        return "radiator " + Join(line, 1);
    }
    if (keyword == "PAYLOAD"sv && line.size() > 1 && ScenarioLines::SameIgnoringCase(line[1], "MASS"sv)) {
        return "payload mass " + Join(line, 2);
    }
    return "line \"" + Join(line) + "\"";
}

bool AllZero(const Words& line, std::size_t from)
{
    return std::all_of(line.begin() + static_cast<std::ptrdiff_t>(std::min(from, line.size())), line.end(),
                       [](const std::string& word) { return SameWord(word, "0"sv); });
}

// The lines that say where a craft is. A save keeps them as the file has
// them unless the position changes, so none is ever lost.
constexpr std::array<std::string_view, 9> kPositionKeywords{"BASE"sv, "POS"sv,  "HEADING"sv, "ALT"sv,     "RPOS"sv,
                                                            "RVEL"sv, "AROT"sv, "VROT"sv,    "ELEMENTS"sv};

bool IsPositionLine(const Words& line)
{
    return std::find(kPositionKeywords.begin(), kPositionKeywords.end(), line.front()) != kPositionKeywords.end();
}

// A finite number that is the whole word.
std::optional<double> Finite(std::string_view word)
{
    const auto value = Number(word);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

// Three figures, as RPOS and RVEL give them.
std::optional<std::array<double, 3>> Vector(const Words& line)
{
    std::array<double, 3> vector{};
    if (line.size() != 4) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < vector.size(); ++i) {
        const auto figure = Finite(line[i + 1]);
        if (!figure) {
            return std::nullopt;
        }
        vector.at(i) = *figure;
    }
    return vector;
}

// Where a landed craft stands: its base's pad or its site, and its heading.
std::optional<StartPosition> LandedPosition(const Words* base, std::string_view baseValue, const Words* site,
                                            const Words* heading)
{
    StartPosition position;
    if (heading == nullptr || heading->size() != 2 || (base == nullptr) == (site == nullptr)) {
        return std::nullopt;
    }
    const auto degrees = Finite((*heading)[1]);
    if (!degrees) {
        return std::nullopt;
    }
    const double turned = std::fmod(*degrees, kFullTurn) + (*degrees < 0.0 ? kFullTurn : 0.0);
    position.Heading = turned >= kFullTurn || turned == 0.0 ? 0.0 : turned;
    if (base != nullptr) {
        const auto pad = Placement::PadOfBase(baseValue);
        if (!pad) {
            return std::nullopt;
        }
        position.Pad = *pad;
        return position;
    }
    const auto longitude = site->size() == 3 ? Finite((*site)[1]) : std::nullopt;
    const auto latitude = site->size() == 3 ? Finite((*site)[2]) : std::nullopt;
    if (!longitude || !latitude || std::abs(*longitude) > kMaxLongitude || std::abs(*latitude) > kMaxLatitude) {
        return std::nullopt;
    }
    position.Site = LandingSite{*longitude, *latitude};
    return position;
}

// The position the head block's lines give for a craft whose STATUS line
// places it on the Moon; AsInFile for any the record cannot hold.
// `baseValue` is the BASE line's cleaned value, blanks as the file has them:
// the simulator compares the base's name with them.
StartPosition ReadPosition(const std::vector<Words>& lines, VesselStatus status, std::string_view baseValue)
{
    StartPosition asInFile;
    asInFile.AsInFile = true;
    std::map<std::string_view, const Words*> found;
    for (const Words& line : lines) {
        if (IsPositionLine(line) && !found.emplace(line.front(), &line).second) {
            return asInFile;  // twice: which one counts is the simulator's guess
        }
    }
    const auto line = [&found](std::string_view keyword) {
        const auto at = found.find(keyword);
        return at == found.end() ? nullptr : at->second;
    };
    for (const std::string_view other : {"ALT"sv, "AROT"sv, "VROT"sv, "ELEMENTS"sv}) {
        if (line(other) != nullptr) {
            return asInFile;
        }
    }
    const bool landedLines = line("BASE"sv) != nullptr || line("POS"sv) != nullptr || line("HEADING"sv) != nullptr;
    const bool orbitLines = line("RPOS"sv) != nullptr || line("RVEL"sv) != nullptr;
    if (status == VesselStatus::Landed && !orbitLines) {
        return LandedPosition(line("BASE"sv), baseValue, line("POS"sv), line("HEADING"sv)).value_or(asInFile);
    }
    if (status != VesselStatus::Orbiting || landedLines || line("RPOS"sv) == nullptr || line("RVEL"sv) == nullptr) {
        return asInFile;
    }
    const auto place = Vector(*line("RPOS"sv));
    const auto motion = Vector(*line("RVEL"sv));
    const auto orbit = place && motion ? CircularOrbit::Read({*place, *motion}) : std::nullopt;
    if (!orbit) {
        return asInFile;
    }
    StartPosition position;
    position.Altitude = orbit->AltitudeKm;
    position.OrbitAngle = orbit->AngleDegrees;
    return position;
}

// The cleaned value of the block's first BASE line, blanks inside kept.
std::string_view BaseValue(const CraftSection& section, const SectionBlock& block)
{
    std::string_view value;
    bool seen = false;
    const std::string_view text = section.Text().substr(0, block.End);
    ScenarioLines::ForEach(text, block.BodyBegin, 0, [&](const ScenarioLines::Line& line, std::size_t) {
        const std::string_view cleaned = ScenarioLines::Clean(ScenarioLines::Raw(text, line));
        if (ScenarioLines::SameIgnoringCase(cleaned, "END"sv)) {
            return false;
        }
        if (!seen && ScenarioLines::SameIgnoringCase(ScenarioLines::Keyword(cleaned), "BASE"sv)) {
            seen = true;
            value = ScenarioLines::AfterKeyword(cleaned);
        }
        return true;
    });
    return value;
}

// A channel step of a module's line: "IDS <dock>:<step> <range>" or "XPDR <step>".
std::optional<int> ChannelStep(const Words* line)
{
    if (line == nullptr || line->size() < 2) {
        return std::nullopt;
    }
    std::string_view word = (*line)[1];
    if (line->front() == "IDS"sv) {
        const auto colon = word.find(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        word.remove_prefix(colon + 1);
    }
    return ScenarioLines::WholeNumber(word);
}

// Fills the slots from the modules attached to the craft, naming every module
// or module line the writer would not give back. `craftName` is the name as
// the file spells it, which the writer's ATTACHED lines are compared with.
void ReadModules(const CraftSection& section, const CraftBlocks& craft, std::string_view craftName, VesselSetup& setup,
                 ScenarioWriter::ModuleChannels& channels, std::vector<std::string>& notes)
{
    for (const SectionBlock* block : craft.Modules) {
        const std::string module = "module " + std::string(block->Name);
        const std::vector<Words> lines = BodyLines(section, *block);
        if (block->AttachedPoint != 0 || (block->AttachedPort != 0 && block->AttachedPort != 1)) {
            const Words* attached = Find(lines, "ATTACHED"sv);
            notes.push_back(module + " attached as \"" + (attached != nullptr ? Join(*attached) : "ATTACHED") + "\"");
            continue;
        }
        const PayloadKind kind = ScenarioWriter::KindOfClass(block->Class);
        if (kind == PayloadKind::Empty) {
            notes.push_back(module + " of class " + std::string(block->Class));
            continue;
        }
        const int slot = block->AttachedPort + 1;
        PayloadKind& held = slot == 1 ? setup.Slot1 : setup.Slot2;
        if (held != PayloadKind::Empty) {
            notes.push_back("second " + module + " in slot " + std::to_string(slot));
            continue;
        }
        held = kind;
        ScenarioWriter::RadioChannels& radio = slot == 1 ? channels.slot1 : channels.slot2;
        radio.ids = ChannelStep(Find(lines, "IDS"sv)).value_or(radio.ids);
        radio.xpdr = ChannelStep(Find(lines, "XPDR"sv)).value_or(radio.xpdr);
        const std::vector<Words> written = WrittenBody(
            ScenarioWriter::WritePayloadBlock(slot, kind, setup.StatusText, craftName, block->Name, channels));
        std::map<std::string, int, std::less<>> seen;
        for (const Words& line : lines) {
            if (IsPositionLine(line)) {
                continue;  // a module goes where its craft goes; a save keeps these
            }
            const Words* expected = Find(written, line.front());
            if (seen[line.front()]++ > 0 || expected == nullptr || !SameWords(line, *expected)) {
                notes.push_back(line.front() == "STATUS"sv ? module + " status " + Join(line, 1)
                                                           : module + " line \"" + Join(line) + "\"");
            }
        }
    }
}

std::variant<CraftSection, ScenarioConflict> Open(std::string_view text)
{
    auto section = CraftSection::Read(text);
    const auto* conflict = std::get_if<ScenarioConflict>(&section);
    if (conflict != nullptr && conflict->Reason == ConflictReason::NoCraftSection) {
        auto blocks = CraftSection::ReadBlocks(text);
        if (std::holds_alternative<CraftSection>(blocks)) {
            return blocks;
        }
    }
    return section;
}

}  // namespace

namespace VesselReader {

std::vector<std::string> ListCraft(const CraftSection& section)
{
    std::vector<std::string> names;
    std::vector<std::string_view> seen;
    for (const SectionBlock& block : section.Blocks()) {
        const bool again = std::any_of(seen.begin(), seen.end(), [&](std::string_view name) {
            return ScenarioLines::SameIgnoringCase(name, block.Name);
        });
        if (ScenarioLines::SameIgnoringCase(block.Class, "Vardun"sv) && !again) {
            seen.push_back(block.Name);
            names.push_back(section.Shown(block.Name));
        }
    }
    return names;
}

std::variant<std::vector<std::string>, ScenarioConflict> ListCraft(std::string_view text)
{
    auto section = Open(text);
    if (auto* conflict = std::get_if<ScenarioConflict>(&section)) {
        return std::move(*conflict);
    }
    return ListCraft(std::get<CraftSection>(section));
}

std::variant<VesselReading, ScenarioConflict> ReadCraft(const CraftSection& section, std::string_view name)
{
    const ScenarioConflict notFound{.Reason = ConflictReason::CraftNotFound, .Name = std::string(name)};
    const std::optional<std::string> nameInFile = section.IsUtf8() ? std::string(name) : Windows1252::FromUtf8(name);
    if (!nameInFile) {
        return notFound;
    }
    auto found = section.FindCraft(*nameInFile);
    if (auto* conflict = std::get_if<ScenarioConflict>(&found)) {
        return std::move(*conflict);
    }
    const CraftBlocks& craft = std::get<CraftBlocks>(found);
    if (craft.Head == nullptr) {
        return notFound;
    }

    VesselReading reading;
    VesselSetup& setup = reading.Setup;
    // Compared with the writer's lines in the file's own bytes; shown in UTF-8 at the end.
    setup.VesselName = std::string(craft.Head->Name);
    setup.StatusText = std::string(VesselStatusTexts[0]);
    std::vector<std::string> moduleNotes;
    const std::vector<Words> lines = BodyLines(section, *craft.Head);

    // The status first, since the lines the writer gives depend on it; then
    // the slots, which the payload mass depends on.
    const Words* status = Find(lines, "STATUS"sv);
    // Only a craft whose STATUS line puts it on the Moon has a place the record can hold.
    const bool onMoon = status != nullptr && ReadStatus(*status, setup, reading.Unrepresented);
    setup.Position.AsInFile = true;
    if (onMoon) {
        setup.Position = ReadPosition(lines, setup.Status, BaseValue(section, *craft.Head));
    }
    ReadModules(section, craft, craft.Head->Name, setup, reading.Channels, moduleNotes);
    if (const Words* pods = Find(lines, "PODANGLE"sv)) {
        ReadPods(*pods, setup);
    }
    if (const Words* radiator = Find(lines, "RADIATOR"sv)) {
        ReadRadiator(*radiator, setup);
    }
    if (const Words* fuel = Find(lines, "PRPLEVEL"sv)) {
        ReadFuel(*fuel, setup, reading.Unrepresented);
    }

    const std::vector<Words> written = WrittenLines(setup);
    std::map<std::string, int, std::less<>> seen;
    for (const Words& line : lines) {
        const std::string& keyword = line.front();
        const bool first = seen[keyword]++ == 0;
        if ((first && (keyword == "STATUS"sv || keyword == "PRPLEVEL"sv)) || IsPositionLine(line)) {
            continue;  // read and named above, or the position, which a save keeps
        }
        const Words* expected = Find(written, keyword);
        if (first && expected != nullptr && SameWords(line, *expected)) {
            continue;
        }
        if (first && expected == nullptr && keyword == "PAYLOAD"sv && AllZero(line, 2)) {
            continue;  // no mass: the writer leaves the line out
        }
        reading.Unrepresented.push_back(first ? CraftNote(line) : "line \"" + Join(line) + "\"");
    }
    reading.Unrepresented.insert(reading.Unrepresented.end(), moduleNotes.begin(), moduleNotes.end());
    for (std::string& note : reading.Unrepresented) {
        note = section.Shown(note);
    }
    setup.VesselName = section.Shown(setup.VesselName);
    reading.Warnings = section.FaultWarnings();
    return reading;
}

std::variant<VesselReading, ScenarioConflict> ReadCraft(std::string_view text, std::string_view name)
{
    auto section = Open(text);
    if (auto* conflict = std::get_if<ScenarioConflict>(&section)) {
        return std::move(*conflict);
    }
    return ReadCraft(std::get<CraftSection>(section), name);
}

bool SameLine(std::string_view line, std::string_view written)
{
    return SameWords(Split(line), Split(written));
}

std::optional<long long> MainTankPercent(std::string_view line)
{
    const auto levels = TankLevels(Split(line));
    const auto main = levels.find("0"sv);
    return main == levels.end() ? std::optional<long long>{VesselSetup{}.Fuel} : Percent(main->second);
}

bool NoPayloadMass(std::string_view line)
{
    return AllZero(Split(line), 2);
}

}  // namespace VesselReader
