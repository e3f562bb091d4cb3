/*
 * Turns a sphere set in object space into a world-space one; both setters store first and then
 * mark the shape as changed.
 */
#include "engine/physics/sphere_collider.hpp"

#include "engine/physics/collider_scale.hpp"
#include "engine/scene/transform.hpp"

namespace fl::physics {

void SphereCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

Shape SphereCollider::BuildWorldShape() const {
  const Transform& transform = GetTransform();
  // A mirrored axis has a negative scale, and only its size may count towards the radius.
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  return SphereShape{transform.TransformPoint(center_), radius_ * LargestOf(scale)};
}

}  // namespace fl::physics
