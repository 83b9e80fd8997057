#include "scenario/ChoiceMatch.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "scenario/VesselSetup.h"
#include "tests/support/ChoiceWordCases.h"

namespace {

// Every box's vocabulary, rows and short words, as both front ends read it.
class EveryChoiceWord : public testing::TestWithParam<ChoiceWordCase> {};

TEST_P(EveryChoiceWord, NamesItsChoice)
{
    const ChoiceWordCase& c = GetParam();
    std::optional<std::size_t> named;
    switch (c.box) {
    case ChoiceBox::Status: named = MatchChoice(VesselStatusTexts, VesselStatusWords, c.typed); break;
    case ChoiceBox::Pods: named = MatchChoice(PodPositionTexts, PodPositionWords, c.typed); break;
    case ChoiceBox::Slot1:
    case ChoiceBox::Slot2: named = MatchChoice(PayloadKindTexts, PayloadKindWords, c.typed); break;
    }
    EXPECT_EQ(named, c.choice < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(c.choice)));
}

INSTANTIATE_TEST_SUITE_P(Words, EveryChoiceWord, testing::ValuesIn(kChoiceWordCases),
                         [](const auto& row) { return std::string(row.param.label); });

// The rule itself, on lists made up to show its edges.
constexpr std::array<std::string_view, 5> kSlotRows{"Empty", "External Tank", "Passengers", "VIP", "Cargo"};
constexpr std::array<std::string_view, 3> kOverlapping{"Hover", "Hov", "Retro"};

struct MatchCase {
    const char* label;
    std::string_view typed;
    std::optional<std::size_t> row;
};

class RowsAlone : public testing::TestWithParam<MatchCase> {};

TEST_P(RowsAlone, PickTheRowTheWordNames)
{
    EXPECT_EQ(MatchChoice(kSlotRows, {}, GetParam().typed), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Words, RowsAlone,
    testing::Values(MatchCase{"Exact", "Cargo", 4}, MatchCase{"OtherCase", "cArGo", 4},
                    MatchCase{"Blanks", "  vip \t", 3}, MatchCase{"UniqueStart", "ext", 1},
                    MatchCase{"StartWithBlank", "External t", 1}, MatchCase{"AmbiguousStart", "e", std::nullopt},
                    MatchCase{"NoShortWordsNoTank", "Tank", std::nullopt}, MatchCase{"Longer", "Cargos", std::nullopt},
                    MatchCase{"Empty", "", std::nullopt}, MatchCase{"BlanksOnly", "   ", std::nullopt}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(ChoiceMatch, AnExactMatchWinsOverALongerChoice)
{
    EXPECT_EQ(MatchChoice(kOverlapping, {}, "hov"), 1U);
    EXPECT_EQ(MatchChoice(kOverlapping, {}, "hove"), 0U);
    EXPECT_EQ(MatchChoice(kOverlapping, {}, "ho"), std::nullopt);
}

// A short word is a name of its own: it wins when typed whole even where it
// starts another choice's names, and a start shared by a row and the short
// word of another choice names neither.
TEST(ChoiceMatch, ShortWordsCountAsNamesOfTheirChoice)
{
    constexpr std::array<std::string_view, 3> rows{"Tanker", "Lander", "Rover"};
    constexpr std::array<std::string_view, 3> words{"fuel", "tank", "car"};
    EXPECT_EQ(MatchChoice(rows, words, "TANK"), 1U);
    EXPECT_EQ(MatchChoice(rows, words, "tanke"), 0U);
    EXPECT_EQ(MatchChoice(rows, words, "ta"), std::nullopt);
    EXPECT_EQ(MatchChoice(rows, words, "c"), 2U);
    EXPECT_EQ(MatchChoice(rows, words, "l"), 1U);
}

}  // namespace
