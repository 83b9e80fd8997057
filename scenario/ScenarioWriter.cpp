#include "scenario/ScenarioWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Most of the text is fixed: it is kept here as whole lines, CR LF included.

constexpr std::string_view StatusLines(VesselStatus status)
{
    switch (status) {
    case VesselStatus::Landed:
        return "  BASE Brighton Beach:1\r\n"
               "  HEADING 65.00 \r\n"sv;
    case VesselStatus::Orbiting:
        return "  RPOS -1692595.07 -5687970.15 4394398.83\r\n"
               "  RVEL -6904.030 1039.170 -802.589\r\n"sv;
    }
    return {};  // no chosen row: neither position nor base
}

constexpr std::string_view PodAngleLine(PodPosition pods)
{
    switch (pods) {
    case PodPosition::Forward: return "  PODANGLE 3.1416 3.1416\r\n"sv;
    case PodPosition::Hover: return "  PODANGLE 1.5708 1.5708\r\n"sv;
    case PodPosition::Retro: return "  PODANGLE 0.0000 0.0000\r\n"sv;
    }
    return {};
}

constexpr std::string_view RadiatorLine(bool extended)
{
    return extended ? "  RADIATOR 1 1.0000\r\n"sv : "  RADIATOR 0 0.0000\r\n"sv;
}

constexpr std::string_view kFixedVesselLines =
    "  AIRLOCK 0 0.0000\r\n"
    "  SEAT 0\r\n"
    "  HATCH 0 0.000\r\n"
    "  LOCK 0 0.000\r\n"sv;

// 42000 per occupied slot, whatever the module; no line when both are free.
constexpr std::string_view PayloadMassLine(std::size_t occupiedSlots)
{
    switch (occupiedSlots) {
    case 1: return "  PAYLOAD MASS 42000 0\r\n"sv;
    case 2: return "  PAYLOAD MASS 84000 0\r\n"sv;
    }
    return {};
}

// A slot box with typed text carries a value outside the list; such a slot
// holds no module, since it could name no class for its block.
constexpr bool IsPayload(PayloadKind kind)
{
    return kind >= PayloadKind::ExternalTank && kind <= PayloadKind::Cargo;
}

constexpr std::string_view PayloadClass(PayloadKind kind)
{
    switch (kind) {
    case PayloadKind::ExternalTank: return "Vardun_tl"sv;
    case PayloadKind::Passengers: return "Vardun_pa"sv;
    case PayloadKind::Vip: return "Vardun_hc"sv;
    case PayloadKind::Cargo: return "Vardun_pl"sv;
    case PayloadKind::Empty: break;
    }
    return {};
}

// What belongs to the slot itself, not to the module in it.
struct SlotLines {
    std::string_view name;
    std::string_view attachment;  // ATTACHED, IDS and XPDR lines
};

constexpr std::array<SlotLines, 2> kSlots{{
    {"VD-PL01"sv,
     "  ATTACHED 0:0,Vardun-One\r\n"
     "  IDS 0:540 10\r\n"
     "  XPDR 480\r\n"sv},
    {"VD-PL02"sv,
     "  ATTACHED 0:1,Vardun-One\r\n"
     "  IDS 0:541 10\r\n"
     "  XPDR 481\r\n"sv},
}};

// Copying many small pieces costs more than copying their bytes, so every run
// of fixed text between two varying pieces is joined here at compile time,
// once for each choice that shapes it.
struct FixedRun {
    std::array<char, 128> chars{};
    std::size_t size = 0;

    constexpr std::string_view View() const { return {chars.data(), size}; }
};

// Only ever evaluated at compile time, where writing past the end is an
// error: a run that outgrows its 128 bytes stops the build.
constexpr FixedRun Joined(std::initializer_list<std::string_view> pieces)
{
    FixedRun run;
    for (const std::string_view piece : pieces) {
        for (const char c : piece) {
            run.chars[run.size++] = c;
        }
    }
    return run;
}

// A table of runs shaped by one choice has a row for each of the choice's
// values and one more, last, for a value that names no row of its box; the
// runs of that row leave the choice's line out.
template <std::size_t Rows, typename Choice>
constexpr std::string_view RunFor(const std::array<FixedRun, Rows>& runs, Choice choice)
{
    const int value = static_cast<int>(choice);
    const bool listed = value >= 0 && value < static_cast<int>(Rows) - 1;
    return runs[listed ? static_cast<std::size_t>(value) : Rows - 1].View();
}

// From the end of the status text to the fuel figure, by status.
constexpr auto kAfterStatus = [] {
    std::array<FixedRun, 3> runs;
    for (std::size_t row = 0; row < runs.size(); ++row) {
        runs[row] = Joined({" Moon\r\n"sv, StatusLines(static_cast<VesselStatus>(row)), "  PRPLEVEL 0:"sv});
    }
    return runs;
}();

// From the fuel figure to the radiator line, by pod position.
constexpr auto kAfterFuel = [] {
    std::array<FixedRun, 4> runs;
    for (std::size_t row = 0; row < runs.size(); ++row) {
        runs[row] = Joined({" 1:1.000 2:1.0\r\n"sv, PodAngleLine(static_cast<PodPosition>(row))});
    }
    return runs;
}();

// From the radiator line to END, by radiator state and occupied slots.
constexpr auto kVesselTails = [] {
    std::array<std::array<FixedRun, 3>, 2> runs;
    for (std::size_t radiator = 0; radiator < runs.size(); ++radiator) {
        for (std::size_t slots = 0; slots < runs[radiator].size(); ++slots) {
            runs[radiator][slots] =
                Joined({RadiatorLine(radiator != 0), kFixedVesselLines, PayloadMassLine(slots), "END\r\n"sv});
        }
    }
    return runs;
}();

// A payload block's head line and the start of its STATUS line, by slot and kind.
constexpr auto kPayloadHeads = [] {
    std::array<std::array<FixedRun, 5>, 2> runs;
    for (std::size_t slot = 0; slot < runs.size(); ++slot) {
        for (std::size_t kind = 0; kind < runs[slot].size(); ++kind) {
            runs[slot][kind] =
                Joined({kSlots[slot].name, ":"sv, PayloadClass(static_cast<PayloadKind>(kind)), "\r\n  STATUS "sv});
        }
    }
    return runs;
}();

// From the end of the status text to a payload block's END, by slot.
constexpr auto kPayloadTails = [] {
    std::array<FixedRun, 2> runs;
    for (std::size_t slot = 0; slot < runs.size(); ++slot) {
        runs[slot] = Joined({" Moon\r\n"sv, kSlots[slot].attachment, "END\r\n"sv});
    }
    return runs;
}();

// Fuel in percent written as a fraction of a full tank: the exact decimal of
// fuel / 100, with a point whatever the locale and no trailing zeros.
// "-327.68" is the longest.
using FuelDigits = std::array<char, 8>;

std::string_view FuelText(std::int16_t fuel, FuelDigits& digits)
{
    char* end = digits.data();
    int value = fuel;  // widened so that -32768 can be negated
    if (value < 0) {
        *end++ = '-';
        value = -value;
    }
    end = std::to_chars(end, digits.data() + digits.size(), value / 100).ptr;
    const int cents = value % 100;
    if (cents != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) {
            *end++ = static_cast<char>('0' + cents % 10);
        }
    }
    return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

// The blocks are written as runs of pieces handed to `put`, so that one
// description serves both to measure a text and to copy it.

template <typename Put>
void VesselBlock(const VesselSetup& setup, std::string_view fuelText, Put put)
{
    const std::size_t occupiedSlots = std::size_t{IsPayload(setup.Slot1)} + std::size_t{IsPayload(setup.Slot2)};
    put(setup.VesselName);
    put(":Vardun\r\n"
        "  STATUS "sv);
    put(setup.StatusText);
    put(RunFor(kAfterStatus, setup.Status));
    put(fuelText);
    put(RunFor(kAfterFuel, setup.Pods));
    put(kVesselTails[setup.Radiator != 0][occupiedSlots].View());
}

// Nothing for an empty slot.
template <typename Put>
void PayloadBlock(int slot, PayloadKind kind, std::string_view statusText, Put put)
{
    if ((slot != 1 && slot != 2) || !IsPayload(kind)) {
        return;
    }
    const auto index = static_cast<std::size_t>(slot - 1);
    put(kPayloadHeads[index][static_cast<std::size_t>(kind)].View());
    put(statusText);
    put(kPayloadTails[index].View());
}

// Runs `write` twice: once to measure the text, once to copy it into a string
// of exactly that size: one allocation per text, and no growing.
template <typename Write>
std::string Join(Write write)
{
    std::size_t size = 0;
    write([&size](std::string_view piece) { size += piece.size(); });
    std::string text(size, '\0');
    char* at = text.data();
    write([&at](std::string_view piece) { at = std::copy(piece.begin(), piece.end(), at); });
    return text;
}

}  // namespace

namespace ScenarioWriter {

std::string WriteScenario(const VesselSetup& setup)
{
    FuelDigits fuel;
    const std::string_view fuelText = FuelText(setup.Fuel, fuel);
    return Join([&](auto put) {
        VesselBlock(setup, fuelText, put);
        PayloadBlock(1, setup.Slot1, setup.StatusText, put);
        PayloadBlock(2, setup.Slot2, setup.StatusText, put);
    });
}

std::string WriteVesselBlock(const VesselSetup& setup)
{
    FuelDigits fuel;
    const std::string_view fuelText = FuelText(setup.Fuel, fuel);
    return Join([&](auto put) { VesselBlock(setup, fuelText, put); });
}

std::string WritePayloadBlock(int slot, PayloadKind kind, const std::string& statusText)
{
    return Join([&](auto put) { PayloadBlock(slot, kind, statusText, put); });
}

}  // namespace ScenarioWriter
