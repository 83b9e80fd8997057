#include "scenario/ChoiceMatch.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 5> kSlotRows{"Empty", "External Tank", "Passengers", "VIP", "Cargo"};
constexpr std::array<std::string_view, 3> kOverlapping{"Hover", "Hov", "Retro"};

struct MatchCase {
    const char* label;
    std::string_view typed;
    std::optional<std::size_t> row;
};

class SlotRowMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(SlotRowMatch, PicksTheRowTheWordNames)
{
    EXPECT_EQ(MatchChoice(kSlotRows, GetParam().typed), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Words, SlotRowMatch,
    testing::Values(MatchCase{"Exact", "Cargo", 4}, MatchCase{"OtherCase", "cArGo", 4},
                    MatchCase{"Blanks", "  vip \t", 3}, MatchCase{"UniqueStart", "ext", 1},
                    MatchCase{"StartWithBlank", "External t", 1}, MatchCase{"AmbiguousStart", "e", std::nullopt},
                    MatchCase{"NoRow", "Tank", std::nullopt}, MatchCase{"Longer", "Cargos", std::nullopt},
                    MatchCase{"Empty", "", std::nullopt}, MatchCase{"BlanksOnly", "   ", std::nullopt}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(ChoiceMatch, AnExactMatchWinsOverALongerChoice)
{
    EXPECT_EQ(MatchChoice(kOverlapping, "hov"), 1U);
    EXPECT_EQ(MatchChoice(kOverlapping, "hove"), 0U);
    EXPECT_EQ(MatchChoice(kOverlapping, "ho"), std::nullopt);
}

}  // namespace
