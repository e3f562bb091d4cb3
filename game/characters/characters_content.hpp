#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/content_registry.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_death_behaviour.hpp"

namespace fl {

// Content folders: content/enemy_behaviours/<Name>.json and content/death_behaviours/<Name>.json. Each file
// names its kind in "type" and sets that kind's tuning fields.
inline constexpr std::string_view kEnemyBehavioursFolder = "enemy_behaviours";
inline constexpr std::string_view kDeathBehavioursFolder = "death_behaviours";

// One behaviour file; `behaviour` is set once it has been read.
struct EnemyBehaviourAsset {
  std::unique_ptr<EnemyBehaviour> behaviour;
};

// One death behaviour file; `behaviour` is set once it has been read.
struct DeathBehaviourAsset {
  std::unique_ptr<PlayerDeathBehaviour> behaviour;
};

void RegisterCharactersContent(assets::ContentRegistry& registry);

}  // namespace fl
