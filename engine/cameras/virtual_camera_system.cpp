#include "engine/cameras/virtual_camera_system.hpp"

#include <memory>
#include <utility>

#include "engine/cameras/virtual_camera.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

VirtualCameraSystem& VirtualCameraSystem::Of(Scene& scene) {
  if (auto* system = scene.Systems().TryResolve<VirtualCameraSystem>()) return *system;
  VirtualCameraSystem& system =
      scene.Systems().BindOwned(std::unique_ptr<VirtualCameraSystem>(new VirtualCameraSystem()));
  // The hook never outlives the system: both belong to the scene, and hooks only run inside RunFrame.
  scene.AddFrameHook(FramePhase::EndOfFrame, [&system] { system.RunEndOfFrame(); });
  return system;
}

void VirtualCameraSystem::Restart(VirtualCamera& camera) {
  if (camera.restarting_) return;
  camera.restarting_ = true;
  restarting_.emplace_back(&camera);
  camera.SetEnabled(false);
}

void VirtualCameraSystem::RunEndOfFrame() {
  if (restarting_.empty()) return;
  // Enabling runs OnEnable, which may restart another camera: walk a copy.
  enabling_.swap(restarting_);
  restarting_.clear();
  for (const Handle<VirtualCamera>& handle : enabling_) {
    VirtualCamera* camera = handle.Get();
    if (!camera) continue;
    camera->restarting_ = false;
    camera->SetEnabled(true);
  }
  enabling_.clear();
}

}  // namespace fl
