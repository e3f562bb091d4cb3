/*
 * Checks that one description of a type's fields serves reading, checking, writing and dumping.
 * Two descriptions are built, one for a Door and one for a Gate, and helpers run them on JSON text
 * and turn the problems into lines. The Door covers optional, referenced, nested and write-only
 * fields; the Gate covers enums, lists, values behind a setter and checks that name single
 * entries. The order in which fields are described matters, because it is also the order in which
 * they are written.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/field_set.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using assets::FieldReader;
using assets::FieldSet;

// The virtual destructor makes the type polymorphic, which run-time type checks such as
// dynamic_cast need. The write test depends on a plain Look being told from a NamedLook behind the
// same pointer type.
struct Look {
  virtual ~Look() = default;
};
// A look that content names; other looks are made in code.
struct NamedLook : Look {
  std::string name;
};

// Nested in Door in C++ but not in JSON, where delay stands beside width and not under a "timing"
// object.
struct Timing {
  float delay = 0.25f;
};

struct Door {
  int width = 2;
  float weight = 1.6f;
  // No value and an empty list are different states: the first is written as null, the second as
  // [].
  std::optional<std::vector<int>> hinges;
  // Not owned. The base type lets it point at looks that content cannot name.
  const Look* look = nullptr;
  Timing timing;
  bool locked = false;
};

// Built on the first call and shared afterwards; being static, it keeps the returned reference
// valid.
const FieldSet<Door>& DoorFields() {
  // Dumped marks the field described before it and can rename it for the dump, so width appears
  // there as doorWidth. The true after look makes it required. delay is reached through two member
  // pointers, first timing and then delay. locked has only a getter, so it is written but refused
  // as content.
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
  // Name and type must both match, so asking for "Oak" as any other type is a miss as well: null,
  // with the reason in problem.
  const void* FindAsset(const std::string& name, std::type_index type, std::string& problem) const override {
    if (name == "Oak" && type == std::type_index(typeid(NamedLook))) return &oak;
    problem = "no look named \"" + name + "\"";
    return nullptr;
  }
  // Readers store this object's address, so a Looks must outlive each Door or Gate read through
  // it.
  NamedLook oak;
};

struct ReadResult {
  Door door;
  std::vector<std::string> problems;  // "field: message"
};

// The caller supplies the looks because the returned Door may point into them; a Looks local to
// this function would leave that pointer dangling.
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
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(read.door.width, 3);
  EXPECT_FLOAT_EQ(read.door.weight, 1.6f);
  EXPECT_FALSE(read.door.hinges.has_value());
  EXPECT_EQ(read.door.look, &looks.oak);
  EXPECT_FLOAT_EQ(read.door.timing.delay, 0.5f);
}

TEST(FieldSet, ReportsReadingProblemsBrokenChecksAndUnknownFields) {
  const Looks looks;
  // The expected order shows the phases: first the reading problems of hinges and look, then the
  // broken check on width, although width is described first, and last the unknown field.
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
  // 1.6 has no exact float value, and widened to double it would show extra digits, so the
  // expected text also pins down how floats are shortened.
  EXPECT_EQ(DoorFields().Write(door).dump(),
            R"({"width":2,"weight":1.6,"hinges":[],"look":"Oak","delay":0.25,"locked":true})")
      << "in description order, floats as written, an empty list apart from a missing one";
  // Only the two fields marked with Dumped appear.
  EXPECT_EQ(DoorFields().Dump(door).dump(), R"({"doorWidth":2,"look":"Oak"})");
  EXPECT_TRUE(DoorFields().Dumps());

  // A plain Look has no name to write, so a fixed text takes its place.
  const Look madeInCode;
  door.look = &madeInCode;
  door.hinges.reset();
  const json::Value written = DoorFields().Write(door);
  EXPECT_EQ(written.at("look"), "(built in code)");
  EXPECT_TRUE(written.at("hinges").is_null());
}

enum class Swing { In, Out };

struct Panel {
  int height = 1;
};

// A gate keeps its label behind a setter, which counts its calls.
class Gate {
 public:
  Swing swing = Swing::In;
  std::vector<Panel> panels;
  int width = 4;
  std::vector<const NamedLook*> looks;

  const std::string& Label() const { return label_; }
  void SetLabel(std::string label) {
    label_ = std::move(label);
    ++labelSets;
  }
  // Tells a setter that was never called from one called with the default: in both cases Label()
  // would return "gate".
  int labelSets = 0;

 private:
  std::string label_ = "gate";
};

// Describes one entry of the gate's panels list. It is static, so the reference handed to List
// stays valid.
const FieldSet<Panel>& PanelFields() {
  static const FieldSet<Panel> fields = FieldSet<Panel>().Optional("height", &Panel::height);
  return fields;
}

using GateBroken = FieldSet<Gate>::Broken;

// panels carries two rules: CheckEach returns the broken entries one by one, while Check answers
// yes or no for the whole list. The default width of 4 breaks the rule for width, so a check run
// after a failed read would show up as a second problem.
const FieldSet<Gate>& GateFields() {
  static const FieldSet<Gate> fields =
      FieldSet<Gate>()
          .Enum("swing", &Gate::swing, {{"In", Swing::In}, {"Out", Swing::Out}})
          .List("panels", &Gate::panels, PanelFields(), true)
          .CheckEach("panels",
                     [](const Gate& gate) {
                       std::vector<GateBroken> broken;
                       // Starts at 1 because panel 0 is the one compared against. With an empty
                       // list the loop does not run, so panels[0] is never touched. Heights 1, 2,
                       // 1, 3 give "[1]" and "[3]", which follow the field name as panels[1] and
                       // panels[3].
                       for (std::size_t i = 1; i < gate.panels.size(); ++i) {
                         if (gate.panels[i].height != gate.panels[0].height)
                           broken.push_back({"[" + std::to_string(i) + "]", "differs from the first panel"});
                       }
                       return broken;
                     })
          .Check(
              "panels", [](const Gate& gate) { return !gate.panels.empty(); }, "needs a panel")
          .Optional("width", &Gate::width)
          .Check(
              "width", [](const Gate& gate) { return gate.width > 5; }, "must be above 5")
          .Property<std::string>("label", &Gate::Label, &Gate::SetLabel)
          .Refs<NamedLook>("looks", &Gate::looks);
  return fields;
}

struct GateRead {
  Gate gate;
  std::vector<std::string> problems;  // "field: message"
};

// Does not call ReportUnknownFields, so the list holds only what the description itself reports.
GateRead ReadGate(const char* text) {
  GateRead result;
  std::vector<assets::ContentProblem> problems;
  // Outlives the read: the gate keeps pointers to its looks.
  static const Looks looks;
  assets::ReadContext context{"content/gates/G.json", &problems, &looks, nullptr};
  const json::Value value = json::Parse(text);
  FieldReader fields(value, "", context);
  GateFields().Read(result.gate, fields);
  for (const auto& problem : problems) result.problems.push_back(problem.field + ": " + problem.message);
  return result;
}

TEST(FieldSet, ReadsAndWritesEnumsListsAndSetterBackedValues) {
  const GateRead read =
      ReadGate(R"({"swing": "Out", "panels": [{"height": 2}, {"height": 2}], "width": 6, "label": "north",
                  "looks": ["Oak", "Oak"]})");
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(read.gate.swing, Swing::Out);
  ASSERT_EQ(read.gate.panels.size(), 2u);
  EXPECT_EQ(read.gate.panels[1].height, 2);
  EXPECT_EQ(read.gate.Label(), "north");
  ASSERT_EQ(read.gate.looks.size(), 2u);
  EXPECT_EQ(read.gate.looks[1]->name, "Oak");
  EXPECT_EQ(
      GateFields().Write(read.gate).dump(),
      R"({"swing":"Out","panels":[{"height":2},{"height":2}],"width":6,"label":"north","looks":["Oak","Oak"]})");

  EXPECT_EQ(ReadGate(R"({"panels": [{}], "width": 6})").gate.labelSets, 0)
      << "an absent value leaves the setter alone";
}

struct BrokenGate {
  const char* name;
  const char* text;
  std::vector<std::string> problems;
};
// gtest finds this by argument-dependent lookup and uses it to print a failing case readably
// instead of as raw bytes.
void PrintTo(const BrokenGate& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "text", c.text, "problems", c.problems);
}

class BrokenGateTest : public ::testing::TestWithParam<BrokenGate> {};

// Compares the whole list, so an extra problem fails the case just as a missing one does.
TEST_P(BrokenGateTest, ReportsEachBrokenFieldOnce) {
  EXPECT_EQ(ReadGate(GetParam().text).problems, GetParam().problems);
}

// Where a row is about something else, one panel and a width of 6 satisfy the other rules, so only
// the rule under test speaks up. A width of 5 fails, as the limit itself is not allowed.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenGateTest,
    ::testing::Values(
        BrokenGate{"unknownChoice",
                   R"({"swing": "Up", "panels": [{}], "width": 6})",
                   {R"(swing: expected one of "In", "Out", found "Up")"}},
        BrokenGate{"entriesNamedByIndex",
                   R"({"panels": [{}, {"height": 2}, {}, {"height": 3}], "width": 6})",
                   {"panels[1]: differs from the first panel", "panels[3]: differs from the first panel"}},
        // The checks would fail on the kept defaults too; the field's own problem is the one reported.
        BrokenGate{"missingListChecksNothing", R"({"width": 6})", {"panels: missing required field"}},
        BrokenGate{"wrongTypeChecksNothing",
                   R"({"panels": [{}], "width": "wide"})",
                   {"width: expected an integer, found string"}},
        BrokenGate{"checkOnAReadValue", R"({"panels": [{}], "width": 5})", {"width: must be above 5"}},
        BrokenGate{"unknownAssetInAList",
                   R"({"panels": [{}], "width": 6, "looks": ["Oak", "Elm"]})",
                   {R"(looks[1]: no look named "Elm")"}}),
    test::ByName{});

}  // namespace
}  // namespace fl
