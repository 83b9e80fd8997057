#include "scenario/CraftBlock.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// What the record holds, one line a value with its line number; figures as
// the stream writes doubles.
std::string Dump(const CraftBlock& record)
{
    // Doubles print with the stream's default precision of six significant digits, so -1415762.97
    // comes out as -1.41576e+06 and -1589.754 as -1589.75.
    std::ostringstream out;
    const auto line = [&out](std::size_t number) { out << " @" << number << "\n"; };
    // Values come out in Dump's fixed keyword order, not in the block's line order. The case with
    // figures followed by other text expects HEADING @6 before NAVFREQ @5 and XPDR @4.
    if (record.Status) {
        out << "STATUS " << record.Status->State << "|" << record.Status->Body
            << (record.Status->Landed() ? " landed" : "") << (record.Status->Orbiting() ? " orbiting" : "");
        line(record.Status->Line);
    }
    if (record.Base) {
        out << "BASE " << record.Base->Name << "|" << record.Base->PadText << " pad ";
        // The pad number is optional apart from PadText. "Brighton Beach" with no colon gives an
        // empty PadText and "none", and "Olympus:x" keeps "x" but has no number.
        if (record.Base->Pad) {
            out << *record.Base->Pad;
        } else {
            out << "none";
        }
        line(record.Base->Line);
    }
    if (record.Pos) {
        out << "POS " << record.Pos->Longitude << " " << record.Pos->Latitude;
        line(record.Pos->Line);
    }
    if (record.Heading) {
        out << "HEADING " << record.Heading->Value;
        line(record.Heading->Line);
    }
    // Both optional vectors are walked by address, and the label comes from comparing the pointer
    // with &record.Rpos.
    for (const auto* vector : {&record.Rpos, &record.Rvel}) {
        if (*vector) {
            out << (vector == &record.Rpos ? "RPOS" : "RVEL");
            for (const double figure : (*vector)->Value) {
                out << " " << figure;
            }
            line((*vector)->Line);
        }
    }
    if (record.Elements) {
        out << "ELEMENTS " << record.Elements->Value;
        line(record.Elements->Line);
    }
    if (record.PrpLevel) {
        out << "PRPLEVEL";
        // Each tank shows its index, its level as written and the level as parsed, as in
        // "1:0.912000=0.912", so the two can be told apart.
        for (const CraftBlock::Tank& tank : record.PrpLevel->Tanks) {
            out << " " << tank.Index << ":" << tank.LevelText << "=" << tank.Level;
        }
        line(record.PrpLevel->Line);
    }
    if (record.NavFreq) {
        out << "NAVFREQ";
        for (const int step : record.NavFreq->Steps) {
            out << " " << step;
        }
        line(record.NavFreq->Line);
    }
    if (record.Xpdr) {
        out << "XPDR " << record.Xpdr->Step;
        line(record.Xpdr->Line);
    }
    // One IDS line can give several signals. They share its line number, as the two @10 entries of
    // the whole-state case show.
    for (const CraftBlock::DockSignal& signal : record.Ids) {
        out << "IDS " << signal.Dock << ":" << signal.Step << " range ";
        // A signal with no range figure, such as "IDS 2:584", has no RangeKm and prints "none".
        if (signal.RangeKm) {
            out << *signal.RangeKm;
        } else {
            out << "none";
        }
        line(signal.Line);
    }
    for (const CraftBlock::Docking& docking : record.DockInfo) {
        out << "DOCKINFO " << docking.Dock << ":" << docking.OtherDock << "," << docking.Name;
        line(docking.Line);
    }
    return out.str();
}

struct BlockCase {
    const char* label;
    // body must end with its own END line, and read is the expected Dump of the parsed record.
    std::string body;  // the lines after the head line "Kestrel:Vardun", END included
    std::string read;
};

void PrintTo(const BlockCase& c, std::ostream* out)
{
    *out << c.label;
}

class Read : public testing::TestWithParam<BlockCase> {};

TEST_P(Read, TakesWhatTheLoaderTakes)
{
    // The section text adds the head line "Kestrel:Vardun", which is what makes the body's first
    // line number 3.
    const std::string text = "BEGIN_SHIPS\nKestrel:Vardun\n" + GetParam().body + "END_SHIPS\n";
    const auto section = CraftSection::Read(text);
    ASSERT_TRUE(std::holds_alternative<CraftSection>(section));
    const auto& blocks = std::get<CraftSection>(section).Blocks();
    ASSERT_FALSE(blocks.empty());
    // Only the first block is read. In the case with text after END, the later XPDR line would
    // belong to no block that is read.
    EXPECT_EQ(Dump(CraftBlock::Read(text, blocks.front())), GetParam().read);
}

// In these cases a later line of a keyword that was already read is ignored. A line whose figures
// cannot be read does not count, so the next line of that keyword is taken, as POS @4 after "POS
// east north" shows.
INSTANTIATE_TEST_SUITE_P(
    CraftLines, Read,
    testing::Values(BlockCase{"Landed", "  STATUS Landed Moon\n  BASE Brighton Beach:3\n  HEADING 120.00\nEND\n",
                              "STATUS Landed|Moon landed @3\nBASE Brighton Beach|3 pad 3 @4\nHEADING 120 @5\n"},
                    BlockCase{"KeywordsInAnyCaseAndBlanks",
                              "\tstatus  landed\tmoon ; on the ground\n  base brighton beach: 3\nend\n",
                              "STATUS landed|moon landed @3\nBASE brighton beach|3 pad 3 @4\n"},
                    BlockCase{"WhatFollowsAFigureIsLeftUnread",
                              "  BASE Brighton Beach:3x\n  XPDR 480x\n  NAVFREQ 12x 5\n  HEADING 65.5deg\nEND\n",
                              "BASE Brighton Beach|3x pad 3 @3\nHEADING 65.5 @6\nNAVFREQ 12 @5\nXPDR 480 @4\n"},
                    BlockCase{"SignsAndExponents", "  BASE Brighton Beach:+2\n  POS +1e1 -2.5\n  XPDR -3\nEND\n",
                              "BASE Brighton Beach|+2 pad 2 @3\nPOS 10 -2.5 @4\nXPDR -3 @5\n"},
                    BlockCase{"ABaseWithoutAPadFigure", "  BASE Brighton Beach\nEND\n",
                              "BASE Brighton Beach| pad none @3\n"},
                    BlockCase{"APadThatIsNoFigure", "  BASE Olympus:x\nEND\n", "BASE Olympus|x pad none @3\n"},
                    BlockCase{"TheFirstLineOfAKeywordCounts",
                              "  STATUS Orbiting Moon\n  STATUS Landed Moon\n  XPDR 480\n  XPDR 481\nEND\n",
                              "STATUS Orbiting|Moon orbiting @3\nXPDR 480 @5\n"},
                    BlockCase{"ALineWhoseFiguresCannotBeReadIsAsIfAbsent",
                              "  POS east north\n  POS 1.5 2\n  RPOS 1 2\n  RPOS 1 2 3\n  XPDR\n  XPDR 7\nEND\n",
                              "POS 1.5 2 @4\nRPOS 1 2 3 @6\nXPDR 7 @8\n"},
                    BlockCase{"AFlownCraftsWholeState",
                              "  STATUS Orbiting Moon\n"
                              "  RPOS -421295.01\t-1415762.97 1093786.88\n"
                              "  RVEL -1589.754 296.276 -228.838\n"
                              "  ELEMENTS 1838000 0.01 0 0 0 0 60310.5\n"
                              "  PRPLEVEL 0:0.374512 1:0.912000 2:0.25\n"
                              "  NAVFREQ 402 94\n"
                              "  XPDR 482\n"
                              "  IDS 0:588 100 1:586 100\n"
                              "  IDS 2:584\n"
                              "  DOCKINFO 0:1,VD-PL01 1:0,Moon Lander\n"
                              "  PODANGLE 1.5708 1.5708\n"
                              "END\n",
                              "STATUS Orbiting|Moon orbiting @3\n"
                              "RPOS -421295 -1.41576e+06 1.09379e+06 @4\n"
                              "RVEL -1589.75 296.276 -228.838 @5\n"
                              "ELEMENTS 1838000 0.01 0 0 0 0 60310.5 @6\n"
                              "PRPLEVEL 0:0.374512=0.374512 1:0.912000=0.912 2:0.25=0.25 @7\n"
                              "NAVFREQ 402 94 @8\n"
                              "XPDR 482 @9\n"
                              "IDS 0:588 range 100 @10\n"
                              "IDS 1:586 range 100 @10\n"
                              "IDS 2:584 range none @11\n"
                              // A name stops at its first blank, as in an ATTACHED line.
                              "DOCKINFO 0:1,VD-PL01 @12\n"
                              "DOCKINFO 1:0,Moon @12\n"},
                    BlockCase{"NothingAfterEnd", "  STATUS Landed Moon\nEND ; done\n  XPDR 480\nEND\n",
                              "STATUS Landed|Moon landed @3\n"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(ReadBlock, ListsEveryLineButBlanksCommentsAndItsEnd)
{
    // The CRLF endings, the blank line and the comment line check that line numbers still count
    // every physical line.
    const std::string text =
        "BEGIN_SHIPS\r\nProbe-7:Sonde\r\n  STATUS Landed Moon\r\n\r\n; flown by hand\r\n  ATTACHED 1:0,Kestrel\r\n"
        "  SEAT 1 ; in front\r\nEND\r\nEND_SHIPS\r\n";
    const auto section = CraftSection::Read(text);
    const SectionBlock& block = std::get<CraftSection>(section).Blocks().front();
    const CraftBlock record = CraftBlock::Read(text, block);
    EXPECT_EQ(record.Head.Name, "Probe-7");
    EXPECT_EQ(record.Head.AttachedTo, "Kestrel");
    std::vector<CraftBlock::Line> lines;
    record.ForEachLine([&lines](const CraftBlock::Line& line) { lines.push_back(line); });
    // Only STATUS, ATTACHED and SEAT are listed. Blank lines, comment lines and END are left out,
    // while the head line is kept in Head.
    ASSERT_EQ(lines.size(), 3U);
    const CraftBlock::Line& seat = lines[2];
    // SEAT is the seventh physical line, counting the skipped blank and comment lines.
    EXPECT_EQ(seat.Number, 7U);
    EXPECT_EQ(seat.Keyword, "SEAT");
    EXPECT_EQ(seat.Value, "1");
    // Begin and End cover the line as written, with its leading blanks and trailing comment but
    // without the CR.
    EXPECT_EQ(text.substr(seat.Begin, seat.End - seat.Begin), "  SEAT 1 ; in front");
    EXPECT_EQ(lines[0].Keyword, "STATUS");
    EXPECT_EQ(lines[1].Keyword, "ATTACHED");
    EXPECT_EQ(lines[1].Number, 6U);
}

// A reader of a few keywords gets the same values of them, and nothing of the rest.
TEST(ReadBlock, OfSomeKeywordsReadsThemAlone)
{
    const std::string text =
        "BEGIN_SHIPS\nMir\n  STATUS Orbiting Moon\n  RPOS 1 2 3\n  RVEL 4 5 6\n  PRPLEVEL 0:1\n  XPDR 506\n"
        "  IDS 0:500 100 1:502 100\n  DOCKINFO 0:0,Soyuz\nEND\nEND_SHIPS\n";
    const auto section = CraftSection::Read(text);
    const SectionBlock& block = std::get<CraftSection>(section).Blocks().front();
    const CraftBlock every = CraftBlock::Read(text, block);
    // The mask is an OR of keyword flags. With kRpos | kIds only RPOS and the two signals of the
    // one IDS line (both @8) are filled in.
    const CraftBlock some = CraftBlock::Read(text, block, CraftBlock::kRpos | CraftBlock::kIds);
    EXPECT_EQ(Dump(some), "RPOS 1 2 3 @4\nIDS 0:500 range 100 @8\nIDS 1:502 range 100 @8\n");
    // The full read of the same block has the other keywords, so their absence from some comes
    // from the mask and not from the text.
    EXPECT_TRUE(every.Rvel && every.PrpLevel && every.Xpdr && every.Status && !every.DockInfo.empty());
}

}  // namespace
