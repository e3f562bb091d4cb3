#pragma once

#include "engine/physics/collider.hpp"

namespace fl::physics {

// A capsule around `center` along the object's local X (direction 0), Y (1) or Z (2). `height` is the whole
// length, end caps included (never less than the diameter). The radius follows the larger of the two other
// axes of the lossy scale, the height the scale along the axis.
class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

 protected:
  ShapeFields Fields() const override;
  // Throws std::out_of_range for a direction other than 0, 1 or 2.
  Shape BuildWorldShape() const override;
};

}  // namespace fl::physics
