/*
 * Places and turns a virtual camera each frame from its follow and look-at targets. UpdateState
 * first moves the body to or towards FollowedPosition, then aims from that new position, and State
 * reports the resulting pose. Targets carrying a CameraTargetGroup are replaced by the group's
 * centre in both steps. Enabling sets a flag that makes the next update skip damping.
 */
#include "engine/cameras/virtual_camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/cameras/camera_target_group.hpp"
#include "engine/cameras/virtual_camera_system.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fl {

namespace {

const CameraTargetGroup* GroupOf(const Transform* target) {
  return target ? target->GetObject().GetComponent<CameraTargetGroup>() : nullptr;
}

glm::vec3 PointOf(const Transform& target) {
  const CameraTargetGroup* group = GroupOf(&target);
  return group ? group->Centre() : target.Position();
}

// Half the narrower of the view's two angles, in radians.
float HalfNarrowAngle(float verticalFieldOfView, float aspect) {
  // The clamps keep both half angles above zero, so the sine that FollowedPosition divides by is
  // never zero.
  const float halfVertical = glm::radians(std::clamp(verticalFieldOfView, 1.f, 179.f)) * 0.5f;
  const float halfHorizontal = std::atan(std::tan(halfVertical) * std::max(aspect, 1e-3f));
  return std::min(halfVertical, halfHorizontal);
}

}  // namespace

void VirtualCamera::OnEnable() {
  enableOrder_ = VirtualCameraSystem::Of(GetScene()).NextEnableOrder();
  snapNext_ = true;
}

void VirtualCamera::Restart() {
  VirtualCameraSystem::Of(GetScene()).Restart(*this);
}

// Only the follow target counts; a jump of the look-at target alone moves nothing. With a share of
// 0.25, a jump of 8 units moves the camera 2.
void VirtualCamera::OnTargetObjectWarped(const Transform& target, const glm::vec3& delta) {
  float share = 0.f;
  if (&target == follow) {
    share = 1.f;
  } else if (const CameraTargetGroup* group = GroupOf(follow)) {
    share = group->WeightShare(target);
  }
  if (share > 0.f) GetTransform().SetPosition(GetTransform().Position() + delta * share);
}

// Requires a follow target; UpdateState checks for one before calling.
glm::vec3 VirtualCamera::FollowedPosition(float aspect) const {
  const CameraTargetGroup* group = GroupOf(follow);
  if (!group) return follow->Position() + followOffset;
  glm::vec3 offset = followOffset;
  const float distance = glm::length(offset);
  // The distance at which a sphere of the group's radius just fits the narrower angle of the view.
  const float needed = group->BoundingRadius() / std::sin(HalfNarrowAngle(fieldOfView, aspect));
  // The offset is only ever lengthened. With a half angle of 30 degrees and a radius of 8, 16
  // units are needed, so an offset of length 10 is scaled by 1.6. A near-zero offset has no
  // direction to scale and stays as it is.
  if (distance > 1e-4f && needed > distance) offset *= needed / distance;
  return group->Centre() + offset;
}

glm::vec3 VirtualCamera::AimPoint() const {
  return PointOf(*lookAt) + aimOffset;
}

void VirtualCamera::UpdateState(float deltaTime, float aspect) {
  Transform& self = GetTransform();
  glm::vec3 position = self.Position();
  if (follow) {
    const glm::vec3 wanted = FollowedPosition(aspect);
    if (snapNext_ || damping <= 0.f) {
      position = wanted;
    } else {
      // Exponential decay makes the result independent of how time is sliced: after `damping`
      // seconds about 63% of the gap to a still target is closed, in one step or thirty.
      position += (wanted - position) * (1.f - std::exp(-std::max(deltaTime, 0.f) / damping));
    }
    self.SetPosition(position);
  }
  if (lookAt) {
    const glm::vec3 forward = AimPoint() - position;
    if (glm::length(forward) > 1e-5f) self.SetRotation(math::LookRotation(forward));
  }
  // Cleared even without a follow target, so one assigned later is approached with damping unless
  // the camera is enabled again.
  snapNext_ = false;
}

CameraPose VirtualCamera::State() const {
  const Transform& self = GetTransform();
  return {self.Position(), self.Rotation(), fieldOfView};
}

}  // namespace fl
