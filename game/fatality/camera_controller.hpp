#pragma once

#include <glm/glm.hpp>

#include "engine/input/input_event.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// A keyboard-driven follow camera for looking around a scene by hand. It follows the object tagged
// kTargetTag from `offsetHeight` above and `offsetDistance` behind it, easing towards its place by
// `smoothing` per second and always looking at the target. F stops and resumes following; while following,
// Q and E turn the offset about the world up axis at `rotateSpeed` degrees per second.
class CameraController : public Component {
 public:
  static constexpr const char* kTargetTag = "Player";
  static constexpr Key kFollowKey = Key::F;
  static constexpr Key kRotateLeftKey = Key::Q;
  static constexpr Key kRotateRightKey = Key::E;

  float rotateSpeed = 90.f;  // degrees per second
  float offsetDistance = 8.f;
  float offsetHeight = 3.f;
  float smoothing = 5.f;  // share of the way closed per second
  bool following = true;

  // Found by its tag when the controller is first active; may be set instead.
  Object* cameraTarget = nullptr;
  // -1 turning left (Q), 1 turning right (E), 0 still.
  float rotate = 0.f;
  // From the target to where the camera should be.
  glm::vec3 offset{0.f};
  // Where the camera was at the end of the last frame.
  glm::vec3 lastPosition{0.f};

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
};

}  // namespace fl
