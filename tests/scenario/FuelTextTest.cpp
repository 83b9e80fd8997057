/*
 * Tests how ScenarioWriter writes a VesselSetup's int16 Fuel into the first entry of the PRPLEVEL
 * line: as the exact decimal of Fuel / 100, with trailing zeros and a bare point dropped. A table
 * of chosen levels and a sweep of every int16 value compare the writer's line with one built from
 * the expected figure. ExactHundredth gets that figure through printf instead, and a fixture
 * switches the global locale to check that a decimal comma never reaches the file.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

#include "scenario/ScenarioWriter.h"

namespace {

// The PRPLEVEL line of the vessel block for a fuel level.
std::string PropellantLine(std::int16_t fuel)
{
    // Only the name and status are set; every other field keeps its default.
    VesselSetup setup;
    setup.VesselName = "Vardun";
    setup.StatusText = "Landed";
    setup.Fuel = fuel;
    const std::string block = ScenarioWriter::WriteVesselBlock(setup);
    const auto start = block.find("  PRPLEVEL ");
    // The slice runs from "  PRPLEVEL " up to its CRLF, without the break.
    return block.substr(start, block.find("\r\n", start) - start);
}

std::string PropellantLineFor(const std::string& fuelText)
{
    // The second and third entries are fixed, so only the first entry's figure varies between
    // cases.
    return "  PRPLEVEL 0:" + fuelText + " 1:1.000 2:1.0";
}

// value / 100 as an exact decimal, worked out through printf's rounding of a
// double rather than the integer arithmetic the writer uses.
std::string ExactHundredth(int value)
{
    char text[32];
    // For example 250 gives "2.50", then "2.5"; 100 gives "1.00", then "1.", then "1"; 0 gives
    // "0.00", then "0". Two decimals of the nearest double still round to the exact hundredth over
    // the int16 range.
    std::snprintf(text, sizeof text, "%.2f", value / 100.0);
    std::string figure = text;
    figure.erase(figure.find_last_not_of('0') + 1);
    if (figure.back() == '.') {
        figure.pop_back();
    }
    return figure;
}

struct FuelCase {
    std::int16_t fuel;
    const char* text;
};

class FuelText : public testing::TestWithParam<FuelCase> {};

TEST_P(FuelText, IsTheLevelAsAFractionOfAFullTank)
{
    EXPECT_EQ(PropellantLine(GetParam().fuel), PropellantLineFor(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Levels, FuelText,
                         testing::Values(FuelCase{100, "1"}, FuelCase{50, "0.5"}, FuelCase{37, "0.37"},
                                         FuelCase{3, "0.03"}, FuelCase{1, "0.01"}, FuelCase{0, "0"},
                                         FuelCase{250, "2.5"}, FuelCase{-5, "-0.05"}, FuelCase{130, "1.3"},
                                         FuelCase{-20, "-0.2"}, FuelCase{-100, "-1"}, FuelCase{110, "1.1"},
                                         FuelCase{32767, "327.67"}, FuelCase{-32768, "-327.68"}));

TEST(FuelTextEveryValue, IsTheExactDecimalOfTheValueOverOneHundred)
{
    // The counter is an int because an int16 counter would wrap at its maximum and the loop would
    // never end; all 65536 values are checked.
    for (int fuel = std::numeric_limits<std::int16_t>::min(); fuel <= std::numeric_limits<std::int16_t>::max();
         ++fuel) {
        const auto level = static_cast<std::int16_t>(fuel);
        ASSERT_EQ(PropellantLine(level), PropellantLineFor(ExactHundredth(fuel))) << "fuel " << fuel;
    }
}

// A user whose desktop writes decimals with a comma still gets points.
class DecimalCommaLocale : public testing::Test {
protected:
    void SetUp() override
    {
        try {
            // std::locale::global returns the locale it replaces, and the constructor throws
            // runtime_error for a name the system lacks. Setting a named global locale also sets
            // the C locale that printf uses.
            m_previous = std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::runtime_error&) {
            // A skip in SetUp skips the test body; m_switched stays false, so TearDown leaves the
            // global locale alone.
            GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed here";
        }
        m_switched = true;
    }

    void TearDown() override
    {
        if (m_switched) {
            std::locale::global(m_previous);
        }
    }

private:
    std::locale m_previous;
    bool m_switched = false;
};

TEST_F(DecimalCommaLocale, StillWritesDecimalPoints)
{
    char probe[16];
    // A probe proves that printf now writes a comma, so the checks below test the writer and not
    // an unchanged locale.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << "the locale did not switch the decimal separator";

    VesselSetup setup;
    setup.VesselName = "Vardun";
    setup.StatusText = "Orbiting";
    setup.Status = VesselStatus::Orbiting;
    setup.Fuel = 12345;
    setup.Slot1 = PayloadKind::Cargo;
    setup.Slot2 = PayloadKind::Vip;
    const std::string text = ScenarioWriter::WriteScenario(setup);
    // 12345 must come out as 123.45 with a point, and the position and payload figures must keep
    // theirs.
    EXPECT_NE(text.find("  PRPLEVEL 0:123.45 1:1.000 2:1.0\r\n"), std::string::npos);
    EXPECT_NE(text.find("  RPOS -421295.01 -1415762.97 1093786.88\r\n"), std::string::npos);
    EXPECT_NE(text.find("  PAYLOAD MASS 84000 0\r\n"), std::string::npos);
    // The first comma in the text must be the one in ",Vardun" ending an ATTACHED line, which the
    // two payload slots add, so no figure anywhere may carry a decimal comma.
    EXPECT_EQ(text.find(','), text.find(",Vardun\r\n")) << "a comma outside the ATTACHED lines";
}

}  // namespace
