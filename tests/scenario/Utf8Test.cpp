#include "scenario/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ASCII is passed eight bytes at a time: a character beyond ASCII, sound or
// broken, is judged wherever it stands against those eight-byte steps.
TEST(Utf8Validity, HoldsForACharacterAtEveryPlaceInARunOfAscii)
{
    const std::string ascii(20, 'a');
    const auto with = [&ascii](std::size_t at, const char* bytes) { return std::string(ascii).insert(at, bytes); };
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        EXPECT_TRUE(Utf8::IsValid(with(at, "\xE2\x82\xAC"))) << "euro sign at " << at;
        EXPECT_FALSE(Utf8::IsValid(with(at, "\xFF"))) << "byte FF at " << at;
        EXPECT_FALSE(Utf8::IsValid(with(at, "\xE2\x82"))) << "cut euro sign at " << at;
        EXPECT_FALSE(Utf8::IsValid(with(at, "\xC0\xAF"))) << "overlong '/' at " << at;
    }
    EXPECT_TRUE(Utf8::IsValid(ascii));
    EXPECT_TRUE(Utf8::IsValid(""));
}

}  // namespace
