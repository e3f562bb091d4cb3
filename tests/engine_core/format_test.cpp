/*
 * Checks the formatting of single values by a format string, and the filling of patterns with
 * numbered items such as {0,5:F1}. The number tests share one row type and one fixture, split into
 * tables for fixed, grouped, custom and default formats; test names are built from the value and
 * the format. Malformed formats and patterns have their own tables and must throw
 * std::invalid_argument. The last test guards against reading beyond the digits written to a
 * buffer.
 */
#include "engine/core/format.hpp"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// Text is held in the argument as a string_view, so a row must refer to text that outlives the
// test, such as a literal.
struct NumberCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

// The value as its type's literal would read ("2.5f", "12u", "\"text\""), for case names and printouts.
std::string ValueText(const FormatArg& arg) {
  return std::visit(
      [](const auto& value) -> std::string {
        using Value = std::decay_t<decltype(value)>;
        // Handled apart from the numbers because std::to_chars does not accept bool.
        if constexpr (std::is_same_v<Value, bool>) {
          return value ? "true" : "false";
        } else if constexpr (std::is_same_v<Value, std::string_view>) {
          return "\"" + std::string(value) + "\"";
        } else {
          // Ample room: the shortest form of a double takes at most 24 characters and a 64-bit
          // integer at most 20, so the error code need not be checked.
          std::array<char, 64> digits{};
          // to_chars writes no terminator, so the string has to be built from the returned end
          // pointer.
          const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
          const std::string text(digits.data(), end);
          // The suffix keeps names unique: the fixed table holds both 2.675 and 2.675f with F2,
          // which would otherwise give the same test name.
          if constexpr (std::is_same_v<Value, float>) return text + "f";
          if constexpr (std::is_same_v<Value, unsigned long long>) return text + "u";
          return text;
        }
      },
      arg.Get());
}

void PrintTo(const NumberCase& c, std::ostream* os) {
  test::PrintFields(os, "value", ValueText(c.value), "format", c.format, "expected", c.expected);
}

// "2.5f as F0" reads "2Point5fAsF0".
std::string NumberCaseName(const testing::TestParamInfo<NumberCase>& info) {
  // An empty format would leave the name without an ending, so it is spelled out.
  const std::string format = *info.param.format == '\0' ? "default" : info.param.format;
  return test::TestNamePart(ValueText(info.param.value) + " as " + format);
}

class NumberFormatTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormatTest, FormatsAsExpected) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
}

INSTANTIATE_TEST_SUITE_P(Fixed, NumberFormatTest,
                         testing::Values(NumberCase{7.6, "F0", "8"}, NumberCase{2.5, "F0", "3"},
                                         NumberCase{-2.5, "F0", "-3"}, NumberCase{0.125, "F2", "0.13"},
                                         NumberCase{2.675, "F2", "2.68"}, NumberCase{2.675f, "F2", "2.68"},
                                         NumberCase{1.005, "F2", "1.01"}, NumberCase{9.995, "F2", "10.00"},
                                         NumberCase{0.5f, "F0", "1"}, NumberCase{0.4, "F0", "0"},
                                         NumberCase{-0.4, "F0", "0"}, NumberCase{3.14159, "F1", "3.1"},
                                         NumberCase{12, "F2", "12.00"}, NumberCase{1.5, "F", "1.50"},
                                         NumberCase{1e20, "F0", "100000000000000000000"},
                                         NumberCase{0.001, "F2", "0.00"}, NumberCase{-7, "f1", "-7.0"}),
                         NumberCaseName);

// Rounding comes before grouping: 999.5 becomes 1000 and thus gains a separator.
INSTANTIATE_TEST_SUITE_P(
    Grouped, NumberFormatTest,
    testing::Values(NumberCase{1234567, "#,0", "1,234,567"}, NumberCase{1234.5, "#,0", "1,235"},
                    NumberCase{999.5, "#,0", "1,000"}, NumberCase{-1234567.0, "#,0", "-1,234,567"},
                    NumberCase{12, "#,0", "12"}, NumberCase{0, "#,0", "0"},
                    NumberCase{1234567.891, "N2", "1,234,567.89"}, NumberCase{1234.5, "N0", "1,235"},
                    NumberCase{100, "N0", "100"}, NumberCase{1234567, "#,0.00", "1,234,567.00"}),
    NumberCaseName);

// A # shows a digit only where it is needed, so zero with "#" gives an empty text. Commas after
// the last digit each divide by 1000: "0," turns 1234567 into 1234.567 and prints 1235. A percent
// sign multiplies by 100 before rounding, so 0.256 becomes 25.6 and then 26%. The minus sign goes
// in front of leading literals, as in "-$12.5". Quotes and backslashes make the characters they
// cover literal.
INSTANTIATE_TEST_SUITE_P(
    Custom, NumberFormatTest,
    testing::Values(NumberCase{2.25, "0.#", "2.3"}, NumberCase{2.0, "0.#", "2"}, NumberCase{0.04, "0.#", "0"},
                    NumberCase{2.25f, "0.#", "2.3"}, NumberCase{1.5, "0.##", "1.5"},
                    NumberCase{1.234, "0.##", "1.23"}, NumberCase{1.235, "0.##", "1.24"},
                    NumberCase{5, "0.##", "5"}, NumberCase{3.5, "0.00", "3.50"}, NumberCase{7, "000", "007"},
                    NumberCase{0.5, "#.##", ".5"}, NumberCase{0, "#", ""}, NumberCase{1.05, "0.0#", "1.05"},
                    NumberCase{1.5, "0.0#", "1.5"}, NumberCase{0.256, "0%", "26%"},
                    NumberCase{1234567, "0,", "1235"}, NumberCase{1234567, "#,0,,", "1"},
                    NumberCase{12.5, "$#,0.00", "$12.50"}, NumberCase{-12.5, "$0.0", "-$12.5"},
                    NumberCase{3, "0 'pts'", "3 pts"}, NumberCase{3, "x\\#0", "x#3"},
                    NumberCase{42, "00 级", "42 级"}),
    NumberCaseName);

// The value's type decides where exponents begin: 1e9f uses one, while the double 1e16 is still
// written out. The limits of the 64-bit types show that integers need exact handling: negating the
// smallest long long overflows, and a double would turn the largest unsigned value into one ending
// in 616. D5 counts digits without the sign, and bool and text ignore the format.
INSTANTIATE_TEST_SUITE_P(
    Defaults, NumberFormatTest,
    testing::Values(
        NumberCase{1.5f, "", "1.5"}, NumberCase{0.1f, "", "0.1"}, NumberCase{100.f, "", "100"},
        NumberCase{1e-5f, "", "1E-05"}, NumberCase{1e20f, "", "1E+20"}, NumberCase{0.0001f, "", "0.0001"},
        NumberCase{123456789.f, "", "123456790"}, NumberCase{1e9f, "", "1E+09"},
        NumberCase{3.4028235e38f, "", "3.4028235E+38"}, NumberCase{-2.5e-7f, "", "-2.5E-07"},
        NumberCase{0.1, "", "0.1"}, NumberCase{static_cast<double>(0.1f), "", "0.10000000149011612"},
        NumberCase{1e16, "", "10000000000000000"}, NumberCase{1e17, "", "1E+17"}, NumberCase{0.f, "", "0"},
        NumberCase{-0.f, "", "0"}, NumberCase{-60.0, "", "-60"}, NumberCase{1.5f, "G", "1.5"},
        NumberCase{1.5, "R", "1.5"}, NumberCase{std::numeric_limits<float>::quiet_NaN(), "", "NaN"},
        NumberCase{-std::numeric_limits<double>::infinity(), "F2", "-Infinity"},
        NumberCase{std::numeric_limits<long long>::min(), "", "-9223372036854775808"},
        NumberCase{std::numeric_limits<unsigned long long>::max(), "#,0", "18,446,744,073,709,551,615"},
        NumberCase{-42, "D5", "-00042"}, NumberCase{true, "F2", "True"}, NumberCase{false, "", "False"},
        NumberCase{"text", "F2", "text"}),
    NumberCaseName);

class NumberFormatErrorTest : public testing::TestWithParam<const char*> {};

TEST_P(NumberFormatErrorTest, Throws) {
  // The value has a fraction, which is why D2 is refused here while the integer -42 accepts D5
  // above.
  EXPECT_THROW(FormatNumber(1.5, GetParam()), std::invalid_argument);
}

// The backslash row is a single backslash with nothing after it to escape.
INSTANTIATE_TEST_SUITE_P(Errors, NumberFormatErrorTest,
                         testing::Values("Q", "X2", "D2", "F1000", "0;-0", "0.0E+0", "0'unclosed", "0x0",
                                         "\\", "G5"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return test::TestNamePart(info.param);
                         });

TEST(FormatTest, SubstitutesArgumentsInAnyOrder) {
  EXPECT_EQ(Format("Difficulty for level {0} is {1}", 3, 1.5f), "Difficulty for level 3 is 1.5");
  // An index may repeat and need not follow the order of the arguments.
  EXPECT_EQ(Format("{1} / {0} / {1}", 10, std::string("b")), "b / 10 / b");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("{0}{1}{2}", 1LL, 2u, static_cast<short>(-3)), "12-3");
}

TEST(FormatTest, PassesUtf8TextThroughUntouched) {
  EXPECT_EQ(Format("{0} 级.", 5), "5 级.");
  EXPECT_EQ(Format("生命 等级.{0}", "满"), "生命 等级.满");
  // Inserted text is not scanned again, so braces inside an argument come out as they are.
  EXPECT_EQ(Format("{0}", "ünïcødé {0}"), "ünïcødé {0}");
}

TEST(FormatTest, AppliesItemFormats) {
  EXPECT_EQ(Format("{0:F0}%", 45.5), "46%");
  EXPECT_EQ(Format("{0:#,0} coins", 1234567), "1,234,567 coins");
  EXPECT_EQ(Format("{0:0.#}x", 1.25f), "1.3x");
  EXPECT_EQ(Format("{0} {1}", true, "ok"), "True ok");
}

// A positive width pads on the left and a negative one on the right; longer text is never cut.
// Each of these Chinese characters takes three bytes in UTF-8, so counting bytes would see six and
// add no space, while counting code points gives one.
TEST(FormatTest, AlignsByCodePoints) {
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(Format("[{0, 6:F1}]", 2.25), "[   2.3]");
  EXPECT_EQ(Format("[{0,3}]", "级级"), "[ 级级]");
  EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
  EXPECT_EQ(Format("[{0 }]", 1), "[1]");
}

TEST(FormatTest, DoubledBracesAreLiteral) {
  // Reads as a literal brace, the item {0}, and a literal closing brace.
  EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
  EXPECT_EQ(Format("{{0}}"), "{0}");
  EXPECT_EQ(Format("}}{{"), "}{");
}

class FormatErrorTest : public testing::TestWithParam<const char*> {};

TEST_P(FormatErrorTest, ThrowsInvalidArgument) {
  // With two arguments the valid indexes are 0 and 1, so {2} is the first one out of range.
  EXPECT_THROW(Format(GetParam(), 1, 2), std::invalid_argument) << GetParam();
}

// Spaces are refused before the index but allowed after it, as the alignment test shows. The very
// long index does not fit in 32 bits, and the huge width must be refused rather than padded.
INSTANTIATE_TEST_SUITE_P(Malformed, FormatErrorTest,
                         testing::Values("{", "}", "a } b", "{0", "{0:F2", "{2}", "{-1}", "{x}", "{ 0}",
                                         "{0,}", "{0,x}", "{0:{1}}", "{0 1}", "{99999999999}", "{0,9999999}"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return test::TestNamePart(info.param);
                         });

TEST(FormatTest, ErrorNamesPatternAndProblem) {
  try {
    Format("Level {1}", 5);
    FAIL() << "expected an exception";
  } catch (const std::invalid_argument& error) {
    const std::string message = error.what();
    // The message has to quote the pattern as well as state the problem, so that a bad text can be
    // found from the log.
    EXPECT_NE(message.find("Level {1}"), std::string::npos) << message;
    EXPECT_NE(message.find("out of range"), std::string::npos) << message;
  }
}

// The digits of a value are read from a buffer that is not terminated; stale digits left on the stack by
// earlier calls must not leak into the exponent.
[[gnu::noinline]] void DirtyTheStack() {
  // volatile keeps the compiler from dropping writes that nobody reads. The fill is a digit
  // because a stray digit after an exponent would be read as part of it.
  volatile char junk[512];
  for (auto& c : junk) c = '9';
}

TEST(FormatDefaultFloat, IgnoresStaleStackBytes) {
  // Repeated before each call, since the formatting in between overwrites the same part of the
  // stack.
  DirtyTheStack();
  EXPECT_EQ(FormatNumber(0.3f), "0.3");
  DirtyTheStack();
  EXPECT_EQ(Format("{0}", 0.3), "0.3");
}

}  // namespace
}  // namespace fl
