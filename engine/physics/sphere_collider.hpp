#pragma once

#include "engine/physics/collider.hpp"

namespace fl::physics {

// A sphere around `center` (in the object's space); the radius grows with the largest axis of the lossy
// scale.
class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;

 protected:
  ShapeFields Fields() const override;
  Shape BuildWorldShape() const override;
};

}  // namespace fl::physics
