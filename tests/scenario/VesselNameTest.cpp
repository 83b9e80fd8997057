/*
 * Tests VesselName's rules for a craft's name and checks them against the text the scenario
 * writers produce. Trimmed strips outer blanks, and Effective supplies a default when the result
 * is empty. ForbiddenCharacter and Describe find and name the first character a name may not hold,
 * and Refusal combines these with a byte limit and a rule on blanks when payloads are attached.
 * The LongestName cases feed names of exactly kLongestName bytes through
 * ScenarioWriter::WriteScenario and NewScenario::Text to show that this limit keeps every written
 * line within 254 bytes.
 */
#include "scenario/VesselName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scenario/NewScenario.h"
#include "scenario/ScenarioWriter.h"
#include "tests/support/ExampleSetups.h"
#include "tests/support/ScenarioText.h"

namespace {

// The longest name the simulator's lines carry, worked out by hand: a new
// scenario's description "The Vardun craft NAME and its payload modules." holds
// 42 bytes besides the name, and lines stay within 254 bytes.
constexpr std::size_t kLongestName = 212;

// The result's size in bytes is piece.size() times count, so a two-byte piece repeated 106 times
// gives 212 bytes.
std::string Repeated(std::string_view piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text.append(piece);
    }
    return text;
}

// Trimmed and Effective are applied in turn, so effective is what Effective makes of the trimmed
// name, not of the raw one.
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

// Only ASCII space and tab count as blanks: the two-byte no-break space stays, and inner runs of
// blanks are kept as written. An empty name and a name of blanks alone both end up as Vardun-One.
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

// Printable characters are described in quotes, and control or separator characters as U+ with
// four hex digits. Bytes that do not decode as UTF-8, including overlong forms and surrogates, are
// reported as U+FFFD. FirstOfTwo shows that the earliest offending character wins over a later
// colon.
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

// Whether the simulator could carry a name, and the words that say why not.
struct RefusalCase {
    const char* label;
    std::string name;
    bool withPayload;
    std::vector<std::string> why;  // empty: the name is sound
};

class NameRefusal : public testing::TestWithParam<RefusalCase> {};

// Each expected fragment must appear somewhere in the refusal, in any order, and the whole message
// must be one line ending in a full stop.
TEST_P(NameRefusal, SaysWhyOrNothing)
{
    const std::optional<std::string> refusal = VesselName::Refusal(GetParam().name, GetParam().withPayload);
    if (GetParam().why.empty()) {
        EXPECT_EQ(refusal, std::nullopt);
        return;
    }
    ASSERT_TRUE(refusal.has_value());
    for (const std::string& part : GetParam().why) {
        EXPECT_NE(refusal->find(part), std::string::npos) << *refusal << "\nlacks: " << part;
    }
    EXPECT_EQ(refusal->back(), '.') << *refusal;
    EXPECT_EQ(refusal->find('\n'), std::string::npos) << *refusal;
}

// Blanks are refused only when withPayload is true, and the refusal proposes the name with every
// blank turned into a dash, so a b  c becomes a-b--c. BEGIN_ is refused in any ASCII case, but
// only at the start of the name and only with its underscore. Length counts bytes: 213 one-byte
// letters, 106 two-byte letters plus one more letter, and 71 three-byte characters all give 213,
// and 54 four-byte characters give 216. The message states the limit as 212, 106 and 70
// characters, which is 212 divided by 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRefusal,
    testing::Values(
        RefusalCase{"Plain", "Vardun", true, {}}, RefusalCase{"Default", "Vardun-One", true, {}},
        RefusalCase{"BlanksWithoutPayload", "Moon Lander", false, {}},
        RefusalCase{"BlanksWithPayload", "Moon Lander", true, {"ATTACHED", "blank", "\"Moon-Lander\""}},
        RefusalCase{"EveryBlankBecomesADash", "a b  c", true, {"\"a-b--c\""}},
        RefusalCase{"NoBreakSpaceIsNoBlank", "Moon\xC2\xA0Lander", true, {}},
        RefusalCase{"Colon", "Moon:Lander", false, {"':'", "class"}},
        RefusalCase{"ColonBeforeBlanks", "a b:c", true, {"':'"}},
        RefusalCase{"TabIsAControlCharacter", "Moon\tLander", false, {"U+0009"}},
        RefusalCase{"Escape", "\x1B[31mRed", false, {"U+001B"}},
        RefusalCase{"LineSeparator", "a\xE2\x80\xA8", false, {"U+2028"}},
        RefusalCase{"NotUtf8", "Mond\xFF", false, {"UTF-8"}},
        RefusalCase{"Semicolon", "Moon;Lander", false, {"';'", "comment"}},
        RefusalCase{"SemicolonFirst", ";Kestrel", false, {"';'"}},
        RefusalCase{"SemicolonLast", "Kestrel;", true, {"';'"}},
        RefusalCase{"BeginInCapitals", "BEGIN_SHIPS", false, {"BEGIN_", "section"}},
        RefusalCase{"BeginInAnyCase", "bEgIn_moon", false, {"BEGIN_"}},
        RefusalCase{"BeginWithoutUnderscore", "Beginner", true, {}}, RefusalCase{"BeginAlone", "BEGIN", true, {}},
        RefusalCase{"BeginLater", "X-BEGIN_SHIPS", true, {}},
        RefusalCase{"LongestAscii", std::string(kLongestName, 'a'), true, {}},
        RefusalCase{"OneAsciiLetterTooMany",
                    std::string(kLongestName + 1, 'a'),
                    false,
                    {"213 bytes", "212 plain Latin letters", "106 accented", "70 Chinese"}},
        RefusalCase{"LongestTwoByte", Repeated("\xC3\xA9", kLongestName / 2), true, {}},
        RefusalCase{"TwoByteLettersOneByteTooMany", Repeated("\xC3\xA9", kLongestName / 2) + "a", false, {"213 bytes"}},
        RefusalCase{"ThreeByteCharacterPastTheEnd", Repeated("\xE5\x8C\x97", 71), false, {"213 bytes"}},
        RefusalCase{"FourByteCharacterPastTheEnd", Repeated("\xF0\x9F\x98\x80", 54), false, {"216 bytes"}},
        RefusalCase{
            "TooLongGetsNoSuggestion", std::string(100, 'a') + " " + std::string(112, 'b'), true, {"213 bytes"}}),
    [](const auto& row) { return std::string(row.param.label); });

// Names the rules allow, at the longest, in each width of UTF-8 character:
// every line written with them fits the simulator's reading, and the
// description of a new scenario fills it to the last byte.
struct LongestCase {
    const char* label;
    std::string name;
    bool withPayload;
};

class LongestName : public testing::TestWithParam<LongestCase> {
protected:
    // Starts from OneRequestSetup and swaps in the case's name. Clearing both slots when
    // withPayload is false removes the ATTACHED lines that carry the name, which leaves 12 lines
    // instead of 25.
    VesselSetup Setup() const
    {
        VesselSetup setup = OneRequestSetup();
        setup.VesselName = GetParam().name;
        if (!GetParam().withPayload) {
            setup.Slot1 = PayloadKind::Empty;
            setup.Slot2 = PayloadKind::Empty;
        }
        return setup;
    }

    // The length of the longest line; a line over 254 bytes fails the test.
    static std::size_t LongestLine(const std::string& text)
    {
        std::size_t longest = 0;
        for (const std::string& line : SplitCrLf(text)) {
            EXPECT_LE(line.size(), 254U) << line;
            longest = std::max(longest, line.size());
        }
        return longest;
    }
};

TEST_P(LongestName, KeepsEveryLineWithin254Bytes)
{
    ASSERT_EQ(GetParam().name.size(), kLongestName);
    ASSERT_EQ(VesselName::Refusal(GetParam().name, GetParam().withPayload), std::nullopt);

    const std::string text = ScenarioWriter::WriteScenario(Setup());
    // "  ATTACHED 0:0," and ":Vardun" around the name.
    EXPECT_EQ(LongestLine(text), GetParam().withPayload ? 227U : 219U);
    EXPECT_EQ(SplitCrLf(text).size(), GetParam().withPayload ? 25U : 12U);

    // The description of a new scenario adds 42 bytes to the name, so 212 + 42 fills its line to
    // exactly 254. The result is the text on success and a ScenarioConflict otherwise, whose
    // message is shown on failure.
    const auto file = NewScenario::Text(Setup(), 60310.25);
    ASSERT_TRUE(std::holds_alternative<std::string>(file)) << std::get<ScenarioConflict>(file).Message();
    EXPECT_EQ(LongestLine(std::get<std::string>(file)), 254U);
}

// Each name is 212 bytes; for example, 70 three-byte characters plus one two-byte character, or 26
// four-byte characters, four blanks and 26 more. Names with blanks go with withPayload false,
// because Refusal rejects blanks when payloads are attached.
INSTANTIATE_TEST_SUITE_P(
    Names, LongestName,
    testing::Values(LongestCase{"Ascii", std::string(kLongestName, 'a'), true},
                    LongestCase{"AsciiWithBlanks", std::string(100, 'a') + " " + std::string(111, 'b'), false},
                    LongestCase{"TwoByte", Repeated("\xC3\xA9", 106), true},
                    LongestCase{"TwoByteWithBlanks", Repeated("\xC3\xA9", 50) + "  " + Repeated("\xD0\x96", 55), false},
                    LongestCase{"ThreeByte", Repeated("\xE5\x8C\x97", 70) + "\xC3\xA9", true},
                    LongestCase{"ThreeByteWithBlanks",
                                Repeated("\xE5\x8C\x97", 35) + " " + Repeated("\xE0\xA4\xA8", 35) + "a", false},
                    LongestCase{"FourByte", Repeated("\xF0\x9F\x98\x80", 53), true},
                    LongestCase{"FourByteWithBlanks",
                                Repeated("\xF0\x9F\x98\x80", 26) + "    " + Repeated("\xF0\x9F\x9A\x80", 26), false}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
