/*
 * Checks shape overlap at two levels. A table of shape pairs goes straight to the Overlaps
 * function, in both argument orders. The fixture tests then place colliders in a scene and ask the
 * world which of them a sphere or box touches, comparing object names. Those queries also cover
 * layer and trigger filters, rejected sizes, and colliders that move or are disabled between two
 * calls.
 */
#include <string>
#include <vector>

#include "engine/physics/shapes/overlap.hpp"
#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/engine_physics/physics_printers.hpp"

namespace fl::physics::test {
namespace {

// Keeps the order of the query's result, so the comparisons below check order as well as
// membership.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (const Collider* collider : colliders) names.push_back(PhysicsTest::NameOf(collider));
  return names;
}

// Takes half extents, so {1, 1, 1} is a cube two units wide. The columns of the rotation matrix
// become the box's own axes in world space.
BoxShape Box(const glm::vec3& center, const glm::vec3& halfExtents,
             const glm::quat& rotation = {1, 0, 0, 0}) {
  return BoxShape{center, glm::mat3_cast(rotation), halfExtents};
}

struct PairCase {
  const char* name;
  Shape first;
  Shape second;
  bool overlaps;
};
void PrintTo(const PairCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "first", c.first, "second", c.second, "overlaps", c.overlaps);
}

class ShapeOverlap : public ::testing::TestWithParam<PairCase> {};

// The two shapes may be of different types, so each order can take another path through the
// overlap code; both must give the same answer.
TEST_P(ShapeOverlap, AgreesInBothOrders) {
  EXPECT_EQ(Overlaps(GetParam().first, GetParam().second), GetParam().overlaps);
  EXPECT_EQ(Overlaps(GetParam().second, GetParam().first), GetParam().overlaps);
}

// The pairs sit close to either side of contact, and touching counts as overlap: two unit spheres
// 2 apart overlap. A sphere centred at (1.5, 1.5) is 0.707 from the box corner (1, 1), beyond its
// radius of 0.6; at (1.4, 1.4) it is 0.566 away and touches. A cube turned 45 degrees reaches
// 1.414 along X, so the sphere spanning 1.35 to 1.55 meets it and the one starting at 1.5 does
// not. The slanted capsule passes the corner at 0.424, more than its radius of 0.2.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlap,
    ::testing::Values(
        PairCase{"SpheresApart", SphereShape{{0, 0, 0}, 1}, SphereShape{{2.1f, 0, 0}, 1}, false},
        PairCase{"SpheresTouching", SphereShape{{0, 0, 0}, 1}, SphereShape{{2, 0, 0}, 1}, true},
        PairCase{"SphereNearBoxCorner", SphereShape{{1.5f, 1.5f, 0}, 0.6f}, Box({0, 0, 0}, {1, 1, 1}), false},
        PairCase{"SphereOnBoxCorner", SphereShape{{1.4f, 1.4f, 0}, 0.6f}, Box({0, 0, 0}, {1, 1, 1}), true},
        PairCase{"SphereInsideBox", SphereShape{{0.2f, 0, 0}, 0.1f}, Box({0, 0, 0}, {1, 1, 1}), true},
        PairCase{"SphereBesideRotatedBox", SphereShape{{1.6f, 0, 0}, 0.1f},
                 Box({0, 0, 0}, {1, 1, 1}, Degrees(45, {0, 0, 1})), false},
        PairCase{"SphereAtRotatedBoxCorner", SphereShape{{1.45f, 0, 0}, 0.1f},
                 Box({0, 0, 0}, {1, 1, 1}, Degrees(45, {0, 0, 1})), true},
        PairCase{"SphereBesideCapsule", SphereShape{{1.2f, 0.5f, 0}, 0.5f},
                 CapsuleShape{{0, -1, 0}, {0, 1, 0}, 0.6f}, false},
        PairCase{"SphereOnCapsule", SphereShape{{1, 0.5f, 0}, 0.5f},
                 CapsuleShape{{0, -1, 0}, {0, 1, 0}, 0.6f}, true},
        PairCase{"BoxesApart", Box({0, 0, 0}, {1, 1, 1}), Box({2.5f, 0, 0}, {1, 1, 1}), false},
        PairCase{"BoxesOverlapping", Box({0, 0, 0}, {1, 1, 1}), Box({1.9f, 1.9f, 0}, {1, 1, 1}), true},
        // Turned differently: only the second box's own X face keeps them apart.
        PairCase{"TurnedBoxesApart", Box({0, 0, 0}, {1, 1, 1}, Degrees(45, {0, 0, 1})),
                 Box({2.5f, 0, 1.5f}, {1, 1, 1}, Degrees(45, {1, 0, 0})), false},
        PairCase{"TurnedBoxesTouching", Box({0, 0, 0}, {1, 1, 1}, Degrees(45, {0, 0, 1})),
                 Box({2.3f, 0, 1.5f}, {1, 1, 1}, Degrees(45, {1, 0, 0})), true},
        PairCase{"RotatedBoxReachesOver", Box({0, 0, 0}, {1, 1, 1}, Degrees(45, {0, 0, 1})),
                 Box({2.3f, 0, 0}, {1, 1, 1}), true},
        PairCase{"CapsuleBesideBox", CapsuleShape{{1.5f, -3, 0}, {1.5f, 3, 0}, 0.4f},
                 Box({0, 0, 0}, {1, 1, 1}), false},
        PairCase{"CapsuleAlongBox", CapsuleShape{{1.3f, -3, 0}, {1.3f, 3, 0}, 0.4f},
                 Box({0, 0, 0}, {1, 1, 1}), true},
        PairCase{"CapsuleThroughBox", CapsuleShape{{-3, -3, 0}, {3, 3, 0}, 0.1f}, Box({0, 0, 0}, {1, 1, 1}),
                 true},
        PairCase{"CapsuleMissingBoxCorner", CapsuleShape{{2.6f, 0, 0}, {0, 2.6f, 0}, 0.2f},
                 Box({0, 0, 0}, {1, 1, 1}), false},
        PairCase{"CapsulesCrossing", CapsuleShape{{-1, 0, 0}, {1, 0, 0}, 0.2f},
                 CapsuleShape{{0, -1, 0.3f}, {0, 1, 0.3f}, 0.2f}, true},
        PairCase{"CapsulesParallelApart", CapsuleShape{{-1, 0, 0}, {1, 0, 0}, 0.2f},
                 CapsuleShape{{-1, 0.5f, 0}, {1, 0.5f, 0}, 0.2f}, false},
        PairCase{"CapsulesEndToEnd", CapsuleShape{{-1, 0, 0}, {1, 0, 0}, 0.2f},
                 CapsuleShape{{1.35f, 0, 0}, {3, 0, 0}, 0.2f}, true}),
    fl::test::ByName{});

using Overlaps = PhysicsTest;

// Results come in the order the colliders were enabled, not by distance: the crate's near face is
// 1.5 away and the ball's surface only 0.5, yet the crate is first. The pillar starts 4.5 away,
// outside the radius of 1.6.
TEST_F(Overlaps, FindCollidersTouchingASphereInEnableOrder) {
  AddBox("crate", {2, 0, 0}, {1, 1, 1});
  AddSphere("ball", {0, 0, 1}, 0.5f);
  AddCapsule("pillar", {0, 0, -5}, 0.5f, 2.f);
  // Both a trigger and alone on layer 5, so one object serves the trigger filter and the layer
  // filter below.
  AddSphere("pickup", {-1, 0, 0}, 0.2f, 5).SetTrigger(true);
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 1.6f)),
            (std::vector<std::string>{"crate", "ball", "pickup"}));
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 1.6f, LayerMask::All(), TriggerInteraction::Ignore)),
            (std::vector<std::string>{"crate", "ball"}));
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 1.6f, LayerMask::Only(5))),
            (std::vector<std::string>{"pickup"}));
  // A negative radius is an error of the caller and throws; it does not count as an empty query.
  EXPECT_THROW(world.OverlapSphere({0, 0, 0}, -1.f), std::invalid_argument);
}

// Both spheres lie 2.83 from the origin. The thin box reaches 3 along the turned X axis and so
// takes in the first, while the second lies square to it, far beyond its half width of 0.2.
TEST_F(Overlaps, FindCollidersTouchingATurnedBox) {
  AddSphere("onDiagonal", {2, 2, 0}, 0.3f);
  AddSphere("offDiagonal", {2, -2, 0}, 0.3f);
  const glm::quat diagonal = Degrees(45, {0, 0, 1});
  EXPECT_EQ(Names(world.OverlapBox({0, 0, 0}, {3, 0.2f, 0.2f}, diagonal)),
            (std::vector<std::string>{"onDiagonal"}));
  // Without a rotation the box spans -3 to 3 in X and Y, which covers both spheres.
  EXPECT_EQ(Names(world.OverlapBox({0, 0, 0}, {3, 3, 0.2f})),
            (std::vector<std::string>{"onDiagonal", "offDiagonal"}));
  // One negative half extent is enough to have the whole query refused.
  EXPECT_THROW(world.OverlapBox({0, 0, 0}, {1, -1, 1}), std::invalid_argument);
}

TEST_F(Overlaps, FollowTransformsAndSkipDisabledColliders) {
  SphereCollider& ball = AddSphere("ball", {5, 0, 0}, 0.5f);
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.f).empty());
  // Nothing tells the world about the move; the next query must notice it by itself. The ball's
  // near side is then 0.5 away, within the radius of 1.
  ball.GetTransform().SetPosition({1, 0, 0});
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 1.f)), (std::vector<std::string>{"ball"}));
  ball.SetEnabled(false);
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.f).empty());
}

}  // namespace
}  // namespace fl::physics::test
