#include "game/core/game_level_installer.hpp"

#include "engine/scene/scene_bindings.hpp"
#include "game/core/game_level.hpp"

namespace fl {

void GameLevelInstaller::InstallBindings(di::Container& container) {
  BindFromScene<GameLevel>(container, GetScene());
}

}  // namespace fl
