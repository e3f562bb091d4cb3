/*
 * Checks that a raycast sees a change made to a collider since the previous raycast. Each case
 * first casts at an untouched sphere, which makes the world work out its shape and bounds, then
 * applies one change and casts again with the same mask and trigger setting. The difference
 * between both answers thus comes from the change, or from a moved ray origin where the case gives
 * one. A stale cached shape, bound or filter would fail the second check.
 */
#include <functional>
#include <optional>
#include <string>

#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/engine_physics/physics_printers.hpp"

namespace fl::physics::test {
namespace {

// A change made to a collider between two queries, and what the second query then finds.
struct ChangeCase {
  const char* name;
  // Runs on the target after the first query, so anything cached by that query is already in
  // place.
  std::function<void(SphereCollider&)> change;
  LayerMask mask;
  TriggerInteraction triggers;
  std::optional<float> distance;  // nothing: the second query misses
  glm::vec3 secondOrigin{0.f};    // the second query runs along +Z from here
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "mask", c.mask, "triggers", c.triggers, "distance", c.distance,
                        "secondOrigin", c.secondOrigin);
}

class QueryChanges : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(QueryChanges, AreSeenByTheNextQuery) {
  const ChangeCase& change = GetParam();
  SphereCollider& target = AddSphere("target", {0, 0, 5}, 1.f);
  // Lies on the same line behind the target, so a second query that loses the target can still hit
  // something.
  AddSphere("far", {0, 0, 20}, 1.f);
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  const auto before = world.Raycast(ray, kInfinity, change.mask, change.triggers);
  // The first query has to succeed, or the second would prove nothing about the change. The
  // sphere's front is at 5 - 1 = 4.
  ASSERT_TRUE(before);
  ASSERT_NEAR(before->distance, 4.f, kTolerance);

  change.change(target);
  const auto after =
      world.Raycast({change.secondOrigin, ray.direction}, kInfinity, change.mask, change.triggers);
  if (!change.distance) {
    // A miss means only that the target is not hit; the far sphere may well be.
    EXPECT_FALSE(after && after->collider == &target);
    return;
  }
  ASSERT_TRUE(after);
  EXPECT_EQ(after->collider, &target);
  EXPECT_NEAR(after->distance, *change.distance, kTolerance);
}

// Expected distances are the centre's Z less the radius: radius 2 gives 5 - 2 = 3, a centre offset
// of -2 gives 3 - 1 = 2, and a move to 8 gives 7.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, QueryChanges,
    ::testing::Values(
        ChangeCase{"Radius", [](SphereCollider& c) { c.SetRadius(2.f); }, LayerMask::All(),
                   TriggerInteraction::Collide, 3.f},
        ChangeCase{"Center",
                   [](SphereCollider& c) {
                     c.SetCenter({0, 0, -2});
                   },
                   LayerMask::All(), TriggerInteraction::Collide, 2.f},
        ChangeCase{"BecameTrigger", [](SphereCollider& c) { c.SetTrigger(true); }, LayerMask::All(),
                   TriggerInteraction::Ignore, std::nullopt},
        ChangeCase{"Layer", [](SphereCollider& c) { c.GetObject().SetLayer(3); }, LayerMask::Only(0),
                   TriggerInteraction::Collide, std::nullopt},
        ChangeCase{"Moved",
                   [](SphereCollider& c) {
                     c.GetTransform().SetPosition({0, 0, 8});
                   },
                   LayerMask::All(), TriggerInteraction::Collide, 7.f},
        // The collider rebuilds its shape for the other caller; the world must not keep its old bounds.
        ChangeCase{"MovedAndReadElsewhere",
                   [](SphereCollider& c) {
                     // Moves sideways off the first ray, so the second one starts at X 4 and must
                     // find the sphere at its new place, again 4 away.
                     c.GetTransform().SetPosition({4, 0, 5});
                     // Called for its side effect on the collider; the returned point is of no
                     // interest.
                     c.ClosestPoint({0, 0, 0});
                   },
                   LayerMask::All(),
                   TriggerInteraction::Collide,
                   4.f,
                   {4, 0, 0}},
        ChangeCase{"ChangedWhileDisabled",
                   [](SphereCollider& c) {
                     // The radius changes while the collider is out of the queries, so re-enabling
                     // must bring in the new size, not the one it left with.
                     c.SetEnabled(false);
                     c.SetRadius(2.f);
                     c.SetEnabled(true);
                   },
                   LayerMask::All(), TriggerInteraction::Collide, 3.f},
        ChangeCase{"ParentMoved",
                   [](SphereCollider& c) {
                     Object& parent = c.GetScene().CreateObject("parent");
                     // The parent is still at the origin here, so attaching does not move the
                     // target. Only the parent's later move carries it to Z 8, without a call on
                     // the target's own transform.
                     c.GetTransform().SetParent(&parent.GetTransform());
                     parent.GetTransform().SetPosition({0, 0, 3});
                   },
                   LayerMask::All(), TriggerInteraction::Collide, 7.f}),
    fl::test::ByName{});

}  // namespace
}  // namespace fl::physics::test
