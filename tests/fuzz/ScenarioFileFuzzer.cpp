// Saves a record into any text and aborts when the simulator, as the loader
// model in the test support reads the new text, would not find every craft
// the old text held unchanged (the blocks of other classes attached to the
// craft among them), plus the saved craft with its modules attached to it;
// when the new text is not the old one with the splices made; when the saved
// craft does not read back as the record, or a second save of it changes
// anything; when a craft the reader reads whole is saved back as read and
// changes; when a text is refused for its bytes that holds no NUL byte; when
// the save and the one answer for where the craft starts (ScenarioFile::Start)
// disagree; or when a landed craft the save puts somewhere new stands within
// 30 m of another landed craft, on a pad by BASE or anywhere by POS.
//
// An input is read as:
//   byte 0     the status: its low bit, Landed or Orbiting
//   byte 1     the pods, modulo 3
//   byte 2     the radiator: its low bit, retracted (0) or extended (-1)
//   byte 3     the fuel in percent, modulo 101
//   byte 4     the slots: modulo 5 for slot 1, divided by 5 and modulo 5 for slot 2
//   byte 5     the position options, as the command line's: its low two bits
//              0 none, 1 --pad (byte 6 modulo 7, 0 the first free one),
//              2 --site (bytes 6 and 7, signed, each 2 m east and north of
//              the base's centre), 3 --altitude (15 + byte 6 * 80 km); bit 2,
//              --into's keeping of the file's craft but for the fuel given
//   bytes 6, 7 the figures of byte 5's option
//   byte 8     the length of the name, cut to what follows
//   then       the name, and the scenario text is the rest
// Missing bytes read as zero, so every input is a record the window can give,
// but for its name, which may hold any bytes.
//
// The seeds in scenario-file-corpus/ were written by hand in this layout, e.g.
//   printf '\1\1\1\45\13\0\0\0\7Kestrel' > seed; cat file.scn >> seed
// for Kestrel orbiting with hover pods, its radiator out, 37 % fuel, an
// external tank in slot 1 and passengers in slot 2, where the file has it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenario/ScenarioFile.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/Utf8.h"
#include "scenario/VesselName.h"
#include "scenario/VesselReader.h"
#include "scenario/Windows1252.h"
#include "tests/support/LoaderModel.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint8_t TakeByte(Bytes& bytes)
{
    if (bytes.empty()) {
        return 0;
    }
    const std::uint8_t byte = bytes.front();
    bytes = bytes.subspan(1);
    return byte;
}

// The position options and their figures, read before the name.
CraftChange DecodeChange(Bytes& bytes, const VesselSetup& setup)
{
    const int options = TakeByte(bytes);
    const std::uint8_t first = TakeByte(bytes);
    const std::uint8_t second = TakeByte(bytes);
    CraftChange change;
    switch (options & 3) {
    case 1: change.Pad = first % (kPadCount + 1); break;
    case 2: {
        constexpr double kMoonRadius = 1'738'000.0;
        const double east = 2.0 * static_cast<std::int8_t>(first);
        const double north = 2.0 * static_cast<std::int8_t>(second);
        constexpr double kDegrees = 180.0 / 3.14159265358979323846;
        change.Site = LandingSite{
            kBaseSite.Longitude + east / (kMoonRadius * std::cos(kBaseSite.Latitude / kDegrees)) * kDegrees,
            kBaseSite.Latitude + north / kMoonRadius * kDegrees};
        break;
    }
    case 3: change.Altitude = 15.0 + 80.0 * first; break;
    default: break;
    }
    if ((options & 4) != 0) {
        change.KeepHeld = true;
        change.Fuel = setup.Fuel;
    }
    return change;
}

VesselSetup Decode(Bytes& bytes, CraftChange& change)
{
    VesselSetup setup;
    setup.Status = static_cast<VesselStatus>(TakeByte(bytes) & 1);
    setup.StatusText = std::string(VesselStatusTexts[static_cast<std::size_t>(setup.Status)]);
    setup.Pods = static_cast<PodPosition>(TakeByte(bytes) % 3);
    setup.Radiator = static_cast<std::int16_t>(-(TakeByte(bytes) & 1));
    setup.Fuel = static_cast<std::int16_t>(TakeByte(bytes) % 101);
    const int slots = TakeByte(bytes);
    setup.Slot1 = static_cast<PayloadKind>(slots % 5);
    setup.Slot2 = static_cast<PayloadKind>(slots / 5 % 5);
    change = DecodeChange(bytes, setup);
    const Bytes name = bytes.first(std::min<std::size_t>(TakeByte(bytes), bytes.size()));
    bytes = bytes.subspan(name.size());
    setup.VesselName.assign(name.begin(), name.end());
    return setup;
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "scenario_file_fuzzer: %s\n", what.c_str());
    std::abort();
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

// The classes of the modules this program writes.
bool IsModuleClass(std::string_view className)
{
    return SameIgnoringCase(className, "Vardun_tl") || SameIgnoringCase(className, "Vardun_pa")
           || SameIgnoringCase(className, "Vardun_hc") || SameIgnoringCase(className, "Vardun_pl");
}

// Which craft of a load are the saved craft's: its head (class Vardun, its
// name) and the craft of the module classes whose ATTACHED line names it,
// even while the file holds no such craft: they are modules it left behind,
// which a save takes back. Craft of other classes attached to it are the
// user's, and stay as they are.
std::vector<bool> Own(const LoaderModel::Load& load, std::string_view name)
{
    std::vector<bool> own(load.Craft.size(), false);
    bool head = false;
    for (std::size_t i = 0; i < load.Craft.size(); ++i) {
        const bool vardun = SameIgnoringCase(load.Craft[i].Class, "Vardun");
        if (vardun && !head && SameIgnoringCase(load.Craft[i].Name, name)) {
            head = true;
            own[i] = true;
        } else if (IsModuleClass(load.Craft[i].Class)
                   && SameIgnoringCase(LoaderModel::AttachedName(load.Craft[i]), name)) {
            own[i] = true;
        }
    }
    return own;
}

// Whether any craft of a load is tied to `name`: a head of that name, or any
// block attached to it.
bool Mentions(const LoaderModel::Load& load, std::string_view name)
{
    return std::any_of(load.Craft.begin(), load.Craft.end(), [&](const LoaderModel::LoadedCraft& craft) {
        return SameIgnoringCase(craft.Name, name) || SameIgnoringCase(LoaderModel::AttachedName(craft), name);
    });
}

bool SameCraft(const LoaderModel::LoadedCraft& a, const LoaderModel::LoadedCraft& b)
{
    return a.Name == b.Name && a.Class == b.Class && a.Lines == b.Lines;
}

// Every craft of the old text but the saved craft's own is loaded from the
// new text, unchanged and in order; the saved craft is loaded with its
// modules attached to it.
void CheckLoad(std::string_view input, std::string_view output, const VesselSetup& setup, std::string_view name)
{
    const LoaderModel::Load before = LoaderModel::Read(input);
    const LoaderModel::Load after = LoaderModel::Read(output);
    const std::vector<bool> ownBefore = Own(before, name);
    const std::vector<bool> ownAfter = Own(after, name);
    std::vector<const LoaderModel::LoadedCraft*> othersBefore;
    std::vector<const LoaderModel::LoadedCraft*> othersAfter;
    std::vector<const LoaderModel::LoadedCraft*> modules;
    const LoaderModel::LoadedCraft* head = nullptr;
    for (std::size_t i = 0; i < before.Craft.size(); ++i) {
        if (!ownBefore[i]) {
            othersBefore.push_back(&before.Craft[i]);
        }
    }
    for (std::size_t i = 0; i < after.Craft.size(); ++i) {
        if (!ownAfter[i]) {
            othersAfter.push_back(&after.Craft[i]);
        } else if (SameIgnoringCase(after.Craft[i].Class, "Vardun")) {
            head = &after.Craft[i];
        } else {
            modules.push_back(&after.Craft[i]);
        }
    }
    // Where the old text lost craft behind a head line too long, and the save
    // replaced that line as one of the craft's own blocks, the lost craft come
    // back after the others.
    if (before.CutAt && othersAfter.size() > othersBefore.size()) {
        othersAfter.resize(othersBefore.size());
    }
    if (!std::equal(othersBefore.begin(), othersBefore.end(), othersAfter.begin(), othersAfter.end(),
                    [](const auto* a, const auto* b) { return SameCraft(*a, *b); })) {
        Fail("the simulator would not load the other craft of the file as they were");
    }
    if (head == nullptr || head->Name != name) {
        Fail("the simulator would not load the saved craft under its name");
    }
    // A class is found in any case, as the file names of the class modules
    // are on Windows; a module saved over keeps the file's spelling.
    auto lowered = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        return text;
    };
    std::vector<std::string> expected;
    for (int slot = 1; slot <= 2; ++slot) {
        const std::string_view className = ScenarioWriter::PayloadClass(slot == 1 ? setup.Slot1 : setup.Slot2);
        if (!className.empty()) {
            expected.push_back(lowered(std::string(className)) + (slot == 1 ? " 0:0" : " 0:1"));
        }
    }
    std::vector<std::string> found;
    for (const auto* module : modules) {
        const std::string line = LoaderModel::AttachedLine(*module);
        found.push_back(lowered(module->Class) + " " + line.substr(9, 3));
    }
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    if (found != expected) {
        Fail("the simulator would not attach the saved craft's modules to it, one in each filled slot");
    }
}

// The bytes between and around the splices are the input's; Join and Pieces
// give the same text.
void CheckSplices(std::string_view input, const SavedCraft& saved)
{
    std::string output;
    std::size_t in = 0;
    for (const TextSplice& splice : saved.Splices) {
        if (splice.Begin < in || splice.End < splice.Begin || splice.End > input.size()) {
            Fail("the splices overlap or leave the text");
        }
        output.append(input.substr(in, splice.Begin - in)).append(splice.Text);
        in = splice.End;
    }
    output.append(input.substr(in));
    std::string pieces;
    for (const std::string_view piece : ScenarioFile::Pieces(input, saved)) {
        pieces.append(piece);
    }
    if (pieces != output || ScenarioFile::Join(input, saved) != output) {
        Fail("the pieces of the new text are not the old text with the splices made");
    }
}

// A craft the reader reads whole, saved back as read, changes no byte, but
// where a module must take a new name because another block bears its own.
void CheckRoundTrip(std::string_view input, std::string_view name)
{
    const auto reading = VesselReader::ReadCraft(input, name);
    const auto* read = std::get_if<VesselReading>(&reading);
    if (read == nullptr || !read->Unrepresented.empty()) {
        return;
    }
    const auto result = ScenarioFile::Save(input, read->Setup);
    const auto* saved = std::get_if<SavedCraft>(&result);
    if (saved == nullptr || saved->Splices.empty()) {
        return;
    }
    const LoaderModel::Load load = LoaderModel::Read(input);
    const std::string_view craft = VesselName::Effective(read->Setup.VesselName);
    const std::vector<bool> own = Own(
        load, Utf8::IsValid(input) ? std::string(craft) : Windows1252::FromUtf8(craft).value_or(""));
    const std::array<std::pair<PayloadKind, const std::string*>, 2> slots{
        {{read->Setup.Slot1, &saved->Modules.slot1}, {read->Setup.Slot2, &saved->Modules.slot2}}};
    for (const auto& [kind, module] : slots) {
        if (ScenarioWriter::PayloadClass(kind).empty()) {
            continue;
        }
        bool borne = false;
        for (std::size_t i = 0; i < load.Craft.size(); ++i) {
            borne = borne || (own[i] && load.Craft[i].Name == *module);
        }
        if (!borne) {
            return;
        }
    }
    Fail("a craft read whole and saved back as read changed");
}

// Where a craft of a load stands on the Moon, read from its lines as the file
// format says, apart from the scenario library: on its pad by BASE, else at
// its POS. Nothing for a craft not landed on the Moon, one attached to
// another (it stands where that one stands), and one whose lines this short
// reading is unsure of, so that a doubt never counts as a fault.
std::optional<std::array<double, 3>> GroundPlace(const LoaderModel::Load& load, const LoaderModel::LoadedCraft& craft)
{
    constexpr double kMoonRadius = 1'738'000.0;
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    if (LoaderModel::AttachedTo(load, craft)) {
        return std::nullopt;
    }
    const auto words = [](const std::string& line) {
        std::vector<std::string> split;
        std::size_t at = 0;
        while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
            const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
            split.push_back(line.substr(at, end - at));
            at = end;
        }
        return split;
    };
    const std::string* status = nullptr;
    const std::string* base = nullptr;
    const std::string* pos = nullptr;
    for (const std::string& line : craft.Lines) {
        const std::vector<std::string> split = words(line);
        const std::string_view key = split.empty() ? std::string_view() : std::string_view(split.front());
        for (const auto& [name, found] : {std::pair{"STATUS", &status}, {"BASE", &base}, {"POS", &pos}}) {
            if (SameIgnoringCase(key, name) && *found == nullptr) {
                *found = &line;
            }
        }
    }
    if (status == nullptr) {
        return std::nullopt;
    }
    const std::vector<std::string> said = words(*status);
    if (said.size() != 3 || !SameIgnoringCase(said[1], "Landed") || !SameIgnoringCase(said[2], "Moon")) {
        return std::nullopt;
    }
    const auto onMoon = [&](double longitude, double latitude) {
        const double lon = longitude / kDegrees;
        const double lat = latitude / kDegrees;
        return std::array<double, 3>{kMoonRadius * std::cos(lat) * std::cos(lon),
                                     kMoonRadius * std::cos(lat) * std::sin(lon), kMoonRadius * std::sin(lat)};
    };
    if (base != nullptr && pos == nullptr) {
        // "BASE Brighton Beach:3": the pad's offset (x, z) in metres from the base's centre.
        const std::size_t keywordEnd = base->find_first_of(" \t");
        const std::size_t restAt = keywordEnd == std::string::npos ? keywordEnd
                                                                   : base->find_first_not_of(" \t", keywordEnd);
        if (restAt == std::string::npos) {
            return std::nullopt;
        }
        const std::string rest = base->substr(restAt);
        const std::size_t colon = rest.find(':');
        if (colon == std::string::npos || rest.substr(0, colon) != "Brighton Beach" || colon + 1 >= rest.size()
            || rest[colon + 1] < '1' || rest[colon + 1] > '6' || (colon + 2 < rest.size() && rest[colon + 2] != ' ')) {
            return std::nullopt;
        }
        constexpr std::array<std::array<double, 2>, 6> kOffsets{
            {{200, 0}, {100, -173.21}, {-100, -173.21}, {-200, 0}, {-100, 173.21}, {100, 173.21}}};
        const auto& [x, z] = kOffsets.at(static_cast<std::size_t>(rest[colon + 1] - '1'));
        return onMoon(-33.4375 + z / (kMoonRadius * std::cos(41.125 / kDegrees)) * kDegrees,
                      41.125 - x / kMoonRadius * kDegrees);
    }
    if (pos != nullptr && base == nullptr) {
        const std::vector<std::string> figures = words(*pos);
        if (figures.size() != 3) {
            return std::nullopt;
        }
        char* end = nullptr;
        const double longitude = std::strtod(figures[1].c_str(), &end);
        if (*end != '\0') {
            return std::nullopt;
        }
        const double latitude = std::strtod(figures[2].c_str(), &end);
        if (*end != '\0' || !std::isfinite(longitude) || !std::isfinite(latitude)) {
            return std::nullopt;
        }
        return onMoon(longitude, latitude);
    }
    return std::nullopt;
}

// The first craft of class Vardun and the name in a load, if any.
const LoaderModel::LoadedCraft* HeadOf(const LoaderModel::Load& load, std::string_view name)
{
    for (const LoaderModel::LoadedCraft& craft : load.Craft) {
        if (SameIgnoringCase(craft.Class, "Vardun") && SameIgnoringCase(craft.Name, name)) {
            return &craft;
        }
    }
    return nullptr;
}

// A landed craft the save put somewhere new stands more than 30 m from every
// other landed craft.
void CheckClearance(std::string_view input, std::string_view output, std::string_view name)
{
    const LoaderModel::Load before = LoaderModel::Read(input);
    const LoaderModel::Load after = LoaderModel::Read(output);
    const LoaderModel::LoadedCraft* head = HeadOf(after, name);
    const auto place = head == nullptr ? std::nullopt : GroundPlace(after, *head);
    if (!place) {
        return;
    }
    const LoaderModel::LoadedCraft* old = HeadOf(before, name);
    const auto was = old == nullptr ? std::nullopt : GroundPlace(before, *old);
    if (was && *was == *place) {
        return;
    }
    for (const LoaderModel::LoadedCraft& other : after.Craft) {
        const auto there = &other == head ? std::nullopt : GroundPlace(after, other);
        if (!there) {
            continue;
        }
        const double metres = std::hypot((*there)[0] - (*place)[0], (*there)[1] - (*place)[1],
                                         (*there)[2] - (*place)[2]);
        // A hair under 30 m for the figures' last written digit.
        if (metres < 29.9) {
            Fail("the saved craft was put " + std::to_string(metres) + " m from " + other.Name);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    CraftChange change;
    VesselSetup setup = Decode(bytes, change);
    const std::string input(bytes.begin(), bytes.end());

    const auto result = ScenarioFile::Save(input, setup, change);
    const bool hasNul = input.find('\0') != std::string::npos;
    if (const auto* conflict = std::get_if<ScenarioConflict>(&result)) {
        if ((conflict->Reason == ConflictReason::NotScenarioText) != hasNul) {
            Fail("a text was refused as not a scenario text, or let through, wrongly: " + conflict->Message());
        }
        return 0;
    }
    if (hasNul) {
        Fail("a text with NUL bytes was saved into");
    }
    const SavedCraft& saved = std::get<SavedCraft>(result);
    setup.VesselName = std::string(VesselName::Effective(setup.VesselName));
    const std::string nameInFile = Utf8::IsValid(input) ? setup.VesselName
                                                        : Windows1252::FromUtf8(setup.VesselName).value_or("");

    // The output box, the dialog and the save ask one function where the craft starts.
    const auto start = ScenarioFile::Start(std::get<CraftSection>(CraftSection::Read(input)), setup, change);
    const auto* started = std::get_if<ScenarioFile::CraftStart>(&start);
    if (started == nullptr || started->Generated != saved.Generated) {
        Fail("the craft starts elsewhere than the save puts it");
    }
    // Over a craft the file holds, --into keeps what no option names; the fuel is given.
    const VesselSetup& expected = change.KeepHeld ? started->Written : setup;
    if (expected.Fuel != setup.Fuel) {
        Fail("the fuel given was not kept");
    }

    CheckSplices(input, saved);
    const std::string output = ScenarioFile::Join(input, saved);
    CheckLoad(input, output, expected, nameInFile);
    if (setup.Status == VesselStatus::Landed || change.KeepHeld) {
        CheckClearance(input, output, nameInFile);
    }
    // The output box's text is the writer's for the record, at the position
    // and on the channels the save chose.
    auto shown = VesselReader::ReadCraft(saved.Generated, setup.VesselName);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&shown)) {
        Fail("the generated text cannot be read back: " + conflict->Message());
    }
    const VesselSetup& inBox = std::get<VesselReading>(shown).Setup;
    if (inBox.Status != expected.Status || inBox.Pods != expected.Pods || inBox.Radiator != expected.Radiator
        || inBox.Fuel != expected.Fuel || inBox.Slot1 != expected.Slot1 || inBox.Slot2 != expected.Slot2) {
        Fail("the generated text is not the writer's for the record");
    }

    auto reading = VesselReader::ReadCraft(output, setup.VesselName);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&reading)) {
        Fail("the saved craft cannot be read back: " + conflict->Message());
    }
    const VesselReading& read = std::get<VesselReading>(reading);
    const VesselSetup& back = read.Setup;
    if (back.VesselName != setup.VesselName || back.Status != expected.Status || back.StatusText != expected.StatusText
        || back.Pods != expected.Pods || back.Radiator != expected.Radiator || back.Fuel != expected.Fuel
        || back.Slot1 != expected.Slot1 || back.Slot2 != expected.Slot2) {
        Fail("the saved craft reads back as another record");
    }
    // Lines of the craft's own blocks that the window does not set are kept;
    // a craft new to the text is all the writer's. Past a head line too long
    // for the simulator its blocks go unseen by it, but the save still finds
    // them, and warns.
    const LoaderModel::Load loaded = LoaderModel::Read(input);
    if (!loaded.CutAt && !Mentions(loaded, nameInFile) && !read.Unrepresented.empty()) {
        Fail("the saved new craft reads back with something the window cannot show: " + read.Unrepresented.front());
    }

    const auto again = ScenarioFile::Save(output, setup, change);
    if (!std::holds_alternative<SavedCraft>(again) || !std::get<SavedCraft>(again).Splices.empty()) {
        Fail("saving the same record again changed the text");
    }
    CheckRoundTrip(input, setup.VesselName);
    return 0;
}
