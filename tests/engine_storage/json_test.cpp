#include "engine/storage/json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/param_cases.hpp"

namespace fl::json {
namespace {

TEST(JsonCompact, KeepsInsertionOrderAndNoWhiteSpace) {
  Value value = Value::object();
  value["Count"] = 3;
  value["ArchetypeId"] = 7;
  value["Tags"] = Value::array({"a", 1, true, nullptr});
  EXPECT_EQ(Compact(value), R"({"Count":3,"ArchetypeId":7,"Tags":["a",1,true,null]})");
}

TEST(JsonCompact, WritesUtf8AsIsAndEscapesOnlyWhatJsonNeeds) {
  const Value value = {{"name", "剣 ⚔ \"sharp\" \\ \n\t\x01"}};
  EXPECT_EQ(Compact(value), "{\"name\":\"剣 ⚔ \\\"sharp\\\" \\\\ \\n\\t\\u0001\"}");
}

TEST(JsonCompact, RefusesInvalidUtf8) {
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
    EXPECT_EQ(message.rfind("invalid JSON: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonParseErrorTest,
                         testing::Values(BadText{"Empty", "", "line 1, column 1"},
                                         BadText{"Unclosed", R"({"Count":3)", "line 1, column 11"},
                                         BadText{"TrailingText", R"({"Count":3} x)", "line 1, column 13"},
                                         BadText{"SecondLine", "{\n\"a\":tru}", "line 2, column"},
                                         BadText{"SingleQuotes", "{'a':1}", "line 1, column 2"}),
                         test::ByName{});

TEST(JsonParse, ParseErrorIsARuntimeError) {
  EXPECT_THROW(Parse("nope"), std::runtime_error);
}

}  // namespace
}  // namespace fl::json
