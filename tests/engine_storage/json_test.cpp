/*
 * Tests the JSON layer's compact and indented writers and its parser. Written text is compared
 * exactly, including member order and escaping. The parser is checked for its nesting limit from
 * both sides and for error messages that say where and why a text was refused, with the position
 * counted in lines and columns from one.
 */
#include "engine/storage/json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/param_cases.hpp"

namespace fl::json {
namespace {

TEST(JsonCompact, KeepsInsertionOrderAndNoWhiteSpace) {
  Value value = Value::object();
  value["Count"] = 3;
  // Added after Count although it sorts before it, so a container that orders its keys would fail
  // the comparison.
  value["ArchetypeId"] = 7;
  value["Tags"] = Value::array({"a", 1, true, nullptr});
  EXPECT_EQ(Compact(value), R"({"Count":3,"ArchetypeId":7,"Tags":["a",1,true,null]})");
}

TEST(JsonCompact, WritesUtf8AsIsAndEscapesOnlyWhatJsonNeeds) {
  const Value value = {{"name", "剣 ⚔ \"sharp\" \\ \n\t\x01"}};
  EXPECT_EQ(Compact(value), "{\"name\":\"剣 ⚔ \\\"sharp\\\" \\\\ \\n\\t\\u0001\"}");
}

TEST(JsonCompact, RefusesInvalidUtf8) {
  // The bytes 0xff and 0xfe cannot occur in UTF-8, so writing them must fail instead of giving
  // text that no parser accepts.
  const Value value = {{"name", std::string("\xff\xfe")}};
  EXPECT_THROW(Compact(value), EncodeError);
}

TEST(JsonPretty, IndentsByFourSpaces) {
  Value value = Value::object();
  value["Data"] = Value::array({"x"});
  EXPECT_EQ(Pretty(value), "{\n    \"Data\": [\n        \"x\"\n    ]\n}");
}

TEST(JsonParse, ReadsAndKeepsMemberOrder) {
  const Value value = Parse(R"({"z":1,"a":{"k":"値"}})");
  EXPECT_EQ(Compact(value), R"({"z":1,"a":{"k":"値"}})");
}

// `depth` levels of open and close around a 0.
std::string Nested(std::size_t depth, const std::string& open, const std::string& close) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += open;
  text += "0";
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(JsonParse, ReadsNestingUpToTheLimitAndIgnoresBracketsInStrings) {
  const Value deepest = Parse(Nested(kMaxNestingDepth, "[", "]"));
  // One opening and one closing bracket for each level plus the 0: a limit of 256 gives 513
  // characters.
  EXPECT_EQ(Compact(deepest).size(), 2 * kMaxNestingDepth + 1);
  const std::string brackets(1000, '[');
  // The string starts with an escaped quote, so a depth count that took it for the string's end
  // would see 1000 open brackets and refuse the text.
  const Value text = Parse(R"({"s":"\")" + brackets + R"("})");
  EXPECT_EQ(text["s"], "\"" + brackets);
}

struct BadText {
  std::string name;
  std::string text;
  std::string messagePart;
};
void PrintTo(const BadText& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "text", c.text, "messagePart", c.messagePart);
}

class JsonParseErrorTest : public testing::TestWithParam<BadText> {};

TEST_P(JsonParseErrorTest, ThrowsParseErrorWithWhereAndWhat) {
  try {
    Parse(GetParam().text);
    FAIL() << "no error for " << GetParam().text;
  } catch (const ParseError& error) {
    const std::string message = error.what();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    // The library's own exception tag must not reach the reader either.
    EXPECT_EQ(message.rfind("invalid JSON: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
  }
}

// Depth errors point at the first bracket beyond the limit. In UnclosedTooDeep the object takes 5
// columns and one level, 255 brackets fill the rest up to column 260, and column 261 is one too
// many. On the later line, 2 spaces and 256 openings of 5 characters end at column 1282, so the
// next is 1283.
INSTANTIATE_TEST_SUITE_P(Texts, JsonParseErrorTest,
                         testing::Values(BadText{"Empty", "", "line 1, column 1"},
                                         BadText{"Unclosed", R"({"Count":3)", "line 1, column 11"},
                                         BadText{"TrailingText", R"({"Count":3} x)", "line 1, column 13"},
                                         BadText{"SecondLine", "{\n\"a\":tru}", "line 2, column"},
                                         BadText{"SingleQuotes", "{'a':1}", "line 1, column 2"},
                                         BadText{"NumberBeyondDouble", R"({"Count":1e309})",
                                                 "number overflow parsing '1e309'"},
                                         BadText{"NegativeNumberBeyondDouble", "[-2e400]", "'-2e400'"},
                                         // Deep enough to have overflowed the stack when written out.
                                         BadText{"NestedTooDeep", Nested(100000, "[", "]"),
                                                 "nesting deeper than 256 levels at line 1, column 257"},
                                         BadText{"UnclosedTooDeep", "{\"a\":" + std::string(100000, '['),
                                                 "nesting deeper than 256 levels at line 1, column 261"},
                                         BadText{"TooDeepOnALaterLine", "\n  " + Nested(300, "{\"k\":", "}"),
                                                 "line 2, column 1283"}),
                         test::ByName{});

TEST(JsonParse, ParseErrorIsARuntimeError) {
  // Code that catches only the standard type still handles a parse failure.
  EXPECT_THROW(Parse("nope"), std::runtime_error);
}

}  // namespace
}  // namespace fl::json
