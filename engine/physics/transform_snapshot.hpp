#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fl {
class Transform;
}

namespace fl::physics {

// The local values of a transform and of every ancestor, to tell cheaply whether its world pose may have
// changed since they were taken (transforms report no changes themselves).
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
};

}  // namespace fl::physics
