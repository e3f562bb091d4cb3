#pragma once

#include "engine/physics/collider.hpp"

namespace fl::physics {

// A box of `size` around `center`, in the object's space: it turns with the object and its size follows the
// lossy scale.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

 protected:
  ShapeFields Fields() const override;
  Shape BuildWorldShape() const override;
};

}  // namespace fl::physics
