// The command line run inside this test's own process, which links what the
// command line library links and nothing more: afterwards no Qt platform
// plugin and no GUI module may be mapped into the process.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"

namespace {

std::vector<std::string> MappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos) {
            files.push_back(line.substr(slash));
        }
    }
    return files;
}

TEST(InProcess, CommandsLoadNoPlatformPluginAndNoGuiModule)
{
    const std::vector<std::vector<std::string_view>> commandLines{
        {"write", "--status", "orbiting", "--slot1", "tank", "--slot2", "vip"},
        {"--help"},
        {"write", "--fuel", "101"},
        {"write", "--dry-run", "--new", "/nonexistent/folder/craft.scn"},
        {"read", "/nonexistent/folder/craft.scn"},
        {"check", "/nonexistent/folder/craft.scn"},
    };
    for (const auto& arguments : commandLines) {
        std::ostringstream out;
        std::ostringstream err;
        CommandLine::Run(arguments, out, err);
        EXPECT_FALSE(out.str().empty() && err.str().empty());
    }

    const auto files = MappedFiles();
    ASSERT_FALSE(files.empty()) << "/proc/self/maps names no file";
    for (const auto& file : files) {
        EXPECT_EQ(file.find("/platforms/"), std::string::npos) << file;
        EXPECT_EQ(file.find("libQt6Gui"), std::string::npos) << file;
        EXPECT_EQ(file.find("libQt6Widgets"), std::string::npos) << file;
    }
}

}  // namespace
