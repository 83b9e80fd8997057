/*
 * Checks the writer's output against the shared rule checker, and checks the checker itself. One
 * test writes a scenario for every setup in a small grid of field values, including values that
 * match none of the writer's rows, and expects no rule to fail. The other splices broken texts out
 * of one good text and expects each to be caught.
 */
#include "tests/support/ScenarioRules.h"

#include <gtest/gtest.h>

#include "scenario/ScenarioWriter.h"
#include "tests/support/ScenarioText.h"

namespace {

// Builds a setup from raw numbers so the grid can also reach enum values with no row. The status
// text is Orbiting for status 1 and Landed for every other status, -1 and 2 included.
VesselSetup MakeSetup(std::int16_t status, std::int16_t pods, std::int16_t radiator, std::int16_t fuel,
                      std::int16_t slot1, std::int16_t slot2)
{
    VesselSetup setup;
    setup.VesselName = "Vardun";
    setup.Status = static_cast<VesselStatus>(status);
    setup.StatusText = status == 1 ? "Orbiting" : "Landed";
    setup.Pods = static_cast<PodPosition>(pods);
    setup.Radiator = radiator;
    setup.Fuel = fuel;
    setup.Slot1 = static_cast<PayloadKind>(slot1);
    setup.Slot2 = static_cast<PayloadKind>(slot2);
    return setup;
}

TEST(ScenarioRules, HoldForEveryCombinationOfChoices)
{
    const std::int16_t statuses[] = {-1, 0, 1, 2};
    const std::int16_t pods[] = {-1, 0, 1, 2, 3};
    const std::int16_t radiators[] = {0, -1, 1};
    const std::int16_t fuels[] = {-32768, -13, 0, 37, 100, 130, 32767};
    const std::int16_t slots[] = {-1, 0, 1, 2, 3, 4, 5};
    int checked = 0;
    // 4 statuses, 5 pod values, 3 radiators, 7 fuels and 7 values per slot give 4*5*3*7*7*7 =
    // 20580 setups. ASSERT stops at the first setup that breaks a rule, and its message names that
    // setup's status, pods and slots.
    for (auto status : statuses)
        for (auto pod : pods)
            for (auto radiator : radiators)
                for (auto fuel : fuels)
                    for (auto slot1 : slots)
                        for (auto slot2 : slots) {
                            const VesselSetup setup = MakeSetup(status, pod, radiator, fuel, slot1, slot2);
                            const auto errors = CheckScenarioRules(setup, ScenarioWriter::WriteScenario(setup));
                            ASSERT_TRUE(errors.empty()) << errors.front() << " (status " << status << ", pods " << pod
                                                        << ", slots " << slot1 << " " << slot2 << ")";
                            ++checked;
                        }
    // Fails if the grid gave no setups, since an empty grid would pass without checking anything.
    EXPECT_GT(checked, 0);
}

// The checker is what the fuzzer relies on, so it must catch broken texts.
struct BrokenCase {
    const char* label;
    std::string text;
};

class ScenarioRulesCatch : public testing::TestWithParam<BrokenCase> {};

TEST_P(ScenarioRulesCatch, ABrokenText)
{
    VesselSetup setup = MakeSetup(0, 0, 0, 100, 1, 0);
    EXPECT_FALSE(CheckScenarioRules(setup, GetParam().text).empty());
}

// A landed craft named Vardun with a tank in slot 1 and slot 2 empty, so the text holds one
// payload block, VD-PL01, and a mass of 42000. Every broken case is spliced from this text.
const std::string kGood = ScenarioWriter::WriteScenario(MakeSetup(0, 0, 0, 100, 1, 0));

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence of from is replaced.
    return text.replace(text.find(from), from.size(), to);
}

// MissingEnd drops the last five bytes, the final END and its CR LF, while NoFinalCrLf drops only
// the CR LF. WrongMass claims two modules' mass for one block, and MissingBlock keeps everything
// before the VD-PL01 head line.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScenarioRulesCatch,
    testing::Values(BrokenCase{"BareLineFeed", Replaced(kGood, "  SEAT 0\r\n", "  SEAT 0\n")},
                    BrokenCase{"BlankLine", Replaced(kGood, "  SEAT 0\r\n", "  SEAT 0\r\n\r\n")},
                    BrokenCase{"MissingEnd", kGood.substr(0, kGood.size() - 5)},
                    BrokenCase{"NoFinalCrLf", kGood.substr(0, kGood.size() - 2)},
                    BrokenCase{"OneBlankIndent", Replaced(kGood, "  SEAT 0", " SEAT 0")},
                    BrokenCase{"WrongMass", Replaced(kGood, "42000", "84000")},
                    BrokenCase{"ChangedName", Replaced(kGood, "Vardun:Vardun", "vardun:Vardun")},
                    BrokenCase{"ChangedStatus", Replaced(kGood, "VD-PL01:Vardun_tl\r\n  STATUS Landed",
                                                         "VD-PL01:Vardun_tl\r\n  STATUS Orbiting")},
                    BrokenCase{"AttachedElsewhere", Replaced(kGood, "0:0,Vardun", "0:0,Vardun-One")},
                    BrokenCase{"MissingBlock", kGood.substr(0, kGood.find("VD-PL01"))}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
