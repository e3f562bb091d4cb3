/*
 * Checks that a level is already bound when bindings are installed; it adds no binding itself.
 */
#include "game/core/game_level_installer.hpp"

#include "game/core/game_level.hpp"

namespace fl {

void GameLevelInstaller::InstallBindings(di::Container& container) {
  if (!container.Has<GameLevel>()) throw di::BindingError("the gameplay scene has no GameLevel");
}

}  // namespace fl
