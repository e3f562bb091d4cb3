#include "engine/storage/number_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace fl {
namespace {

struct IntCase {
  std::string text;
  std::optional<std::int32_t> expected;
};

class ParseInt32Test : public testing::TestWithParam<IntCase> {};

TEST_P(ParseInt32Test, AcceptsOnlyAWholeInt32Text) {
  EXPECT_EQ(ParseInt32(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseInt32Test,
                         testing::Values(IntCase{"0", 0}, IntCase{"-17", -17},
                                         IntCase{"2147483647", 2147483647},
                                         IntCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                                         IntCase{"2147483648", std::nullopt}, IntCase{"", std::nullopt},
                                         IntCase{"12a", std::nullopt}, IntCase{" 12", std::nullopt},
                                         IntCase{"1.0", std::nullopt}));

struct FloatCase {
  std::string text;
  std::optional<float> expected;
};

class ParseFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(ParseFloatTest, AcceptsOnlyAWholeFiniteNumber) {
  EXPECT_EQ(ParseFloat(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseFloatTest,
                         testing::Values(FloatCase{"0.5", 0.5f}, FloatCase{"-1e3", -1000.f},
                                         FloatCase{"7", 7.f}, FloatCase{".25", 0.25f},
                                         FloatCase{"", std::nullopt}, FloatCase{" 1", std::nullopt},
                                         FloatCase{"1 ", std::nullopt}, FloatCase{"1,5", std::nullopt},
                                         FloatCase{"1e39", std::nullopt}, FloatCase{"nan", std::nullopt},
                                         FloatCase{"inf", std::nullopt}, FloatCase{"abc", std::nullopt}));

struct FloatTextCase {
  float value;
  std::string text;
};

class FloatToTextTest : public testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatToTextTest, IsTheShortestTextThatReadsBack) {
  EXPECT_EQ(FloatToText(GetParam().value), GetParam().text);
  EXPECT_EQ(ParseFloat(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, FloatToTextTest,
                         testing::Values(FloatTextCase{0.1f, "0.1"}, FloatTextCase{-3.f, "-3"},
                                         FloatTextCase{1.f / 3.f, "0.33333334"},
                                         FloatTextCase{1e20f, "1e+20"}, FloatTextCase{0.3f, "0.3"}));

}  // namespace
}  // namespace fl
