#pragma once

#include <functional>
#include <span>
#include <string_view>

// How the program starts, chosen from its arguments before any application
// object exists: an application object for the window would load a platform
// plugin and need a display that the command line never uses.
enum class Launch {
    Window,        // no arguments, or Qt's own options for the window
    WindowOnFile,  // the path of a scenario file alone: the window, opened on it
    CommandLine,   // anything else: a command, --help, --version, or a word to refuse
    NoDisplay,     // the window was asked for, but there is nowhere to show it
};

namespace LaunchChoice {

// What the program says, on one line, when the window has no display.
inline constexpr std::string_view kNoDisplayMessage =
    "vardun-scenario: no display: the window needs an X11 or Wayland session; set DISPLAY or run "
    "`vardun-scenario write --help` for the command line\n";

// True for an option QApplication takes itself, such as -platform or
// --style=fusion; Qt reads each with one dash or two.
bool IsQtOption(std::string_view argument);

// `arguments` leaves out the program's name; `isSet` tells whether an
// environment variable holds a value, `exists` whether a path names a file or
// folder. A lone argument is a file to open when it is no command and no
// option and either exists or reads as a path (it holds a dot or a slash), so
// that a mistyped command is still refused as one, while a file that cannot be
// opened gets the window's message about why.
Launch Choose(std::span<const std::string_view> arguments, const std::function<bool(const char*)>& isSet,
              const std::function<bool(std::string_view)>& exists);

// The same, with the process's own environment and files.
Launch Choose(std::span<const std::string_view> arguments);

}  // namespace LaunchChoice
