#pragma once

#include <vector>

#include "engine/cameras/camera_pose.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/ease.hpp"

namespace fl {

class Camera;
class VirtualCamera;

// Drives the real Camera on its object from the scene's virtual cameras. Each LateUpdate (after the
// characters, the animators and the tweens moved everything) it updates every enabled virtual camera, picks
// the live one (highest priority; among equals the most recently enabled; one restarting this frame keeps
// its place and its last pose) and writes its pose and field of view to this object and its Camera.
//
// A new live camera takes over in a blend of `defaultBlendTime` seconds of game time, eased by `blendEase`
// (a cut when it is 0, and for the first pose the brain ever writes). While the blend runs, the outgoing
// camera keeps moving if it is still enabled. A change during a blend, or after the live camera went away,
// starts a new blend from the pose shown at that moment, so the view never jumps. Without any virtual
// camera the real camera stays where it is.
class CameraBrain : public Component {
 public:
  float defaultBlendTime = 1.f;
  EaseType blendEase = EaseType::InOutCubic;

  // The camera filmed now (the blend's target while blending), or nullptr.
  VirtualCamera* LiveCamera() const { return live_.Get(); }
  bool Blending() const { return blend_.active; }
  // The pose written to the real camera last.
  const CameraPose& Pose() const { return pose_; }

 protected:
  void LateUpdate() override;

 private:
  struct Blend {
    bool active = false;
    Handle<VirtualCamera> from;  // followed while enabled; else `fromPose` holds still
    CameraPose fromPose;
    float elapsed = 0.f;
    float duration = 0.f;
  };

  VirtualCamera* ChooseLive() const;
  // The blended pose after advancing the blend by `deltaTime`; ends the blend when it is complete.
  CameraPose AdvanceBlend(float deltaTime, const CameraPose& to);
  void Write(const CameraPose& pose);

  Handle<VirtualCamera> live_;
  Blend blend_;
  CameraPose pose_;
  bool filmed_ = false;  // a pose was written: later changes of the live camera blend from it
  // The enabled cameras of this pass, copied so updating one cannot move the walk; kept between frames so
  // the copy allocates only when the count grows.
  std::vector<VirtualCamera*> running_;
};

}  // namespace fl
