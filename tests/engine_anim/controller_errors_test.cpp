/*
 * Loads controller files with deliberate faults and compares the reported problem lines with the
 * expected ones, text for text. Each row supplies one layer, which the test joins with a parameter
 * list into a complete file, writes through ControllerContent and loads. Both lists are sorted
 * before they are compared, so the order of reporting is left open while a missing, extra or
 * repeated line fails. A separate test puts several faults into one file and checks only how many
 * lines come out.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine_anim/controller_test_content.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// One broken controller per case: the layer and parameters around the fault are sound, so the expected
// lines are all that loading reports.
struct ErrorCase {
  // More than a label: the test compares it with "duplicate parameter" to choose the parameter
  // list, so renaming that row would take its fault away.
  const char* name;
  const char* layer;                  // the text of one layer
  // The complete set for the row. A follow-up line caused by the same fault would also fail the
  // case, so this pins down that one mistake is not reported twice.
  std::vector<std::string> expected;  // problem lines after "content/animators/Broken.json: "
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "layer", c.layer, "expected", c.expected);
}

// One parameter of each type, so that a row can aim a condition mode or a blend tree at a type it
// does not fit. Rows refer to these names, and changing a type here changes which faults they
// contain.
constexpr const char* kParameters = R"([
  {"name": "Run", "type": "bool"}, {"name": "Attack", "type": "trigger"},
  {"name": "Weapon Type", "type": "int"}, {"name": "Shield Blend", "type": "float"}])";

// Holds nothing itself; each case creates its own ControllerContent in the test body.
class ControllerErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ControllerErrors, NameFileFieldAndProblem) {
  test::ControllerContent content;
  // A duplicate parameter is the one fault here that lies outside the layer, so it needs another
  // list. Its second "Run" also has a different type, which shows that the name alone makes it a
  // duplicate.
  const std::string parameters = std::string(GetParam().name) == "duplicate parameter"
                                     ? R"([{"name": "Run", "type": "bool"}, {"name": "Run", "type": "int"}])"
                                     : kParameters;
  // The layer text is inserted as it stands, so a row must hold exactly one complete JSON object.
  // It is the only element of the array, which is why the layer paths in the expected lines start
  // with layers[0].
  content.Write({{"animators/Broken.json", std::string(R"({"parameters": )") + parameters +
                                               R"(, "layers": [)" + GetParam().layer + "]}"}});
  std::vector<std::string> expected;
  // The file prefix is the same for every row, so it is added here and the rows keep only the
  // field path and the message.
  for (const std::string& line : GetParam().expected)
    expected.push_back("content/animators/Broken.json: " + line);
  std::vector<std::string> lines = content.ProblemLines();
  // Sorting keeps repeated lines, so comparing the vectors still notices a problem that is
  // reported twice.
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
}

// Paths count from 0 and lead to the field at fault: the second "Idle" is the third state, so it
// is reported at states[2] and points back to states[0]. A condition without a mode counts as
// "if", which is why the int row fails on a mode it never writes. The behaviour row holds two
// faults, a misspelt field and a missing label. In the last row two states lack a name, and they
// must not be called duplicates of each other; nor may a transition without a target also be
// reported as leading to an unknown state.
INSTANTIATE_TEST_SUITE_P(
    Faults, ControllerErrors,
    ::testing::Values(
        ErrorCase{"transition to a missing state",
                  R"({"name": "Base", "states": [{"name": "Idle", "transitions": [{"to": "Jump"}]}]})",
                  {"layers[0].states[0].transitions[0].to: no state \"Jump\" in layer \"Base\""}},
        ErrorCase{"any state to a missing state",
                  R"({"name": "Base", "states": [{"name": "Idle"}], "anyState": [{"to": "Fly"}]})",
                  {"layers[0].anyState[0].to: no state \"Fly\" in layer \"Base\""}},
        ErrorCase{"missing default state",
                  R"({"name": "Base", "defaultState": "Nap", "states": [{"name": "Idle"}]})",
                  {"layers[0].defaultState: no state \"Nap\" in layer \"Base\""}},
        ErrorCase{"condition on a missing parameter",
                  R"({"name": "Base", "states": [{"name": "Idle",
                      "transitions": [{"to": "Idle", "conditions": [{"parameter": "Jump"}]}]}]})",
                  {"layers[0].states[0].transitions[0].conditions[0].parameter: no parameter \"Jump\""}},
        ErrorCase{
            "greater on a bool",
            R"({"name": "Base", "states": [{"name": "Idle",
                      "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run", "mode": "greater"}]}]}]})",
            {"layers[0].states[0].transitions[0].conditions[0].mode: mode \"greater\" does not test the bool "
             "parameter \"Run\" (use \"if\" or \"ifNot\")"}},
        ErrorCase{
            "ifNot on a trigger",
            R"({"name": "Base", "states": [{"name": "Idle"}],
                      "anyState": [{"to": "Idle", "conditions": [{"parameter": "Attack", "mode": "ifNot"}]}]})",
            {"layers[0].anyState[0].conditions[0].mode: mode \"ifNot\" does not test the trigger parameter "
             "\"Attack\" (use \"if\")"}},
        ErrorCase{"if on an int",
                  R"({"name": "Base", "states": [{"name": "Idle",
                      "transitions": [{"to": "Idle", "conditions": [{"parameter": "Weapon Type"}]}]}]})",
                  {"layers[0].states[0].transitions[0].conditions[0].mode: mode \"if\" does not test the int "
                   "parameter \"Weapon Type\" (use \"greater\", \"less\", \"equals\" or \"notEqual\")"}},
        ErrorCase{
            "equals on a float",
            R"({"name": "Base", "states": [{"name": "Idle", "transitions": [{"to": "Idle",
                      "conditions": [{"parameter": "Shield Blend", "mode": "equals", "threshold": 1}]}]}]})",
            {"layers[0].states[0].transitions[0].conditions[0].mode: mode \"equals\" does not test the float "
             "parameter \"Shield Blend\" (use \"greater\" or \"less\")"}},
        ErrorCase{
            "unknown mode",
            R"({"name": "Base", "states": [{"name": "Idle",
                      "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run", "mode": "maybe"}]}]}]})",
            {"layers[0].states[0].transitions[0].conditions[0].mode: expected one of \"if\", \"ifNot\", "
             "\"greater\", \"less\", \"equals\", \"notEqual\", found \"maybe\""}},
        ErrorCase{"blend tree without motions",
                  R"({"name": "Base", "states": [{"name": "Block",
                      "blendTree": {"parameter": "Shield Blend", "motions": []}}]})",
                  {"layers[0].states[0].blendTree.motions: a blend tree needs at least one motion"}},
        ErrorCase{"blend tree over an int",
                  R"({"name": "Base", "states": [{"name": "Block",
                      "blendTree": {"parameter": "Weapon Type", "motions": [{"clip": "Block"}]}}]})",
                  {"layers[0].states[0].blendTree.parameter: a blend tree blends over a float parameter; "
                   "\"Weapon Type\" is of type int"}},
        ErrorCase{"blend tree over a missing parameter",
                  R"({"name": "Base", "states": [{"name": "Block",
                      "blendTree": {"parameter": "Nope", "motions": [{"clip": "Block"}]}}]})",
                  {"layers[0].states[0].blendTree.parameter: no parameter \"Nope\""}},
        ErrorCase{"clip and blend tree",
                  R"({"name": "Base", "states": [{"name": "Block", "clip": "Block",
                      "blendTree": {"parameter": "Shield Blend", "motions": [{"clip": "Block"}]}}]})",
                  {"layers[0].states[0].blendTree: a state plays a clip or a blend tree, not both"}},
        ErrorCase{"missing clip",
                  R"({"name": "Base", "states": [{"name": "Idle", "clip": "Sleep"}]})",
                  {"layers[0].states[0].clip: no asset named \"Sleep\""}},
        ErrorCase{
            "unknown behaviour type",
            R"({"name": "Base", "states": [{"name": "Idle",
                      "behaviours": [{"type": "Probe", "label": "x"}, {"type": "Dance", "tempo": 3}]}]})",
            {"layers[0].states[0].behaviours[1].type: unknown behaviour type \"Dance\" (known: \"Probe\")"}},
        ErrorCase{
            "behaviour field problem",
            R"({"name": "Base", "states": [{"name": "Idle", "behaviours": [{"type": "Probe", "wieght": 1}]}]})",
            {"layers[0].states[0].behaviours[0].label: missing required field",
             "layers[0].states[0].behaviours[0].wieght: unknown field"}},
        ErrorCase{"duplicate state",
                  R"({"name": "Base", "states": [{"name": "Idle"}, {"name": "Run"}, {"name": "Idle"}]})",
                  {"layers[0].states[2].name: duplicate state name \"Idle\" (first at states[0])"}},
        ErrorCase{"duplicate parameter",
                  R"({"name": "Base", "states": [{"name": "Idle"}]})",
                  {"parameters[1].name: duplicate parameter name \"Run\" (first at parameters[0])"}},
        ErrorCase{"layer without states",
                  R"({"name": "Base", "states": []})",
                  {"layers[0].states: a layer needs at least one state"}},
        ErrorCase{"unknown bone in mask",
                  R"({"name": "Base", "mask": ["hips", "tail"], "states": [{"name": "Idle"}]})",
                  {"layers[0].mask[1]: unknown bone \"tail\""}},
        ErrorCase{"self transition flag on a state transition",
                  R"({"name": "Base", "states": [{"name": "Idle",
                      "transitions": [{"to": "Idle", "canTransitionToSelf": true}]}]})",
                  {"layers[0].states[0].transitions[0].canTransitionToSelf: unknown field"}},
        ErrorCase{
            "unknown duration unit",
            R"({"name": "Base", "states": [{"name": "Idle",
                      "transitions": [{"to": "Idle", "durationUnit": "frames"}]}]})",
            {"layers[0].states[0].transitions[0].durationUnit: expected one of \"seconds\", \"normalized\", "
             "found \"frames\""}},
        ErrorCase{
            "missing names",
            R"({"states": [{"transitions": [{"conditions": [{}]}]}, {}]})",
            {"layers[0].name: missing required field", "layers[0].states[0].name: missing required field",
             "layers[0].states[1].name: missing required field",
             "layers[0].states[0].transitions[0].to: missing required field",
             "layers[0].states[0].transitions[0].conditions[0].parameter: missing required field"}}),
    test::ByName{});

// Every fault of a file is reported in one load, not just the first.
TEST(ControllerErrorsAtOnce, AllFaultsOfAFileAreReportedTogether) {
  test::ControllerContent content;
  // The faults are of different kinds and spread over two states, so an unresolved name in the
  // first state must not keep the rest of that state, or the second one, from being checked.
  content.Write({{"animators/Broken.json", R"({
    "parameters": [{"name": "Run", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Idle", "clip": "Sleep", "transitions": [{"to": "Jump", "conditions": [{"parameter": "Fly"}]}]},
      {"name": "Idle", "behaviours": [{"type": "Dance"}]}]}]})"}});
  // One line each for the missing clip "Sleep", the missing state "Jump", the missing parameter
  // "Fly", the second state named "Idle" and the unknown behaviour "Dance". Only the count is
  // checked, so a change in wording does not fail this test, but a follow-up line would.
  EXPECT_EQ(content.ProblemLines().size(), 5u);
}

}  // namespace
}  // namespace fl
