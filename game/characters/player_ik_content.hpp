#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl {

// The characters' IK and rig components as template components: PlayerIK, TwoHandedGripPoint,
// PlayerControllerIK and PlayerHierarchy.
void RegisterPlayerIKContent(assets::ContentRegistry& registry);

}  // namespace fl
