/*
 * Copies one camera's settings onto another each LateUpdate, with a culling mask of its own.
 */
#include "game/fatality/camera_copy.hpp"

#include "engine/render/camera.hpp"

namespace fl {

void CameraCopy::LateUpdate() {
  if (!source || !target || source == target) return;
  target->CopyFrom(*source);
  // Set after the copy, so the override wins over whatever CopyFrom wrote.
  target->cullingMask = overrideCullingMask;
}

}  // namespace fl
