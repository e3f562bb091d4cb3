#pragma once

#include <memory>
#include <vector>

#include <optional>

#include "app/fight_enemy_choice.hpp"
#include "engine/scene/templates.hpp"

namespace fl::app {

// Switches of the gameplay scene for designers' tools.
struct SceneOptions {
  bool fightDummy = false;  // the gameplay scene gets a FightDummy
  // The FightDummy builds this enemy instead of its dummy.
  std::optional<FightEnemyChoice> fightEnemy;
};

// The scenes of the build in index order: 0 the boot scene with the App, 1 the gameplay scene.
std::vector<std::shared_ptr<const SceneDescription>> BuildScenes(SceneOptions options = {});

}  // namespace fl::app
