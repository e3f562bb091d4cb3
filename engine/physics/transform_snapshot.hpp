#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fl {
class Transform;
}

namespace fl::physics {

// The local values of a transform and of every ancestor, to tell cheaply whether its world pose may have
// changed since they were taken. While no transform anywhere changed (Transform::ChangeEpoch) that is one
// comparison; otherwise the chain is compared level by level.
class TransformSnapshot {
 public:
  void Capture(const Transform& transform);
  // True when the chain of parents and every local position, rotation and scale in it are as captured.
  bool Matches(const Transform& transform) const;

 private:
  struct Level {
    const Transform* transform;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  std::vector<Level> levels_;
  mutable std::uint64_t epoch_ = 0;
};

}  // namespace fl::physics
