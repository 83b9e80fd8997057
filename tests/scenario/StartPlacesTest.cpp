// Where a save puts a landed craft among the others of a file, and that the
// placement rules, the check, the reader and the merge read a block's BASE
// line alike, in every spelling the simulator's loader reads as a pad.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "scenario/CraftRename.h"
#include "scenario/ScenarioCheck.h"
#include "scenario/ScenarioFile.h"
#include "scenario/VesselReader.h"
#include "tests/scenario/ScenarioFiles.h"

namespace {

// Every test text goes through here, so the reader, the check and the save all get a whole ships
// section. Nothing is added between blocks, so each block passed in must already end with its own
// newline.
std::string Section(const std::string& blocks)
{
    return "BEGIN_SHIPS\n" + blocks + "END_SHIPS\n";
}

// Builds one landed block ending in END and a newline: the head line, STATUS Landed Moon, the
// given position line indented by two blanks, then HEADING 10.00. Lines end in "\n" alone. A
// spelling passed as where therefore appears in the file as "  " followed by that spelling, which
// StaysAsWrittenWhenTheCraftIsSavedOnPad3 searches for.
std::string Landed(const std::string& head, const std::string& where)
{
    return head + "\n  STATUS Landed Moon\n  " + where + "\n  HEADING 10.00\nEND\n";
}

// The new craft most rows save. Its Position is left as Craft leaves it, so tests that want a
// particular pad set Position.Pad on their own copy.
VesselSetup Kestrel()
{
    return Craft("Kestrel", VesselStatus::Landed, PodPosition::Forward, 0, 100, PayloadKind::Empty, PayloadKind::Empty);
}

// ---- one reading of a BASE line ----

class BaseSpelling : public testing::TestWithParam<const char*> {};

// Heron on pad 3 by the line of the row; Osprey on pads 1 and 2 by the usual one.
std::string HeronOnPad3(const char* base)
{
    // Osprey holds pads 1 and 2, so Heron is the only claimant of pad 3. With pads 1 to 3 held,
    // the first free pad is 4, which HoldsPad3AgainstANewCraft expects in the merged text.
    return Landed("Osprey-1:Vardun", "BASE Brighton Beach:1") + Landed("Osprey-2:Vardun", "BASE Brighton Beach:2")
           + Landed("Heron:Vardun", base);
}

TEST_P(BaseSpelling, IsPad3ToTheReader)
{
    // The reader returns a variant. Asserting the alternative before std::get makes a failed read
    // stop the test instead of throwing std::bad_variant_access.
    const auto reading = VesselReader::ReadCraft(Section(HeronOnPad3(GetParam())), "Heron");
    ASSERT_TRUE(std::holds_alternative<VesselReading>(reading));
    const StartPosition& position = std::get<VesselReading>(reading).Setup.Position;
    // AsInFile being false shows the line was understood as a pad, rather than kept as the file's
    // own position.
    EXPECT_FALSE(position.AsInFile);
    EXPECT_EQ(position.Pad, 3);
}

TEST_P(BaseSpelling, IsPad3ToTheCheck)
{
    // Tern sits on pad 3 in the usual spelling. The check only reports PadTaken here if it reads
    // Heron's spelling as the same pad.
    const auto findings = ScenarioCheck::Check(
        Section(HeronOnPad3(GetParam()) + Landed("Tern:Vardun", "BASE Brighton Beach:3")));
    // Only the first PadTaken finding is examined. Expecting Heron as Other pins which of the two
    // craft the finding names as the other holder.
    const auto taken = std::find_if(findings.begin(), findings.end(),
                                    [](const ScenarioFinding& f) { return f.Code == FindingCode::PadTaken; });
    ASSERT_NE(taken, findings.end());
    EXPECT_EQ(taken->Pad, 3);
    EXPECT_EQ(taken->Other.Name, "Heron");
}

TEST_P(BaseSpelling, HoldsPad3AgainstANewCraft)
{
    const std::string text = Section(HeronOnPad3(GetParam()));
    VesselSetup picked = Kestrel();
    // Asking for pad 3 explicitly must be refused, and the refusal must name the craft that holds
    // it.
    picked.Position.Pad = 3;
    const auto refused = ScenarioFile::Save(text, picked);
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(refused));
    EXPECT_EQ(std::get<ScenarioConflict>(refused).Reason, ConflictReason::PadTaken);
    EXPECT_EQ(std::get<ScenarioConflict>(refused).Name, "Heron");

    // The plain Kestrel asks for no pad, so the save takes the first free one: Osprey has 1 and 2,
    // Heron has 3, so the answer is 4.
    const auto saved = ScenarioFile::Save(text, Kestrel());
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved)) << std::get<ScenarioConflict>(saved).Message();
    // The merged line is looked for with the file's own "\n" ending, not the "\r\n" the generated
    // block carries elsewhere.
    EXPECT_NE(ScenarioFile::Join(text, std::get<SavedCraft>(saved)).find("  BASE Brighton Beach:4\n"),
              std::string::npos);
}

TEST_P(BaseSpelling, StaysAsWrittenWhenTheCraftIsSavedOnPad3)
{
    const std::string text = Section(HeronOnPad3(GetParam()));
    // Heron is saved where the file already has it, on pad 3 with heading 10, so the save has no
    // reason to move it.
    VesselSetup heron = Craft("Heron", VesselStatus::Landed, PodPosition::Forward, 0, 100, PayloadKind::Empty,
                              PayloadKind::Empty);
    heron.Position.Pad = 3;
    heron.Position.Heading = 10.0;
    const auto saved = ScenarioFile::Save(text, heron);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved)) << std::get<ScenarioConflict>(saved).Message();
    const std::string after = ScenarioFile::Join(text, std::get<SavedCraft>(saved));
    EXPECT_NE(after.find(std::string("  ") + GetParam() + "\n"), std::string::npos) << after;
    // A rewritten canonical line with "\r\n" must not appear. This shows the file's own line was
    // kept rather than regenerated.
    EXPECT_EQ(after.find("BASE Brighton Beach:3\r\n"), std::string::npos) << after;
}

// Five spellings of pad 3: plain, with a trailing letter, lower case with a blank after the colon,
// mixed case with a tab and a trailing ";" note, and a leading zero.
INSTANTIATE_TEST_SUITE_P(Loader, BaseSpelling,
                         testing::Values("BASE Brighton Beach:3", "BASE Brighton Beach:3x", "base brighton beach: 3",
                                         "Base BRIGHTON BEACH:\t3 ; pad three", "BASE Brighton Beach:03"));

// ---- a landed craft saved among others ----

// Pad centres and sites beside them, worked out from the base's place and
// the pads' offsets by hand: pad 2 stands at -33.4450804 41.1217033, pad 3 at
// -33.4450804 41.1282967, pad 6 at -33.4299196 41.1217033; a thousandth of a
// degree of latitude is 30.33 m.
constexpr auto kPad3 = "-33.4450804 41.1282967";
// 41.1289889 − 41.1282967 = 0.0006922°. At 30.33 m per thousandth that is about 21 m north of pad
// 3, on the same longitude.
constexpr auto kNorthOfPad3By21 = "-33.4450804 41.1289889";
// 41.1315603 − 41.1282967 = 0.0032636°, which is 3.2636 × 30.33 ≈ 99 m north of pad 3.
constexpr auto kNorthOfPad3By99 = "-33.4450804 41.1315603";
constexpr auto kPad6 = "-33.4299196 41.1217033";
// 41.1223956 − 41.1217033 = 0.0006923°, about 21 m north of pad 2's centre.
constexpr auto kNorthOfPad2By21 = "-33.4450804 41.1223956";
// 41.1249670 − 41.1217033 = 0.0032637°, about 99 m north of pad 2's centre.
constexpr auto kNorthOfPad2By99 = "-33.4450804 41.1249670";

// One placement row: the blocks already in the file, the change Kestrel is saved with, and either
// the position line expected in Kestrel's block or the refusal expected.
struct PlaceCase {
    // Used as the test's name by the instantiation's name lambda, so it must consist of letters,
    // digits or underscores only.
    const char* label;
    std::string others;
    CraftChange asked;
    std::string line;  // the position line written; empty when refused
    // Only read on the refusal branch. Goes rows leave it at the default, which the test never
    // looks at.
    ConflictReason reason = ConflictReason::PadTaken;
    // The name the conflict must carry. For NoFreePad this is the base's name rather than a
    // craft's.
    std::string holder;
    // When empty, the message is not checked. Otherwise the message must contain "<metres> m from
    // \"<holder>\"".
    std::string metres;  // in the refusal's message
};

// A success row. Reason, holder and metres are filled in only to complete the aggregate, since a
// non-empty line skips the refusal checks.
PlaceCase Goes(const char* label, std::string others, CraftChange asked, std::string line)
{
    return {label, std::move(others), asked, std::move(line), ConflictReason::PadTaken, "", ""};
}

// A refusal row. The empty line is what sends the test down its refusal branch.
PlaceCase Refused(const char* label, std::string others, CraftChange asked, ConflictReason reason, std::string holder,
                  std::string metres = "")
{
    return {label, std::move(others), asked, "", reason, std::move(holder), std::move(metres)};
}

// gtest calls this to print a parameter in failure output, so a failure shows the row's label
// rather than the struct's raw bytes.
void PrintTo(const PlaceCase& row, std::ostream* out)
{
    *out << row.label;
}

// Parses the "longitude latitude" form of the constants above by splitting at the first blank. For
// example, kPad3 gives a longitude of −33.4450804 and a latitude of 41.1282967.
LandingSite Site(const char* longitudeLatitude)
{
    LandingSite site;
    const std::string text(longitudeLatitude);
    const auto blank = text.find(' ');
    site.Longitude = std::stod(text.substr(0, blank));
    site.Latitude = std::stod(text.substr(blank + 1));
    return site;
}

// A change that gives only a landing site. Every other field keeps CraftChange's default.
CraftChange AtSite(const char* longitudeLatitude)
{
    CraftChange change;
    change.Site = Site(longitudeLatitude);
    return change;
}

// A change that gives only a pad. Rows using OnPad(0) expect the first free pad, for example pad 3
// in FirstFreePadSkipsOnesHeldByPos.
CraftChange OnPad(int pad)
{
    CraftChange change;
    change.Pad = pad;
    return change;
}

class LandedAmongOthers : public testing::TestWithParam<PlaceCase> {};

TEST_P(LandedAmongOthers, StandsClearOfEveryOtherLandedCraft)
{
    const std::string text = Section(GetParam().others);
    const auto saved = ScenarioFile::Save(text, Kestrel(), GetParam().asked);
    if (GetParam().line.empty()) {
        ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(saved));
        const ScenarioConflict& conflict = std::get<ScenarioConflict>(saved);
        EXPECT_EQ(conflict.Reason, GetParam().reason);
        EXPECT_EQ(conflict.Name, GetParam().holder);
        // For example, SiteNearACraftByBase needs the message to contain: 21 m from "Heron".
        if (!GetParam().metres.empty()) {
            EXPECT_NE(conflict.Message().find(GetParam().metres + " m from \"" + GetParam().holder + "\""),
                      std::string::npos)
                << conflict.Message();
        }
        // Leaves before the success-branch assertions, which would otherwise fail on a conflict.
        return;
    }
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved)) << std::get<ScenarioConflict>(saved).Message();
    const std::string after = ScenarioFile::Join(text, std::get<SavedCraft>(saved));
    // Cuts Kestrel's block from its head line to the next END, so the expected line cannot be
    // matched in another craft's identical line. If no Kestrel block exists, begin is npos and
    // substr throws std::out_of_range, which gtest reports as a failure.
    const auto begin = after.find("Kestrel:Vardun");
    const std::string kestrel = after.substr(begin, after.find("END", begin) - begin);
    // The surrounding "\n  " and "\n" make the whole line match. "BASE Brighton Beach:3" therefore
    // does not match ":3x", which is what NorDoesItsOwnPad relies on.
    EXPECT_NE(kestrel.find("\n  " + GetParam().line + "\n"), std::string::npos) << after;
}

const std::string kHeronOnPad3 = Landed("Heron:Vardun", "BASE Brighton Beach:3");

// Worked distances: a POS 21 m from pad 2 holds that pad, while one 99 m away leaves it free. With
// A on pad 1 and B 21 m from pad 2, the first free pad is 3. Six pads held in mixed spellings give
// NoFreePad, naming the base. A site 21 m from a landed craft is refused with "21" in the message;
// 99 m is accepted. Over Tern at 0 m and Heron at 21 m, Tern is named. Orbiting craft, and modules
// of orbiting craft, never block. A module attached to an absent craft blocks by its own BASE, and
// it is named "VD-PL01".
INSTANTIATE_TEST_SUITE_P(
    Files, LandedAmongOthers,
    testing::Values(
        Refused("PadHeldByPosAtItsCentre", Landed("Heron:Vardun", std::string("POS ") + kPad6), OnPad(6),
                ConflictReason::PadTaken, "Heron"),
        Refused("PadHeldByPos21mFromItsCentre", Landed("Heron:Vardun", std::string("POS ") + kNorthOfPad2By21),
                OnPad(2), ConflictReason::PadTaken, "Heron"),
        Goes("PadBesideACraft99mAwayIsFree", Landed("Heron:Vardun", std::string("POS ") + kNorthOfPad2By99), OnPad(2),
             "BASE Brighton Beach:2"),
        Goes("FirstFreePadSkipsOnesHeldByPos",
             Landed("A:Vardun", "BASE Brighton Beach:1") + Landed("B:Vardun", std::string("POS ") + kNorthOfPad2By21),
             OnPad(0), "BASE Brighton Beach:3"),
        Refused("AllPadsHeld",
                Landed("A:Vardun", "BASE Brighton Beach:1") + Landed("B:Vardun", "base brighton beach: 2")
                    + Landed("C:Vardun", "BASE Brighton Beach:3x") + Landed("D:Vardun", "BASE Brighton Beach:4")
                    + Landed("E:Vardun", "BASE Brighton Beach:5") + Landed("F:Vardun", std::string("POS ") + kPad6),
                OnPad(0), ConflictReason::NoFreePad, "Brighton Beach"),
        Goes("AllPadsHeldLeaveASiteBesideTheBase",
             Landed("A:Vardun", "BASE Brighton Beach:1") + Landed("B:Vardun", "BASE Brighton Beach:2")
                 + Landed("C:Vardun", "BASE Brighton Beach:3") + Landed("D:Vardun", "BASE Brighton Beach:4")
                 + Landed("E:Vardun", "BASE Brighton Beach:5") + Landed("F:Vardun", "BASE Brighton Beach:6"),
             AtSite(kNorthOfPad3By99), std::string("POS ") + kNorthOfPad3By99),
        Refused("SiteNearACraftByBase", kHeronOnPad3, AtSite(kNorthOfPad3By21), ConflictReason::SiteTooClose, "Heron",
                "21"),
        Refused("SiteNearACraftByBaseInAnotherSpelling", Landed("Heron:Vardun", "base brighton beach: 3"),
                AtSite(kNorthOfPad3By21), ConflictReason::SiteTooClose, "Heron", "21"),
        Refused("SiteNearACraftByPos", Landed("Heron:Vardun", std::string("POS ") + kPad3), AtSite(kNorthOfPad3By21),
                ConflictReason::SiteTooClose, "Heron", "21"),
        Refused("SiteOnTopOfACraftNamesTheNearest",
                Landed("Heron:Vardun", std::string("POS ") + kNorthOfPad3By21)
                    + Landed("Tern:Vardun", "BASE Brighton Beach:3"),
                AtSite(kPad3), ConflictReason::SiteTooClose, "Tern", "0"),
        Goes("SiteFarFromACraft", kHeronOnPad3, AtSite(kNorthOfPad3By99), std::string("POS ") + kNorthOfPad3By99),
        Goes("SiteUnderACraftInOrbit",
             "Heron:Vardun\n  STATUS Orbiting Moon\n  BASE Brighton Beach:3\n  RPOS 0 0 1838000\n  RVEL 0 1600 "
             "0\nEND\n",
             AtSite(kPad3), std::string("POS ") + kPad3),
        Goes("SiteBesideAModuleOfACraftInOrbit",
             "Heron:Vardun\n  STATUS Orbiting Moon\n  RPOS 0 0 1838000\n  RVEL 0 1600 0\nEND\n"
             "VD-PL01:Vardun_pl\n  STATUS Landed Moon\n  BASE Brighton Beach:3\n  ATTACHED 0:0,Heron\nEND\n",
             AtSite(kNorthOfPad3By21), std::string("POS ") + kNorthOfPad3By21),
        Goes("SiteBesideAModuleStandsWhereItsCraftStands",
             Landed("Heron:Vardun", std::string("POS ") + kNorthOfPad3By99)
                 + "VD-PL01:Vardun_pl\n  STATUS Landed Moon\n  BASE Brighton Beach:3\n  ATTACHED 0:0,Heron\nEND\n",
             AtSite(kPad3), std::string("POS ") + kPad3),
        Refused("SiteBesideAModuleLeftUnattached",
                "VD-PL01:Vardun_pl\n  STATUS Landed Moon\n  BASE Brighton Beach:3\n  ATTACHED 0:0,Nobody\nEND\n",
                AtSite(kNorthOfPad3By21), ConflictReason::SiteTooClose, "VD-PL01", "21"),
        Goes("TheCraftNeverBlocksItself", Landed("Kestrel:Vardun", std::string("POS ") + kPad3),
             AtSite(kNorthOfPad3By21), std::string("POS ") + kNorthOfPad3By21),
        Goes("NorDoesItsOwnPad", Landed("Kestrel:Vardun", "BASE Brighton Beach:3x"), OnPad(3),
             "BASE Brighton Beach:3x")),
    [](const auto& row) { return std::string(row.param.label); });

// ---- one answer for where a craft starts ----

struct StartCase {
    const char* label;
    std::string others;
    int pad;  // where Kestrel, asked for the first free pad, starts
};

void PrintTo(const StartCase& row, std::ostream* out)
{
    *out << row.label;
}

class OneAnswer : public testing::TestWithParam<StartCase> {};

// The output box and the dialog ask Start, a save writes, read and check read the file saved: all say one pad.
TEST_P(OneAnswer, ForTheOutputBoxTheSaveTheReaderAndTheCheck)
{
    const std::string text = Section(GetParam().others);
    // Start works on a parsed CraftSection, while Save takes the raw text. The test checks that
    // the two arrive at the same pad.
    const auto section = CraftSection::Read(text);
    ASSERT_TRUE(std::holds_alternative<CraftSection>(section));
    // The answer carries Written, the record as it will be saved, and Generated, its block text,
    // whose lines end in "\r\n".
    const auto start = ScenarioFile::Start(std::get<CraftSection>(section), Kestrel());
    ASSERT_TRUE(std::holds_alternative<ScenarioFile::CraftStart>(start));
    const ScenarioFile::CraftStart& answer = std::get<ScenarioFile::CraftStart>(start);
    EXPECT_EQ(answer.Written.Position.Pad, GetParam().pad);
    // For HeldInEverySpelling, pads 1 to 3 are held, so the line is "  BASE Brighton Beach:4".
    const std::string line = "  BASE Brighton Beach:" + std::to_string(GetParam().pad);
    EXPECT_NE(answer.Generated.find(line + "\r\n"), std::string::npos) << answer.Generated;

    const auto saved = ScenarioFile::Save(text, Kestrel());
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved));
    const std::string after = ScenarioFile::Join(text, std::get<SavedCraft>(saved));
    // After Join, the same line is expected with the file's "\n" ending.
    EXPECT_NE(after.find(line + "\n"), std::string::npos) << after;
    // Reading the merged text back must give the same pad, so the reader agrees with what was
    // written.
    const auto reading = VesselReader::ReadCraft(after, "Kestrel");
    ASSERT_TRUE(std::holds_alternative<VesselReading>(reading));
    EXPECT_EQ(std::get<VesselReading>(reading).Setup.Position.Pad, GetParam().pad);
    // No finding of the check on the merged file may involve Kestrel. The chosen pad must
    // therefore not clash with any other craft by the check's own rules.
    for (const ScenarioFinding& finding : ScenarioCheck::Check(after)) {
        EXPECT_FALSE(finding.Craft.Name == "Kestrel" || finding.Other.Name == "Kestrel") << finding.Craft.Name;
    }
}

// Empty gives pad 1. In HeldInEverySpelling, C has another class yet still holds pad 3, so the
// answer is 4. In HeldByPos, A is at pad 6's centre, B is 21 m from pad 2 and C is on pad 1, so
// the answer is 3. In NotHeldFromAfar, B is 99 m from pad 2, so the answer is 2.
INSTANTIATE_TEST_SUITE_P(Files, OneAnswer,
                         testing::Values(StartCase{"Empty", "", 1},
                                         StartCase{"HeldInEverySpelling",
                                                   Landed("A:Vardun", "BASE Brighton Beach:1x")
                                                       + Landed("B:Vardun", "base brighton beach: 2")
                                                       + Landed("C:Shuttle", "Base Brighton Beach:3 ; parked"),
                                                   4},
                                         StartCase{"HeldByPos",
                                                   Landed("A:Vardun", std::string("POS ") + kPad6)
                                                       + Landed("B:Vardun", std::string("POS ") + kNorthOfPad2By21)
                                                       + Landed("C:Vardun", "BASE Brighton Beach:1"),
                                                   3},
                                         StartCase{"NotHeldFromAfar",
                                                   Landed("A:Vardun", "BASE Brighton Beach:1")
                                                       + Landed("B:Vardun", std::string("POS ") + kNorthOfPad2By99),
                                                   2}),
                         [](const auto& row) { return std::string(row.param.label); });

// ---- over a craft the file holds, what is not given is kept ----

// Eagle 1000 km up, hover, radiator out, 37 % with its other tanks half full,
// a cargo module in slot 1.
const std::string kEagle =
    "BEGIN_SHIPS\n"
    "Eagle:Vardun\n"
    "  STATUS Orbiting Moon\n"
    "  RPOS -627587.45 -2109009.25 1629373.49\n"
    "  RVEL -1302.525 242.746 -187.492\n"
    "  PRPLEVEL 0:0.370000 1:0.500000 2:0.500000\n"
    "  PODANGLE 1.5708 1.5708\n"
    "  RADIATOR 1 1.0000\n"
    "  PAYLOAD MASS 42000 0\n"
    "  AIRLOCK 0 0.0000\n"
    "  SEAT 0\n"
    "  HATCH 0 0.000\n"
    "  LOCK 0 0.000\n"
    "END\n"
    "VD-PL01:Vardun_pl\n"
    "  STATUS Orbiting Moon\n"
    "  ATTACHED 0:0,Eagle\n"
    "  IDS 0:540 10\n"
    "  XPDR 480\n"
    "END\n"
    "END_SHIPS\n";

struct KeepCase {
    const char* label;
    CraftChange given;
    // An empty second string deletes the line together with its newline, instead of leaving a
    // blank line.
    std::vector<std::pair<std::string, std::string>> changed;  // lines of kEagle and what they become
};

void PrintTo(const KeepCase& row, std::ostream* out)
{
    *out << row.label;
}

class KeptOverTheFile : public testing::TestWithParam<KeepCase> {};

// The record as the command line starts it: the window's defaults, the position as in the file.
TEST_P(KeptOverTheFile, ButForWhatIsGiven)
{
    // A fresh landed record, although the file holds Eagle in orbit. With KeepHeld set,
    // NothingGiven still expects kEagle back unchanged, so the record's own fields do not override
    // the file.
    VesselSetup setup = Craft("Eagle", VesselStatus::Landed, PodPosition::Forward, 0, 100, PayloadKind::Empty,
                              PayloadKind::Empty);
    CraftChange given = GetParam().given;
    // Set for every row, so only what the row's change gives may differ from the file.
    given.KeepHeld = true;
    // A change that gives no position leaves the record's position as the file's own.
    setup.Position.AsInFile = !given.GivesPosition();
    const auto saved = ScenarioFile::Save(kEagle, setup, given);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved)) << std::get<ScenarioConflict>(saved).Message();
    std::string expected = kEagle;
    // Each line is found at its first occurrence. The Landed row includes the next line in its two
    // STATUS entries, because "  STATUS Orbiting Moon" appears twice. Once Eagle's STATUS is
    // edited, the later pattern can only match the module's.
    for (const auto& [line, becomes] : GetParam().changed) {
        const auto at = expected.find(line + "\n");
        ASSERT_NE(at, std::string::npos) << line;
        expected.replace(at, line.size() + 1, becomes.empty() ? "" : becomes + "\n");
    }
    // The whole merged text is compared, so every line not listed must come back byte for byte as
    // kEagle has it.
    EXPECT_EQ(ScenarioFile::Join(kEagle, std::get<SavedCraft>(saved)), expected);
}

// Applies a captureless lambda, converted to a function pointer, to a default CraftChange. This
// lets each row set one field inline.
CraftChange Given(void (*set)(CraftChange&))
{
    CraftChange change;
    set(change);
    return change;
}

// Fuel 20 becomes 0.2 on tank 0 only, and the other tanks keep 0.5. Retro pods write 0.0000 for
// both angles. Altitude 100 writes the same RPOS and RVEL as the writer's orbiting default.
// Emptying slot 1 drops the PAYLOAD MASS line and the whole module block. Landed changes both
// craft's and module's STATUS, replaces RPOS with pad 1 and heading 65.00, and drops RVEL.
INSTANTIATE_TEST_SUITE_P(
    Options, KeptOverTheFile,
    testing::Values(
        KeepCase{"NothingGiven", {}, {}},
        KeepCase{"Fuel",
                 Given([](CraftChange& c) { c.Fuel = 20; }),
                 {{"  PRPLEVEL 0:0.370000 1:0.500000 2:0.500000", "  PRPLEVEL 0:0.2 1:0.500000 2:0.500000"}}},
        KeepCase{"Pods",
                 Given([](CraftChange& c) { c.Pods = PodPosition::Retro; }),
                 {{"  PODANGLE 1.5708 1.5708", "  PODANGLE 0.0000 0.0000"}}},
        KeepCase{"Radiator",
                 Given([](CraftChange& c) { c.Radiator = 0; }),
                 {{"  RADIATOR 1 1.0000", "  RADIATOR 0 0.0000"}}},
        KeepCase{"Altitude",
                 Given([](CraftChange& c) { c.Altitude = 100.0; }),
                 {{"  RPOS -627587.45 -2109009.25 1629373.49", "  RPOS -421295.01 -1415762.97 1093786.88"},
                  {"  RVEL -1302.525 242.746 -187.492", "  RVEL -1589.754 296.276 -228.838"}}},
        KeepCase{
            "SlotEmptied",
            Given([](CraftChange& c) { c.Slot1 = PayloadKind::Empty; }),
            {{"  PAYLOAD MASS 42000 0", ""},
             {"VD-PL01:Vardun_pl\n  STATUS Orbiting Moon\n  ATTACHED 0:0,Eagle\n  IDS 0:540 10\n  XPDR 480\nEND", ""}}},
        KeepCase{"Landed",
                 Given([](CraftChange& c) { c.Status = VesselStatus::Landed; }),
                 {{"Eagle:Vardun\n  STATUS Orbiting Moon", "Eagle:Vardun\n  STATUS Landed Moon"},
                  {"  RPOS -627587.45 -2109009.25 1629373.49", "  BASE Brighton Beach:1\n  HEADING 65.00 "},
                  {"  RVEL -1302.525 242.746 -187.492", ""},
                  {"  STATUS Orbiting Moon\n  ATTACHED 0:0,Eagle", "  STATUS Landed Moon\n  ATTACHED 0:0,Eagle"}}}),
    [](const auto& row) { return std::string(row.param.label); });

// Given for a craft the file holds in orbit, a landed craft's field is refused and says why.
TEST(KeptOverTheFile, AHeadingForACraftInOrbitIsRefused)
{
    CraftChange given;
    given.KeepHeld = true;
    given.Heading = 90.0;
    // The same change saved for a craft kEagle lacks is accepted. Kestrel is new and landed, so a
    // heading fits it.
    const auto saved = ScenarioFile::Save(kEagle, Kestrel(), given);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved));  // Kestrel is new: landed, the heading fits
    // The copy differs from the first save only by a name that matches kEagle's orbiting block, so
    // the refusal comes from the file's status.
    VesselSetup eagle = Kestrel();
    eagle.VesselName = "Eagle";
    const auto refused = ScenarioFile::Save(kEagle, eagle, given);
    ASSERT_TRUE(std::holds_alternative<ScenarioConflict>(refused));
    EXPECT_EQ(std::get<ScenarioConflict>(refused).Reason, ConflictReason::PositionForOtherStatus);
    EXPECT_NE(std::get<ScenarioConflict>(refused).Message().find("The craft is orbiting"), std::string::npos);
}

// A craft renamed where it stands keeps its pad, which its old name held.
TEST(RenamedOnAPad, KeepsItsPad)
{
    const std::string text = Section(Landed("Heron:Vardun", "BASE Brighton Beach:3"));
    // On success, Rename returns the new text as a std::string.
    const auto renamed = CraftRename::Rename(text, "Heron", "Egret");
    ASSERT_TRUE(std::holds_alternative<std::string>(renamed));
    VesselSetup egret = Craft("Egret", VesselStatus::Landed, PodPosition::Forward, 0, 100, PayloadKind::Empty,
                              PayloadKind::Empty);
    egret.Position.Pad = 3;
    egret.Position.Heading = 10.0;
    // Egret asks for pad 3 with Heron's heading. The pad was held under the old name, so the save
    // must treat it as Egret's own rather than refuse.
    const auto saved = ScenarioFile::Save(std::get<std::string>(renamed), egret);
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved)) << std::get<ScenarioConflict>(saved).Message();
    // No "Heron" may remain anywhere in the merged text: not in the head line, and not as a holder
    // left behind.
    EXPECT_EQ(ScenarioFile::Join(std::get<std::string>(renamed), std::get<SavedCraft>(saved)).find("Heron"),
              std::string::npos);
}

}  // namespace

namespace {

// A module the save keeps in its old block keeps the spelling of its name
// there, in the output box as in the file.
TEST(OneAnswerForModules, KeepTheSpellingTheFileGivesTheirNames)
{
    // Two module blocks whose names differ only in case, both attached to Kestrel.
    const std::string text = Section(
        "Kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:2\n  HEADING 65.00\nEND\n"
        "VD-Pl01:Vardun_tl\n  STATUS Landed Moon\n  ATTACHED 0:0,Kestrel\nEND\n"
        "VD-PL01:Vardun_tl\n  STATUS Landed Moon\n  ATTACHED 0:0,Kestrel\nEND\n");
    VesselSetup kestrel = Kestrel();
    // Slot1 is set to ExternalTank, so the generated text must name a module for slot 1.
    kestrel.Slot1 = PayloadKind::ExternalTank;
    // CraftSection::Read is not checked here. A failed read would throw std::bad_variant_access,
    // which gtest reports as a failure.
    const auto start = ScenarioFile::Start(std::get<CraftSection>(CraftSection::Read(text)), kestrel);
    const auto saved = ScenarioFile::Save(text, kestrel);
    ASSERT_TRUE(std::holds_alternative<ScenarioFile::CraftStart>(start));
    ASSERT_TRUE(std::holds_alternative<SavedCraft>(saved));
    const std::string& generated = std::get<ScenarioFile::CraftStart>(start).Generated;
    // The first block's spelling "VD-Pl01" is expected in the generated text.
    EXPECT_NE(generated.find("VD-Pl01:Vardun_tl\r\n"), std::string::npos) << generated;
    // The output box's text and the save's text must be identical, endings included.
    EXPECT_EQ(generated, std::get<SavedCraft>(saved).Generated);
}

}  // namespace
