#pragma once

#include "engine/physics/collider.hpp"

namespace fl::physics {

// A box of `size` around `center`, in the object's space: it turns with the object and its size follows the
// lossy scale.
class BoxCollider : public Collider {
 public:
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& Size() const { return size_; }
  void SetSize(const glm::vec3& size);

 protected:
  Shape BuildWorldShape() const override;

 private:
  glm::vec3 center_{0.f};
  glm::vec3 size_{1.f};
};

}  // namespace fl::physics
