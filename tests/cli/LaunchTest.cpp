/*
 * Checks which Launch LaunchChoice::Choose picks from the arguments, the environment variables
 * that are set and the paths that exist. Each LaunchCase row carries all three inputs and the
 * expected result. The test turns the row's name lists into two predicates, so neither the real
 * environment nor the disk is consulted. The result expected without a display differs by
 * platform, and the two constants below settle it at compile time.
 */
#include "cli/Launch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One row of the table: label names the generated test, and launch is the result Choose must
// return.
struct LaunchCase {
    const char* label;
    std::vector<std::string_view> arguments;
    std::vector<std::string> environment;  // the variables that hold a value
    Launch launch;
    std::vector<std::string_view> files = {};  // the paths that exist
};

class LaunchChoiceTest : public testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchChoiceTest, FollowsTheFirstArgumentAndTheDisplay)
{
    const auto& environment = GetParam().environment;
    // Only the names listed count as set; any other variable counts as unset, whatever the real
    // environment holds.
    const auto isSet = [&environment](const char* name) {
        return std::find(environment.begin(), environment.end(), name) != environment.end();
    };
    const auto& files = GetParam().files;
    // A path exists only if the row lists it exactly, so the rows that list none see an empty
    // disk.
    const auto exists = [&files](std::string_view path) {
        return std::find(files.begin(), files.end(), path) != files.end();
    };
    EXPECT_EQ(LaunchChoice::Choose(GetParam().arguments, isSet, exists), GetParam().launch);
}

// A session with only DISPLAY set; kNothing has no display variable at all.
const std::vector<std::string> kX11{"DISPLAY"};
const std::vector<std::string> kNothing{};

// Windows always has its one display, named nowhere.
#ifdef _WIN32
constexpr Launch kWindowWithoutADisplay = Launch::Window;
constexpr Launch kFileWithoutADisplay = Launch::WindowOnFile;
#else
// Elsewhere, with no display variable and no -platform or -display option, even a scenario file
// gives NoDisplay.
constexpr Launch kWindowWithoutADisplay = Launch::NoDisplay;
constexpr Launch kFileWithoutADisplay = Launch::NoDisplay;
#endif

// The rows show the rules. -platform, --platform and -display take the next argument as their
// value, so offscreen followed by write still opens a window. -style=fusion is taken with its
// equals, but -platform=offscreen is not, and a name that only starts like a Qt option, such as
// -platforms, goes to the command line. A lone argument counts as a file if it has a dot or a path
// separator, or if it exists, unless it is a command word. Any argument after a file sends the run
// to the command line.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LaunchChoiceTest,
    testing::Values(
        LaunchCase{"NothingOnX11", {}, kX11, Launch::Window},
        LaunchCase{"NothingOnWayland", {}, {"WAYLAND_DISPLAY"}, Launch::Window},
        LaunchCase{"NothingOnAPlatformFromTheEnvironment", {}, {"QT_QPA_PLATFORM"}, Launch::Window},
        LaunchCase{"NothingWithoutADisplay", {}, kNothing, kWindowWithoutADisplay},
        LaunchCase{"PlatformOption", {"-platform", "offscreen"}, kNothing, Launch::Window},
        LaunchCase{"PlatformOptionWithTwoDashes", {"--platform", "offscreen"}, kNothing, Launch::Window},
        LaunchCase{"DisplayOption", {"-display", ":1"}, kNothing, Launch::Window},
        LaunchCase{"PlatformAfterAnotherQtOption", {"-reverse", "-platform", "offscreen"}, kNothing, Launch::Window},
        LaunchCase{"QtStyleWithoutADisplay", {"-style", "fusion"}, kNothing, kWindowWithoutADisplay},
        LaunchCase{"QtStyleWithEquals", {"-style=fusion"}, kX11, Launch::Window},
        LaunchCase{"QtOptionThenAWord", {"-platform", "offscreen", "write"}, kNothing, Launch::Window},
        LaunchCase{"XResourceName", {"--name", "craft"}, kX11, Launch::Window},
        LaunchCase{"Write", {"write"}, kX11, Launch::CommandLine},
        LaunchCase{"WriteWithoutADisplay", {"write", "--fuel", "37"}, kNothing, Launch::CommandLine},
        LaunchCase{"AnyWord", {"read", "craft.scn"}, kX11, Launch::CommandLine},
        LaunchCase{"Help", {"--help"}, kNothing, Launch::CommandLine},
        LaunchCase{"ShortHelp", {"-h"}, kNothing, Launch::CommandLine},
        LaunchCase{"Version", {"--version"}, kNothing, Launch::CommandLine},
        LaunchCase{"ShortVersion", {"-v"}, kNothing, Launch::CommandLine},
        LaunchCase{"UnknownOption", {"--frob"}, kX11, Launch::CommandLine},
        LaunchCase{"LongerThanAQtOption", {"-platforms"}, kX11, Launch::CommandLine},
        LaunchCase{"EqualsWhereQtTakesNone", {"-platform=offscreen"}, kX11, Launch::CommandLine},
        LaunchCase{"LoneDash", {"-"}, kX11, Launch::CommandLine},
        LaunchCase{"ScenarioFile", {"moon base.scn"}, kX11, Launch::WindowOnFile},
        LaunchCase{"ScenarioFileWithoutADisplay", {"moon base.scn"}, kNothing, kFileWithoutADisplay},
        LaunchCase{"MissingFileInAFolder", {"missions/none"}, kX11, Launch::WindowOnFile},
        LaunchCase{"WindowsPath", {"C:\\Users\\Ana\\Mond Basis"}, kX11, Launch::WindowOnFile},
        LaunchCase{"FileWithoutADot", {"mission"}, kX11, Launch::WindowOnFile, {"mission"}},
        LaunchCase{"MistypedCommand", {"wirte"}, kX11, Launch::CommandLine},
        LaunchCase{"CommandThatIsAlsoAFile", {"check"}, kX11, Launch::CommandLine, {"check"}},
        LaunchCase{"FileAndMore", {"moon.scn", "--fuel"}, kX11, Launch::CommandLine},
        LaunchCase{"OptionWithADot", {"--frob.scn"}, kX11, Launch::CommandLine}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
