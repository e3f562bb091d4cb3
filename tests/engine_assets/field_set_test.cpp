#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/field_set.hpp"

namespace fl {
namespace {

using assets::FieldReader;
using assets::FieldSet;

struct Look {
  virtual ~Look() = default;
};
// A look that content names; other looks are made in code.
struct NamedLook : Look {
  std::string name;
};

struct Timing {
  float delay = 0.25f;
};

struct Door {
  int width = 2;
  float weight = 1.6f;
  std::optional<std::vector<int>> hinges;
  const Look* look = nullptr;
  Timing timing;
  bool locked = false;
};

const FieldSet<Door>& DoorFields() {
  static const FieldSet<Door> fields =
      FieldSet<Door>()
          .Optional("width", &Door::width)
          .Check(
              "width", [](const Door& door) { return door.width > 0; }, "must be above 0")
          .Dumped("doorWidth")
          .Optional("weight", &Door::weight)
          .Optional("hinges", &Door::hinges)
          .Ref<NamedLook>("look", &Door::look, true)
          .Dumped()
          .Optional("delay", &Door::timing, &Timing::delay)
          .Written("locked", [](const Door& door) { return json::Value(door.locked); });
  return fields;
}

// One look, "Oak".
struct Looks final : assets::AssetLookup {
  Looks() { oak.name = "Oak"; }
  const void* FindAsset(const std::string& name, std::type_index type, std::string& problem) const override {
    if (name == "Oak" && type == std::type_index(typeid(NamedLook))) return &oak;
    problem = "no look named \"" + name + "\"";
    return nullptr;
  }
  NamedLook oak;
};

struct ReadResult {
  Door door;
  std::vector<std::string> problems;  // "field: message"
};

ReadResult Read(const Looks& looks, const char* text) {
  ReadResult result;
  std::vector<assets::ContentProblem> problems;
  assets::ReadContext context{"content/doors/D.json", &problems, &looks, nullptr};
  const json::Value value = json::Parse(text);
  FieldReader fields(value, "", context);
  DoorFields().Read(result.door, fields);
  fields.ReportUnknownFields();
  for (const auto& problem : problems) result.problems.push_back(problem.field + ": " + problem.message);
  return result;
}

TEST(FieldSet, ReadsEachDescribedFieldAndKeepsDefaultsForAbsentOnes) {
  const Looks looks;
  const ReadResult read = Read(looks, R"({"width": 3, "look": "Oak", "delay": 0.5})");
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(read.door.width, 3);
  EXPECT_FLOAT_EQ(read.door.weight, 1.6f);
  EXPECT_FALSE(read.door.hinges.has_value());
  EXPECT_EQ(read.door.look, &looks.oak);
  EXPECT_FLOAT_EQ(read.door.timing.delay, 0.5f);
}

TEST(FieldSet, ReportsReadingProblemsBrokenChecksAndUnknownFields) {
  const Looks looks;
  const ReadResult read = Read(looks, R"({"width": 0, "hinges": "two", "locked": true})");
  EXPECT_EQ(read.problems, (std::vector<std::string>{"hinges: expected an array, found string",
                                                     "look: missing required field", "width: must be above 0",
                                                     "locked: unknown field"}))
      << "a field that is only written is not content";
}

TEST(FieldSet, WritesAndDumpsFromTheSameDescription) {
  const Looks looks;
  Door door;
  door.hinges = std::vector<int>{};
  door.look = &looks.oak;
  door.locked = true;
  EXPECT_EQ(DoorFields().Write(door).dump(),
            R"({"width":2,"weight":1.6,"hinges":[],"look":"Oak","delay":0.25,"locked":true})")
      << "in description order, floats as written, an empty list apart from a missing one";
  EXPECT_EQ(DoorFields().Dump(door).dump(), R"({"doorWidth":2,"look":"Oak"})");
  EXPECT_TRUE(DoorFields().Dumps());

  const Look madeInCode;
  door.look = &madeInCode;
  door.hinges.reset();
  const json::Value written = DoorFields().Write(door);
  EXPECT_EQ(written.at("look"), "(built in code)");
  EXPECT_TRUE(written.at("hinges").is_null());
}

}  // namespace
}  // namespace fl
