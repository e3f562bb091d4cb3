#pragma once

#include <nlohmann/json.hpp>

#include "app/state_hash.hpp"
#include "engine/scene/scene.hpp"

namespace fl::app {

// The merge field as the player sees it: whether it is shown, and for each tile in the field's order its
// centre in screen pixels (input coordinates: origin at the bottom left) and the kind and upgrade level of
// the item on it (null when empty). Every value also enters `hash`. Null when the scene has no field.
nlohmann::ordered_json DumpMergeField(const Scene& scene, StateHash& hash);

}  // namespace fl::app
