#include "scenario/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ASCII is passed eight bytes at a time: a character beyond ASCII, sound or
// broken, is judged wherever it stands against those eight-byte steps.
TEST(Utf8Validity, HoldsForACharacterAtEveryPlaceInARunOfAscii)
{
    const std::string ascii(20, 'a');
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        const std::string before = ascii.substr(0, at);
        const std::string after = ascii.substr(at);
        EXPECT_TRUE(Utf8::IsValid(before + "\xE2\x82\xAC" + after)) << "euro sign at " << at;
        EXPECT_FALSE(Utf8::IsValid(before + "\xFF" + after)) << "byte FF at " << at;
        EXPECT_FALSE(Utf8::IsValid(before + "\xE2\x82" + after)) << "cut euro sign at " << at;
        EXPECT_FALSE(Utf8::IsValid(before + "\xC0\xAF" + after)) << "overlong '/' at " << at;
    }
    EXPECT_TRUE(Utf8::IsValid(ascii));
    EXPECT_TRUE(Utf8::IsValid(""));
}

}  // namespace
