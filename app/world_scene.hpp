#pragma once

#include "engine/scene/templates.hpp"

namespace fl::app {

// The gameplay scene as code until it comes from content: a road along +Z over grass, the sky, the sun, and
// the player's figure (head, torso, arms and legs as child objects) seen side-on by the fight camera.
const SceneDescription& WorldScene();

// Names of the figure's parts, for animation and tests.
inline constexpr const char* kPlayerName = "Player";
inline constexpr const char* kFightCameraName = "Fight Camera";

}  // namespace fl::app
