#include "cli/WriteCommand.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>

#include "cli/ExitCode.h"
#include "cli/HelpFormat.h"
#include "cli/OptionTable.h"
#include "cli/Output.h"
#include "cli/Refusal.h"
#include "scenario/ChoiceMatch.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselName.h"
#include "scenario/VesselSetup.h"

namespace {

using namespace std::string_view_literals;

constexpr auto kWhere = "vardun-scenario write"sv;

// What the command line asks `write` for; it starts as the window does.
struct WriteRequest {
    VesselSetup setup{
        .VesselName = "Vardun",
        .Status = VesselStatus::Landed,
        .StatusText = std::string(VesselStatusTexts[0]),
        .Pods = PodPosition::Forward,
        .Radiator = 0,
        .Fuel = 100,
        .Slot1 = PayloadKind::Empty,
        .Slot2 = PayloadKind::Empty,
    };
};

// The words the options take, in enumerator order like the window's rows.
constexpr std::array kStatusWords{"landed"sv, "orbiting"sv};
constexpr std::array kPodWords{"forward"sv, "hover"sv, "retro"sv};
constexpr std::array kKindWords{"empty"sv, "tank"sv, "passengers"sv, "vip"sv, "cargo"sv};
static_assert(kStatusWords.size() == VesselStatusTexts.size());
static_assert(kPodWords.size() == PodPositionTexts.size());
static_assert(kKindWords.size() == PayloadKindTexts.size());

constexpr auto kKinds = "empty, tank, passengers, vip or cargo"sv;

// Sets `choice` to the word `value` names, read as the window's boxes read typed words.
template <typename Choice, std::size_t Count>
std::optional<std::string> Choose(const std::array<std::string_view, Count>& words, std::string_view value,
                                  Choice& choice)
{
    const auto index = MatchChoice(words, value);
    if (!index) {
        return std::string{};
    }
    choice = static_cast<Choice>(*index);
    return std::nullopt;
}

std::optional<std::string> ApplyName(WriteRequest& request, std::string_view value)
{
    const std::string_view name = VesselName::Trimmed(value);
    if (const auto forbidden = VesselName::ForbiddenCharacter(name)) {
        // The replacement character stands for bytes that are not UTF-8; as a
        // character of its own it is no control and passes.
        return (*forbidden == U'\uFFFD' ? std::string("a byte that is not UTF-8")
                                         : VesselName::Describe(*forbidden))
            + " may not stand in a name";
    }
    request.setup.VesselName = name;
    return std::nullopt;
}

std::optional<std::string> ApplyStatus(WriteRequest& request, std::string_view value)
{
    auto refused = Choose(kStatusWords, value, request.setup.Status);
    if (!refused) {
        request.setup.StatusText = VesselStatusTexts[static_cast<std::size_t>(request.setup.Status)];
    }
    return refused;
}

std::optional<std::string> ApplyFuel(WriteRequest& request, std::string_view value)
{
    value = VesselName::Trimmed(value);
    int percent = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
    // from_chars takes a leading minus sign, which no whole number from 0 up needs.
    if (value.empty() || value.front() == '-' || error != std::errc{} || end != value.data() + value.size()
        || percent > 100) {
        return std::string{};
    }
    request.setup.Fuel = static_cast<std::int16_t>(percent);
    return std::nullopt;
}

using Options = OptionTable<WriteRequest>;

constexpr Options::Row kRows[] = {
    {"--name", "NAME", "the craft's name", "UTF-8 text without a colon or control character",
     "Vardun; an empty name gives Vardun-One", ApplyName},
    {"--status", "STATUS", "where the craft is", "landed or orbiting", "landed", ApplyStatus},
    {"--pods", "POSITION", "the angle of the pods", "forward, hover or retro", "forward",
     [](WriteRequest& request, std::string_view value) { return Choose(kPodWords, value, request.setup.Pods); }},
    {"--radiator", "", "extend the radiator", "", "retracted",
     [](WriteRequest& request, std::string_view) -> std::optional<std::string> {
         request.setup.Radiator = -1;
         return std::nullopt;
     }},
    {"--fuel", "PERCENT", "how full the main tank is", "a whole number from 0 to 100", "100", ApplyFuel},
    {"--slot1", "KIND", "the payload module in slot 1", kKinds, "empty",
     [](WriteRequest& request, std::string_view value) { return Choose(kKindWords, value, request.setup.Slot1); }},
    {"--slot2", "KIND", "the payload module in slot 2", kKinds, "empty",
     [](WriteRequest& request, std::string_view value) { return Choose(kKindWords, value, request.setup.Slot2); }},
};

constexpr Options kOptions(kWhere, kRows);

}  // namespace

namespace WriteCommand {

std::string OptionsHelp()
{
    return kOptions.Help();
}

std::string Help()
{
    std::string help = "Usage: vardun-scenario ";
    help.append(kSynopsis).append("\n");
    help += HelpFormat::Paragraph(
        "Print the scenario text for one craft of the Vardun family and its payload modules on standard output, "
        "every line ending in CR LF: the text the window's Generate gives for the same choices.");
    help += "\nOptions:\n" + OptionsHelp() + HelpFormat::Entry("-h, --help", "print this help and exit");
    help += "\n" + HelpFormat::Paragraph(
        "The words that --status, --pods, --slot1 and --slot2 take are read in any case and may be cut short "
        "while they stay unique: --status orb is --status orbiting.");
    return help;
}

int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    WriteRequest request;
    const OptionsRead read = kOptions.Read(arguments, request);
    if (read.refusal) {
        err << *read.refusal;
        return ExitCode::kUsage;
    }
    if (read.helpWanted) {
        return Output::Print(Help(), out, err);
    }
    if (!read.operands.empty()) {
        err << Refusal::UnexpectedArgument(kWhere, read.operands.front(), kOptions.Names());
        return ExitCode::kUsage;
    }
    return Output::Print(ScenarioWriter::WriteScenario(request.setup), out, err);
}

}  // namespace WriteCommand
