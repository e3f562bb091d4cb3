/*
 * Answers nearest-point, way-out and segment-distance queries on world-space geometry. The two
 * shape queries go through std::visit, which picks the overload for the type the variant holds, so
 * a new shape type needs both a Closest and an Outward. A capsule is treated as a sphere around
 * the nearest point of its segment, and a box is handled in its own axes, where clamping does the
 * work. No state is kept between calls.
 */
#include "engine/physics/shapes/closest_point.hpp"

#include <algorithm>
#include <cmath>

namespace fl::physics {

namespace {

constexpr float kTiny = 1e-12f;

// kTiny is compared with the squared length, so a vector of length 1e-6 or less gives zero instead
// of a division by almost nothing.
glm::vec3 Unit(const glm::vec3& v) {
  const float length2 = glm::dot(v, v);
  return length2 > kTiny ? v / std::sqrt(length2) : glm::vec3(0.f);
}

glm::vec3 ClosestOnSphere(const glm::vec3& center, float radius, const glm::vec3& point) {
  const glm::vec3 offset = point - center;
  const float distance2 = glm::dot(offset, offset);
  if (distance2 <= radius * radius) return point;
  // The early return leaves only distances above the radius, so the root is not zero. With radius
  // 2 and a point 5 away the offset is scaled by 0.4.
  return center + offset * (radius / std::sqrt(distance2));
}

glm::vec3 Closest(const SphereShape& sphere, const glm::vec3& point) {
  return ClosestOnSphere(sphere.center, sphere.radius, point);
}

glm::vec3 Closest(const BoxShape& box, const glm::vec3& point) {
  const glm::vec3 local = box.ToLocal(point);
  return box.ToWorld(glm::clamp(local, -box.halfExtents, box.halfExtents));
}

glm::vec3 Closest(const CapsuleShape& capsule, const glm::vec3& point) {
  return ClosestOnSphere(ClosestPointOnSegment(capsule.a, capsule.b, point), capsule.radius, point);
}

glm::vec3 Outward(const SphereShape& sphere, const glm::vec3& point) {
  return Unit(point - sphere.center);
}

glm::vec3 Outward(const CapsuleShape& capsule, const glm::vec3& point) {
  return Unit(point - ClosestPointOnSegment(capsule.a, capsule.b, point));
}

glm::vec3 Outward(const BoxShape& box, const glm::vec3& point) {
  const glm::vec3 local = box.ToLocal(point);
  const glm::vec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
  // Exact comparison works because clamp returns a coordinate unchanged when it is in range. A
  // point exactly on a face therefore goes on to the inside case.
  if (clamped != local) return box.axes * Unit(local - clamped);
  // Inside: the face with the least depth is the shortest way out.
  int axis = 0;
  float leastDepth = box.halfExtents.x - std::abs(local.x);
  for (int i = 1; i < 3; ++i) {
    const float depth = box.halfExtents[i] - std::abs(local[i]);
    if (depth < leastDepth) {
      leastDepth = depth;
      axis = i;
    }
  }
  glm::vec3 face(0.f);
  // For half extents (1, 2, 3) and local (0.5, 1.9, 0) the depths are 0.5, 0.1 and 3, so the way
  // out is +Y. Equal depths keep the earlier axis, and a coordinate of zero leaves through the
  // positive face.
  face[axis] = local[axis] < 0.f ? -1.f : 1.f;
  return box.axes * face;
}

}  // namespace

glm::vec3 ClosestPoint(const Shape& shape, const glm::vec3& point) {
  return std::visit([&point](const auto& each) { return Closest(each, point); }, shape);
}

glm::vec3 OutwardDirection(const Shape& shape, const glm::vec3& point) {
  return std::visit([&point](const auto& each) { return Outward(each, point); }, shape);
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point) {
  const glm::vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  if (length2 <= kTiny) return a;
  const float t = std::clamp(glm::dot(point - a, ab) / length2, 0.f, 1.f);
  return a + ab * t;
}

float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2) {
  const glm::vec3 d1 = q1 - p1;
  const glm::vec3 d2 = q2 - p2;
  const glm::vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.f;
  float t = 0.f;
  if (a <= kTiny && e <= kTiny) {
    // both are points
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    // The nearest s on the first line is found and clamped, then t follows from it. If t falls
    // outside 0 to 1 it is clamped too, and s has to be solved again for that end of the second
    // segment.
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // Parallel segments: any s works, take the start.
      s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  const glm::vec3 between = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(between, between);
}

}  // namespace fl::physics
