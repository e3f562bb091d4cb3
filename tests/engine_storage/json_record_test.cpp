/*
 * Tests turning plain structs into JSON text and back by means of a field list declared for each
 * struct. Most checks compare the exact text, because it is a stored format in which member names,
 * order and number notation all count. Reading is tested for leniency about absent and unknown
 * members, and for strictness about types and ranges, with messages that name the path to the
 * offending field. Records nest directly, in arrays, or as JSON text inside a string, and the
 * sample structs cover all three.
 */
#include "engine/storage/json_record.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// Shapes of the records the game stores.
struct EntryRecord {
  // A default other than zero lets the test of missing members tell a kept default from a zeroed
  // field.
  std::int32_t Count = 1;
  std::int32_t ArchetypeId = 0;
};
// The names given here become the JSON names, in the order they are written, so renaming or
// reordering them changes the stored text.
FL_JSON_FIELDS(EntryRecord, Count, ArchetypeId)

struct SaveRecord {
  // Each string holds the complete JSON text of one entry, not a nested object.
  std::vector<std::string> Data;
};
FL_JSON_FIELDS(SaveRecord, Data)

struct MomentRecord {
  std::int64_t value = 0;
};
FL_JSON_FIELDS(MomentRecord, value)

struct MixedRecord {
  float factor = 0.f;
  double precise = 0.0;
  bool enabled = false;
  std::string name;
  std::vector<EntryRecord> entries;
  EntryRecord main;
};
FL_JSON_FIELDS(MixedRecord, factor, precise, enabled, name, entries, main)

// A record whose JSON names differ from its members.
struct RenamedRecord {
  std::int32_t count = 0;
};
// Written by hand in place of the macro to pair the JSON name with a differently named member. The
// pointer parameter only selects the overload for this type and is not read.
constexpr auto JsonFields(const RenamedRecord*) {
  return std::make_tuple(json::Field("Count", &RenamedRecord::count));
}

TEST(JsonRecord, InventoryEntryText) {
  EXPECT_EQ(json::ToText(EntryRecord{3, 7}), R"({"Count":3,"ArchetypeId":7})");
  const EntryRecord read = json::FromText<EntryRecord>(R"({"Count":3,"ArchetypeId":7})");
  EXPECT_EQ(read.Count, 3);
  EXPECT_EQ(read.ArchetypeId, 7);
}

TEST(JsonRecord, InventorySaveTextHoldsEntriesAsEscapedStrings) {
  // The entry is encoded twice, once by itself and once as a string within the save, hence the
  // escaped quotes. Reading needs the same two steps in reverse.
  const SaveRecord save{{json::ToText(EntryRecord{3, 7})}};
  EXPECT_EQ(json::ToText(save), R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}"]})");

  const SaveRecord read = json::FromText<SaveRecord>(R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}"]})");
  ASSERT_EQ(read.Data.size(), 1u);
  EXPECT_EQ(json::FromText<EntryRecord>(read.Data[0]).ArchetypeId, 7);
}

TEST(JsonRecord, LastEntryTextIsASixtyFourBitDecimal) {
  // 638412345678901234 lies beyond 2^53, above which a double cannot hold every integer, so a
  // detour through floating point would change its last digits. The two limits cover the full
  // range and the sign.
  for (const std::int64_t ticks :
       {std::int64_t{0}, std::int64_t{638412345678901234}, std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min()}) {
    const std::string text = "{\"value\":" + std::to_string(ticks) + "}";
    EXPECT_EQ(json::ToText(MomentRecord{ticks}), text);
    EXPECT_EQ(json::FromText<MomentRecord>(text).value, ticks);
  }
}

TEST(JsonRecord, RenamedFieldsUseTheirJsonName) {
  EXPECT_EQ(json::ToText(RenamedRecord{5}), R"({"Count":5})");
  EXPECT_EQ(json::FromText<RenamedRecord>(R"({"Count":6})").count, 6);
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // Count is absent and stays 1, while Colour matches no field and is skipped, so text with fewer
  // or more members than the struct can still be read.
  const EntryRecord read = json::FromText<EntryRecord>(R"({"ArchetypeId":4,"Colour":"red"})");
  EXPECT_EQ(read.Count, 1);
  EXPECT_EQ(read.ArchetypeId, 4);
  EXPECT_TRUE(json::FromText<SaveRecord>("{}").Data.empty());
}

TEST(JsonRecord, NestedRecordsRoundTrip) {
  const MixedRecord written{1.5f, 0.1, true, "名前", {{2, 3}, {4, 5}}, {6, 7}};
  const std::string text = json::ToText(written);
  EXPECT_EQ(
      text,
      R"({"factor":1.5,"precise":0.1,"enabled":true,"name":"名前",)"
      R"("entries":[{"Count":2,"ArchetypeId":3},{"Count":4,"ArchetypeId":5}],"main":{"Count":6,"ArchetypeId":7}})");
  const MixedRecord read = json::FromText<MixedRecord>(text);
  // Writing the record that was read and comparing texts checks every field at once, without an
  // equality operator on the structs.
  EXPECT_EQ(json::ToText(read), text);
}

struct FloatCase {
  float value;
  std::string text;
};
void PrintTo(const FloatCase& c, std::ostream* os) {
  test::PrintFields(os, "value", c.value, "text", c.text);
}

class JsonFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(JsonFloatTest, WritesTheShortestTextAndReadsBackEveryBit) {
  const MixedRecord written{GetParam().value, 0.0, false, "", {}, {}};
  const std::string text = json::ToText(written);
  // The factor is the first field listed, so the text must start with it. Including the comma
  // makes the whole number match: 0.1 would otherwise also accept 0.10.
  const std::string expectedStart = "{\"factor\":" + GetParam().text + ",";
  EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);

  const float read = json::FromText<MixedRecord>(text).factor;
  // Compares the bytes, as a value that is merely close, or equal with another sign of zero, would
  // not be an exact round trip.
  EXPECT_EQ(std::memcmp(&read, &GetParam().value, sizeof read), 0) << text;
}

// Whole numbers keep a ".0". 16777217 is 2^24 + 1, which a float cannot hold, so the literal is
// already 16777216 before it is written. The largest and the smallest positive float mark the ends
// of the range.
INSTANTIATE_TEST_SUITE_P(Floats, JsonFloatTest,
                         testing::Values(FloatCase{0.1f, "0.1"}, FloatCase{-2.75f, "-2.75"},
                                         FloatCase{3.f, "3.0"}, FloatCase{1.f / 3.f, "0.33333334"},
                                         FloatCase{16777217.f, "16777216.0"}, FloatCase{1e-7f, "1e-07"},
                                         FloatCase{std::numeric_limits<float>::max(), "3.4028235e+38"},
                                         FloatCase{std::numeric_limits<float>::denorm_min(), "1e-45"}),
                         [](const testing::TestParamInfo<FloatCase>& info) {
                           // The number's text is turned into a name part first, since test names
                           // may not contain characters such as dots and signs.
                           return test::TestNamePart(info.param.text);
                         });

struct ReadErrorCase {
  std::string name;
  std::string text;
  std::string message;  // exactly
};
void PrintTo(const ReadErrorCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "text", c.text, "message", c.message);
}

class JsonRecordReadErrorTest : public testing::TestWithParam<ReadErrorCase> {};

TEST_P(JsonRecordReadErrorTest, NamesTheField) {
  // Caught by hand because the whole message is compared, not just the type. An exception of
  // another type escapes and fails the test as well.
  try {
    json::FromText<MixedRecord>(GetParam().text);
    FAIL() << "no error for " << GetParam().text;
  } catch (const json::ParseError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// The 32-bit cases lie one step outside the range of -2147483648 to 2147483647. 3.0 is refused
// although it is whole, because its notation is that of a fraction. 1e39 fits a double but not a
// float. Paths join members with dots and give array positions from zero, as in entries[1].Count,
// and a fault at the top level, which has no field, is reported as "record".
INSTANTIATE_TEST_SUITE_P(
    Errors, JsonRecordReadErrorTest,
    testing::Values(
        ReadErrorCase{"Int32TooLarge", R"({"main":{"Count":2147483648}})",
                      R"(field "main.Count": expected a 32-bit integer, got 2147483648)"},
        ReadErrorCase{"Int32TooSmall", R"({"main":{"Count":-2147483649}})",
                      R"(field "main.Count": expected a 32-bit integer, got -2147483649)"},
        ReadErrorCase{"Int32HugeUnsigned", R"({"main":{"ArchetypeId":18446744073709551615}})",
                      R"(field "main.ArchetypeId": expected a 32-bit integer, got 18446744073709551615)"},
        ReadErrorCase{"Int32FromFraction", R"({"main":{"Count":3.0}})",
                      R"(field "main.Count": expected a 32-bit integer, got 3.0)"},
        ReadErrorCase{"Int32FromString", R"({"main":{"Count":"3"}})",
                      R"(field "main.Count": expected a 32-bit integer, got "3")"},
        ReadErrorCase{"Int32FromNull", R"({"main":{"Count":null}})",
                      R"(field "main.Count": expected a 32-bit integer, got null)"},
        ReadErrorCase{"InArray", R"({"entries":[{"Count":1},{"Count":true}]})",
                      R"(field "entries[1].Count": expected a 32-bit integer, got true)"},
        ReadErrorCase{"FloatOutOfRange", R"({"factor":1e39})",
                      R"(field "factor": expected a number in float range, got 1e+39)"},
        ReadErrorCase{"FloatFromString", R"({"factor":"0.5"})",
                      R"(field "factor": expected a number, got "0.5")"},
        ReadErrorCase{"BoolFromNumber", R"({"enabled":1})",
                      R"(field "enabled": expected true or false, got 1)"},
        ReadErrorCase{"StringFromNumber", R"({"name":5})", R"(field "name": expected a string, got 5)"},
        ReadErrorCase{"ArrayFromObject", R"({"entries":{}})",
                      R"(field "entries": expected an array, got {})"},
        ReadErrorCase{"NestedFromArray", R"({"main":[]})", R"(field "main": expected an object, got [])"},
        ReadErrorCase{"TopLevelArray", R"([1,2])", R"(field "record": expected an object, got [1,2])"},
        ReadErrorCase{"LongValueIsCut", R"({"name":["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"]})",
                      R"(field "name": expected a string, got ["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...)"}),
    test::ByName{});

TEST(JsonRecord, Int64RejectsValuesBeyondItsRange) {
  // One more than the largest signed 64-bit value; it must be refused, not wrapped to a negative
  // number.
  EXPECT_THROW(json::FromText<MomentRecord>(R"({"value":9223372036854775808})"), json::ParseError);
  EXPECT_THROW(json::FromText<MomentRecord>(R"({"value":1.5})"), json::ParseError);
}

TEST(JsonRecord, InvalidTextIsAParseError) {
  // Text that is not JSON at all raises the same type as a field of the wrong kind, so one handler
  // covers both.
  EXPECT_THROW(json::FromText<EntryRecord>(R"({"Count":)"), json::ParseError);
}

TEST(JsonRecord, NonFiniteFloatsCannotBeWritten) {
  // JSON has no notation for infinity or NaN, so writing fails at once instead of leaving a record
  // that cannot be read back.
  for (const float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    const MixedRecord record{bad, 0.0, false, "", {}, {}};
    EXPECT_THROW(json::ToText(record), json::EncodeError);
  }
}

}  // namespace
}  // namespace fl
