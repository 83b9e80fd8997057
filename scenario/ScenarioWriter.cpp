#include "scenario/ScenarioWriter.h"

#include <charconv>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Most of the text is fixed: it is kept here as whole lines, CR LF included,
// so that writing a scenario is mostly appending precomputed pieces.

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

constexpr std::string_view RadiatorLine(std::int16_t radiator)
{
    return radiator != 0 ? "  RADIATOR 1 1.0000\r\n"sv : "  RADIATOR 0 0.0000\r\n"sv;
}

constexpr std::string_view kFixedVesselLines =
    "  AIRLOCK 0 0.0000\r\n"
    "  SEAT 0\r\n"
    "  HATCH 0 0.000\r\n"
    "  LOCK 0 0.000\r\n"sv;

constexpr int kPayloadMass = 42000;  // per occupied slot, whatever the module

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

constexpr SlotLines kSlots[] = {
    {"VD-PL01"sv,
     "  ATTACHED 0:0,Vardun-One\r\n"
     "  IDS 0:540 10\r\n"
     "  XPDR 480\r\n"sv},
    {"VD-PL02"sv,
     "  ATTACHED 0:1,Vardun-One\r\n"
     "  IDS 0:541 10\r\n"
     "  XPDR 481\r\n"sv},
};

void AppendStatusLine(std::string& out, const std::string& statusText)
{
    out += "  STATUS "sv;
    out += statusText;
    out += " Moon\r\n"sv;
}

// Fuel in percent written as a fraction of a full tank: the exact decimal of
// fuel / 100, with a point whatever the locale and no trailing zeros.
void AppendFuelText(std::string& out, std::int16_t fuel)
{
    char text[16];
    char* end = text;
    int value = fuel;  // widened so that -32768 can be negated
    if (value < 0) {
        *end++ = '-';
        value = -value;
    }
    end = std::to_chars(end, text + sizeof text, value / 100).ptr;
    const int cents = value % 100;
    if (cents != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) {
            *end++ = static_cast<char>('0' + cents % 10);
        }
    }
    out.append(text, static_cast<std::size_t>(end - text));
}

void AppendPayloadMassLine(std::string& out, const VesselSetup& setup)
{
    const int mass = kPayloadMass * (int{IsPayload(setup.Slot1)} + int{IsPayload(setup.Slot2)});
    if (mass == 0) {
        return;
    }
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, mass).ptr;
    out += "  PAYLOAD MASS "sv;
    out.append(digits, static_cast<std::size_t>(end - digits));
    out += " 0\r\n"sv;
}

void AppendVesselBlock(std::string& out, const VesselSetup& setup)
{
    out += setup.VesselName;
    out += ":Vardun\r\n"sv;
    AppendStatusLine(out, setup.StatusText);
    out += StatusLines(setup.Status);
    out += "  PRPLEVEL 0:"sv;
    AppendFuelText(out, setup.Fuel);
    out += " 1:1.000 2:1.0\r\n"sv;
    out += PodAngleLine(setup.Pods);
    out += RadiatorLine(setup.Radiator);
    out += kFixedVesselLines;
    AppendPayloadMassLine(out, setup);
    out += "END\r\n"sv;
}

void AppendPayloadBlock(std::string& out, int slot, PayloadKind kind, const std::string& statusText)
{
    if ((slot != 1 && slot != 2) || !IsPayload(kind)) {
        return;
    }
    const SlotLines& lines = kSlots[slot - 1];
    out += lines.name;
    out += ':';
    out += PayloadClass(kind);
    out += "\r\n"sv;
    AppendStatusLine(out, statusText);
    out += lines.attachment;
    out += "END\r\n"sv;
}

// Room for the longest text, so that a scenario is written with one allocation.
constexpr std::size_t kFixedCapacity = 512;

}  // namespace

namespace ScenarioWriter {

std::string WriteScenario(const VesselSetup& setup)
{
    std::string out;
    out.reserve(kFixedCapacity + setup.VesselName.size() + 3 * setup.StatusText.size());
    AppendVesselBlock(out, setup);
    AppendPayloadBlock(out, 1, setup.Slot1, setup.StatusText);
    AppendPayloadBlock(out, 2, setup.Slot2, setup.StatusText);
    return out;
}

std::string WriteVesselBlock(const VesselSetup& setup)
{
    std::string out;
    out.reserve(kFixedCapacity + setup.VesselName.size() + setup.StatusText.size());
    AppendVesselBlock(out, setup);
    return out;
}

std::string WritePayloadBlock(int slot, PayloadKind kind, const std::string& statusText)
{
    std::string out;
    AppendPayloadBlock(out, slot, kind, statusText);
    return out;
}

}  // namespace ScenarioWriter
