// The unified diff of two texts, against diffs written out by hand in the
// format `diff -u --label P --label P` prints.

#include "files/UnifiedDiff.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DiffCase {
    const char* label;
    std::string oldText;
    std::string newText;
    std::string expected;
};

class UnifiedDiffCases : public testing::TestWithParam<DiffCase> {};

TEST_P(UnifiedDiffCases, MatchTheDiffWrittenByHand)
{
    EXPECT_EQ(UnifiedDiff::Diff(GetParam().oldText, GetParam().newText, "p"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnifiedDiffCases,
    testing::Values(DiffCase{"EqualTextsGiveNothing", "same\n", "same\n", ""},
                    // Seven equal lines between two changes: more than twice the context, two hunks.
                    DiffCase{"FarChangesTwoHunks", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\n",
                             "a\nb\nc\nD\ne\nf\ng\nh\ni\nj\nk\nl\nM\nn\n",
                             "--- p\n+++ p\n"
                             "@@ -1,7 +1,7 @@\n a\n b\n c\n-d\n+D\n e\n f\n g\n"
                             "@@ -10,5 +10,5 @@\n j\n k\n l\n-m\n+M\n n\n"},
                    // Five equal lines between them: one hunk.
                    DiffCase{"NearChangesOneHunk", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n", "a\nb\nX\nd\ne\nf\ng\nh\nY\nj\n",
                             "--- p\n+++ p\n"
                             "@@ -1,10 +1,10 @@\n a\n b\n-c\n+X\n d\n e\n f\n g\n h\n-i\n+Y\n j\n"},
                    // The line ends are part of the lines, and a CR is written as it stands.
                    DiffCase{"ALineEndChangeIsAChange", "one\r\ntwo\r\nthree\r\n", "one\r\ntwo\nthree\r\n",
                             "--- p\n+++ p\n@@ -1,3 +1,3 @@\n one\r\n-two\r\n+two\n three\r\n"},
                    DiffCase{"NoNewlineAtTheEnd", "x\ny", "x\ny\nz\n",
                             "--- p\n+++ p\n@@ -1,2 +1,3 @@\n x\n-y\n\\ No newline at end of file\n+y\n+z\n"},
                    DiffCase{"FromAnEmptyText", "", "A\r\nB\r\n", "--- p\n+++ p\n@@ -0,0 +1,2 @@\n+A\r\n+B\r\n"},
                    DiffCase{"ACountOfOneIsLeftOut", "a\nb\n", "a\n", "--- p\n+++ p\n@@ -1,2 +1 @@\n a\n-b\n"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(UnifiedDiff, NamesBothSidesByTheLabelAsItStands)
{
    EXPECT_EQ(UnifiedDiff::Diff("", "A\n", "moon base.scn"),
              "--- moon base.scn\n+++ moon base.scn\n@@ -0,0 +1 @@\n+A\n");
}

// Texts too different to match line by line in bounded memory still give a
// true diff: every line of the middle removed, then every new one added.
TEST(UnifiedDiff, AVeryLargeChangeIsAllRemovedThenAllAdded)
{
    constexpr int kLines = 2100;
    std::string oldText = "same\n";
    std::string newText = "same\n";
    std::string removed;
    std::string added;
    for (int line = 0; line < kLines; ++line) {
        oldText += "old " + std::to_string(line) + "\n";
        newText += "new " + std::to_string(line) + "\n";
        removed += "-old " + std::to_string(line) + "\n";
        added += "+new " + std::to_string(line) + "\n";
    }
    EXPECT_EQ(UnifiedDiff::Diff(oldText, newText, "p"),
              "--- p\n+++ p\n@@ -1,2101 +1,2101 @@\n same\n" + removed + added);
}

}  // namespace
