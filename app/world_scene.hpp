#pragma once

#include "engine/scene/templates.hpp"

namespace fl::app {

// The gameplay scene as code until it comes from content: a road along +Z over grass, the sky, the sun, and
// the player's rigged figure (the kPlayerTemplate template from the content database in the scene's
// systems) seen side-on by the fight camera (see BuildWorldCameras).
const SceneDescription& WorldScene();

inline constexpr const char* kPlayerTemplate = "Player";
// Names of the player's figure and the camera, for level code and tests.
inline constexpr const char* kPlayerName = "Player";
inline constexpr const char* kFightCameraName = "Fight Camera";

}  // namespace fl::app
