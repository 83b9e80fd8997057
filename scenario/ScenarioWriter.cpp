#include "scenario/ScenarioWriter.h"

#include <string_view>

#include "scenario/VesselName.h"

namespace {

using namespace std::string_view_literals;

// A slot box holding typed text carries a value outside the list; such a slot
// holds no module, since it could name no class for its block.
bool IsPayload(PayloadKind kind)
{
    return kind >= PayloadKind::ExternalTank && kind <= PayloadKind::Cargo;
}

// A circular orbit 100 km above the Moon's surface; a value that names no
// status gives neither a base nor a position.
std::string_view PositionLines(VesselStatus status)
{
    switch (status) {
    case VesselStatus::Landed:
        return "  BASE Brighton Beach:1\r\n"
               "  HEADING 65.00 \r\n"sv;
    case VesselStatus::Orbiting:
        return "  RPOS -421295.01 -1415762.97 1093786.88\r\n"
               "  RVEL -1589.754 296.276 -228.838\r\n"sv;
    }
    return {};
}

std::string_view PodAngleLine(PodPosition pods)
{
    switch (pods) {
    case PodPosition::Forward: return "  PODANGLE 3.1416 3.1416\r\n"sv;
    case PodPosition::Hover: return "  PODANGLE 1.5708 1.5708\r\n"sv;
    case PodPosition::Retro: return "  PODANGLE 0.0000 0.0000\r\n"sv;
    }
    return {};
}

// Fuel in percent, written as the fraction of a full tank: the exact decimal
// of fuel / 100, with a point whatever the locale and no trailing zeros.
void AppendFuel(std::string& text, std::int16_t fuel)
{
    int value = fuel;  // widened so that -32768 can be negated
    if (value < 0) {
        text += '-';
        value = -value;
    }
    text += std::to_string(value / 100);
    const int cents = value % 100;
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) {
            text += static_cast<char>('0' + cents % 10);
        }
    }
}

void AppendVesselBlock(std::string& text, const VesselSetup& setup)
{
    text.append(VesselName::Effective(setup.VesselName)).append(":Vardun\r\n");
    text.append("  STATUS ").append(setup.StatusText).append(" Moon\r\n");
    text.append(PositionLines(setup.Status));
    text.append("  PRPLEVEL 0:");
    AppendFuel(text, setup.Fuel);
    text.append(" 1:1.000 2:1.0\r\n");
    text.append(PodAngleLine(setup.Pods));
    text.append(setup.Radiator != 0 ? "  RADIATOR 1 1.0000\r\n"sv : "  RADIATOR 0 0.0000\r\n"sv);
    text.append(
        "  AIRLOCK 0 0.0000\r\n"
        "  SEAT 0\r\n"
        "  HATCH 0 0.000\r\n"
        "  LOCK 0 0.000\r\n");
    // 42000 per module, whatever its kind; no line when both slots are free.
    const int modules = int{IsPayload(setup.Slot1)} + int{IsPayload(setup.Slot2)};
    if (modules > 0) {
        text.append("  PAYLOAD MASS ").append(std::to_string(42000 * modules)).append(" 0\r\n");
    }
    text.append("END\r\n");
}

void AppendPayloadBlock(std::string& text, int slot, PayloadKind kind, std::string_view statusText,
                        std::string_view craftName, std::string_view moduleName)
{
    if ((slot != 1 && slot != 2) || !IsPayload(kind)) {
        return;
    }
    const char port = slot == 1 ? '0' : '1';
    text.append(moduleName).append(":").append(ScenarioWriter::PayloadClass(kind)).append("\r\n");
    text.append("  STATUS ").append(statusText).append(" Moon\r\n");
    text.append("  ATTACHED 0:").append(1, port).append(",").append(craftName).append("\r\n");
    text.append(slot == 1 ? "  IDS 0:540 10\r\n"
                            "  XPDR 480\r\n"sv
                          : "  IDS 0:541 10\r\n"
                            "  XPDR 481\r\n"sv);
    text.append("END\r\n");
}

// Room for the fullest text without growing: the fixed lines of three blocks.
constexpr std::size_t kFixedBytes = 512;

}  // namespace

namespace ScenarioWriter {

std::string WriteScenario(const VesselSetup& setup, const ModuleNames& modules)
{
    const std::string_view craft = VesselName::Effective(setup.VesselName);
    std::string text;
    text.reserve(kFixedBytes + 2 * craft.size() + 3 * setup.StatusText.size() + modules.slot1.size()
                 + modules.slot2.size());
    AppendVesselBlock(text, setup);
    AppendPayloadBlock(text, 1, setup.Slot1, setup.StatusText, craft, modules.slot1);
    AppendPayloadBlock(text, 2, setup.Slot2, setup.StatusText, craft, modules.slot2);
    return text;
}

std::string_view PayloadClass(PayloadKind kind)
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

std::string WriteVesselBlock(const VesselSetup& setup)
{
    std::string text;
    AppendVesselBlock(text, setup);
    return text;
}

std::string WritePayloadBlock(int slot, PayloadKind kind, std::string_view statusText, std::string_view craftName,
                              std::string_view moduleName)
{
    std::string text;
    AppendPayloadBlock(text, slot, kind, statusText, craftName, moduleName);
    return text;
}

}  // namespace ScenarioWriter
