#include "cli/Launch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct LaunchCase {
    const char* label;
    std::vector<std::string_view> arguments;
    std::vector<std::string> environment;  // the variables that hold a value
    Launch launch;
};

class LaunchChoiceTest : public testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchChoiceTest, FollowsTheFirstArgumentAndTheDisplay)
{
    const auto& environment = GetParam().environment;
    const auto isSet = [&environment](const char* name) {
        return std::find(environment.begin(), environment.end(), name) != environment.end();
    };
    EXPECT_EQ(LaunchChoice::Choose(GetParam().arguments, isSet), GetParam().launch);
}

const std::vector<std::string> kX11{"DISPLAY"};
const std::vector<std::string> kNothing{};

INSTANTIATE_TEST_SUITE_P(
    Arguments, LaunchChoiceTest,
    testing::Values(
        LaunchCase{"NothingOnX11", {}, kX11, Launch::Window},
        LaunchCase{"NothingOnWayland", {}, {"WAYLAND_DISPLAY"}, Launch::Window},
        LaunchCase{"NothingOnAPlatformFromTheEnvironment", {}, {"QT_QPA_PLATFORM"}, Launch::Window},
        LaunchCase{"NothingWithoutADisplay", {}, kNothing, Launch::NoDisplay},
        LaunchCase{"PlatformOption", {"-platform", "offscreen"}, kNothing, Launch::Window},
        LaunchCase{"PlatformOptionWithTwoDashes", {"--platform", "offscreen"}, kNothing, Launch::Window},
        LaunchCase{"DisplayOption", {"-display", ":1"}, kNothing, Launch::Window},
        LaunchCase{"PlatformAfterAnotherQtOption", {"-reverse", "-platform", "offscreen"}, kNothing, Launch::Window},
        LaunchCase{"QtStyleWithoutADisplay", {"-style", "fusion"}, kNothing, Launch::NoDisplay},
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
        LaunchCase{"LoneDash", {"-"}, kX11, Launch::CommandLine}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
