/*
 * Turns a box given in the object's space into a world BoxShape, rebuilt after a setter marks it
 * changed.
 */
#include "engine/physics/box_collider.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.hpp"

namespace fl::physics {

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  MarkShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  MarkShapeChanged();
}

Shape BoxCollider::BuildWorldShape() const {
  const Transform& transform = GetTransform();
  // Keeps the extents non-negative under a mirrored scale: size 2 at scale -3 gives 3.
  const glm::vec3 halfExtents = glm::abs(size_ * transform.LossyScale()) * 0.5f;
  return BoxShape{transform.TransformPoint(center_), glm::mat3_cast(transform.Rotation()), halfExtents};
}

}  // namespace fl::physics
