/*
 * Checks the closest point on spheres, boxes and capsules, including turned, scaled and moved
 * ones. A case holds a function that builds the collider in the running test's scene, a query
 * point and the answer expected. A query outside the shape gives a point on its surface, and one
 * inside comes back unchanged.
 */
#include <cmath>
#include <functional>
#include <string>

#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/engine_physics/physics_printers.hpp"

namespace fl::physics::test {
namespace {

struct ClosestCase {
  const char* name;
  // A function rather than a collider, because the cases are made before the test, and so before
  // the scene the collider must live in.
  std::function<Collider&(PhysicsTest&)> build;
  glm::vec3 query;
  glm::vec3 closest;
};
void PrintTo(const ClosestCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "query", c.query, "closest", c.closest);
}

class ClosestPointOn : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPointOn, IsOnTheSurfaceOrThePointItselfInside) {
  Collider& collider = GetParam().build(*this);
  const glm::vec3 closest = collider.ClosestPoint(GetParam().query);
  EXPECT_NEAR(closest.x, GetParam().closest.x, kTolerance);
  EXPECT_NEAR(closest.y, GetParam().closest.y, kTolerance);
  EXPECT_NEAR(closest.z, GetParam().closest.z, kTolerance);
}

Collider& Ball(PhysicsTest& t) {
  return t.AddSphere("ball", {1, 0, 0}, 1.f);
}
Collider& TurnedBox(PhysicsTest& t) {
  return t.AddBox("box", {0, 0, 0}, {2, 2, 2}, Degrees(45, {0, 1, 0}));
}
// The height of 3 is the whole length, caps included, along axis 1 (Y), so the top is at y = 1.5.
Collider& Pillar(PhysicsTest& t) {
  return t.AddCapsule("pillar", {0, 0, 0}, 0.5f, 3.f, 1);
}

// The turned box has half sides of 1, so at 45 degrees one of its edges lies on the X axis at
// sqrt(2) from the centre.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointOn,
    ::testing::Values(ClosestCase{"SphereOutside", Ball, {4, 0, 0}, {2, 0, 0}},
                      ClosestCase{"SphereInside", Ball, {1.5f, 0.2f, 0}, {1.5f, 0.2f, 0}},
                      ClosestCase{"BoxAlongFace",
                                  [](PhysicsTest& t) -> Collider& {
                                    return t.AddBox("box", {0, 0, 0}, {2, 2, 2});
                                  },
                                  {3, 0.5f, -0.5f},
                                  {1, 0.5f, -0.5f}},
                      ClosestCase{"BoxCorner",
                                  [](PhysicsTest& t) -> Collider& {
                                    return t.AddBox("box", {0, 0, 0}, {2, 2, 2});
                                  },
                                  {3, 3, 3},
                                  {1, 1, 1}},
                      ClosestCase{"TurnedBoxEdge", TurnedBox, {3, 0, 0}, {std::sqrt(2.f), 0, 0}},
                      ClosestCase{"TurnedBoxInside", TurnedBox, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}},
                      ClosestCase{"CapsuleSide", Pillar, {2, 0.5f, 0}, {0.5f, 0.5f, 0}},
                      ClosestCase{"CapsuleCap", Pillar, {0, 5, 0}, {0, 1.5f, 0}},
                      ClosestCase{"ScaledSphere",
                                  [](PhysicsTest& t) -> Collider& {
                                    auto& ball = t.AddSphere("ball", {0, 0, 0}, 0.5f);
                                    // The widest scale counts for the radius, 0.5 * 4 = 2, while
                                    // the centre's offset along y is scaled by 1. The top is
                                    // therefore at 1 + 2 = 3.
                                    ball.GetTransform().SetLocalScale({4, 1, 1});
                                    ball.SetCenter({0, 1, 0});
                                    return ball;
                                  },
                                  {0, 10, 0},
                                  {0, 3, 0}}),
    fl::test::ByName{});

using ClosestPoints = PhysicsTest;

TEST_F(ClosestPoints, FollowTheTransformAndIgnoreTheEnabledFlag) {
  SphereCollider& ball = AddSphere("ball", {0, 0, 0}, 1.f);
  // Moved after it was made and with no frame run since: the answer must already be 5 - 1 = 4.
  ball.GetTransform().SetPosition({0, 5, 0});
  ball.SetEnabled(false);
  const glm::vec3 closest = ball.ClosestPoint({0, 0, 0});
  EXPECT_NEAR(closest.y, 4.f, kTolerance);
}

}  // namespace
}  // namespace fl::physics::test
