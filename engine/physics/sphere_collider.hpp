#pragma once

#include "engine/physics/collider.hpp"

namespace fl::physics {

// A sphere around `center` (in the object's space); the radius grows with the largest axis of the lossy
// scale.
class SphereCollider : public Collider {
 public:
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  Shape BuildWorldShape() const override;

 private:
  glm::vec3 center_{0.f};
  float radius_ = 0.5f;
};

}  // namespace fl::physics
