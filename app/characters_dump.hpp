#pragma once

#include <nlohmann/json.hpp>

#include "app/state_hash.hpp"
#include "engine/scene/scene.hpp"

namespace fl::app {

// Each fighting character in creation order: its object name, side, health out of its full health, the
// state its animator plays on the first layer (name and tag) and whether its weapon may deal damage now
// ("CanDealDamage"), and the weapons it holds (weapons_dump.hpp). Every value also enters `hash`. An empty
// list when the scene has none.
nlohmann::ordered_json DumpCharacters(const Scene& scene, StateHash& hash);

}  // namespace fl::app
