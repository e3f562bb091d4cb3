/*
 * Reads a RigidBody from JSON through the content registry and checks both the resulting body and
 * the problems reported. Each case registers the physics content in a fresh registry, reads the
 * fields onto an object in the fixture's scene, then compares the problem texts, mass and
 * kinematic flag. A refused value is reported and does not stop the read, so a component is still
 * expected.
 */
#include <string>
#include <vector>

#include "engine/assets/content_registry.hpp"
#include "engine/physics/physics_content.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/storage/json.hpp"
#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/support/component_fields.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::physics::test {
namespace {

struct BodyContentCase {
  const char* name;
  const char* json;
  std::vector<std::string> problems;  // "file: field: message"
  // The mass after reading; a refused mass leaves the default of 1.
  float mass;
  bool isKinematic;
};
void PrintTo(const BodyContentCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "json", c.json, "problems", c.problems);
}

class RigidBodyContent : public PhysicsTest, public ::testing::WithParamInterface<BodyContentCase> {};

TEST_P(RigidBodyContent, ReadsTheFieldsAndNamesFileAndFieldOfBadOnes) {
  assets::ContentRegistry registry;
  RegisterPhysicsContent(registry);
  Object& object = scene.CreateObject("crate");
  // Done before the component is added, so the body gets its fields on an object that is not
  // active.
  object.SetActive(false);
  // The last two arguments supply the start of each problem text: the file, then the path that the
  // field name is appended to, as in "components[1].mass".
  const fl::test::ReadComponent read = fl::test::ReadComponentFields(
      registry, "RigidBody", object, GetParam().json, "content/templates/Crate.json", "components[1]");
  // Has to stop the test here, because the pointer is dereferenced below.
  ASSERT_NE(read.component, nullptr);
  EXPECT_EQ(read.problems, GetParam().problems);
  const Component& component = *read.component;
  // An unchecked cast: it relies on the name "RigidBody" creating exactly that type.
  const auto& body = static_cast<const RigidBody&>(component);
  EXPECT_EQ(body.Mass(), GetParam().mass);
  EXPECT_EQ(body.IsKinematic(), GetParam().isKinematic);
}

// Whether a mass of 0 is accepted depends on isKinematic: with it the body keeps 0, without it the
// mass is reported and stays 1. For gravity and drag the cases check only that reading reports the
// right problems, not the stored values.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigidBodyContent,
    ::testing::Values(
        BodyContentCase{"Defaults", "{}", {}, 1.f, false},
        BodyContentCase{"AllFields",
                        R"({"mass": 3, "isKinematic": false, "useGravity": false, "linearDrag": 3,
                            "angularDrag": 0.5})",
                        {},
                        3.f,
                        false},
        BodyContentCase{"KinematicWithoutMass", R"({"mass": 0, "isKinematic": true})", {}, 0.f, true},
        BodyContentCase{"ZeroMass",
                        R"({"mass": 0})",
                        {"content/templates/Crate.json: components[1].mass: must be more than 0 for a body "
                         "that is not kinematic"},
                        1.f,
                        false},
        BodyContentCase{"NegativeMass",
                        R"({"mass": -2})",
                        {"content/templates/Crate.json: components[1].mass: must be more than 0 for a body "
                         "that is not kinematic"},
                        1.f,
                        false},
        BodyContentCase{"NegativeDrag",
                        R"({"linearDrag": -1})",
                        {"content/templates/Crate.json: components[1].linearDrag: must be 0 or more"},
                        1.f,
                        false}),
    fl::test::ByName{});

}  // namespace
}  // namespace fl::physics::test
