// A scenario file started for one craft: its whole text, its date, and what it refuses.

#include "scenario/NewScenario.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/scenario/ScenarioFiles.h"
#include "tests/support/ScenarioText.h"

namespace {

// Short names for the enum values passed to Craft.
constexpr auto Landed = VesselStatus::Landed;
constexpr auto Orbiting = VesselStatus::Orbiting;
constexpr auto Forward = PodPosition::Forward;
constexpr auto Hover = PodPosition::Hover;
constexpr auto Empty = PayloadKind::Empty;

// The fifth argument to Craft is the fuel, so 100 writes a full tank; both payload slots are
// empty.
VesselSetup Named(std::string name)
{
    return Craft(std::move(name), Landed, Forward, 0, 100, Empty, Empty);
}

VesselSetup Kestrel()
{
    return Named("Kestrel");
}

TEST(NewScenario, HoldsTheCraftInACompleteFile)
{
    // Fuel 37 must give PRPLEVEL 0:0.37, and the two slots must give modules VD-PL01 and VD-PL02,
    // attached to Kestrel at ports 0 and 1 with their own IDS and XPDR channels. The date is
    // written to four decimals and the focus falls on the craft.
    const auto result = NewScenario::Text(
        Craft("Kestrel", Orbiting, Hover, -1, 37, PayloadKind::ExternalTank, PayloadKind::Vip), 60310.25);
    // The streamed message runs only when the assertion fails, so std::get on the ScenarioConflict
    // alternative is reached only when that alternative is held.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << std::get<ScenarioConflict>(result).Message();
    // The file is written with CRLF line breaks, which CrLfLines adds to each expected line.
    EXPECT_EQ(std::get<std::string>(result), CrLfLines({
                                                 "BEGIN_DESC",
                                                 "The Vardun craft Kestrel and its payload modules.",
                                                 "END_DESC",
                                                 "BEGIN_ENVIRONMENT",
                                                 "  System Sol",
                                                 "  Date MJD 60310.2500",
                                                 "END_ENVIRONMENT",
                                                 "BEGIN_FOCUS",
                                                 "  Ship Kestrel",
                                                 "END_FOCUS",
                                                 "BEGIN_SHIPS",
                                                 "Kestrel:Vardun",
                                                 "  STATUS Orbiting Moon",
                                                 "  RPOS -421295.01 -1415762.97 1093786.88",
                                                 "  RVEL -1589.754 296.276 -228.838",
                                                 "  PRPLEVEL 0:0.37 1:1.000 2:1.0",
                                                 "  PODANGLE 1.5708 1.5708",
                                                 "  RADIATOR 1 1.0000",
                                                 "  AIRLOCK 0 0.0000",
                                                 "  SEAT 0",
                                                 "  HATCH 0 0.000",
                                                 "  LOCK 0 0.000",
                                                 "  PAYLOAD MASS 84000 0",
                                                 "END",
                                                 "VD-PL01:Vardun_tl",
                                                 "  STATUS Orbiting Moon",
                                                 "  ATTACHED 0:0,Kestrel",
                                                 "  IDS 0:540 10",
                                                 "  XPDR 480",
                                                 "END",
                                                 "VD-PL02:Vardun_hc",
                                                 "  STATUS Orbiting Moon",
                                                 "  ATTACHED 0:1,Kestrel",
                                                 "  IDS 0:541 10",
                                                 "  XPDR 481",
                                                 "END",
                                                 "END_SHIPS",
                                             }));
}

struct DateCase {
    const char* label;
    double mjd;
    // The expected line has CRLF on both sides, so a match cannot be part of a longer line.
    const char* line;
};

class NewScenarioDate : public testing::TestWithParam<DateCase> {};

TEST_P(NewScenarioDate, IsWrittenWithFourDecimals)
{
    const auto result = NewScenario::Text(Kestrel(), GetParam().mjd);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_NE(std::get<std::string>(result).find(GetParam().line), std::string::npos);
}

// 60310.99996 carries into the next whole day as 60311.0000; 51544.12344 drops its fifth decimal.
INSTANTIATE_TEST_SUITE_P(Dates, NewScenarioDate,
                         testing::Values(DateCase{"Whole", 60310.0, "\r\n  Date MJD 60310.0000\r\n"},
                                         DateCase{"RoundedUp", 60310.99996, "\r\n  Date MJD 60311.0000\r\n"},
                                         DateCase{"RoundedDown", 51544.12344, "\r\n  Date MJD 51544.1234\r\n"}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(NewScenario, RefusesADateThatIsNoNumber)
{
    const auto result = NewScenario::Text(Kestrel(), std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(result));
    // A NaN date must be refused before any text is written.
    EXPECT_EQ(std::get<ScenarioConflict>(result).Reason, ConflictReason::UnsoundDate);
}

TEST(NewScenario, RefusesAnUnsoundName)
{
    // A CRLF inside the name would split the head line in two, so the name is refused.
    const auto result = NewScenario::Text(Named("Kes\r\ntrel"), 60310.0);
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(result));
    EXPECT_EQ(std::get<ScenarioConflict>(result).Reason, ConflictReason::UnsoundName);
}

// Unix time 0 is 1970-01-01 00:00 UTC, MJD 40587; 2000-01-01 12:00 UTC
// (946728000) is MJD 51544.5; 2023-11-14 22:13:20 UTC (1700000000) is
// MJD 60262 + 80000 s / 86400 s.
TEST(ModifiedJulianDate, CountsDaysFrom1858)
{
    // 1700000000 s is 19675 whole days plus 80000 s, and 40587 + 19675 = 60262. EXPECT_NEAR allows
    // for the fraction not being exact in a double. -86400, one day before the epoch, shows that
    // negative times count back as well.
    EXPECT_DOUBLE_EQ(NewScenario::ModifiedJulianDate(0), 40587.0);
    EXPECT_DOUBLE_EQ(NewScenario::ModifiedJulianDate(946728000), 51544.5);
    EXPECT_NEAR(NewScenario::ModifiedJulianDate(1700000000), 60262.0 + 80000.0 / 86400.0, 1e-9);
    EXPECT_DOUBLE_EQ(NewScenario::ModifiedJulianDate(-86400), 40586.0);
}

}  // namespace
