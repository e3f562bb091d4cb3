#pragma once

#include <nlohmann/json.hpp>

#include "app/state_hash.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/forward.hpp"

namespace fl::app {

// What `character` holds now, in creation order: each equipped weapon it owns (an enemy's bare fists, the
// weapon in its hand, its shield) with the item's name (the object's name for fists, which are no item), its
// weapon type, the shots used of its magazine, whether it reloads, and a shield's health (null for others).
// Every value also enters `hash`. An empty list for empty hands.
nlohmann::ordered_json DumpHeldWeapons(const Scene& scene, const PlayerController& character,
                                       StateHash& hash);

}  // namespace fl::app
