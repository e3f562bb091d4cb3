#include <cmath>
#include <functional>
#include <vector>

#include "tests/engine_physics_debug/debug_view_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::physics::test {
namespace {

const float kCos15 = std::cos(glm::radians(15.f));
const float kSin15 = std::sin(glm::radians(15.f));

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::distance(p, a + t * ab);
}

// A collider on a posed object, and what its wireframe must be: how many segments, every end on the surface
// (distance 0), some segments and points that must be there.
struct WireCase {
  const char* name;
  std::function<void(DebugViewTest&)> build;
  std::size_t segments;
  std::function<float(const glm::vec3&)> surfaceDistance;
  std::vector<std::pair<glm::vec3, glm::vec3>> requiredSegments;
  std::vector<glm::vec3> requiredPoints;
};
void PrintTo(const WireCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "segments", c.segments);
}

class ColliderWireframe : public DebugViewTest, public ::testing::WithParamInterface<WireCase> {};

TEST_P(ColliderWireframe, HasItsSegmentsOnTheSurfaceWhereTheColliderIs) {
  GetParam().build(*this);
  const std::vector<DebugLine> lines = Lines();
  EXPECT_EQ(lines.size(), GetParam().segments);
  for (const DebugLine& line : lines) {
    EXPECT_NEAR(GetParam().surfaceDistance(line.from), 0.f, kTolerance);
    EXPECT_NEAR(GetParam().surfaceDistance(line.to), 0.f, kTolerance);
  }
  for (const auto& [from, to] : GetParam().requiredSegments) {
    EXPECT_TRUE(HasSegment(lines, from, to))
        << ::testing::PrintToString(from) << " to " << ::testing::PrintToString(to);
  }
  for (const glm::vec3& point : GetParam().requiredPoints) {
    EXPECT_TRUE(HasEndpoint(lines, point)) << ::testing::PrintToString(point);
  }
}

void ScaledOffsetSphere(DebugViewTest& t) {
  Object& object = t.Place("ball", {1, 2, 3});
  object.GetTransform().SetLocalScale(glm::vec3(2.f));
  auto& sphere = object.AddComponent<SphereCollider>();
  sphere.SetCenter({0, 0.5f, 0});
  sphere.SetRadius(0.5f);
}

void TurnedBox(DebugViewTest& t) {
  Object& object = t.Place("crate", {1, 2, 3});
  object.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  object.AddComponent<BoxCollider>().SetSize({2, 4, 6});
}

void Capsule(DebugViewTest& t, const glm::vec3& position, const glm::vec3& scale, float height,
             int direction) {
  Object& object = t.Place("pill", position);
  object.GetTransform().SetLocalScale(scale);
  auto& capsule = object.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.5f);
  capsule.SetHeight(height);
  capsule.SetDirection(direction);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderWireframe,
    ::testing::Values(
        // Centre (1, 3, 3), radius 1: three great circles of 24 segments from the X, Y and Z poles.
        WireCase{"sphere scaled with an offset centre",
                 ScaledOffsetSphere,
                 72,
                 [](const glm::vec3& p) {
                   return glm::distance(p, {1, 3, 3}) - 1.f;
                 },
                 {{{2, 3, 3}, {1 + kCos15, 3 + kSin15, 3}},
                  {{1, 4, 3}, {1, 3 + kCos15, 3 + kSin15}},
                  {{1, 3, 4}, {1 + kSin15, 3, 3 + kCos15}}},
                 {{0, 3, 3}, {2, 3, 3}, {1, 2, 3}, {1, 4, 3}, {1, 3, 2}, {1, 3, 4}}},
        // A quarter turn about Y puts the 6 along X and the 2 along Z: corners at (1±3, 2±2, 3±1).
        WireCase{
            "box turned a quarter about Y",
            TurnedBox,
            12,
            [](const glm::vec3& p) {
              const glm::vec3 d = glm::abs(p - glm::vec3(1, 2, 3)) - glm::vec3(3, 2, 1);
              return std::max({d.x, d.y, d.z});
            },
            {{{-2, 0, 2}, {4, 0, 2}}, {{4, 0, 4}, {4, 4, 4}}, {{-2, 4, 2}, {-2, 4, 4}}},
            {{-2, 0, 2}, {4, 0, 2}, {-2, 4, 2}, {4, 4, 2}, {-2, 0, 4}, {4, 0, 4}, {-2, 4, 4}, {4, 4, 4}}},
        // Ends at x = ±1 on y = 1: a ring and two half circles at each end, four lines along the sides.
        WireCase{"capsule along X",
                 [](DebugViewTest& t) {
                   Capsule(t, {0, 1, 0}, glm::vec3(1.f), 3.f, 0);
                 },
                 100,
                 [](const glm::vec3& p) {
                   return DistanceToSegment(p, {-1, 1, 0}, {1, 1, 0}) - 0.5f;
                 },
                 {{{-1, 1.5f, 0}, {1, 1.5f, 0}},
                  {{-1, 0.5f, 0}, {1, 0.5f, 0}},
                  {{-1, 1, 0.5f}, {1, 1, 0.5f}},
                  {{-1, 1, -0.5f}, {1, 1, -0.5f}}},
                 {{1.5f, 1, 0}, {-1.5f, 1, 0}}},
        // The radius follows the wider scale (2), the height the scale along Y (1): ends at y = ±0.5.
        WireCase{"standing capsule widened by its scale",
                 [](DebugViewTest& t) {
                   Capsule(t, {0, 0, 0}, {2, 1, 2}, 3.f, 1);
                 },
                 100,
                 [](const glm::vec3& p) {
                   return DistanceToSegment(p, {0, -0.5f, 0}, {0, 0.5f, 0}) - 1.f;
                 },
                 {{{1, -0.5f, 0}, {1, 0.5f, 0}},
                  {{-1, -0.5f, 0}, {-1, 0.5f, 0}},
                  {{0, -0.5f, 1}, {0, 0.5f, 1}},
                  {{0, -0.5f, -1}, {0, 0.5f, -1}}},
                 {{0, 1.5f, 0}, {0, -1.5f, 0}}},
        // As tall as it is wide: both ends meet, and it is drawn as the sphere it is.
        WireCase{"capsule no taller than wide",
                 [](DebugViewTest& t) {
                   Capsule(t, {0, 2, 0}, glm::vec3(1.f), 1.f, 1);
                 },
                 72,
                 [](const glm::vec3& p) {
                   return glm::distance(p, {0, 2, 0}) - 0.5f;
                 },
                 {},
                 {{0, 2.5f, 0}, {0, 1.5f, 0}, {0.5f, 2, 0}, {0, 2, -0.5f}}}),
    fl::test::ByName{});

TEST(Wireframe, ASegmentIsDrawnAsItselfInItsColourAndLayer) {
  std::vector<DebugLine> lines;
  AppendWireframe({DebugSegment{{0, 1, 2}, {3, 4, 5}}, Color::Red, 7}, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(Near(lines[0].from, {0, 1, 2}));
  EXPECT_TRUE(Near(lines[0].to, {3, 4, 5}));
  EXPECT_EQ(lines[0].color, Color::Red);
  EXPECT_EQ(lines[0].layer, 7);
}

}  // namespace
}  // namespace fl::physics::test
