#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"

namespace fl {

class Camera;

// Keeps `target` set up like `source` (field of view, clip planes, projection, clear, viewport, depth),
// except that it draws the layers of `overrideCullingMask`: an overlay camera that matches the main view.
// Copies each LateUpdate.
class CameraCopy : public Component {
 public:
  Camera* source = nullptr;
  Camera* target = nullptr;
  std::uint32_t overrideCullingMask = 0;

 protected:
  void LateUpdate() override;
};

}  // namespace fl
