#pragma once

#include <nlohmann/json.hpp>

#include "app/state_hash.hpp"
#include "engine/scene/scene.hpp"

namespace fl::app {

// The rigid bodies in motion or at rest, in the order they were enabled: each one's object name, world
// position and rotation (x, y, z, w), velocity, angular velocity and whether it sleeps. Every value also
// enters `hash`. Null when the scene has no enabled body, so the dumps of scenes without bodies stay as
// they were.
nlohmann::ordered_json DumpRigidBodies(const Scene& scene, StateHash& hash);

}  // namespace fl::app
