#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/cameras/camera_pose.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class CameraTargetGroup;

// One shot the real camera can take (see CameraBrain). The shot is this object's own pose: its body keeps
// `followOffset` from the follow target, closing the gap over `damping`, and its aim turns it to the look-at
// target. A target that carries a CameraTargetGroup stands for the group's centre, and a body following a
// group backs away along its offset until the group's bounding sphere fits in view. Without a follow
// target the camera stays where it is put; without a look-at target it keeps its rotation.
//
// Of the enabled virtual cameras the brain films the one with the highest priority, the most recently
// enabled one among equals. The targets are not owned: clear them before destroying what they point at.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  Transform* follow = nullptr;
  Transform* lookAt = nullptr;
  // From the followed point to the camera, in world axes.
  glm::vec3 followOffset{0.f, 0.f, -10.f};
  // Seconds in which the body closes about two thirds of the gap to where it should be; 0 keeps it there.
  float damping = 0.f;
  // Added to the look-at point: aims above a target's feet.
  glm::vec3 aimOffset{0.f};
  float fieldOfView = 60.f;  // vertical, degrees

  // Disables the camera now and enables it again at the end of the frame; its next update then snaps to its
  // targets without damping (after new targets are set, so it does not drift over from the old ones).
  void Restart();
  // Disabled by Restart and waiting for the end of the frame.
  bool Restarting() const { return restarting_; }
  // `target` jumped by `delta` (a teleport, a recentred world): a camera following it, or a group holding
  // it, jumps along by its share of the move, so the damping does not swing it over and no blend follows.
  void OnTargetObjectWarped(const Transform& target, const glm::vec3& delta);

  // Moves the body and the aim for one frame; the brain calls it each LateUpdate for every enabled camera.
  // `aspect` is the real camera's width over height, for framing groups.
  void UpdateState(float deltaTime, float aspect);
  // What this camera films now.
  CameraPose State() const;
  // Grows with every enable in the scene: the larger one was enabled later.
  std::uint64_t EnableOrder() const { return enableOrder_; }

 protected:
  void OnEnable() override;

 private:
  friend class VirtualCameraSystem;

  glm::vec3 FollowedPosition(float aspect) const;
  glm::vec3 AimPoint() const;

  std::uint64_t enableOrder_ = 0;
  bool snapNext_ = true;
  bool restarting_ = false;
};

}  // namespace fl
