#include "engine/physics/sphere_collider.hpp"

#include "engine/physics/collider_scale.hpp"
#include "engine/scene/transform.hpp"

namespace fl::physics {

Collider::ShapeFields SphereCollider::Fields() const {
  return {center.x, center.y, center.z, radius};
}

Shape SphereCollider::BuildWorldShape() const {
  const Transform& transform = GetTransform();
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  return SphereShape{transform.TransformPoint(center), radius * LargestOf(scale)};
}

}  // namespace fl::physics
