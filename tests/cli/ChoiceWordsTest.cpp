// The words write takes for each choice, run in this process: the same table
// the window's boxes are tested against, so that a word names one choice in
// both front ends.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/WriteCommand.h"
#include "tests/support/ChoiceWordCases.h"
#include "tests/support/ScenarioText.h"

namespace {

struct Option {
    const char* name;
    std::size_t line;                   // the line of the text that shows the choice
    std::vector<std::string> expected;  // that line for each choice; empty: the text has no such line
};

// Written out from the scenario format, one line per choice.
Option OptionFor(ChoiceBox box)
{
    switch (box) {
    case ChoiceBox::Status: return {"--status", 1, {"  STATUS Landed Moon", "  STATUS Orbiting Moon"}};
    case ChoiceBox::Pods:
        return {"--pods", 5, {"  PODANGLE 3.1416 3.1416", "  PODANGLE 1.5708 1.5708", "  PODANGLE 0.0000 0.0000"}};
    case ChoiceBox::Slot1:
        return {
            "--slot1", 13, {"", "VD-PL01:Vardun_tl", "VD-PL01:Vardun_pa", "VD-PL01:Vardun_hc", "VD-PL01:Vardun_pl"}};
    case ChoiceBox::Slot2:
        return {
            "--slot2", 13, {"", "VD-PL02:Vardun_tl", "VD-PL02:Vardun_pa", "VD-PL02:Vardun_hc", "VD-PL02:Vardun_pl"}};
    }
    return {};
}

class WriteWord : public testing::TestWithParam<ChoiceWordCase> {};

TEST_P(WriteWord, NamesTheChoiceAsInTheWindow)
{
    const ChoiceWordCase& c = GetParam();
    const Option option = OptionFor(c.box);
    const std::array<std::string_view, 2> arguments{option.name, c.typed};
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = WriteCommand::Run(arguments, out, err);

    if (c.choice < 0) {
        EXPECT_EQ(exitCode, 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_TRUE(err.str().starts_with(std::string("vardun-scenario write: ") + option.name + " '" + c.typed
                                          + "' is not accepted"))
            << err.str();
        return;
    }
    EXPECT_EQ(exitCode, 0) << err.str();
    const auto lines = SplitCrLf(out.str());
    const std::string& expected = option.expected.at(static_cast<std::size_t>(c.choice));
    if (expected.empty()) {
        EXPECT_EQ(lines.size(), 12U) << "a module was written for an empty slot";
    } else {
        ASSERT_GT(lines.size(), option.line);
        EXPECT_EQ(lines[option.line], expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Words, WriteWord, testing::ValuesIn(kChoiceWordCases),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
