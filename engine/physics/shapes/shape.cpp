/*
 * Gives each shape a sphere that encloses it, with BoundsOf picking the Bounds overload for the
 * type held.
 */
#include "engine/physics/shapes/shape.hpp"

namespace fl::physics {

namespace {

BoundingSphere Bounds(const SphereShape& sphere) {
  return {sphere.center, sphere.radius};
}

BoundingSphere Bounds(const BoxShape& box) {
  return {box.center, glm::length(box.halfExtents)};
}

BoundingSphere Bounds(const CapsuleShape& capsule) {
  // A segment of length 4 with radius 1 reaches 3 from its midpoint.
  return {(capsule.a + capsule.b) * 0.5f, glm::length(capsule.b - capsule.a) * 0.5f + capsule.radius};
}

}  // namespace

BoundingSphere BoundsOf(const Shape& shape) {
  return std::visit([](const auto& each) { return Bounds(each); }, shape);
}

}  // namespace fl::physics
