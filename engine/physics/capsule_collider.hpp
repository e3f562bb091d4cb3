#pragma once

#include "engine/physics/collider.hpp"

namespace fl::physics {

// A capsule around `center` along the object's local X (direction 0), Y (1) or Z (2). `height` is the whole
// length, end caps included (never less than the diameter). The radius follows the larger of the two other
// axes of the lossy scale, the height the scale along the axis.
class CapsuleCollider : public Collider {
 public:
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  // Any value is kept; one other than 0, 1 or 2 makes the next use of the shape throw.
  void SetDirection(int direction);

 protected:
  // Throws std::out_of_range for a direction other than 0, 1 or 2.
  Shape BuildWorldShape() const override;

 private:
  glm::vec3 center_{0.f};
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace fl::physics
