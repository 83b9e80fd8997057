/*
 * Builds the simulator's scenario text from a VesselSetup: the vessel block, then one payload
 * block per slot, appended to one string by WriteScenario or given singly by WriteVesselBlock and
 * WritePayloadBlock. Each figure is brought into range before it is formatted (Within clamps,
 * Turned wraps angles, AppendFixed writes a point regardless of locale), so NaN or out-of-range
 * fields still give short lines.
 */
#include "scenario/ScenarioWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "scenario/CircularOrbit.h"
#include "scenario/ScenarioLines.h"
#include "scenario/VesselName.h"

namespace {

using namespace std::string_view_literals;

// `value` with `decimals` decimals and a point whatever the locale; a figure
// that rounds to zero is written without a sign.
void AppendFixed(std::string& text, double value, int decimals)
{
    std::array<char, 32> figures{};
    const auto written = std::to_chars(figures.data(), figures.data() + figures.size(), value, std::chars_format::fixed,
                                       decimals);
    std::string_view shown(figures.data(), static_cast<std::size_t>(written.ptr - figures.data()));
    // A figure made only of '-', '0' and '.' is a negative zero after rounding: -0.004 with 2
    // decimals comes out as "-0.00" and is written "0.00".
    if (shown.starts_with('-') && shown.find_first_not_of("-0."sv) == std::string_view::npos) {
        shown.remove_prefix(1);
    }
    text.append(shown);
}

// Figures the record may hold, brought within the ranges the lines are
// written for; one that is not a number takes its default.
double Within(double value, double low, double high, double fallback)
{
    // NaN is caught before std::clamp; an infinity reaches clamp and ends at the nearer bound, so
    // an infinite altitude becomes kMaxAltitudeKm.
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

// An angle in degrees, from 0 to under 360.
double Turned(double degrees, double fallback)
{
    if (!std::isfinite(degrees)) {
        return fallback;
    }
    // std::fmod keeps the dividend's sign, so a negative angle is lifted one turn: -30 gives 330.
    // NaN and infinities take the fallback at the check above.
    const double turned = std::fmod(degrees, kFullTurn);
    return turned < 0.0 ? turned + kFullTurn : turned;
}

void AppendHeading(std::string& text, double heading)
{
    const StartPosition defaults;
    std::string figures;
    AppendFixed(figures, Turned(heading, defaults.Heading), 2);
    // Just under a whole turn rounds to 360.00, which is 0.00.
    text.append("  HEADING ").append(figures == "360.00"sv ? "0.00"sv : figures).append(" \r\n");
}

void AppendVector(std::string& text, std::string_view keyword, const std::array<double, 3>& vector, int decimals)
{
    text.append("  ").append(keyword);
    for (const double figure : vector) {
        text.append(" ");
        AppendFixed(text, figure, decimals);
    }
    text.append("\r\n");
}

// Where the craft starts; a value that names no status gives neither a base
// nor a position.
void AppendPosition(std::string& text, VesselStatus status, const StartPosition& asked)
{
    const StartPosition defaults;
    // AsInFile means nothing was asked, so the block is written from the StartPosition defaults
    // and the other fields are ignored.
    const StartPosition& position = asked.AsInFile ? defaults : asked;
    // Only Landed and Orbiting write position lines; any other status value appends nothing here,
    // and the rest of the block is still written.
    switch (status) {
    case VesselStatus::Landed:
        if (position.Site) {
            text.append("  POS ");
            AppendFixed(text, Within(position.Site->Longitude, -kMaxLongitude, kMaxLongitude, 0.0), 7);
            text.append(" ");
            AppendFixed(text, Within(position.Site->Latitude, -kMaxLatitude, kMaxLatitude, 0.0), 7);
            text.append("\r\n");
        } else {
            // Pad 0 (the lowest free pad) and any number outside 1..kPadCount are written as pad
            // 1; Pad 7, say, gives "BASE Brighton Beach:1".
            const int pad = position.Pad >= 1 && position.Pad <= kPadCount ? position.Pad : 1;
            text.append("  BASE Brighton Beach:").append(std::to_string(pad)).append("\r\n");
        }
        AppendHeading(text, position.Heading);
        break;
    case VesselStatus::Orbiting: {
        // Altitude is clamped to 15..20000 km with NaN going to the default 100, and the angle
        // wrapped into 0..360, before CircularOrbit::At turns them into the position and velocity
        // vectors.
        const OrbitState orbit = CircularOrbit::At(
            Within(position.Altitude, kMinAltitudeKm, kMaxAltitudeKm, defaults.Altitude),
            Turned(position.OrbitAngle, defaults.OrbitAngle));
        AppendVector(text, "RPOS"sv, orbit.Position, 2);
        AppendVector(text, "RVEL"sv, orbit.Velocity, 3);
        break;
    }
    }
}

std::string_view PodAngleLine(PodPosition pods)
{
    switch (pods) {
    case PodPosition::Forward: return "  PODANGLE 3.1416 3.1416\r\n"sv;
    case PodPosition::Hover: return "  PODANGLE 1.5708 1.5708\r\n"sv;
    case PodPosition::Retro: return "  PODANGLE 0.0000 0.0000\r\n"sv;
    }
    // A PodPosition outside the three cases gives an empty view, so the block then has no PODANGLE
    // line.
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
    // Whole part first, then up to two decimals with a trailing zero dropped: 75 gives "0.75", 50
    // gives "0.5", 5 gives "0.05", 100 gives "1" and -32768 gives "-327.68".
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
    // An empty VesselName is written as kDefault, the same effective name WriteScenario hands the
    // payload blocks for their ATTACHED lines.
    text.append(VesselName::Effective(setup.VesselName)).append(":Vardun\r\n");
    text.append("  STATUS ").append(setup.StatusText).append(" Moon\r\n");
    AppendPosition(text, setup.Status, setup.Position);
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
    const int modules = ModuleCount(setup);
    if (modules > 0) {
        text.append("  PAYLOAD MASS ").append(std::to_string(42000 * modules)).append(" 0\r\n");
    }
    text.append("END\r\n");
}

void AppendPayloadBlock(std::string& text, int slot, PayloadKind kind, std::string_view statusText,
                        std::string_view craftName, std::string_view moduleName,
                        const ScenarioWriter::ModuleChannels& channels)
{
    // A slot other than 1 or 2, or a kind IsPayload rejects, appends nothing, which is how an
    // Empty slot yields no block.
    if ((slot != 1 && slot != 2) || !IsPayload(kind)) {
        return;
    }
    // Slot 1 attaches at port 0 and slot 2 at port 1, both on point 0; the reader maps a module's
    // port back to its slot the same way.
    const char port = slot == 1 ? '0' : '1';
    text.append(moduleName).append(":").append(ScenarioWriter::PayloadClass(kind)).append("\r\n");
    text.append("  STATUS ").append(statusText).append(" Moon\r\n");
    text.append("  ATTACHED 0:").append(1, port).append(",").append(craftName).append("\r\n");
    const ScenarioWriter::RadioChannels& radio = slot == 1 ? channels.slot1 : channels.slot2;
    text.append("  IDS 0:").append(std::to_string(radio.ids)).append(" 10\r\n");
    text.append("  XPDR ").append(std::to_string(radio.xpdr)).append("\r\n");
    text.append("END\r\n");
}

// Room for the fullest text without growing: the fixed lines of three blocks.
constexpr std::size_t kFixedBytes = 640;

}  // namespace

namespace ScenarioWriter {

std::string WriteScenario(const VesselSetup& setup, const ModuleNames& modules, const ModuleChannels& channels)
{
    const std::string_view craft = VesselName::Effective(setup.VesselName);
    std::string text;
    text.reserve(kFixedBytes + 2 * craft.size() + 3 * setup.StatusText.size() + modules.slot1.size()
                 + modules.slot2.size());
    AppendVesselBlock(text, setup);
    AppendPayloadBlock(text, 1, setup.Slot1, setup.StatusText, craft, modules.slot1, channels);
    AppendPayloadBlock(text, 2, setup.Slot2, setup.StatusText, craft, modules.slot2, channels);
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

PayloadKind KindOfClass(std::string_view className)
{
    // Index 0 is skipped as Empty; the rest are tried in enumeration order and compared without
    // regard to ASCII case, so "VARDUN_PL" gives Cargo. A class matching none gives Empty.
    for (std::size_t k = 1; k < PayloadKindTexts.size(); ++k) {
        const auto kind = static_cast<PayloadKind>(k);
        if (ScenarioLines::SameIgnoringCase(PayloadClass(kind), className)) {
            return kind;
        }
    }
    return PayloadKind::Empty;
}

// Written alone, without payload blocks; the reader compares a file's lines with these to find
// what the record cannot express.
std::string WriteVesselBlock(const VesselSetup& setup)
{
    std::string text;
    AppendVesselBlock(text, setup);
    return text;
}

std::string WritePayloadBlock(int slot, PayloadKind kind, std::string_view statusText, std::string_view craftName,
                              std::string_view moduleName, const ModuleChannels& channels)
{
    std::string text;
    AppendPayloadBlock(text, slot, kind, statusText, craftName, moduleName, channels);
    return text;
}

}  // namespace ScenarioWriter
