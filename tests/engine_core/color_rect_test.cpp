/*
 * Checks hex color parsing, color blending and equality, and the edges and containment of
 * rectangles. Parsing and containment are table driven: a row of the table becomes one test, and a
 * name generator turns the row's text or name field into the test name. The PrintTo overloads
 * share a namespace with their structs, so GoogleTest finds them by argument-dependent lookup and
 * prints a failing row field by field.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/color.hpp"
#include "engine/core/rect.hpp"
#include "tests/support/core_printers.hpp"

namespace fl {
namespace {

struct HexCase {
  const char* text;
  Color expected;
};
void PrintTo(const HexCase& c, std::ostream* os) {
  test::PrintFields(os, "text", c.text, "expected", c.expected);
}

class HexColorTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexColorTest, Parses) {
  const Color color = ParseHexColor(GetParam().text);
  const Color& expected = GetParam().expected;
  // Channels are compared with a few units of float rounding allowed, so the parser may divide by
  // 255 or multiply by a reciprocal.
  EXPECT_FLOAT_EQ(color.r, expected.r);
  EXPECT_FLOAT_EQ(color.g, expected.g);
  EXPECT_FLOAT_EQ(color.b, expected.b);
  EXPECT_FLOAT_EQ(color.a, expected.a);
}

// Six digits leave alpha at 1, and eight take it from the last pair: 80 is 128, so alpha is
// 128/255. In "#336699" the pair 33 is 51, and 51/255 is 0.2. The text also names the test, so it
// must be unique in the table.
INSTANTIATE_TEST_SUITE_P(
    Valid, HexColorTest,
    testing::Values(HexCase{"#FFFFFF", Color::White}, HexCase{"#000000", Color::Black},
                    HexCase{"#ff0000", Color::Red}, HexCase{"#00000000", Color::Clear},
                    HexCase{"#336699", {0.2f, 0.4f, 0.6f, 1.f}},
                    HexCase{"#aBcDeF80", {171 / 255.f, 205 / 255.f, 239 / 255.f, 128 / 255.f}}),
    [](const testing::TestParamInfo<HexCase>& info) { return test::TestNamePart(info.param.text); });

// Test names must be non-empty and alphanumeric, which texts such as "" and "#" are not, so the
// row carries a separate name.
struct BadHexCase {
  const char* name;
  const char* text;
};
void PrintTo(const BadHexCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "text", c.text);
}

class BadHexColorTest : public testing::TestWithParam<BadHexCase> {};

TEST_P(BadHexColorTest, Throws) {
  EXPECT_THROW(ParseHexColor(GetParam().text), std::invalid_argument) << GetParam().text;
}

// "#-1-1-1" has the right length and would pass a parser that reads signed pairs, so it pins down
// that each character must be a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Invalid, BadHexColorTest,
    testing::Values(BadHexCase{"empty", ""}, BadHexCase{"hashOnly", "#"}, BadHexCase{"noHash", "FFFFFF"},
                    BadHexCase{"threeDigits", "#FFF"}, BadHexCase{"fiveDigits", "#FFFFF"},
                    BadHexCase{"sevenDigits", "#FFFFFFF"}, BadHexCase{"nineDigits", "#FFFFFFFFF"},
                    BadHexCase{"letterG", "#GG0000"}, BadHexCase{"letterZ", "#12345z"},
                    BadHexCase{"leadingSpace", " #FFFFFF"}, BadHexCase{"trailingSpace", "#FFFFFF "},
                    BadHexCase{"minusSigns", "#-1-1-1"}),
    test::ByName{});

TEST(ColorTest, ErrorMessageQuotesTheText) {
  try {
    ParseHexColor("#nope");
    // Reached when nothing was thrown; without it the test would pass silently.
    FAIL() << "expected an exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("\"#nope\""), std::string::npos) << error.what();
  }
}

TEST(ColorTest, LerpAndEquality) {
  EXPECT_EQ(Lerp(Color::Black, Color::White, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.f}));
  // The factor is clamped, so 2 gives the end color and not one beyond it.
  EXPECT_EQ(Lerp(Color::Clear, Color::Red, 2.f), Color::Red);
  // Alpha is blended like the other channels: halfway from 0 to 1 is 0.5.
  EXPECT_EQ(Lerp(Color::Clear, Color::Red, 0.5f), (Color{0.5f, 0.f, 0.f, 0.5f}));
  EXPECT_NE(Color::Red, Color::Green);
  // Leaving out the fourth value gives an opaque color.
  EXPECT_EQ((Color{1.f, 0.f, 0.f}), Color::Red);
}

TEST(RectTest, EdgesAndCenter) {
  // The fields are x, y, width and height, so the far edges are 10 + 30 = 40 and 20 + 40 = 60.
  const Rect rect{10.f, 20.f, 30.f, 40.f};
  EXPECT_EQ(rect.xMin(), 10.f);
  EXPECT_EQ(rect.xMax(), 40.f);
  EXPECT_EQ(rect.yMin(), 20.f);
  EXPECT_EQ(rect.yMax(), 60.f);
  EXPECT_EQ(rect.Center(), Vector2(25.f, 40.f));
  EXPECT_EQ(Rect::MinMax(10.f, 20.f, 40.f, 60.f), rect);
  EXPECT_NE((Rect{0.f, 0.f, 1.f, 1.f}), rect);
}

TEST(RectTest, NegativeSizeSpansTheOtherWay) {
  // A width of -4 from x = 10 reaches back to 6, so the minimum is 6 and the maximum 10. Contains
  // must use these ordered edges, or no point would be inside.
  const Rect rect{10.f, 10.f, -4.f, -2.f};
  EXPECT_EQ(rect.xMin(), 6.f);
  EXPECT_EQ(rect.xMax(), 10.f);
  EXPECT_EQ(rect.yMin(), 8.f);
  EXPECT_TRUE(rect.Contains({7.f, 9.f}));
}

struct ContainsCase {
  const char* name;
  Vector2 point;
  bool inside;
};
void PrintTo(const ContainsCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "point", c.point, "inside", c.inside);
}

class RectContainsTest : public testing::TestWithParam<ContainsCase> {};

// The range is half open on both axes, so a point on the border shared by two adjacent rectangles
// belongs to one of them.
TEST_P(RectContainsTest, MinEdgesInsideMaxEdgesOutside) {
  const Rect rect{0.f, 0.f, 10.f, 5.f};
  EXPECT_EQ(rect.Contains(GetParam().point), GetParam().inside)
      << GetParam().point.x << ", " << GetParam().point.y;
}

INSTANTIATE_TEST_SUITE_P(Points, RectContainsTest,
                         testing::Values(ContainsCase{"middle", {5.f, 2.f}, true},
                                         ContainsCase{"minCorner", {0.f, 0.f}, true},
                                         ContainsCase{"onMaxXEdge", {10.f, 2.f}, false},
                                         ContainsCase{"onMaxYEdge", {5.f, 5.f}, false},
                                         ContainsCase{"justLeftOfMinX", {-0.1f, 2.f}, false},
                                         ContainsCase{"justInsideMaxCorner", {9.99f, 4.99f}, true}),
                         test::ByName{});

}  // namespace
}  // namespace fl
