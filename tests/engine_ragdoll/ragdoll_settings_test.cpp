/*
 * Checks how ragdoll settings are read, first on the shipped humanoid and then on small JSON
 * texts, all but the first of which break one rule. The parameterised test hands the text of a
 * case to ReadRagdollSettings together with a file name and an empty list, which the reader fills
 * with the problems it finds. That list is compared whole with the expected one, so wording, order
 * and count all matter. Many texts share a valid pair of bodies from the BODIES macro, so a
 * message there can be traced to what the case adds.
 */
#include <string>
#include <vector>

#include "tests/engine_ragdoll/ragdoll_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

// Serves as a label for the messages, since the JSON itself comes from the case. The expected
// texts repeat this path word for word and have to change with it.
constexpr const char* kFile = "content/ragdolls/Broken.json";

// Ten joints for eleven bodies fits a single tree, in which each body but the topmost hangs by one
// joint from a body above it.
TEST(RagdollSettingsContent, ShippedHumanoidReadsCleanly) {
  const auto settings = ShippedHumanoidSettings();
  EXPECT_EQ(settings->bodies.size(), 11u);
  EXPECT_EQ(settings->joints.size(), 10u);
  EXPECT_EQ(settings->bodies.front().bone, HumanBone::Hips);
  EXPECT_FLOAT_EQ(settings->killTime, 0.3f);
}

struct SettingsErrorCase {
  const char* name;
  const char* json;
  // The full list expected, in order. Empty means the text must be read without complaint.
  std::vector<std::string> problems;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettingsErrorCase. Elsewhere it would be ignored and a failure would print raw bytes.
void PrintTo(const SettingsErrorCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "json", c.json, "problems", c.problems);
}

class RagdollSettingsErrors : public ::testing::TestWithParam<SettingsErrorCase> {};

TEST_P(RagdollSettingsErrors, NameFileAndField) {
  std::vector<std::string> problems;
  ReadRagdollSettings(GetParam().json, kFile, problems);
  EXPECT_EQ(problems, GetParam().problems);
}

// A macro and not a constant, because the cases rely on the compiler joining adjacent string
// literals. It has no outer braces: a case adds the opening one, any further fields and the
// closing one. Hips and spine have a body and the head has none, which the joint cases count on: a
// joint at the head finds no body, and one at the hips finds nothing above it.
#define BODIES                                                                           \
  R"("bodies": [{"bone": "hips", "shape": "box", "size": [0.3, 0.2, 0.2], "mass": 10},)" \
  R"({"bone": "spine", "end": "neck", "shape": "capsule", "radius": 0.1, "mass": 5}])"

// Clean is the control that shows BODIES and a sound joint give no message. A mass or radius of
// exactly 0 is refused, while killTime may be 0, so its case uses -1. Indices in the messages
// count from 0, and of two bodies on one bone the later is blamed, hence bodies[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, RagdollSettingsErrors,
    ::testing::Values(
        SettingsErrorCase{"Clean",
                          "{" BODIES
                          R"(, "joints": [{"bone": "spine", "kind": "hinge", "limits": [-10, 30]}]})",
                          {}},
        SettingsErrorCase{"JointNamingAnUnknownBone",
                          "{" BODIES R"(, "joints": [{"bone": "tail", "kind": "hinge", "limits": [0, 1]}]})",
                          {"content/ragdolls/Broken.json: joints[0].bone: names no bone of the humanoid rig: "
                           "\"tail\""}},
        SettingsErrorCase{"JointAtABoneWithoutBody",
                          "{" BODIES R"(, "joints": [{"bone": "head", "kind": "hinge", "limits": [0, 1]}]})",
                          {"content/ragdolls/Broken.json: joints[0].bone: \"head\" has no body"}},
        SettingsErrorCase{
            "JointWithNothingAbove",
            "{" BODIES R"(, "joints": [{"bone": "hips", "kind": "hinge", "limits": [0, 1]}]})",
            {"content/ragdolls/Broken.json: joints[0].bone: no bone above it has a body to join"}},
        SettingsErrorCase{
            "HingeLimitsOutOfOrder",
            "{" BODIES R"(, "joints": [{"bone": "spine", "kind": "hinge", "limits": [30, -10]}]})",
            {"content/ragdolls/Broken.json: joints[0].limits: the lower limit is above the upper one"}},
        SettingsErrorCase{
            "ConeAngleNegative",
            "{" BODIES
            R"(, "joints": [{"bone": "spine", "kind": "coneTwist", "sideSwing": -5, "frontSwing": 10,
                                           "twist": 5}]})",
            {"content/ragdolls/Broken.json: joints[0].sideSwing: must be from 0 to 180 degrees"}},
        SettingsErrorCase{"ZeroMass",
                          R"({"bodies": [{"bone": "hips", "shape": "sphere", "radius": 0.1, "mass": 0}]})",
                          {"content/ragdolls/Broken.json: bodies[0].mass: must be more than 0"}},
        SettingsErrorCase{"NegativeMass",
                          R"({"bodies": [{"bone": "hips", "shape": "sphere", "radius": 0.1, "mass": -3}]})",
                          {"content/ragdolls/Broken.json: bodies[0].mass: must be more than 0"}},
        SettingsErrorCase{"ZeroRadius",
                          R"({"bodies": [{"bone": "hips", "shape": "sphere", "radius": 0, "mass": 1}]})",
                          {"content/ragdolls/Broken.json: bodies[0].radius: must be more than 0"}},
        SettingsErrorCase{
            "FlatBox",
            R"({"bodies": [{"bone": "hips", "shape": "box", "size": [0.3, 0, 0.2], "mass": 1}]})",
            {"content/ragdolls/Broken.json: bodies[0].size: every side must be more than 0"}},
        SettingsErrorCase{
            "CapsuleWithoutEnd",
            R"({"bodies": [{"bone": "hips", "shape": "capsule", "radius": 0.1, "mass": 1}]})",
            {"content/ragdolls/Broken.json: bodies[0].end: a capsule needs the bone it ends at"}},
        SettingsErrorCase{
            "CapsuleEndingAtItself",
            R"({"bodies": [{"bone": "hips", "end": "hips", "shape": "capsule", "radius": 0.1,
                                          "mass": 1}]})",
            {"content/ragdolls/Broken.json: bodies[0].end: must be another bone than the part's own"}},
        SettingsErrorCase{"SecondBodyOnABone",
                          R"({"bodies": [{"bone": "hips", "shape": "sphere", "radius": 0.1, "mass": 1},
                                         {"bone": "hips", "shape": "sphere", "radius": 0.1, "mass": 1}]})",
                          {"content/ragdolls/Broken.json: bodies[1].bone: a second body on \"hips\""}},
        SettingsErrorCase{"NegativeKillTime",
                          "{" BODIES R"(, "killTime": -1})",
                          {"content/ragdolls/Broken.json: killTime: must be 0 or more"}},
        SettingsErrorCase{
            "UnknownShape",
            R"({"bodies": [{"bone": "hips", "shape": "cone", "radius": 0.1, "mass": 1}]})",
            {"content/ragdolls/Broken.json: bodies[0].shape: expected one of \"capsule\", \"box\", "
             "\"sphere\", found \"cone\""}}),
    ByName{});

#undef BODIES

}  // namespace
}  // namespace fl::test
