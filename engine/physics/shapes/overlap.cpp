/*
 * Decides whether two shapes meet, mostly by comparing a squared distance with a squared reach,
 * which avoids square roots. Overlaps visits both variants at once, and TestEither finds the Test
 * overload for the pair in whichever order it was written. A new shape type needs a Test against
 * itself and against each existing type, in one order. Two boxes are the exception to the distance
 * approach and use separating axes.
 */
#include "engine/physics/shapes/overlap.hpp"

#include <cmath>

#include "engine/physics/shapes/closest_point.hpp"

namespace fl::physics {

namespace {

float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
  return glm::dot(a - b, a - b);
}

// The point must already be in the box's space. Inside the box clamping changes nothing, so the
// distance is zero.
float PointBoxDistanceSquared(const BoxShape& box, const glm::vec3& local) {
  return DistanceSquared(local, glm::clamp(local, -box.halfExtents, box.halfExtents));
}

// The distance from a point on the segment to the box is convex along the segment, so a ternary search finds
// the nearest point of the segment.
float SegmentBoxDistanceSquared(const BoxShape& box, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 localA = box.ToLocal(a);
  const glm::vec3 localB = box.ToLocal(b);
  const auto at = [&](float t) {
    return PointBoxDistanceSquared(box, localA + (localB - localA) * t);
  };
  float low = 0.f;
  float high = 1.f;
  // Each step keeps two thirds of the range, so 48 steps shrink it to about 4e-9 of the segment.
  // When both probes are equal, convexity puts a minimum between them, so dropping the last third
  // loses nothing.
  for (int step = 0; step < 48; ++step) {
    const float third = (high - low) / 3.f;
    if (at(low + third) <= at(high - third)) {
      high -= third;
    } else {
      low += third;
    }
  }
  return at((low + high) * 0.5f);
}

// Separating axis test for two oriented boxes: the 3 + 3 face normals and the 9 edge cross products.
bool BoxesOverlap(const BoxShape& first, const BoxShape& second) {
  constexpr float kEpsilon = 1e-6f;
  glm::mat3 rotation;
  glm::mat3 absRotation;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      rotation[i][j] = glm::dot(first.axes[i], second.axes[j]);
      // For nearly parallel edges the cross product is almost zero, and both sides of the edge
      // tests shrink to rounding noise. The small addition keeps that noise from being taken for a
      // gap, at the cost of counting boxes a hair apart as overlapping.
      absRotation[i][j] = std::abs(rotation[i][j]) + kEpsilon;
    }
  }
  const glm::vec3 offset = second.center - first.center;
  // The centre offset is expressed in the first box's axes, the frame all the tests below work in.
  const glm::vec3 t(glm::dot(offset, first.axes[0]), glm::dot(offset, first.axes[1]),
                    glm::dot(offset, first.axes[2]));
  const glm::vec3& a = first.halfExtents;
  const glm::vec3& b = second.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float ra = a[i];
    const float rb = b[0] * absRotation[i][0] + b[1] * absRotation[i][1] + b[2] * absRotation[i][2];
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * absRotation[0][j] + a[1] * absRotation[1][j] + a[2] * absRotation[2][j];
    const float rb = b[j];
    // Projects the offset onto the second box's axis j, using column j of the rotation table.
    const float distance = std::abs(t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j]);
    if (distance > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The axis tested is first.axes[i] cross second.axes[j]. It is not normalised, which does no
      // harm because the distance and both radii are scaled by the same length.
      const float ra = a[i1] * absRotation[i2][j] + a[i2] * absRotation[i1][j];
      const float rb = b[j1] * absRotation[i][j2] + b[j2] * absRotation[i][j1];
      const float distance = std::abs(t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j]);
      if (distance > ra + rb) return false;
    }
  }
  return true;
}

bool Test(const SphereShape& s, const SphereShape& t) {
  const float reach = s.radius + t.radius;
  return DistanceSquared(s.center, t.center) <= reach * reach;
}
bool Test(const SphereShape& s, const BoxShape& box) {
  return PointBoxDistanceSquared(box, box.ToLocal(s.center)) <= s.radius * s.radius;
}
bool Test(const SphereShape& s, const CapsuleShape& c) {
  const float reach = s.radius + c.radius;
  return DistanceSquared(s.center, ClosestPointOnSegment(c.a, c.b, s.center)) <= reach * reach;
}
bool Test(const BoxShape& box, const BoxShape& other) {
  return BoxesOverlap(box, other);
}
bool Test(const BoxShape& box, const CapsuleShape& c) {
  return SegmentBoxDistanceSquared(box, c.a, c.b) <= c.radius * c.radius;
}
bool Test(const CapsuleShape& c, const CapsuleShape& d) {
  const float reach = c.radius + d.radius;
  return SegmentSegmentDistanceSquared(c.a, c.b, d.a, d.b) <= reach * reach;
}

// The pairs above are written once; the mirrored ones swap their arguments.
template <class First, class Second>
auto TestEither(const First& first, const Second& second, int) -> decltype(Test(first, second)) {
  return Test(first, second);
}
// Overlaps passes the literal 0, an int, so the overload above wins whenever Test(first, second)
// exists. Otherwise decltype removes it and the call converts to long and lands here: a capsule
// against a sphere becomes Test(sphere, capsule).
template <class First, class Second>
bool TestEither(const First& first, const Second& second, long) {
  return Test(second, first);
}

}  // namespace

bool Overlaps(const Shape& first, const Shape& second) {
  return std::visit([](const auto& a, const auto& b) { return TestEither(a, b, 0); }, first, second);
}

}  // namespace fl::physics
