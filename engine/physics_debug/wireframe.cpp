/*
 * Turns one debug shape into straight line segments appended to a list the caller owns.
 * AppendWireframe wraps the shape and the list in a writer, and std::visit picks the call operator
 * that matches the geometry held. Curves are cut into chords and solids into edges, and all of
 * them go through one function that stamps the shape's colour and layer on the line. Entries
 * already in the list stay as they are.
 */
#include "engine/physics_debug/wireframe.hpp"

#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace fl::physics {

namespace {

// Holds references only, so the shape and the list must outlive it.
class WireWriter {
 public:
  WireWriter(const DebugShape& shape, std::vector<DebugLine>& out) : shape_(shape), out_(out) {}

  void Line(const glm::vec3& from, const glm::vec3& to) {
    out_.push_back({from, to, shape_.color, shape_.layer});
  }

  // The arc from angle `start` through `sweep` of the circle around `center` spanned by unit vectors u, v.
  void Arc(const glm::vec3& center, const glm::vec3& u, const glm::vec3& v, float radius, float start,
           float sweep, int segments) {
    glm::vec3 previous = PointAt(center, u, v, radius, start);
    // Each angle comes from i rather than a running sum, so rounding does not build up. A full
    // circle in 24 segments steps 15 degrees, as does a half circle in 12.
    for (int i = 1; i <= segments; ++i) {
      const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec3 next = PointAt(center, u, v, radius, angle);
      Line(previous, next);
      previous = next;
    }
  }

  void Circle(const glm::vec3& center, const glm::vec3& u, const glm::vec3& v, float radius) {
    Arc(center, u, v, radius, 0.f, glm::two_pi<float>(), kWireCircleSegments);
  }

  void operator()(const SphereShape& sphere) {
    const glm::vec3 x(1.f, 0.f, 0.f), y(0.f, 1.f, 0.f), z(0.f, 0.f, 1.f);
    Circle(sphere.center, x, y, sphere.radius);
    Circle(sphere.center, y, z, sphere.radius);
    Circle(sphere.center, z, x, sphere.radius);
  }

  void operator()(const BoxShape& box) {
    // Four edges along each axis, one through each corner of the face across it.
    for (int axis = 0; axis < 3; ++axis) {
      // The other two axes in cyclic order: for axis 1 these are 2 and 0.
      const int first = (axis + 1) % 3, second = (axis + 2) % 3;
      for (const float s1 : {-1.f, 1.f}) {
        for (const float s2 : {-1.f, 1.f}) {
          glm::vec3 local(0.f);
          local[first] = s1 * box.halfExtents[first];
          local[second] = s2 * box.halfExtents[second];
          local[axis] = box.halfExtents[axis];
          const glm::vec3 end = box.ToWorld(local);
          local[axis] = -box.halfExtents[axis];
          Line(box.ToWorld(local), end);
        }
      }
    }
  }

  void operator()(const CapsuleShape& capsule) {
    const glm::vec3 axis = capsule.b - capsule.a;
    const float length = glm::length(axis);
    // Coinciding ends give no direction, and dividing by a zero length would spread NaN into every
    // point.
    if (length < 1e-6f) {
      (*this)(SphereShape{capsule.a, capsule.radius});
      return;
    }
    const glm::vec3 up = axis / length;
    // The helper must not be nearly parallel to up, or the cross product shrinks towards zero. For
    // up (0, 1, 0) X is picked, giving side (0, 0, -1) and front (-1, 0, 0).
    const glm::vec3 pick = std::abs(up.y) < 0.9f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 side = glm::normalize(glm::cross(up, pick));
    const glm::vec3 front = glm::cross(up, side);
    const float r = capsule.radius;
    const int half = kWireCircleSegments / 2;
    // The second direction points away from the other end, so both half circles bulge outwards.
    for (const auto& [end, out] : {std::pair(capsule.b, up), std::pair(capsule.a, -up)}) {
      Circle(end, side, front, r);
      Arc(end, side, out, r, 0.f, glm::pi<float>(), half);
      Arc(end, front, out, r, 0.f, glm::pi<float>(), half);
    }
    for (const glm::vec3& offset : {side * r, -side * r, front * r, -front * r}) {
      Line(capsule.a + offset, capsule.b + offset);
    }
  }

  void operator()(const DebugSegment& segment) { Line(segment.from, segment.to); }

 private:
  static glm::vec3 PointAt(const glm::vec3& center, const glm::vec3& u, const glm::vec3& v, float radius,
                           float angle) {
    return center + radius * (std::cos(angle) * u + std::sin(angle) * v);
  }

  const DebugShape& shape_;
  std::vector<DebugLine>& out_;
};

}  // namespace

void AppendWireframe(const DebugShape& shape, std::vector<DebugLine>& out) {
  WireWriter writer(shape, out);
  std::visit(writer, shape.geometry);
}

}  // namespace fl::physics
