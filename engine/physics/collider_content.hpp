#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl::physics {

// Components "BoxCollider" (center, size: each side more than 0), "SphereCollider" (center, radius more
// than 0) and "CapsuleCollider" (center, radius more than 0, height, direction 0, 1 or 2 for the local X, Y
// or Z axis), each with isTrigger (false) and enabled (true). A degenerate shape is a content error naming
// file and field.
void RegisterColliderContent(assets::ContentRegistry& registry);

}  // namespace fl::physics
