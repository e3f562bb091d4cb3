/*
 * Each LateUpdate refreshes the enabled virtual cameras, chooses a live one and writes a pose to
 * this object and its Camera. When the choice changes, a blend is set up and its start pose
 * written; later frames advance it through AdvanceBlend. The last written pose is kept, so a new
 * blend can start from it when the outgoing camera is gone.
 */
#include "engine/cameras/camera_brain.hpp"

#include "engine/cameras/virtual_camera.hpp"
#include "engine/cameras/virtual_camera_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

namespace {

// Whether `candidate` wins the live place over `best`.
bool Outranks(const VirtualCamera& candidate, const VirtualCamera* best) {
  // Any candidate beats none. On equal priority the higher enable order wins, and a full tie keeps
  // the current best.
  if (!best) return true;
  if (candidate.priority != best->priority) return candidate.priority > best->priority;
  return candidate.EnableOrder() > best->EnableOrder();
}

}  // namespace

VirtualCamera* CameraBrain::ChooseLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : running_) {
    if (camera->IsActiveAndEnabled() && Outranks(*camera, best)) best = camera;
  }
  if (const auto* system = GetScene().Systems().TryResolve<VirtualCameraSystem>()) {
    for (const Handle<VirtualCamera>& handle : system->Restarting()) {
      VirtualCamera* camera = handle.Get();
      // A restarting camera is tested for an active object only, not for being enabled. It
      // competes with the pose it last computed.
      if (camera && camera->GetObject().ActiveInHierarchy() && Outranks(*camera, best)) best = camera;
    }
  }
  return best;
}

CameraPose CameraBrain::AdvanceBlend(float deltaTime, const CameraPose& to) {
  // Refreshes the start pose while the outgoing camera is enabled; after that the last one stored
  // stays in use.
  if (VirtualCamera* from = blend_.from.Get(); from && from->IsActiveAndEnabled()) {
    blend_.fromPose = from->State();
  }
  blend_.elapsed += deltaTime;
  // Frame steps summed in floats fall a hair short of the whole: that close, the blend is over.
  constexpr float kCloseEnough = 1e-4f;
  if (blend_.elapsed >= blend_.duration - kCloseEnough) {
    blend_ = Blend{};
    return to;
  }
  return BlendPoses(blend_.fromPose, to,
                    Evaluate(Ease{blendEase, kDefaultOvershoot, nullptr}, blend_.elapsed / blend_.duration));
}

void CameraBrain::LateUpdate() {
  Camera* camera = GetComponent<Camera>();
  const float deltaTime = GetScene().GetClock().DeltaTime();
  const float aspect = camera ? camera->Aspect() : 1.f;
  const std::vector<VirtualCamera*>& enabled = GetScene().EnabledComponents<VirtualCamera>();
  running_.assign(enabled.begin(), enabled.end());
  for (VirtualCamera* virtualCamera : running_) {
    // Checked for each camera, since updating an earlier one may have switched this one off.
    if (virtualCamera->IsActiveAndEnabled()) virtualCamera->UpdateState(deltaTime, aspect);
  }

  VirtualCamera* live = ChooseLive();
  VirtualCamera* previous = live_.Get();
  if (live != previous) {
    live_ = live;
    if (!live) {
      // Nothing is written, so the view stays put. filmed_ stays true, so the next live camera can
      // blend from pose_.
      blend_ = Blend{};
      return;
    }
    if (!filmed_ || defaultBlendTime <= 0.f) {
      blend_ = Blend{};
    } else if (blend_.active || !previous) {
      // Interrupted, or the outgoing camera is gone: leave from what the view shows now.
      const CameraPose shown = blend_.active && previous ? AdvanceBlend(deltaTime, previous->State()) : pose_;
      // The empty handle stops AdvanceBlend from refreshing fromPose, so this blend leaves from a
      // fixed pose.
      blend_ = Blend{true, {}, shown, 0.f, defaultBlendTime};
    } else {
      blend_ = Blend{true, previous, previous->State(), 0.f, defaultBlendTime};
    }
    // The first frame of a blend shows its start pose at elapsed 0; time begins to count on the
    // next LateUpdate.
    Write(blend_.active ? blend_.fromPose : live->State());
    return;
  }
  if (!live) return;
  const CameraPose target = live->State();
  Write(blend_.active ? AdvanceBlend(deltaTime, target) : target);
}

void CameraBrain::Write(const CameraPose& pose) {
  pose_ = pose;
  filmed_ = true;
  Transform& self = GetTransform();
  self.SetPosition(pose.position);
  self.SetRotation(pose.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

}  // namespace fl
