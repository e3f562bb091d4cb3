/*
 * Finds the scene's EnemyBuilder and binds the same object a second time under its interface, so
 * both lookups share one builder.
 */
#include "game/combat/combat_installer.hpp"

#include "engine/scene/scene_bindings.hpp"
#include "game/combat/enemy_builder.hpp"

namespace fl {

void CombatInstaller::InstallBindings(di::Container& container) {
  EnemyBuilder& builder = BindFromScene<EnemyBuilder>(container, GetScene());
  container.Bind<IEnemyBuilder>(builder);
}

}  // namespace fl
