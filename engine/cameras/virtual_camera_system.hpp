#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/lifetime.hpp"

namespace fl {

class Scene;
class VirtualCamera;

// What the virtual cameras of one scene share: the order in which they were enabled, and the restarts
// waiting for the end of the frame. Lives in the scene's Systems(), made on first use.
class VirtualCameraSystem {
 public:
  // The scene's system, attached (with its end-of-frame hook) when there is none yet.
  static VirtualCameraSystem& Of(Scene& scene);

  VirtualCameraSystem(const VirtualCameraSystem&) = delete;
  VirtualCameraSystem& operator=(const VirtualCameraSystem&) = delete;

  std::uint64_t NextEnableOrder() { return ++enableCount_; }
  // Disables the camera now and enables it again in this frame's end-of-frame phase.
  void Restart(VirtualCamera& camera);
  // The cameras disabled by a restart this frame; destroyed ones read as null.
  const std::vector<Handle<VirtualCamera>>& Restarting() const { return restarting_; }

 private:
  VirtualCameraSystem() = default;
  void RunEndOfFrame();

  std::uint64_t enableCount_ = 0;
  std::vector<Handle<VirtualCamera>> restarting_;
  std::vector<Handle<VirtualCamera>> enabling_;
};

}  // namespace fl
