// The notice of what the check finds in a file opened, as a person reads it
// and picks what to see: the findings about their craft in full, the others
// in one line with Details, and under Details the equivalents of check's
// --notes and --ignore, kept for the next file.

#include "ui/FindingsNotice.h"

#include <gtest/gtest.h>

#include <string>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "scenario/ScenarioCheck.h"

namespace {

const std::string kBase =
    "BEGIN_SHIPS\n"
    "Tug-2:Pusher\n  STATUS Landed Moon\n  BASE Brighton Beach:2\nEND\n"
    // On Tug-2's pad; its module's docking signal on the pad's channel, and it listens to the beacon.
    "Kestrel:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:2\n  NAVFREQ 166 0\nEND\n"
    "VD-PL01:Vardun_pa\n  STATUS Landed Moon\n  ATTACHED 0:0,Kestrel\n  IDS 0:486 10\nEND\n"
    "Heron:Glider\n  STATUS Landed Moon\n  BASE Brighton Beach:5\nEND\n"
    "Barge:Hauler\n  STATUS Landed Moon\n  BASE Brighton Beach:5\nEND\n"
    "Mir\nEND\n"
    // At the base's centre, on the beacon's channel.
    "Probe:Sonde\n  STATUS Landed Moon\n  POS -33.4375 41.125\n  XPDR 166\nEND\n"
    "END_SHIPS\n";

const QString kPadTaken = QStringLiteral(
    "Line 8: warning: craft Kestrel stands on pad 2 of Brighton Beach, as Tug-2 does (line 4): the simulator puts "
    "both at the pad's centre");
const QString kModulesSignal = QStringLiteral(
    "Line 14: warning: module VD-PL01's IDS is on 132.30 MHz (step 486), the channel of pad 2 of Brighton Beach, 0 m "
    "away: a receiver between them hears only pad 2, the stronger");
// Although it names craft Probe, this finding is expected among Kestrel's own, next to the two
// about Kestrel and its module.
const QString kOnTheBeacon = QStringLiteral(
    "Line 29: warning: craft Probe's XPDR is on 116.30 MHz (step 166), the channel of Brighton Beach's beacon LBB, "
    "0 m away: a receiver between them hears only craft Probe's XPDR, the stronger");
const QString kOthersPad = QStringLiteral(
    "Line 22: warning: craft Barge stands on pad 5 of Brighton Beach, as Heron does (line 18): the simulator puts "
    "both at the pad's centre");
const QString kNote = QStringLiteral(
    "Line 24: note: the head line of craft Mir names no class: the class is the name, so the simulator loads Mir as "
    "a craft of class Mir");

class FindingsNoticeTest : public testing::Test {
protected:
    // The kept choices are cleared before and after each test, so one test's hidden codes or notes
    // setting never reaches another.
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }

    static void Forget()
    {
        // The notice keeps its choices under the group "check" in these settings; removing the
        // group restores notes off and every code shown.
        QSettings settings(QStringLiteral("vardun-scenario"), QStringLiteral("vardun-scenario"));
        settings.remove(QStringLiteral("check"));
    }

    static std::unique_ptr<FindingsNotice> Notice()
    {
        // The notice reads the kept choices when it is built, so a freshly built one shows what an
        // earlier notice left.
        return std::make_unique<FindingsNotice>(nullptr, QStringLiteral("base.scn"), "Kestrel",
                                                ScenarioCheck::Check(kBase), CraftConcern::Of(kBase, "Kestrel"));
    }

    // Finds the row whose Qt::UserRole data is the code; if there is none it records a non-fatal
    // failure and returns nullptr.
    static QListWidgetItem* Row(FindingsNotice& notice, const QString& code)
    {
        QListWidget* codes = notice.codeList();
        for (int row = 0; row < codes->count(); ++row) {
            if (codes->item(row)->data(Qt::UserRole).toString() == code) {
                return codes->item(row);
            }
        }
        ADD_FAILURE() << "no row for " << code.toStdString();
        return nullptr;
    }

    static QStringList Codes(FindingsNotice& notice)
    {
        QStringList codes;
        for (int row = 0; row < notice.codeList()->count(); ++row) {
            codes << notice.codeList()->item(row)->data(Qt::UserRole).toString();
        }
        return codes;
    }
};

TEST_F(FindingsNoticeTest, ShowsTheCraftsOwnFindingsInFullAndTheOthersInOneLine)
{
    const auto notice = Notice();
    notice->show();
    EXPECT_TRUE(notice->hasAnything());
    EXPECT_EQ(notice->summary(),
              "The simulator will read base.scn otherwise than it seems to say for Kestrel, in 3 places. The craft "
              "opens all the same.");
    EXPECT_EQ(notice->craftFindings(), QStringList({kPadTaken, kModulesSignal, kOnTheBeacon}).join('\n'));
    // Only the Heron and Barge pad finding counts: the Mir note is hidden while notes are off.
    EXPECT_EQ(notice->othersLine(), "1 finding about other craft in this file");
    const auto* others = notice->findChild<QWidget*>(QStringLiteral("otherFindings"));
    ASSERT_NE(others, nullptr);
    EXPECT_FALSE(others->isVisible());

    QTest::mouseClick(notice->detailsButton(), Qt::LeftButton);
    EXPECT_TRUE(others->isVisible());
    EXPECT_EQ(notice->otherFindings(), kOthersPad);
    // The codes the file's findings have, in the order of check --help.
    EXPECT_EQ(Codes(*notice), QStringList({"pad-taken", "channel-shared", "no-class"}));
}

TEST_F(FindingsNoticeTest, NotesAndHiddenCodesAsCheckOptionsDoAndKeptForTheNextFile)
{
    auto notice = Notice();
    notice->show();
    QTest::mouseClick(notice->detailsButton(), Qt::LeftButton);

    notice->showNotesBox()->click();
    // Showing notes adds the Mir note, so the count goes from 1 to 2.
    EXPECT_EQ(notice->othersLine(), "2 findings about other craft in this file");
    EXPECT_EQ(notice->otherFindings(), kOthersPad + '\n' + kNote);

    // Unchecking one code hides every finding with it: Kestrel's count drops from 3 to 2, and the
    // Barge line leaves the others.
    Row(*notice, "pad-taken")->setCheckState(Qt::Unchecked);
    EXPECT_EQ(notice->summary(),
              "The simulator will read base.scn otherwise than it seems to say for Kestrel, in 2 places. The craft "
              "opens all the same.");
    EXPECT_EQ(notice->craftFindings(), kModulesSignal + '\n' + kOnTheBeacon);
    EXPECT_EQ(notice->otherFindings(), kNote);

    // The replacement notice shows that both the notes choice and the unchecked code were kept.
    notice = Notice();
    EXPECT_TRUE(notice->showNotesBox()->isChecked());
    EXPECT_EQ(Row(*notice, "pad-taken")->checkState(), Qt::Unchecked);
    EXPECT_EQ(Row(*notice, "channel-shared")->checkState(), Qt::Checked);
    EXPECT_EQ(notice->craftFindings(), kModulesSignal + '\n' + kOnTheBeacon);
    // The question before a save shows the same.
    EXPECT_EQ(FindingsNotice::linesAbout(kBase, "Kestrel"), kModulesSignal + '\n' + kOnTheBeacon);

    Row(*notice, "channel-shared")->setCheckState(Qt::Unchecked);
    notice->showNotesBox()->click();
    // With both codes hidden and notes off, none of Kestrel's three findings and none of the
    // others' remain.
    EXPECT_FALSE(notice->hasAnything());
    EXPECT_EQ(notice->summary(),
              "The check finds nothing to show about Kestrel in base.scn. The craft opens all the same.");
    EXPECT_EQ(notice->othersLine(), "");
    EXPECT_EQ(FindingsNotice::linesAbout(kBase, "Kestrel"), "");
}

}  // namespace
