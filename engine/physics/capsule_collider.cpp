/*
 * Builds the world capsule as two cap centres and a radius from the object's pose and scale. The
 * setters store their value unchecked and mark the shape changed, so a bad direction surfaces only
 * when the shape is next built.
 */
#include "engine/physics/capsule_collider.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fl::physics {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = direction;
  MarkShapeChanged();
}

Shape CapsuleCollider::BuildWorldShape() const {
  if (direction_ < 0 || direction_ > 2) {
    throw std::out_of_range("capsule collider on " + GetObject().Name() + ": direction " +
                            std::to_string(direction_) + " is not 0 (X), 1 (Y) or 2 (Z)");
  }
  const Transform& transform = GetTransform();
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  // The two remainders name the axes across the capsule: for direction 2 they are 0 and 1.
  const float worldRadius = radius_ * std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
  const float worldHeight = height_ * scale[direction_];
  // Height 2 and radius 0.5 give 0.5; height 1 and radius 0.8 would give -0.3, held at 0, which
  // leaves a sphere.
  const float halfSegment = std::max(0.f, worldHeight * 0.5f - worldRadius);
  glm::vec3 axis(0.f);
  axis[direction_] = 1.f;
  const glm::vec3 worldAxis = transform.Rotation() * axis;
  const glm::vec3 worldCenter = transform.TransformPoint(center_);
  return CapsuleShape{worldCenter - worldAxis * halfSegment, worldCenter + worldAxis * halfSegment,
                      worldRadius};
}

}  // namespace fl::physics
