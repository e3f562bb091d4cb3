#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fl {

// Where a camera stands, where it looks and how wide it sees: what a shot hands the real camera.
struct CameraPose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;  // vertical, degrees
};

// The pose `t` of the way from `from` to `to` (0 gives `from`, 1 gives `to`); the rotation turns the short
// way.
inline CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t) {
  return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
          from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
}

}  // namespace fl
