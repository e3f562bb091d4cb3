/*
 * Checks how the camera components are read from JSON, both the accepted fields and the exact
 * wording of each problem. The parameterised test reads one component straight from a JSON string
 * and compares the reported problems. The last test takes the whole route instead: a template file
 * on disk, a registry, a database and an instance in the scene, whose references must land on the
 * instance's own objects.
 */
#include "engine/cameras/cameras_content.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/assets/template_asset.hpp"
#include "tests/engine_cameras/cameras_fixture.hpp"
#include "tests/support/component_fields.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {
namespace {

struct ContentCase {
  const char* name;
  const char* type;
  const char* json;
  // Empty when the JSON is expected to be accepted. Order counts, since the whole list is
  // compared.
  std::vector<std::string> problems;  // "file: field: message"
};
// GoogleTest finds this through the namespace of ContentCase and uses it to show the case when a
// check fails.
void PrintTo(const ContentCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "type", c.type, "json", c.json, "problems", c.problems);
}

class CamerasContent : public CamerasTest, public testing::WithParamInterface<ContentCase> {};

TEST_P(CamerasContent, ReadsTheFieldsAndNamesTheFieldOfBadOnes) {
  assets::ContentRegistry registry;
  RegisterCamerasContent(registry);
  Object& object = scene_.CreateObject("Cameras");
  object.SetActive(false);
  // The last two arguments are the file and the field path that the problems begin with, which is
  // why the expected texts start with "content/templates/Cameras.json: components[0]". No such
  // file is read here; the JSON comes from the case.
  const ReadComponent read = ReadComponentFields(registry, GetParam().type, object, GetParam().json,
                                                 "content/templates/Cameras.json", "components[0]");
  // Holds for the faulty cases too: a bad field is reported as a problem and the component is
  // still handed back.
  ASSERT_NE(read.component, nullptr);
  EXPECT_EQ(read.problems, GetParam().problems);
}

// The limits differ by field: damping and blend time may be 0, as the accepted defaultBlendTime of
// 0 shows, while a field of view of exactly 180 is already refused. The last case has three faults
// in one member and expects all three, so reading goes on after the first problem, and the missing
// target is listed ahead of the weight and radius.
INSTANTIATE_TEST_SUITE_P(
    Cases, CamerasContent,
    testing::Values(
        ContentCase{"virtual camera fields",
                    "VirtualCamera",
                    R"({"priority": 3, "followOffset": [1, 2, 3], "damping": 0.5, "aimOffset": [0, 1, 0],
                        "fieldOfView": 50})",
                    {}},
        ContentCase{"negative damping",
                    "VirtualCamera",
                    R"({"damping": -1})",
                    {"content/templates/Cameras.json: components[0].damping: must be 0 or more seconds"}},
        ContentCase{
            "flat field of view",
            "VirtualCamera",
            R"({"fieldOfView": 180})",
            {"content/templates/Cameras.json: components[0].fieldOfView: must be more than 0 and less "
             "than 180 degrees"}},
        ContentCase{"misspelt field",
                    "VirtualCamera",
                    R"({"prority": 3})",
                    {"content/templates/Cameras.json: components[0].prority: unknown field"}},
        ContentCase{"brain fields", "CameraBrain", R"({"defaultBlendTime": 0, "blendEase": "outQuad"})", {}},
        ContentCase{"negative blend time",
                    "CameraBrain",
                    R"({"defaultBlendTime": -0.5})",
                    {"content/templates/Cameras.json: components[0].defaultBlendTime: must be 0 or more "
                     "seconds"}},
        ContentCase{
            "unknown ease",
            "CameraBrain",
            R"({"blendEase": "bouncy"})",
            {"content/templates/Cameras.json: components[0].blendEase: expected one of \"linear\", "
             "\"outQuad\", \"inCubic\", \"outCubic\", \"inOutCubic\", \"outBack\", found \"bouncy\""}},
        ContentCase{
            "member without a target, with a negative weight and radius",
            "CameraTargetGroup",
            R"({"members": [{"weight": -1, "radius": -0.5}]})",
            {"content/templates/Cameras.json: components[0].members[0].target: missing required field",
             "content/templates/Cameras.json: components[0].members[0].weight: must be 0 or more",
             "content/templates/Cameras.json: components[0].members[0].radius: must be 0 or more"}}),
    ByName{});

// Targets name objects of the template they sit in; they are set before anything awakes.
TEST_F(CamerasTest, ATemplatesTargetsPointAtItsOwnObjects) {
  TempDir dir;
  // The file's name without its extension is the name the template is fetched by below. Player is
  // listed before Group, and both are named by plain paths from the template's root, without the
  // root's own name.
  WriteContentFiles(dir.Path(), {{"templates/Fight Shot.json", R"({
    "components": [{"type": "VirtualCamera", "priority": 7, "follow": "Group", "lookAt": "Player"}],
    "children": [
      {"name": "Player", "components": []},
      {"name": "Group", "components": [
        {"type": "CameraTargetGroup", "members": [{"target": "Player", "weight": 2, "radius": 0.5}]}]}
    ]
  })"}});
  const assets::ContentRegistry registry = RegistryOf({RegisterCamerasContent});
  const assets::ContentDatabase content(registry, dir.Path());
  Object& shotObject = scene_.Instantiate(content.Get<assets::TemplateAsset>("Fight Shot"));
  const auto* shot = shotObject.GetComponent<VirtualCamera>();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->priority, 7);
  // Looked up in the instance itself, so the comparisons below fail if a reference led to anything
  // outside this tree.
  Transform* group = shotObject.GetTransform().Find("Group");
  Transform* player = shotObject.GetTransform().Find("Player");
  ASSERT_NE(group, nullptr);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(shot->follow, group);
  EXPECT_EQ(shot->lookAt, player);
  const auto& members = group->GetObject().GetComponent<CameraTargetGroup>()->Members();
  ASSERT_EQ(members.size(), 1u);
  // Group and Player are siblings, yet the member's target is just "Player": paths start at the
  // template's root, not at the object that carries the component.
  EXPECT_EQ(members[0].object.Get(), &player->GetObject());
  EXPECT_FLOAT_EQ(members[0].weight, 2.f);
  EXPECT_FLOAT_EQ(members[0].radius, 0.5f);
}

}  // namespace
}  // namespace fl::test
