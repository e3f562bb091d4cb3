#include "engine/physics/box_collider.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.hpp"

namespace fl::physics {

Collider::ShapeFields BoxCollider::Fields() const {
  return {center.x, center.y, center.z, size.x, size.y, size.z};
}

Shape BoxCollider::BuildWorldShape() const {
  const Transform& transform = GetTransform();
  const glm::vec3 halfExtents = glm::abs(size * transform.LossyScale()) * 0.5f;
  return BoxShape{transform.TransformPoint(center), glm::mat3_cast(transform.Rotation()), halfExtents};
}

}  // namespace fl::physics
