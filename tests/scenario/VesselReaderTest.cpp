/*
 * Tests VesselReader's two entry points, ReadCraft and ListCraft. They are run on text from
 * ScenarioWriter, on text that ScenarioFile::Save and Join make from a fixture, on hand-written
 * fixture files and on short inline scenarios. A successful reading carries the record the window
 * can show, plus lists of Unrepresented values and Warnings. A refusal comes back as a
 * ScenarioConflict holding a ConflictReason and the requested name. The Read helper turns any
 * refusal into a non-fatal failure, so each test can compare whole records and note lists against
 * what it expects.
 */
#include "scenario/VesselReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scenario/ScenarioFile.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/VesselName.h"
#include "tests/scenario/ScenarioFiles.h"

namespace {

using Notes = std::vector<std::string>;

// A record whose position the file holds in a form it cannot.
VesselSetup AsInFile(VesselSetup setup)
{
    setup.Position.AsInFile = true;
    return setup;
}

// On a refusal it records a non-fatal failure and returns a default VesselReading, so the caller's
// comparisons still run and report against an empty record.
VesselReading Read(std::string_view text, std::string_view name)
{
    auto result = VesselReader::ReadCraft(text, name);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&result)) {
        ADD_FAILURE() << "refused: " << conflict->Message();
        return {};
    }
    return std::get<VesselReading>(std::move(result));
}

// Every record the window can give, read back from the writer's own text.
TEST(RoundTrip, EveryWindowRecordReadsBackFromTheWritersText)
{
    // Covers 2 × 3 × 2 × 101 × 5 × 5 = 30300 records. HasFailure looks at the whole test so far,
    // so the first mismatch ends the test with the combination that caused it, instead of failing
    // again for every later one.
    for (int status = 0; status < 2; ++status) {
        for (int pods = 0; pods < 3; ++pods) {
            for (const std::int16_t radiator : {std::int16_t{0}, std::int16_t{-1}}) {
                for (std::int16_t fuel = 0; fuel <= 100; ++fuel) {
                    for (int slot1 = 0; slot1 < 5; ++slot1) {
                        for (int slot2 = 0; slot2 < 5; ++slot2) {
                            const VesselSetup setup = Craft(
                                "Kestrel", static_cast<VesselStatus>(status), static_cast<PodPosition>(pods), radiator,
                                fuel, static_cast<PayloadKind>(slot1), static_cast<PayloadKind>(slot2));
                            const VesselReading reading = Read(ScenarioWriter::WriteScenario(setup), "Kestrel");
                            ExpectSameRecord(reading.Setup, setup);
                            EXPECT_EQ(reading.Unrepresented, Notes{});
                            if (HasFailure()) {
                                FAIL() << "status " << status << ", pods " << pods << ", radiator " << radiator
                                       << ", fuel " << fuel << ", slots " << slot1 << " and " << slot2;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Names the window lets through, which the head line and the ATTACHED lines
// must carry back unchanged; a name that looks like a keyword or a comment is
// still a name in the writer's text.
class RoundTripNames : public testing::TestWithParam<std::string> {};

TEST_P(RoundTripNames, ComeBackFromTheWritersText)
{
    VesselSetup setup = Craft(GetParam(), VesselStatus::Orbiting, PodPosition::Retro, -1, 42, PayloadKind::Passengers,
                              PayloadKind::Cargo);
    const std::string written = ScenarioWriter::WriteScenario(setup);
    // The text carries the effective name, so both the expected record and the lookup use it after
    // writing; the empty name, for example, is read back as Vardun-One.
    setup.VesselName = std::string(VesselName::Effective(GetParam()));
    const VesselReading reading = Read(written, setup.VesselName);
    ExpectSameRecord(reading.Setup, setup);
    EXPECT_EQ(reading.Unrepresented, Notes{});
}

TEST_P(RoundTripNames, ComeBackFromAFileTheyWereSavedInto)
{
    VesselSetup setup = Craft(GetParam(), VesselStatus::Landed, PodPosition::Hover, 0, 7, PayloadKind::Vip,
                              PayloadKind::ExternalTank);
    // Saves the craft into a fixture's text and reads it from the result of Join, so the name must
    // come back from a whole file and not only from the writer's own output.
    const std::string input = Fixture("two-vardun.in.scn");
    auto saved = ScenarioFile::Save(input, setup);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved)) << std::get<ScenarioConflict>(saved).Message();
    setup.VesselName = std::string(VesselName::Effective(GetParam()));
    const std::string text = ScenarioFile::Join(input, std::get<SavedCraft>(saved));
    const VesselReading reading = Read(text, setup.VesselName);
    ExpectSameRecord(reading.Setup, setup);
    EXPECT_EQ(reading.Unrepresented, Notes{});
}

// The list includes an empty name, a comma, names shaped like keywords, and a three-byte non-ASCII
// name with no ASCII letters, and each of these must still come back as a name.
INSTANTIATE_TEST_SUITE_P(Names, RoundTripNames,
                         testing::Values("", "Vardun", "Kestrel-7", "Vardun-\xC3\x9C", "a,b", "END", "END_SHIPS",
                                         "ATTACHED", "\xE2\x80\x8B"));

// Without payloads nothing names the craft but its head line, which keeps blanks.
TEST(RoundTrip, ANameWithBlanksComesBackWithoutPayloads)
{
    const VesselSetup setup = Craft("Moon Lander 2", VesselStatus::Landed, PodPosition::Forward, 0, 60,
                                    PayloadKind::Empty, PayloadKind::Empty);
    const std::string input = Fixture("two-vardun.in.scn");
    auto saved = ScenarioFile::Save(input, setup);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved)) << std::get<ScenarioConflict>(saved).Message();
    // The lookup name is given in lower case, so this also shows that the reader matches names
    // regardless of ASCII case.
    const VesselReading reading = Read(ScenarioFile::Join(input, std::get<SavedCraft>(saved)), "moon lander 2");
    ExpectSameRecord(reading.Setup, setup);
}

// Comments, tabs, lower-case keywords and Windows-1252 bytes are read as the
// simulator reads them; the name is found ASCII case aside and shown in UTF-8.
TEST(ReadCraft, ReadsAHandWrittenFileAsTheSimulatorDoes)
{
    const std::string text = Fixture("hand-written.in.scn");
    // The lookup differs from the stored name only in the case of its ASCII letters; its first two
    // bytes are identical in both.
    const VesselReading reading = Read(text, "\xC3\x89MILE");
    // No BASE, POS or HEADING line: where it stands is the simulator's own default.
    ExpectSameRecord(reading.Setup, AsInFile(Craft("\xC3\x89mile", VesselStatus::Landed, PodPosition::Hover, 0, 50,
                                                   PayloadKind::Cargo, PayloadKind::Empty)));
    EXPECT_EQ(reading.Unrepresented, Notes{});
    EXPECT_EQ(reading.Warnings, Notes{});
    // ListCraft reports the name as stored, in UTF-8, not in the case used for the lookup.
    const auto listed = VesselReader::ListCraft(text);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(listed));
    EXPECT_EQ(std::get<std::vector<std::string>>(listed), Notes{"\xC3\x89mile"});
}

TEST(ReadCraft, WarnsOfWhatWouldStopTheSimulatorsLoad)
{
    const VesselReading reading = Read(
        "BEGIN_SHIPS\n; the lander\nKestrel:Vardun\n  STATUS Landed Moon\nEND\n\nEND_SHIPS\n", "Kestrel");
    ASSERT_EQ(reading.Warnings.size(), 2U);
    EXPECT_TRUE(reading.Warnings[0].starts_with("Line 2 is blank or a comment")) << reading.Warnings[0];
    EXPECT_TRUE(reading.Warnings[1].starts_with("Line 6 is blank or a comment")) << reading.Warnings[1];
}

TEST(ListCraft, NamesTheVardunCraftInFileOrder)
{
    const auto listed = VesselReader::ListCraft(Fixture("unrepresented.scn"));
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(listed));
    EXPECT_EQ(std::get<std::vector<std::string>>(listed), (Notes{"Kestrel", "Heron", "Osprey"}));
}

TEST(ListCraft, PassesRefusalsOn)
{
    // The length 12 + 9 + 2 + 4 + 10 = 37 is passed so that the string keeps the NUL byte on its
    // third line. That byte makes the text NotScenarioText, and ListCraft passes the refusal back
    // instead of a list.
    const auto listed = VesselReader::ListCraft(std::string("BEGIN_SHIPS\nK:Vardun\n\0\nEND\nEND_SHIPS\n", 37));
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(listed));
    EXPECT_EQ(std::get<ScenarioConflict>(listed).Reason, ConflictReason::NotScenarioText);
}

struct MissingCase {
    const char* label;
    const char* name;
    ConflictReason reason;
};

class ReadRefusals : public testing::TestWithParam<MissingCase> {};

TEST_P(ReadRefusals, NameTheCraft)
{
    // The conflict carries the requested name back, both when no craft has that name and when the
    // name belongs to a craft of another class.
    const auto result = VesselReader::ReadCraft(Fixture("lf-new-craft.in.scn"), GetParam().name);
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(result));
    EXPECT_EQ(std::get<ScenarioConflict>(result).Reason, GetParam().reason);
    EXPECT_EQ(std::get<ScenarioConflict>(result).Name, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Craft, ReadRefusals,
                         testing::Values(MissingCase{"NoSuchCraft", "Kestrel", ConflictReason::CraftNotFound},
                                         MissingCase{"CraftOfAnotherClass", "Lander7",
                                                     ConflictReason::NameTakenByOtherClass}),
                         [](const auto& row) { return std::string(row.param.label); });

// Values the window cannot show are named, and the record holds the nearest
// the window can.
struct UnrepresentedCase {
    const char* craft;
    VesselSetup setup;
    Notes notes;
};

// Gives gtest a short text for the parameter, the craft name alone, in place of a byte dump of the
// whole case.
void PrintTo(const UnrepresentedCase& c, std::ostream* out)
{
    *out << c.craft;
}

class Unrepresented : public testing::TestWithParam<UnrepresentedCase> {};

TEST_P(Unrepresented, AreNamedOneByOne)
{
    const VesselReading reading = Read(Fixture("unrepresented.scn"), GetParam().craft);
    ExpectSameRecord(reading.Setup, GetParam().setup);
    EXPECT_EQ(reading.Unrepresented, GetParam().notes);
}

// Notes are compared as an ordered list, and the record holds the nearest value the window can
// show. Kestrel's fuel of 150 % becomes 100, and Heron's level of 0.375 is shown as 38.
INSTANTIATE_TEST_SUITE_P(
    Craft, Unrepresented,
    testing::Values(UnrepresentedCase{"Kestrel",
                                      AsInFile(Craft("Kestrel", VesselStatus::Landed, PodPosition::Forward, -1, 100,
                                                     PayloadKind::ExternalTank, PayloadKind::Empty)),
                                      {"body Mars", "fuel 150 %", "tank 1 level 0.5", "pod angle 0.7854 0.7854",
                                       "radiator 1 0.5000", "line \"NAVFREQ 0 0\"", "payload mass 84000 0",
                                       "module Box-9 of class Crate", "second module VD-PL02 in slot 1"}},
                    UnrepresentedCase{"Heron",
                                      AsInFile(Craft("Heron", VesselStatus::Orbiting, PodPosition::Hover, 0, 38,
                                                     PayloadKind::Empty, PayloadKind::Empty)),
                                      {"fuel level 0.375 (shown as 38 %)"}},
                    UnrepresentedCase{
                        "Osprey",
                        AsInFile(Craft("Osprey", VesselStatus::Landed, PodPosition::Forward, 0, 100, PayloadKind::Empty,
                                       PayloadKind::Vip)),
                        {"status Drifting", "module VD-PL07 status Drifting Moon", "module VD-PL07 line \"SEAT 1\""}}),
    [](const auto& row) { return std::string(row.param.craft); });

// The main tank's level in percent: its decimal rounded half away from zero,
// kept within 0..100, anything else named.
struct FuelCase {
    const char* label;
    const char* level;
    std::int16_t fuel;
    Notes notes;
};

void PrintTo(const FuelCase& c, std::ostream* out)
{
    *out << c.level;
}

class FuelLevels : public testing::TestWithParam<FuelCase> {};

TEST_P(FuelLevels, ReadAsWholePercent)
{
    // Only tank 0's level varies. Tanks 1 and 2 are written as full, so every note comes from the
    // level under test.
    const std::string text = std::string("BEGIN_SHIPS\nK:Vardun\n  STATUS Landed Moon\n  PRPLEVEL 0:")
                             + GetParam().level + " 1:1.000 2:1.0\nEND\nEND_SHIPS\n";
    const VesselReading reading = Read(text, "K");
    EXPECT_EQ(reading.Setup.Fuel, GetParam().fuel);
    EXPECT_EQ(reading.Unrepresented, GetParam().notes);
}

// Levels are multiplied by 100 and rounded half away from zero: 0.375 gives 37.5 and so 38, and
// -0.005 gives -0.5 and so -1, which is then held at 0. A note appears when the level is not an
// exact percent or falls outside 0..100, and out-of-range notes name the rounded percent. Text
// that is not a plain decimal, such as full or 1e-1, is named as written and leaves Fuel at 100.
INSTANTIATE_TEST_SUITE_P(
    Levels, FuelLevels,
    testing::Values(FuelCase{"AsWritten", "0.37", 37, {}}, FuelCase{"TrailingZero", "0.370", 37, {}},
                    FuelCase{"Full", "1", 100, {}}, FuelCase{"Empty", "0", 0, {}},
                    FuelCase{"HalfRoundsUp", "0.375", 38, {"fuel level 0.375 (shown as 38 %)"}},
                    FuelCase{"BelowHalfRoundsDown", "0.37499", 37, {"fuel level 0.37499 (shown as 37 %)"}},
                    FuelCase{"HalfAPercent", "0.005", 1, {"fuel level 0.005 (shown as 1 %)"}},
                    FuelCase{"OverFull", "1.5", 100, {"fuel 150 %"}}, FuelCase{"Negative", "-0.2", 0, {"fuel -20 %"}},
                    FuelCase{"NegativeHalfRoundsAwayFromZero", "-0.005", 0, {"fuel -1 %"}},
                    FuelCase{"NoNumber", "full", 100, {"fuel level full"}},
                    FuelCase{"Exponent", "1e-1", 100, {"fuel level 1e-1"}}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
