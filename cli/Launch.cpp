/*
 * Chooses how the program starts before any Qt application object exists. The choice is between
 * the window, the window opened on a file, the command line, or a report that no display is
 * available. Choose first checks for a lone file argument, then sends any first argument that is
 * not a Qt option to the command line, and otherwise asks for the window. The environment and
 * file-system checks are passed in as functions, and the one-argument overload supplies getenv and
 * std::filesystem::exists.
 */
#include "cli/Launch.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/CommandLine.h"

namespace {

using namespace std::string_view_literals;

// Everything QGuiApplication, QApplication and the X11 platform plugin read
// from the command line, without the leading dash.
constexpr std::array kQtOptions{
    "platform"sv,
    "platformpluginpath"sv,
    "platformtheme"sv,
    "plugin"sv,
    "qwindowgeometry"sv,
    "geometry"sv,
    "qwindowtitle"sv,
    "title"sv,
    "qwindowicon"sv,
    "icon"sv,
    "reverse"sv,
    "session"sv,
    "testability"sv,
    "style"sv,
    "stylesheet"sv,
    "widgetcount"sv,
    "qmljsdebugger"sv,
    "display"sv,
    "name"sv,
    "sync"sv,
    "visual"sv,
    "nograb"sv,
    "dograb"sv,
};
// The ones Qt also reads as -name=value.
constexpr std::array kQtOptionsWithEquals{"style"sv, "stylesheet"sv, "qmljsdebugger"sv};

bool Contains(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

#if defined(_WIN32) || defined(__APPLE__)
// Compile-time switch: where it is false, CanShowWindow always answers true without looking at the
// arguments or the environment.
constexpr bool kDisplayNamedInEnvironment = false;  // these systems always have their one display
#else
constexpr bool kDisplayNamedInEnvironment = true;
#endif

// The platform may come from the command line or the environment; without one
// Qt picks X11 or Wayland, which need a display named in the environment.
bool CanShowWindow(std::span<const std::string_view> arguments, const std::function<bool(const char*)>& isSet)
{
    if (!kDisplayNamedInEnvironment) {
        return true;
    }
    // Only the exact separate words count, for example "-platform" followed by its value.
    const bool namedOnCommandLine = std::any_of(arguments.begin(), arguments.end(), [](std::string_view argument) {
        return argument == "-platform" || argument == "--platform" || argument == "-display" || argument == "--display";
    });
    // Any one of these is enough: with no platform argument and DISPLAY unset, a set
    // WAYLAND_DISPLAY still gives true.
    return namedOnCommandLine || isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

bool IsFileToOpen(std::string_view argument, const std::function<bool(std::string_view)>& exists)
{
    // A command word such as "check" is never opened as a file, even when a file of that name
    // exists.
    if (argument.empty() || argument.starts_with('-') || CommandLine::IsCommand(argument)) {
        return false;
    }
    // "mission.scn" holds a dot, so it counts as a file even when it does not exist, and the
    // window then says why it cannot open it. "misson", with no dot or slash, counts only if it
    // exists; otherwise it goes to the command line and is refused as a mistyped command.
    return argument.find_first_of("./\\") != std::string_view::npos || exists(argument);
}

}  // namespace

namespace LaunchChoice {

bool IsQtOption(std::string_view argument)
{
    if (!argument.starts_with('-')) {
        return false;
    }
    // For example, "--style=fusion" becomes "style=fusion", whose name before the '=' is in the
    // with-equals list, so it is a Qt option. "-platform=xcb" is not, because platform is read
    // only with a separate value.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const auto equals = argument.find('=');
    if (equals == std::string_view::npos) {
        return Contains(kQtOptions, argument);
    }
    return Contains(kQtOptionsWithEquals, argument.substr(0, equals));
}

Launch Choose(std::span<const std::string_view> arguments, const std::function<bool(const char*)>& isSet,
              const std::function<bool(std::string_view)>& exists)
{
    // Checked first, so that a lone path is not refused as an unknown command.
    if (arguments.size() == 1 && IsFileToOpen(arguments.front(), exists)) {
        return CanShowWindow(arguments, isSet) ? Launch::WindowOnFile : Launch::NoDisplay;
    }
    // Only the first argument decides: "check -style x" is a command, while "-style x check" asks
    // for the window.
    if (!arguments.empty() && !IsQtOption(arguments.front())) {
        return Launch::CommandLine;
    }
    // No arguments at all also end here and ask for the window.
    return CanShowWindow(arguments, isSet) ? Launch::Window : Launch::NoDisplay;
}

Launch Choose(std::span<const std::string_view> arguments)
{
    return Choose(
        arguments,
        [](const char* name) {
            const char* value = std::getenv(name);
            // A variable that is set but empty counts as unset.
            return value != nullptr && *value != '\0';
        },
        [](std::string_view path) {
            std::error_code error;
            const std::u8string utf8(path.begin(), path.end());
            // The error_code overload makes an unreadable path count as missing instead of
            // throwing.
            return std::filesystem::exists(std::filesystem::path(utf8), error);
        });
}

}  // namespace LaunchChoice
