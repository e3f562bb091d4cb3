/*
 * Checks how box, sphere and capsule colliders are read from JSON, with good fields and with
 * degenerate shapes. A case names the component type, gives its JSON, lists the problems expected
 * and brings a check for the collider that was read. A bad measure is reported under its file and
 * field, and the collider is still made, with its default in place of the bad value where the case
 * looks at it.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/content_registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_content.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/storage/json.hpp"
#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/support/component_fields.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::physics::test {
namespace {

struct ColliderContentCase {
  const char* name;
  const char* type;
  const char* json;
  std::vector<std::string> problems;  // "file: field: message"
  // Gets the collider as its base class and casts it itself, so it must expect the same shape that
  // `type` names.
  std::function<void(const Collider&)> check;
};
void PrintTo(const ColliderContentCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "type", c.type, "json", c.json, "problems", c.problems);
}

class ColliderContent : public PhysicsTest, public ::testing::WithParamInterface<ColliderContentCase> {};

TEST_P(ColliderContent, ReadsTheShapeAndNamesFileAndFieldOfADegenerateOne) {
  assets::ContentRegistry registry;
  RegisterPhysicsContent(registry);
  Object& object = scene.CreateObject("crate");
  // The object stays inactive, so the checks on Enabled() see the component's own flag, which is
  // true even here unless the JSON turns it off.
  object.SetActive(false);
  const fl::test::ReadComponent read = fl::test::ReadComponentFields(
      registry, GetParam().type, object, GetParam().json, "content/templates/Crate.json", "components[0]");
  // Has to come before the cast below, which turns the pointer into a reference.
  ASSERT_NE(read.component, nullptr);
  // The whole list is compared, so one problem too many fails the test just as a missing one does.
  EXPECT_EQ(read.problems, GetParam().problems);
  GetParam().check(static_cast<const Collider&>(*read.component));
}

// The casts in these helpers are not checked at run time: calling one on another shape is
// undefined behaviour, so use the one that fits the case's type.
const auto& AsBox(const Collider& c) {
  return static_cast<const BoxCollider&>(c);
}
const auto& AsSphere(const Collider& c) {
  return static_cast<const SphereCollider&>(c);
}
const auto& AsCapsule(const Collider& c) {
  return static_cast<const CapsuleCollider&>(c);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderContent,
    ::testing::Values(
        ColliderContentCase{"Box",
                            "BoxCollider",
                            R"({"center": [0, 1, 0], "size": [2, 3, 4]})",
                            {},
                            [](const Collider& c) {
                              EXPECT_EQ(AsBox(c).Center(), glm::vec3(0, 1, 0));
                              EXPECT_EQ(AsBox(c).Size(), glm::vec3(2, 3, 4));
                              // Neither flag is in the JSON, so these are the defaults: not a
                              // trigger, and switched on.
                              EXPECT_FALSE(c.IsTrigger());
                              EXPECT_TRUE(c.Enabled());
                            }},
        ColliderContentCase{"SwitchedOffBox",
                            "BoxCollider",
                            R"({"size": [0.2, 1, 0.1], "enabled": false})",
                            {},
                            [](const Collider& c) {
                              EXPECT_FALSE(c.Enabled());
                            }},
        ColliderContentCase{
            "FlatBox",
            "BoxCollider",
            R"({"size": [2, 0, 4]})",
            {"content/templates/Crate.json: components[0].size: every side must be more than 0"},
            [](const Collider& c) {
              // A single side of 0 refuses the whole size: [2, 0, 4] leaves 1 on every side, not 2
              // and 4 on the good ones.
              EXPECT_EQ(AsBox(c).Size(), glm::vec3(1));
            }},
        ColliderContentCase{"TriggerSphere",
                            "SphereCollider",
                            R"({"radius": 2.5, "isTrigger": true})",
                            {},
                            [](const Collider& c) {
                              EXPECT_EQ(AsSphere(c).Radius(), 2.5f);
                              EXPECT_TRUE(c.IsTrigger());
                            }},
        ColliderContentCase{"SphereWithoutRadius",
                            "SphereCollider",
                            R"({"radius": 0})",
                            {"content/templates/Crate.json: components[0].radius: must be more than 0"},
                            [](const Collider& c) {
                              // Asks only for a radius above 0, so the default may change without
                              // breaking this case.
                              EXPECT_GT(AsSphere(c).Radius(), 0.f);
                            }},
        ColliderContentCase{"Capsule",
                            "CapsuleCollider",
                            R"({"radius": 0.3, "height": 2, "direction": 2})",
                            {},
                            [](const Collider& c) {
                              EXPECT_EQ(AsCapsule(c).Radius(), 0.3f);
                              EXPECT_EQ(AsCapsule(c).Height(), 2.f);
                              EXPECT_EQ(AsCapsule(c).Direction(), 2);
                            }},
        ColliderContentCase{
            "CapsuleAlongNoAxis",
            "CapsuleCollider",
            R"({"direction": 3, "height": -1})",
            {"content/templates/Crate.json: components[0].height: must be 0 or more",
             "content/templates/Crate.json: components[0].direction: must be 0 (X), 1 (Y) or 2 (Z)"},
            [](const Collider& c) {
              // Both bad fields are reported, height first although the JSON has direction first,
              // so the order of the problems does not follow the text. The refused 3 leaves the
              // direction at 1, the Y axis.
              EXPECT_EQ(AsCapsule(c).Direction(), 1);
            }}),
    fl::test::ByName{});

}  // namespace
}  // namespace fl::physics::test
