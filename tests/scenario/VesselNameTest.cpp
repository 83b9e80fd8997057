#include "scenario/VesselName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TrimCase {
    const char* label;
    std::string name;
    std::string trimmed;
    std::string effective;  // of the trimmed name
};

class NameTrimming : public testing::TestWithParam<TrimCase> {};

TEST_P(NameTrimming, DropsOuterBlanksAndFallsBackToVardunOne)
{
    const std::string_view trimmed = VesselName::Trimmed(GetParam().name);
    EXPECT_EQ(trimmed, GetParam().trimmed);
    EXPECT_EQ(VesselName::Effective(trimmed), GetParam().effective);
}

INSTANTIATE_TEST_SUITE_P(Names, NameTrimming,
                         testing::Values(TrimCase{"Plain", "Vardun", "Vardun", "Vardun"},
                                         TrimCase{"OuterBlanks", "  Ship 7 \t", "Ship 7", "Ship 7"},
                                         TrimCase{"InnerBlanksKept", "a  b", "a  b", "a  b"},
                                         TrimCase{"Empty", "", "", "Vardun-One"},
                                         TrimCase{"BlanksOnly", " \t  ", "", "Vardun-One"},
                                         TrimCase{"NoBreakSpaceIsNoBlank", "\xC2\xA0x", "\xC2\xA0x", "\xC2\xA0x"}),
                         [](const auto& row) { return std::string(row.param.label); });

struct ForbiddenCase {
    const char* label;
    std::string name;
    std::optional<char32_t> found;
    std::string described;
};

class ForbiddenCharacters : public testing::TestWithParam<ForbiddenCase> {};

TEST_P(ForbiddenCharacters, AreFoundAndNamed)
{
    const auto found = VesselName::ForbiddenCharacter(GetParam().name);
    EXPECT_EQ(found, GetParam().found);
    if (found) {
        EXPECT_EQ(VesselName::Describe(*found), GetParam().described);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ForbiddenCharacters,
                         testing::Values(ForbiddenCase{"Sound", "Vardun-7 \xE5\x8C\x97 \xD7\xA9", std::nullopt, ""},
                                         ForbiddenCase{"Colon", "a:b", U':', "':'"},
                                         ForbiddenCase{"LineFeed", "a\nb", U'\n', "U+000A"},
                                         ForbiddenCase{"Tab", "a\tb", U'\t', "U+0009"},
                                         ForbiddenCase{"Delete", "a\x7F", U'\x7F', "U+007F"},
                                         ForbiddenCase{"NextLine", "a\xC2\x85", U'\x85', "U+0085"},
                                         ForbiddenCase{"LineSeparator", "a\xE2\x80\xA8", U'\u2028', "U+2028"},
                                         ForbiddenCase{"ParagraphSeparator", "\xE2\x80\xA9", U'\u2029', "U+2029"},
                                         ForbiddenCase{"FirstOfTwo", "\x1B:", U'\x1B', "U+001B"},
                                         ForbiddenCase{"InvalidUtf8", "a\xFF", U'\uFFFD', "U+FFFD"},
                                         ForbiddenCase{"Overlong", "\xC0\xBA", U'\uFFFD', "U+FFFD"},
                                         ForbiddenCase{"Surrogate", "\xED\xA0\x80", U'\uFFFD', "U+FFFD"}),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
