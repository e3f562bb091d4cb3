#include "engine/physics/capsule_collider.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fl::physics {

Collider::ShapeFields CapsuleCollider::Fields() const {
  return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
}

Shape CapsuleCollider::BuildWorldShape() const {
  if (direction < 0 || direction > 2) {
    throw std::out_of_range("capsule collider on " + GetObject().Name() + ": direction " +
                            std::to_string(direction) + " is not 0 (X), 1 (Y) or 2 (Z)");
  }
  const Transform& transform = GetTransform();
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  const float worldRadius = radius * std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
  const float worldHeight = height * scale[direction];
  const float halfSegment = std::max(0.f, worldHeight * 0.5f - worldRadius);
  glm::vec3 axis(0.f);
  axis[direction] = 1.f;
  const glm::vec3 worldAxis = transform.Rotation() * axis;
  const glm::vec3 worldCenter = transform.TransformPoint(center);
  return CapsuleShape{worldCenter - worldAxis * halfSegment, worldCenter + worldAxis * halfSegment,
                      worldRadius};
}

}  // namespace fl::physics
