/*
 * Checks roundToInt16, which rounds halves to the even neighbour and gives a 16-bit integer.
 * Values whose rounded result falls outside -32768..32767, and infinities and NaN, throw
 * RuntimeError with code Overflow and message "Overflow". Each RoundCase pairs a value with its
 * result or with none, meaning overflow.
 */
#include "ui/form/Int16.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "ui/form/RuntimeError.h"

namespace {

struct RoundCase {
    const char* name;
    double value;
    std::optional<std::int16_t> expected;  // none: Overflow
};

class RoundToInt16Test : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt16Test, RoundsHalfToEvenOrOverflows)
{
    const RoundCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(roundToInt16(c.value), *c.expected);
        return;
    }
    try {
        roundToInt16(c.value);
        FAIL() << "no overflow for " << c.value;
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), RuntimeError::Overflow);
        EXPECT_STREQ(error.what(), "Overflow");
    }
}

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// 32767.5 rounds to the even 32768, which overflows, while -32768.5 rounds to the even -32768,
// which fits. 0.49999999999999994 is below one half, so it gives 0; adding 0.5 in double
// arithmetic would round up to exactly 1. 37.4F widens to a double slightly above 37.4, which
// still rounds to 37.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundToInt16Test,
    ::testing::Values(
        RoundCase{"Down", 37.4, 37}, RoundCase{"HalfUpToEven", 37.5, 38}, RoundCase{"HalfDownToEven", 38.5, 38},
        RoundCase{"MinusHalfToZero", -0.5, 0}, RoundCase{"MinusOneAndAHalf", -1.5, -2},
        RoundCase{"Negative", -12.6, -13}, RoundCase{"SinglePrecision", static_cast<double>(37.4F), 37},
        RoundCase{"JustBelowHalf", 0.49999999999999994, 0}, RoundCase{"Largest", 32767.4, 32767},
        RoundCase{"AboveLargest", 32767.5, std::nullopt}, RoundCase{"SmallestByRounding", -32768.5, -32768},
        RoundCase{"BelowSmallest", -32768.6, std::nullopt}, RoundCase{"FarBelowSmallest", -32769.0, std::nullopt},
        RoundCase{"Huge", 1e300, std::nullopt}, RoundCase{"Infinity", Infinity, std::nullopt},
        RoundCase{"MinusInfinity", -Infinity, std::nullopt}, RoundCase{"NaN", Nan, std::nullopt}),
    [](const ::testing::TestParamInfo<RoundCase>& test) { return std::string(test.param.name); });

}  // namespace
