#pragma once

#include "engine/scene/scene.hpp"

namespace fl::app {

// Adds the level flow to the gameplay scene being built: the level services, the stage processors wired into
// the level processing, the hand-made levels from the content database and the installer that binds them.
// Call it after the world is built, so the chest stage finds the player.
void AddLevelServices(Scene& scene);

inline constexpr const char* kLevelFlowName = "Level Flow";

}  // namespace fl::app
