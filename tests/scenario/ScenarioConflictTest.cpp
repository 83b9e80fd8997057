// A refusal is a kind and its values; the library words it in one sentence.

#include "scenario/ScenarioConflict.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/ConflictWordCases.h"

namespace {

class ConflictWords : public testing::TestWithParam<ConflictWordCase> {};

TEST_P(ConflictWords, SayWhatHappenedWithItsValues)
{
    EXPECT_EQ(GetParam().conflict.Message(), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConflictWords, testing::ValuesIn(kConflictWordCases),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
