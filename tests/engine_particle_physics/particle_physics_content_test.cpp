/*
 * Checks how a ParticleCollision is read from JSON when fields are given, left out or bad. A case
 * reads one component onto an object through ReadComponentFields, then compares the problems
 * reported and the settings that result. A bad value does not stop the read: the component is
 * still made, and the tests expect a default or the good part of the value in its place.
 */
#include <string>
#include <vector>

#include "engine/assets/content_registry.hpp"
#include "engine/particle_physics/particle_collision.hpp"
#include "engine/particle_physics/particle_physics_content.hpp"
#include "engine/storage/json.hpp"
#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/support/component_fields.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::physics::test {
namespace {

// One JSON text with the problems and settings it should lead to. There is no expected value for
// radiusScale or hitTriggers, so the cases show only whether these are read without a problem.
struct CollisionContentCase {
  const char* name;
  const char* json;
  std::vector<std::string> problems;  // "file: field: message"
  bool enabled;
  LayerMask collidesWith;
  ParticleHitResponse response;
  float bounciness;
};
void PrintTo(const CollisionContentCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "json", c.json, "problems", c.problems, "mask",
                        c.collidesWith.Bits());
}

class ParticleCollisionContent : public PhysicsTest,
                                 public ::testing::WithParamInterface<CollisionContentCase> {};

TEST_P(ParticleCollisionContent, ReadsTheFieldsAndNamesFileAndFieldOfBadOnes) {
  assets::ContentRegistry registry;
  RegisterParticlePhysicsContent(registry);
  Object& object = scene.CreateObject("flames");
  object.SetActive(false);
  const fl::test::ReadComponent read =
      fl::test::ReadComponentFields(registry, "ParticleCollision", object, GetParam().json,
                                    "content/templates/Flamer.json", "components[2]");
  // The component is dereferenced below, so a failed read has to end the test here.
  ASSERT_NE(read.component, nullptr);
  EXPECT_EQ(read.problems, GetParam().problems);
  const Component& component = *read.component;
  const auto& collision = static_cast<const ParticleCollision&>(component);
  EXPECT_EQ(collision.Enabled(), GetParam().enabled);
  EXPECT_EQ(collision.collidesWith, GetParam().collidesWith);
  EXPECT_EQ(collision.response, GetParam().response);
  EXPECT_EQ(collision.bounciness, GetParam().bounciness);
}

constexpr auto kKill = ParticleHitResponse::Kill;

// A missing layer list means every layer and an empty one means none. A bad entry costs only
// itself: [3, 32] still leaves layer 3. A bounciness of 1.5 is refused rather than clamped to 1,
// so the default 0.5 stays, and the bad radiusScale beside it is reported as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleCollisionContent,
    ::testing::Values(
        CollisionContentCase{"Defaults", "{}", {}, true, LayerMask::All(), kKill, 0.5f},
        CollisionContentCase{"AllFields",
                             R"({"enabled": false, "collidesWith": [9, 12], "response": "bounce",
                                 "bounciness": 0.8, "radiusScale": 2, "hitTriggers": true})",
                             {},
                             false,
                             LayerMask::Of({9, 12}),
                             ParticleHitResponse::Bounce,
                             0.8f},
        CollisionContentCase{"NoLayers", R"({"collidesWith": []})", {}, true, LayerMask::None(), kKill, 0.5f},
        CollisionContentCase{
            "LayerOutOfRange",
            R"({"collidesWith": [3, 32]})",
            {"content/templates/Flamer.json: components[2].collidesWith: layer 32 is not in 0..31"},
            true,
            LayerMask::Only(3),
            kKill,
            0.5f},
        CollisionContentCase{"UnknownResponse",
                             R"({"response": "explode"})",
                             {"content/templates/Flamer.json: components[2].response: \"explode\" is neither "
                              "\"kill\" nor \"bounce\""},
                             true,
                             LayerMask::All(),
                             kKill,
                             0.5f},
        CollisionContentCase{"BouncinessAboveOne",
                             R"({"bounciness": 1.5, "radiusScale": -1})",
                             {"content/templates/Flamer.json: components[2].bounciness: must be from 0 to 1",
                              "content/templates/Flamer.json: components[2].radiusScale: must be 0 or more"},
                             true,
                             LayerMask::All(),
                             kKill,
                             0.5f}),
    fl::test::ByName{});

}  // namespace
}  // namespace fl::physics::test
