// Words as the simulator reads them: case folds only for ASCII letters, and a
// radio channel's step is a plain whole number or nothing.

#include "scenario/ScenarioLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string_view>

namespace {

TEST(CaseKeys, FoldAsciiLettersAloneInBothEncodings)
{
    // "Mondfähre" in UTF-8 (C3 A4) and in Windows-1252 (E4, which a locale's
    // tolower might turn into something else): only A-Z and a-z change.
    EXPECT_EQ(ScenarioLines::LowerCase("MONDF\xC3\x84HRE-2"), "mondf\xC3\x84hre-2");
    EXPECT_EQ(ScenarioLines::UpperCase("Mondf\xE4hre_pl"), "MONDF\xE4HRE_PL");
    EXPECT_EQ(ScenarioLines::LowerCase(""), "");
}

struct StepCase {
    std::string_view word;
    std::optional<int> step;
};

void PrintTo(const StepCase& row, std::ostream* out)
{
    *out << '"' << row.word << '"';
}

class WholeNumbers : public testing::TestWithParam<StepCase> {};

TEST_P(WholeNumbers, AreTheWholeWordFromZeroUp)
{
    EXPECT_EQ(ScenarioLines::WholeNumber(GetParam().word), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Words, WholeNumbers,
                         testing::Values(StepCase{"540", 540}, StepCase{"0", 0}, StepCase{"007", 7},
                                         StepCase{"2147483647", 2147483647}, StepCase{"", std::nullopt},
                                         StepCase{"-1", std::nullopt}, StepCase{"+5", std::nullopt},
                                         StepCase{"12a", std::nullopt}, StepCase{"1.5", std::nullopt},
                                         StepCase{" 5", std::nullopt}, StepCase{"2147483648", std::nullopt}));

}  // namespace
