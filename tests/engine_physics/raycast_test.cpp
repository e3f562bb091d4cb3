/*
 * Casts rays into a scene and checks which colliders they meet, in which order, and at what
 * distance, point and normal. One table fires a single ray at one shape per case; another sends
 * the same ray through four spheres under different masks and trigger settings. The other tests
 * build small scenes by hand and often change them between two casts, because a query must answer
 * for the scene as it stands at that moment. Distances are world units along the ray, whatever the
 * length of its direction.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/engine_physics/physics_printers.hpp"

namespace fl::physics::test {
namespace {

using Raycasts = PhysicsTest;

// One shape, one ray and the expected hit. The normal is of unit length and points out of the
// surface, against the ray.
struct SurfaceCase {
  const char* name;
  // Receives the running test, since the scene does not exist yet when the cases are listed; it
  // must name its object "target".
  std::function<void(PhysicsTest&)> build;
  Ray ray;
  float distance;
  glm::vec3 point;
  glm::vec3 normal;
};
void PrintTo(const SurfaceCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "ray", c.ray, "distance", c.distance, "point", c.point, "normal",
                        c.normal);
}

class RaycastSurface : public PhysicsTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(RaycastSurface, HitsTheFirstSurfaceWithItsNormal) {
  GetParam().build(*this);
  const auto hit = world.Raycast(GetParam().ray);
  // Stops the test on a miss, as the lines below read through the hit.
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit->collider), "target");
  EXPECT_NEAR(hit->distance, GetParam().distance, kTolerance);
  ExpectNear(hit->point, GetParam().point);
  ExpectNear(hit->normal, GetParam().normal);
}

const glm::vec3 kForward(0.f, 0.f, 1.f);

INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastSurface,
    ::testing::Values(SurfaceCase{"Sphere",
                                  [](PhysicsTest& t) {
                                    // The front of the sphere is at 5 - 1 = 4.
                                    t.AddSphere("target", {0, 0, 5}, 1.f);
                                  },
                                  {{0, 0, 0}, kForward},
                                  4.f,
                                  {0, 0, 4},
                                  {0, 0, -1}},
                      SurfaceCase{"SphereOffCentre",
                                  [](PhysicsTest& t) {
                                    // At 0.6 off the axis the surface lies sqrt(1 - 0.36) = 0.8
                                    // before the centre, so the hit is at 4.2. The normal is the
                                    // offset from the centre divided by the radius of 1.
                                    t.AddSphere("target", {0, 0, 5}, 1.f);
                                  },
                                  {{0.6f, 0, 0}, kForward},
                                  4.2f,
                                  {0.6f, 0, 4.2f},
                                  {0.6f, 0, -0.8f}},
                      SurfaceCase{"Box",
                                  [](PhysicsTest& t) {
                                    // Away from the middle of the face the distance and normal
                                    // stay the same, unlike on a sphere.
                                    t.AddBox("target", {0, 0, 5}, {2, 2, 2});
                                  },
                                  {{0.5f, 0.5f, 0}, kForward},
                                  4.f,
                                  {0.5f, 0.5f, 4},
                                  {0, 0, -1}},
                      SurfaceCase{"BoxFromBelow",
                                  [](PhysicsTest& t) {
                                    // The ray's direction has length 2, yet the distance from Y -3
                                    // to the face at -1 is 2, not 1 step of that direction.
                                    t.AddBox("target", {0, 0, 0}, {2, 2, 2});
                                  },
                                  {{0.2f, -3, 0}, {0, 2, 0}},
                                  2.f,
                                  {0.2f, -1, 0},
                                  {0, -1, 0}},
                      // Turned a quarter about Y, the long X side now lies along Z.
                      SurfaceCase{"RotatedBox",
                                  [](PhysicsTest& t) {
                                    // Half of the long side now faces the ray: 5 - 2 = 3. An
                                    // unturned box would be hit at 4.5.
                                    t.AddBox("target", {0, 0, 5}, {4, 1, 1}, Degrees(90, {0, 1, 0}));
                                  },
                                  {{0, 0, 0}, kForward},
                                  3.f,
                                  {0, 0, 3},
                                  {0, 0, -1}},
                      SurfaceCase{"BoxTurnedOntoItsEdge",
                                  [](PhysicsTest& t) {
                                    // The nearest edge is sqrt(2) before the centre, at about
                                    // 3.586. The face slopes back at 45 degrees, so a ray 0.5 to
                                    // the side goes 0.5 further, to about 4.086.
                                    t.AddBox("target", {0, 0, 5}, {2, 2, 2}, Degrees(45, {0, 1, 0}));
                                  },
                                  {{0.5f, 0, 0}, kForward},
                                  5.f - std::sqrt(2.f) + 0.5f,
                                  {0.5f, 0, 5.f - std::sqrt(2.f) + 0.5f},
                                  glm::normalize(glm::vec3(1, 0, -1))},
                      SurfaceCase{"CapsuleEndOn",
                                  [](PhysicsTest& t) {
                                    // Lying along Z, the capsule reaches half its height, 1.5,
                                    // toward the ray, caps included.
                                    t.AddCapsule("target", {0, 0, 5}, 0.5f, 3.f, 2);
                                  },
                                  {{0, 0, 0}, kForward},
                                  3.5f,
                                  {0, 0, 3.5f},
                                  {0, 0, -1}},
                      SurfaceCase{"CapsuleSide",
                                  [](PhysicsTest& t) {
                                    // The straight part spans Y -1 to 1, so 0.9 still meets the
                                    // side, one radius before the axis.
                                    t.AddCapsule("target", {0, 0, 5}, 0.5f, 3.f, 1);
                                  },
                                  {{0, 0.9f, 0}, kForward},
                                  4.5f,
                                  {0, 0.9f, 4.5f},
                                  {0, 0, -1}},
                      SurfaceCase{"CapsuleAlongX",
                                  [](PhysicsTest& t) {
                                    // The end cap reaches X -1.5, which is 0.5 from the origin of
                                    // the ray at -2.
                                    t.AddCapsule("target", {0, 0, 5}, 0.5f, 3.f, 0);
                                  },
                                  {{-2, 0, 5}, {1, 0, 0}},
                                  0.5f,
                                  {-1.5f, 0, 5},
                                  {-1, 0, 0}},
                      SurfaceCase{"CapsuleCapFromTheSide",
                                  [](PhysicsTest& t) {
                                    // Y 1.3 is 0.3 above the end of the straight part, so the cap
                                    // is hit sqrt(0.25 - 0.09) = 0.4 before the axis. The normal
                                    // is (0, 0.3, -0.4) divided by the radius of 0.5.
                                    t.AddCapsule("target", {0, 0, 5}, 0.5f, 3.f, 1);
                                  },
                                  {{0, 1.3f, 0}, kForward},
                                  4.6f,
                                  {0, 1.3f, 4.6f},
                                  {0, 0.6f, -0.8f}}),
    fl::test::ByName{});

// The colliders are added out of order, so a result in order of creation would fail. Their fronts
// are at 2.5, 5.5 and 8; the fourth is 3 to the side with a radius of 1 and is passed by.
TEST_F(Raycasts, ReportTheNearestHitAndAllHitsNearestFirst) {
  AddSphere("far", {0, 0, 9}, 1.f);
  AddBox("near", {0, 0, 3}, {1, 1, 1});
  AddCapsule("middle", {0, 0, 6}, 0.5f, 2.f);
  AddSphere("aside", {3, 0, 6}, 1.f);

  EXPECT_EQ(NameOf(world.Raycast({{0, 0, 0}, {0, 0, 1}})->collider), "near");
  std::vector<std::string> order;
  for (const RaycastHit& hit : world.RaycastAll({{0, 0, 0}, {0, 0, 1}}))
    order.push_back(NameOf(hit.collider));
  EXPECT_EQ(order, (std::vector<std::string>{"near", "middle", "far"}));
}

// The maximum is inclusive: the surface at exactly 4 is hit with a limit of 4 and missed with 3.9.
TEST_F(Raycasts, StopAtTheMaximumDistanceAndReachAnyDistanceByDefault) {
  AddSphere("near", {0, 0, 5}, 1.f);
  AddSphere("distant", {0, 0, 100000}, 1.f);
  EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, 3.9f));
  EXPECT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, 4.f));
  EXPECT_EQ(world.RaycastAll({{0, 0, 0}, {0, 0, 1}}).size(), 2u);
  EXPECT_EQ(world.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 10.f).size(), 1u);
}

TEST_F(Raycasts, NormaliseTheDirectionAndIgnoreEmptyRequests) {
  AddSphere("target", {0, 0, 5}, 1.f);
  // With a direction of length 10, an unnormalised distance would come out as 0.4.
  EXPECT_NEAR(world.Raycast({{0, 0, 0}, {0, 0, 10}})->distance, 4.f, kTolerance);
  // A zero direction, a negative maximum and a NaN maximum find nothing and do not throw.
  EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 0}}));
  EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, -1.f));
  EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, std::numeric_limits<float>::quiet_NaN()));
}

struct MaskCase {
  const char* name;
  LayerMask mask;
  TriggerInteraction triggers;
  // Names of the expected hits, nearest first.
  std::vector<std::string> hits;
};
void PrintTo(const MaskCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "mask", c.mask, "triggers", c.triggers, "hits", c.hits);
}

class RaycastFilter : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastFilter, SeesOnlyLayersInTheMaskAndTriggersWhenAsked) {
  AddSphere("default", {0, 0, 2}, 0.5f, 0);
  AddSphere("tiles", {0, 0, 4}, 0.5f, 8);
  // Shares layer 8 with "tiles", so on that layer only the trigger setting tells the two apart.
  AddSphere("trigger", {0, 0, 6}, 0.5f, 8).SetTrigger(true);
  AddSphere("items", {0, 0, 8}, 0.5f, 31);
  std::vector<std::string> hits;
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  for (const RaycastHit& hit : world.RaycastAll(ray, kInfinity, GetParam().mask, GetParam().triggers)) {
    hits.push_back(NameOf(hit.collider));
  }
  EXPECT_EQ(hits, GetParam().hits);
  const auto first = world.Raycast(ray, kInfinity, GetParam().mask, GetParam().triggers);
  // The single cast must agree with the first of the full list, and a miss with an empty list,
  // where NameOf gives "none" for null.
  EXPECT_EQ(NameOf(first ? first->collider : nullptr), hits.empty() ? "none" : hits.front());
}

INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastFilter,
    ::testing::Values(
        MaskCase{"Everything",
                 LayerMask::All(),
                 TriggerInteraction::Collide,
                 {"default", "tiles", "trigger", "items"}},
        MaskCase{"NoTriggers", LayerMask::All(), TriggerInteraction::Ignore, {"default", "tiles", "items"}},
        MaskCase{"OneLayer", LayerMask::Only(8), TriggerInteraction::Collide, {"tiles", "trigger"}},
        MaskCase{"OneLayerNoTriggers", LayerMask::Only(8), TriggerInteraction::Ignore, {"tiles"}},
        MaskCase{"TwoLayers", LayerMask::Of({0, 31}), TriggerInteraction::Collide, {"default", "items"}},
        MaskCase{"Nothing", LayerMask::None(), TriggerInteraction::Collide, {}}),
    fl::test::ByName{});

// The collider was added on layer 0 and its object moved to layer 4 afterwards; a layer remembered
// from the start would turn both answers round.
TEST_F(Raycasts, ReadTheLayerAtQueryTime) {
  SphereCollider& target = AddSphere("target", {0, 0, 5}, 1.f, 0);
  target.GetObject().SetLayer(4);
  EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, kInfinity, LayerMask::Only(0)));
  EXPECT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, kInfinity, LayerMask::Only(4)));
}

TEST_F(Raycasts, PassOutOfAColliderTheyStartInside) {
  AddBox("around", {0, 0, 0}, {4, 4, 4});
  AddSphere("inside", {0, 0, 0.5f}, 1.f);
  AddSphere("ahead", {0, 0, 5}, 1.f);
  std::vector<std::string> hits;
  for (const RaycastHit& hit : world.RaycastAll({{0, 0, 0}, {0, 0, 1}})) hits.push_back(NameOf(hit.collider));
  EXPECT_EQ(hits, (std::vector<std::string>{"ahead"}));
}

// A disabled component and an inactive object are two separate ways out of the queries. Bringing
// back the farther one first makes each step uncover a nearer hit.
TEST_F(Raycasts, SkipDisabledCollidersAndInactiveObjects) {
  SphereCollider& disabled = AddSphere("disabled", {0, 0, 2}, 0.5f);
  SphereCollider& inactive = AddSphere("inactive", {0, 0, 4}, 0.5f);
  AddSphere("live", {0, 0, 6}, 0.5f);
  disabled.SetEnabled(false);
  inactive.GetObject().SetActive(false);
  EXPECT_EQ(NameOf(world.Raycast({{0, 0, 0}, {0, 0, 1}})->collider), "live");

  inactive.GetObject().SetActive(true);
  EXPECT_EQ(NameOf(world.Raycast({{0, 0, 0}, {0, 0, 1}})->collider), "inactive");
  disabled.SetEnabled(true);
  EXPECT_EQ(NameOf(world.Raycast({{0, 0, 0}, {0, 0, 1}})->collider), "disabled");
}

// The child's own active flag is not touched; the state of its parent alone takes it out.
TEST_F(Raycasts, SkipCollidersUnderAnInactiveParent) {
  Object& parent = scene.CreateObject("parent");
  SphereCollider& child = AddSphere("child", {0, 0, 3}, 0.5f);
  child.GetTransform().SetParent(&parent.GetTransform());
  parent.SetActive(false);
  EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 1}}));
}

// Destroy only marks the object; the frame carries it out. Code that queries in the same frame
// must therefore expect hits on objects already given up.
TEST_F(Raycasts, SeeDestroyedCollidersUntilTheEndOfTheFrame) {
  SphereCollider& doomed = AddSphere("doomed", {0, 0, 3}, 0.5f);
  scene.Destroy(doomed.GetObject());
  EXPECT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}));
  scene.RunFrame();
  EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 1}}));
  // The world's own list must be empty as well, or it would hold a pointer to a collider that is
  // gone.
  EXPECT_TRUE(world.Colliders().empty());
}

// The steps build on one another, each adding a change to the box or its parent, so their order
// matters for the expected numbers.
TEST_F(Raycasts, FollowMovedRotatedAndScaledTransforms) {
  Object& parent = scene.CreateObject("parent");
  BoxCollider& box = AddBox("box", {0, 0, 0}, {1, 1, 1});
  box.GetTransform().SetParent(&parent.GetTransform(), false);
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_FALSE(world.Raycast(ray));  // the ray starts inside

  // The unit box moves with its parent, and its front is at 10 - 0.5.
  parent.GetTransform().SetPosition({0, 0, 10});
  EXPECT_NEAR(world.Raycast(ray)->distance, 9.5f, kTolerance);

  // Stretched four times along Z, the box is 2 deep on each side of its centre: 10 - 2 = 8.
  parent.GetTransform().SetLocalScale({1, 1, 4});
  EXPECT_NEAR(world.Raycast(ray)->distance, 8.f, kTolerance);

  // The parent turns a quarter: the box's long side now lies across the ray.
  parent.GetTransform().SetRotation(Degrees(90, {0, 1, 0}));
  EXPECT_NEAR(world.Raycast(ray)->distance, 9.5f, kTolerance);

  // Local Z is world X now, and the parent's scale stretches the offset to 8.
  box.GetTransform().SetLocalPosition({0, 0, 2});
  // The box now spans X 6 to 10, so the ray along X 0 misses and the one at X 8 hits.
  EXPECT_FALSE(world.Raycast(ray));
  EXPECT_NEAR(world.Raycast({{8, 0, 0}, {0, 0, 1}})->distance, 9.5f, kTolerance);

  // The centre offset cancels the local position, bringing the box back to X 0. Its size of 3
  // becomes 12 across the ray, while its depth stays 1, hence 9.5 again.
  box.SetCenter({0, 0, -2});
  box.SetSize({1, 1, 3});
  EXPECT_NEAR(world.Raycast(ray)->distance, 9.5f, kTolerance);
}

// A sphere stays a sphere under uneven scale: the largest factor, 3, turns the radius of 0.5 into
// 1.5, and 10 - 1.5 = 8.5.
TEST_F(Raycasts, ScaleSpheresAndCapsulesByTheirLargestAxes) {
  SphereCollider& sphere = AddSphere("sphere", {0, 0, 10}, 0.5f);
  sphere.GetTransform().SetLocalScale({1, 3, 2});
  EXPECT_NEAR(world.Raycast({{0, 0, 0}, {0, 0, 1}})->distance, 8.5f, kTolerance);

  CapsuleCollider& capsule = AddCapsule("capsule", {0, 0, 0}, 0.5f, 2.f, 1);
  // The height follows the scale of the capsule's own axis, Y, and the radius the larger of the
  // other two, X and Z.
  capsule.GetTransform().SetLocalScale({2, 3, 1});
  // Radius 1 across, height 6 along Y: the segment runs from y -2 to 2.
  EXPECT_NEAR(world.Raycast({{-5, 2.5f, 0}, {1, 0, 0}})->distance, 5.f - std::sqrt(1.f - 0.25f), kTolerance);
  // The top cap ends at Y 3, just below this ray.
  EXPECT_FALSE(world.Raycast({{-5, 3.1f, 0}, {1, 0, 0}}));
}

// Casting against the collider itself skips the world's other colliders, so the nearer blocker
// does not count, but the maximum distance and the rule about starting inside still hold.
TEST_F(Raycasts, AgainstOneColliderSeeOnlyThatCollider) {
  AddSphere("blocker", {0, 0, 2}, 0.5f);
  SphereCollider& enemy = AddSphere("enemy", {0, 0, 6}, 1.f);
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  const auto hit = enemy.Raycast(ray, 10.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &enemy);
  EXPECT_NEAR(hit->distance, 5.f, kTolerance);
  EXPECT_FALSE(enemy.Raycast(ray, 4.f));
  EXPECT_FALSE(enemy.Raycast({{0, 0, 6}, {0, 0, 1}}, 10.f));

  // There is no trigger setting in this call: a trigger is hit like any other collider, while a
  // disabled one is not.
  enemy.SetTrigger(true);
  EXPECT_TRUE(enemy.Raycast(ray, 10.f));
  enemy.SetEnabled(false);
  EXPECT_FALSE(enemy.Raycast(ray, 10.f));
}

// Two colliders share one object. The second sits behind the first at Z 15, so the hit is on the
// sphere, and the other is reached from it through the object.
TEST_F(Raycasts, ReachTheOwningObjectAndItsComponents) {
  SphereCollider& target = AddSphere("target", {0, 0, 5}, 1.f);
  BoxCollider& second = target.GetObject().AddComponent<BoxCollider>();
  second.SetCenter({0, 0, 10});
  const auto hit = world.Raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->GetObject(), &target.GetObject());
  EXPECT_EQ(hit->collider->GetComponent<BoxCollider>(), &second);
}

// This scene is separate from the fixture's and has no world attached, so adding a collider throws
// at once.
TEST_F(Raycasts, NeedAnAttachedWorldForColliders) {
  Scene bare;
  Object& object = bare.CreateObject("orphan");
  EXPECT_THROW(object.AddComponent<SphereCollider>(), std::logic_error);
}

// The setter takes the bad axis without complaint; the error comes only when a query needs the
// capsule's shape.
TEST_F(Raycasts, RejectACapsuleWithAnUnknownAxis) {
  CapsuleCollider& capsule = AddCapsule("capsule", {0, 0, 5}, 0.5f, 2.f, 1);
  capsule.SetDirection(3);
  EXPECT_THROW(world.Raycast({{0, 0, 0}, {0, 0, 1}}), std::out_of_range);
}

}  // namespace
}  // namespace fl::physics::test
