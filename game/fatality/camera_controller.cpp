/*
 * Eases a camera after its target under keyboard control. Update starts from lastPosition, which
 * LateUpdate records at the end of each frame for the next one.
 */
#include "game/fatality/camera_controller.hpp"

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

void CameraController::Awake() {
  if (!cameraTarget) cameraTarget = GetScene().FindWithTag(kTargetTag);
  // The offset is in world axes: behind means negative Z, whichever way the target faces.
  offset = {0.f, offsetHeight, -offsetDistance};
  lastPosition = cameraTarget ? cameraTarget->GetTransform().Position() + offset : GetTransform().Position();
}

void CameraController::Update() {
  if (const Input* input = GetScene().Systems().TryResolve<Input>()) {
    if (input->KeyPressedThisFrame(kFollowKey)) following = !following;
    // The left key wins when both are held.
    rotate = input->KeyHeld(kRotateLeftKey) ? -1.f : input->KeyHeld(kRotateRightKey) ? 1.f : 0.f;
  }
  if (!cameraTarget) return;
  Transform& self = GetTransform();
  const glm::vec3 target = cameraTarget->GetTransform().Position();
  const float deltaTime = GetScene().GetClock().DeltaTime();
  if (following) {
    offset = math::AngleAxis(rotate * rotateSpeed * deltaTime, math::Up()) * offset;
    // The share of the way covered is smoothing times the frame time: 5 × 0.02 s closes a tenth of
    // the gap.
    self.SetPosition(math::Lerp(lastPosition, target + offset, smoothing * deltaTime));
  } else {
    self.SetPosition(lastPosition);
  }
  // Done after the move, so the camera looks from its new position.
  self.SetRotation(math::LookRotation(target - self.Position()));
}

void CameraController::LateUpdate() {
  lastPosition = GetTransform().Position();
}

}  // namespace fl
