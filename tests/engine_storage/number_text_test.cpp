/*
 * Checks the conversions between preference numbers and text. Parsing must take the whole text as
 * one number the type can hold, and gives nullopt for anything else. Each table row becomes its
 * own test, and the rows for writing floats are checked in both directions.
 */
#include "engine/storage/number_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct IntCase {
  const char* name;
  std::string text;
  std::optional<std::int32_t> expected;
};
// GoogleTest finds PrintTo by the argument's namespace and calls it to show a failing case, so it
// must stay in the same namespace as IntCase.
void PrintTo(const IntCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "text", c.text, "expected", c.expected);
}

class ParseInt32Test : public testing::TestWithParam<IntCase> {};

TEST_P(ParseInt32Test, AcceptsOnlyAWholeInt32Text) {
  EXPECT_EQ(ParseInt32(GetParam().text), GetParam().expected);
}

// The limits are tested on both sides: 2147483647 fits, while 2147483648 must give nullopt and not
// wrap or clamp. The smallest value comes from numeric_limits because -2147483648 in source is a
// minus before a literal too large for int.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseInt32Test,
    testing::Values(IntCase{"zero", "0", 0}, IntCase{"negative", "-17", -17},
                    IntCase{"largest", "2147483647", 2147483647},
                    IntCase{"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                    IntCase{"oneTooLarge", "2147483648", std::nullopt}, IntCase{"empty", "", std::nullopt},
                    IntCase{"trailingLetter", "12a", std::nullopt},
                    IntCase{"leadingSpace", " 12", std::nullopt},
                    IntCase{"decimalPoint", "1.0", std::nullopt}),
    test::ByName{});

struct FloatCase {
  const char* name;
  std::string text;
  std::optional<float> expected;
};
void PrintTo(const FloatCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "text", c.text, "expected", c.expected);
}

class ParseFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(ParseFloatTest, AcceptsOnlyAWholeFiniteNumber) {
  EXPECT_EQ(ParseFloat(GetParam().text), GetParam().expected);
}

// 1e39 would fit a double but exceeds the largest float, about 3.4e38, so the range that counts is
// that of float.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseFloatTest,
    testing::Values(FloatCase{"fraction", "0.5", 0.5f}, FloatCase{"exponent", "-1e3", -1000.f},
                    FloatCase{"whole", "7", 7.f}, FloatCase{"noLeadingDigit", ".25", 0.25f},
                    FloatCase{"empty", "", std::nullopt}, FloatCase{"leadingSpace", " 1", std::nullopt},
                    FloatCase{"trailingSpace", "1 ", std::nullopt},
                    FloatCase{"decimalComma", "1,5", std::nullopt},
                    FloatCase{"outOfRange", "1e39", std::nullopt},
                    FloatCase{"notANumber", "nan", std::nullopt}, FloatCase{"infinity", "inf", std::nullopt},
                    FloatCase{"letters", "abc", std::nullopt}),
    test::ByName{});

struct FloatTextCase {
  float value;
  std::string text;
};
void PrintTo(const FloatTextCase& c, std::ostream* os) {
  test::PrintFields(os, "value", c.value, "text", c.text);
}

class FloatToTextTest : public testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatToTextTest, IsTheShortestTextThatReadsBack) {
  // One third needs all eight digits: 0.3333333 would read back as the float just below it.
  EXPECT_EQ(FloatToText(GetParam().value), GetParam().text);
  EXPECT_EQ(ParseFloat(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, FloatToTextTest,
                         testing::Values(FloatTextCase{0.1f, "0.1"}, FloatTextCase{-3.f, "-3"},
                                         FloatTextCase{1.f / 3.f, "0.33333334"},
                                         FloatTextCase{1e20f, "1e+20"}, FloatTextCase{0.3f, "0.3"}),
                         [](const testing::TestParamInfo<FloatTextCase>& info) {
                           // Test names allow only letters, digits and underscores, so texts such
                           // as "-3" cannot be used as they are.
                           return test::TestNamePart(info.param.text);
                         });

}  // namespace
}  // namespace fl
