/*
 * Checks sweeping a sphere along a ray through colliders: how far it gets, where it touches and
 * which way the surface faces there. A table of single targets covers the contact geometry,
 * comparing against distances worked out by hand. The remaining tests place several colliders and
 * check order, length limits, overlaps at the start, filtering and bad input, often through Names,
 * which turns a list of hits into short strings. The queries run straight after the colliders are
 * added, without running a frame.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/engine_physics/physics_printers.hpp"

namespace fl::physics::test {
namespace {

// Gives each hit as its name and its distance in rounded tenths, so that one comparison covers
// both and small float errors drop out: 2.235 from a collider named "first" becomes "first@22".
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const RaycastHit& hit : hits)
    names.push_back(PhysicsTest::NameOf(hit.collider) + "@" +
                    std::to_string(static_cast<int>(std::lround(hit.distance * 10))));
  return names;
}

using SphereCasts = PhysicsTest;

struct SweepCase {
  const char* name;
  std::function<void(PhysicsTest&)> build;
  Ray ray;
  float radius;
  // When false, the three values after it are not looked at, and the cases leave them zero or
  // empty.
  bool hits;
  // How far the sphere's centre travels before contact, not the distance to the point touched.
  float distance;
  glm::vec3 point;
  // Points from the surface touched towards the sphere's centre.
  glm::vec3 normal;
};
void PrintTo(const SweepCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "ray", c.ray, "radius", c.radius, "hits", c.hits, "distance",
                        c.distance, "point", c.point, "normal", c.normal);
}

class SphereCastContact : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SphereCastContact, StopsWhereTheSphereFirstTouches) {
  const SweepCase& sweep = GetParam();
  sweep.build(*this);
  const auto hit = world.SphereCast(sweep.ray, sweep.radius);
  // Asserted, not just expected, because the lines below read the hit and need it to be there. A
  // case that expects a miss ends here.
  ASSERT_EQ(hit.has_value(), sweep.hits);
  if (!sweep.hits) return;
  EXPECT_EQ(NameOf(hit->collider), "target");
  EXPECT_NEAR(hit->distance, sweep.distance, kTolerance);
  ExpectNear(hit->point, sweep.point);
  ExpectNear(hit->normal, sweep.normal);
}

// Reaches from -1 to 1 in x and y, with its near face at z = 4. The box cases below start from
// these numbers.
void UnitBox(PhysicsTest& t) {
  t.AddBox("target", {0, 0, 5}, {2, 2, 2});
}

const glm::vec3 kForward(0.f, 0.f, 1.f);

// A box edge acts as if rounded by the sweep's radius. In BoxEdge the centre passes 0.3 beside the
// edge, so contact comes sqrt(0.25 - 0.09) = 0.4 before z = 4, at 3.6, with the normal (0.3, 0,
// -0.4) / 0.5. At a corner both offsets count: 0.2 each leaves 0.25 - 0.08 = 0.17 under the root,
// while 0.4 each gives 0.32, more than 0.25, and misses.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereCastContact,
    ::testing::Values(
        SweepCase{"Sphere",
                  [](PhysicsTest& t) {
                    t.AddSphere("target", {0, 0, 5}, 1.f);
                  },
                  {{0, 0, 0}, kForward},
                  0.5f,
                  true,
                  3.5f,
                  {0, 0, 4},
                  {0, 0, -1}},
        SweepCase{"SphereGrazed",
                  [](PhysicsTest& t) {
                    // The radii add up to 1.5 and the offset is 1.2, so the centres are 0.9 apart
                    // in z at contact. The sphere stops at 4.1, with the normal (1.2, 0, -0.9) /
                    // 1.5.
                    t.AddSphere("target", {0, 0, 5}, 1.f);
                  },
                  {{1.2f, 0, 0}, kForward},
                  0.5f,
                  true,
                  5.f - std::sqrt(1.5f * 1.5f - 1.2f * 1.2f),
                  {0.8f, 0, 5.f - 0.6f},
                  {0.8f, 0, -0.6f}},
        SweepCase{"SphereMissed",
                  [](PhysicsTest& t) {
                    // An offset of 1.6 is more than the 1.5 of both radii, so the spheres never
                    // meet.
                    t.AddSphere("target", {0, 0, 5}, 1.f);
                  },
                  {{1.6f, 0, 0}, kForward},
                  0.5f,
                  false,
                  0,
                  {},
                  {}},
        SweepCase{"BoxFace", UnitBox, {{0.5f, 0, 0}, kForward}, 0.5f, true, 3.5f, {0.5f, 0, 4}, {0, 0, -1}},
        SweepCase{
            "BoxEdge", UnitBox, {{1.3f, 0, 0}, kForward}, 0.5f, true, 3.6f, {1, 0, 4}, {0.6f, 0, -0.8f}},
        SweepCase{"BoxCorner",
                  UnitBox,
                  {{1.2f, 1.2f, 0}, kForward},
                  0.5f,
                  true,
                  4.f - std::sqrt(0.17f),
                  {1, 1, 4},
                  glm::vec3(0.2f, 0.2f, -std::sqrt(0.17f)) / 0.5f},
        // Inside the box grown by the radius, but past the rounded corner.
        SweepCase{"BoxCornerMissed", UnitBox, {{1.4f, 1.4f, 0}, kForward}, 0.5f, false, 0, {}, {}},
        SweepCase{"RotatedBoxFace",
                  [](PhysicsTest& t) {
                    // Turned about the direction of the sweep, so the near face stays at z = 4 and
                    // the result is that of an unturned box.
                    t.AddBox("target", {0, 0, 5}, {2, 2, 2}, Degrees(45, {0, 0, 1}));
                  },
                  {{0, 0, 0}, kForward},
                  0.5f,
                  true,
                  3.5f,
                  {0, 0, 4},
                  {0, 0, -1}},
        SweepCase{"CapsuleSide",
                  [](PhysicsTest& t) {
                    // Axis 1 stands the capsule upright. Its straight part reaches 3 / 2 - 0.5 = 1
                    // up and down, so a sweep at height 0.5 meets the side, at 5 - 0.5 - 0.25.
                    t.AddCapsule("target", {0, 0, 5}, 0.5f, 3.f, 1);
                  },
                  {{0, 0.5f, 0}, kForward},
                  0.25f,
                  true,
                  4.25f,
                  {0, 0.5f, 4.5f},
                  {0, 0, -1}},
        SweepCase{"CapsuleCap",
                  [](PhysicsTest& t) {
                    // Axis 2 points the capsule along the sweep. The length of 3 includes the
                    // caps, so the tip is at 5 - 1.5 = 3.5 and the sphere stops 0.5 before it.
                    t.AddCapsule("target", {0, 0, 5}, 0.5f, 3.f, 2);
                  },
                  {{0, 0, 0}, kForward},
                  0.5f,
                  true,
                  3.f,
                  {0, 0, 3.5f},
                  {0, 0, -1}},
        SweepCase{"ZeroRadiusIsARay",
                  UnitBox,
                  {{0.3f, 0.3f, 0}, kForward},
                  0.f,
                  true,
                  4.f,
                  {0.3f, 0.3f, 4},
                  {0, 0, -1}}),
    fl::test::ByName{});

TEST_F(SphereCasts, OrderHitsByDistanceAndReportTheFirst) {
  // Added out of order, so that the sorted result cannot come from the order of creation.
  AddSphere("third", {0, 0, 9}, 0.5f);
  AddBox("first", {0.8f, 0, 3}, {1, 1, 1});  // beside the centre line, within the sweep's radius
  AddCapsule("second", {0, 0, 6}, 0.5f, 2.f);
  AddSphere("outside", {2, 0, 6}, 0.5f);
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(Names(world.SphereCastAll(ray, 0.4f)),
            (std::vector<std::string>{"first@22", "second@51", "third@81"}));
  EXPECT_EQ(NameOf(world.SphereCast(ray, 0.4f)->collider), "first");
  // A limit of 6 keeps the hit at 5.1 and drops the one at 8.1.
  EXPECT_EQ(Names(world.SphereCastAll(ray, 0.4f, 6.f)), (std::vector<std::string>{"first@22", "second@51"}));
}

TEST_F(SphereCasts, ReportAnInitialOverlapAtDistanceZeroFirst) {
  AddBox("touching", {0, 0, 1.2f}, {2, 2, 2});  // its face is 0.2 from the origin
  AddSphere("ahead", {-3, 0, 0}, 0.5f);
  // The sweep leads away from the touching box, so that box can only be found by the overlap at
  // the start.
  const Ray ray{{0, 0, 0}, {-1, 0, 0}};
  const auto hits = world.SphereCastAll(ray, 0.5f);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"touching@0", "ahead@20"}));
  ExpectNear(hits[0].point, {0, 0, 0.2f});
  ExpectNear(hits[0].normal, {0, 0, -1});
  EXPECT_EQ(NameOf(world.SphereCast(ray, 0.5f)->collider), "touching");
}

TEST_F(SphereCasts, GiveAnInitialOverlapFromInsideTheWayOut) {
  AddBox("box", {0, 0, 0}, {4, 4, 4});
  // The centre is inside the box, 0.5 from its +X face and further from the others, so the normal
  // is +X. The point reported is the sphere's own centre, not a point on the surface.
  const auto fromOffCentre = world.SphereCast({{1.5f, 0, 0}, {0, 0, 1}}, 0.1f);
  ASSERT_TRUE(fromOffCentre);
  EXPECT_EQ(fromOffCentre->distance, 0.f);
  ExpectNear(fromOffCentre->point, {1.5f, 0, 0});
  ExpectNear(fromOffCentre->normal, {1, 0, 0});

  AddSphere("sphere", {10, 0, 0}, 1.f);
  const auto hits = world.SphereCastAll({{10, 0, 0}, {0, 0, 1}}, 0.1f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(NameOf(hits[0].collider), "sphere");
  ExpectNear(hits[0].normal, {0, 0, -1});  // from the very centre no way out is nearer: against the sweep
}

TEST_F(SphereCasts, OfZeroLengthReportOnlyOverlaps) {
  AddSphere("overlapping", {0.5f, 0, 0}, 0.2f);
  AddSphere("ahead", {0, 0, 2}, 0.5f);
  AddCapsule("alsoOverlapping", {0, -0.8f, 0}, 0.25f, 1.f);
  // Both shapes are 0.3 from the origin, within the radius of 0.4. They tie at distance zero and
  // are expected in the order they were added.
  EXPECT_EQ(Names(world.SphereCastAll({{0, 0, 0}, {0, 0, 1}}, 0.4f, 0.f)),
            (std::vector<std::string>{"overlapping@0", "alsoOverlapping@0"}));
  // Without a direction the sweep goes nowhere, so the length of 5 must not bring in the sphere
  // ahead.
  EXPECT_EQ(Names(world.SphereCastAll({{0, 0, 0}, {0, 0, 0}}, 0.4f, 5.f)),
            (std::vector<std::string>{"overlapping@0", "alsoOverlapping@0"}));
  EXPECT_TRUE(world.SphereCastAll({{0, 0, 3}, {0, 0, 1}}, 0.1f, 0.f).empty());
}

TEST_F(SphereCasts, ApplyMasksTriggersAndDisabledColliders) {
  AddSphere("tile", {0, 0, 2}, 0.5f, 3);
  AddSphere("pickup", {0, 0, 4}, 0.5f, 0).SetTrigger(true);
  SphereCollider& off = AddSphere("off", {0, 0, 6}, 0.5f, 0);
  AddSphere("wall", {0, 0, 8}, 0.5f, 0);
  off.SetEnabled(false);
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(Names(world.SphereCastAll(ray, 0.2f)),
            (std::vector<std::string>{"tile@13", "pickup@33", "wall@73"}));
  // Two filters at work: the layer mask drops the tile on layer 3, and ignoring triggers drops the
  // pickup. The disabled sphere is absent from both lists.
  EXPECT_EQ(Names(world.SphereCastAll(ray, 0.2f, kInfinity, LayerMask::Only(0), TriggerInteraction::Ignore)),
            (std::vector<std::string>{"wall@73"}));
  EXPECT_EQ(NameOf(world.SphereCast(ray, 0.2f, kInfinity, ~LayerMask::Only(3))->collider), "pickup");
}

// Zero is still allowed and behaves as a plain ray; only radii below it are refused.
TEST_F(SphereCasts, RejectANegativeRadius) {
  EXPECT_THROW(world.SphereCast({{0, 0, 0}, {0, 0, 1}}, -0.1f), std::invalid_argument);
}

}  // namespace
}  // namespace fl::physics::test
