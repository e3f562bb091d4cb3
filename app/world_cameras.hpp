#pragma once

#include "engine/scene/scene.hpp"

namespace fl::app {

// The gameplay scene's cameras: the real camera (tagged "MainCamera", named kFightCameraName) filmed by a
// CameraBrain, and the level's CamerasBindings (bound by its installer) with two shots. The main shot holds
// the fixed side-on view of the player; the fighting shot frames the fight's target group (the player, and
// whoever joins it) from the same side at priority 0 until a fight raises it. A handler takes requests to
// add and remove fight camera targets.
void BuildWorldCameras(Scene& scene, Object& player);

inline constexpr const char* kCamerasName = "Cameras";
inline constexpr int kMainShotPriority = 10;

}  // namespace fl::app
