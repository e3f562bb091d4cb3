/*
 * Checks how JSON fields are read into C++ values: which problems are reported, under which path,
 * and what is stored. A case holds JSON text, a callback that reads from it and the expected
 * lines; a shared helper parses the text, runs the callback and then reports fields that nothing
 * asked for. The caller passes in the record, so the same helper serves the test that compares
 * problems and those that look at stored values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/field_reader.hpp"

namespace fl {
namespace {

using assets::FieldReader;

enum class Speed { Slow, Fast };

struct Stats {
  int hp = 0;
};

// Target of the callbacks, with members of the different types they read. count starts at 7 and
// not at 0, so a kept default can be told from a zeroed value.
struct Record {
  int count = 7;
  float scale = 0.f;
  glm::vec3 offset{0.f};
  Color tint;
  Speed speed = Speed::Slow;
  Stats stats;
  std::vector<Stats> stages;
  std::optional<int> limit;
  Object* anchor = nullptr;
};

// Finds nothing: these cases hold no asset references.
struct NoAssets final : assets::AssetLookup {
  const void* FindAsset(const std::string&, std::type_index, std::string& problem) const override {
    problem = "no assets here";
    return nullptr;
  }
};

struct ReaderCase {
  const char* json;
  std::function<void(Record&, FieldReader&)> read;
  std::vector<std::string> problems;  // "field: message"
};

// Returns the problems as "field: message" lines in the order they were reported. It never looks
// at test.problems; comparing is left to the caller, so a test that only wants the stored values
// can pass an empty list.
std::vector<std::string> Read(const ReaderCase& test, Record& record) {
  std::vector<assets::ContentProblem> problems;
  NoAssets none;
  // The context holds plain pointers to the problem list and the lookup, so both are declared
  // before it and live longer than the reader.
  assets::ReadContext context{"content/x/R.json", &problems, &none, nullptr};
  const json::Value value = json::Parse(test.json);
  FieldReader fields(value, "", context);
  test.read(record, fields);
  // Has to come after the callback, since a field is unknown only if no read asked for it. In the
  // last case the callback reads nothing, and "other" is reported.
  fields.ReportUnknownFields();
  std::vector<std::string> lines;
  for (const auto& problem : problems) lines.push_back(problem.field + ": " + problem.message);
  return lines;
}

// 3.0 passes as an integer because it has no fraction, 2147483648 is one above the largest 32-bit
// int, and null counts as missing for a required field.
const std::vector<ReaderCase> kCases = {
    {R"({"count": 3.0})", [](Record& r, FieldReader& f) { f.Required("count", r.count); }, {}},
    {R"({"count": 2147483648})",
     [](Record& r, FieldReader& f) { f.Required("count", r.count); },
     {"count: integer 2147483648 is outside the 32-bit range"}},
    {R"({"count": null})",
     [](Record& r, FieldReader& f) { f.Required("count", r.count); },
     {"count: missing required field"}},
    {R"({"scale": true})",
     [](Record& r, FieldReader& f) { f.Optional("scale", r.scale); },
     {"scale: expected a number, found boolean"}},
    {R"({"offset": [1, 2]})",
     [](Record& r, FieldReader& f) { f.Optional("offset", r.offset); },
     {"offset: expected an array of 3 numbers, found an array of 2"}},
    {R"({"tint": "#GG0000"})",
     [](Record& r, FieldReader& f) { f.Optional("tint", r.tint); },
     {"tint: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]), found \"#GG0000\""}},
    {R"({"speed": "Fast"})",
     [](Record& r, FieldReader& f) {
       f.Enum("speed", r.speed, {{"Slow", Speed::Slow}, {"Fast", Speed::Fast}});
     },
     {}},
    {R"({"speed": "Warp"})",
     [](Record& r, FieldReader& f) {
       // The names in the message come from this list, in its order.
       f.Enum("speed", r.speed, {{"Slow", Speed::Slow}, {"Fast", Speed::Fast}});
     },
     {"speed: expected one of \"Slow\", \"Fast\", found \"Warp\""}},
    {R"({"stats": {"hp": 3, "extra": 1}})",
     [](Record& r, FieldReader& f) {
       // The nested object's unknown fields are reported too, with the parent in the path,
       // although the helper calls ReportUnknownFields on the outer reader only.
       f.Required("stats", r.stats, [](Stats& s, FieldReader& n) { n.Required("hp", s.hp); });
     },
     {"stats.extra: unknown field"}},
    {R"({"stages": [{"hp": 1}, 5, {}]})",
     [](Record& r, FieldReader& f) {
       // A bad entry does not stop the ones after it. Entry 1 is no object, so the problem names
       // the entry, stages[1]; entry 2 is an object without hp, so the problem names the field,
       // stages[2].hp.
       f.Required("stages", r.stages, [](Stats& s, FieldReader& n) { n.Required("hp", s.hp); });
     },
     {"stages[1]: expected an object, found number", "stages[2].hp: missing required field"}},
    {R"({"limit": 4})", [](Record& r, FieldReader& f) { f.Optional("limit", r.limit); }, {}},
    {R"({"anchor": "Body"})",
     [](Record& r, FieldReader& f) { f.Optional("anchor", r.anchor); },
     {"anchor: references to objects are only possible inside templates and scenes"}},
    {R"({"other": 1})", [](Record&, FieldReader&) {}, {"other: unknown field"}},
};

TEST(FieldReader, ReportsEachProblemWithItsPath) {
  for (const ReaderCase& test : kCases) {
    // New for each case, so nothing one case stored can reach the next.
    Record record;
    EXPECT_EQ(Read(test, record), test.problems) << test.json;
  }
}

TEST(FieldReader, StoresWhatItRead) {
  Record record;
  Read({R"({"count": 3.0, "speed": "Fast", "limit": 4, "stages": [{"hp": 1}, {"hp": 2}], "tint": [1, 0, 0]})",
        [](Record& r, FieldReader& f) {
          f.Required("count", r.count);
          f.Enum("speed", r.speed, {{"Slow", Speed::Slow}, {"Fast", Speed::Fast}});
          f.Optional("limit", r.limit);
          f.Required("stages", r.stages, [](Stats& s, FieldReader& n) { n.Required("hp", s.hp); });
          f.Optional("tint", r.tint);
        },
        {}},
       record);
  EXPECT_EQ(record.count, 3);
  EXPECT_EQ(record.speed, Speed::Fast);
  EXPECT_EQ(record.limit, 4);
  ASSERT_EQ(record.stages.size(), 2u);
  EXPECT_EQ(record.stages[1].hp, 2);
  EXPECT_EQ(record.tint, Color::Red);
}

// A failed read must leave its target alone: 7 is the value Record starts with.
TEST(FieldReader, BadValueKeepsTheDefault) {
  Record record;
  Read({R"({"count": "many"})", [](Record& r, FieldReader& f) { f.Required("count", r.count); }, {}}, record);
  EXPECT_EQ(record.count, 7);
}

}  // namespace
}  // namespace fl
