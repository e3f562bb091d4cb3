/*
 * Binds the scene's level services into the container, followed by the processor of each
 * registered stage kind, so a new kind needs no extra line here.
 */
#include "game/levels/levels_installer.hpp"

#include "engine/scene/scene_bindings.hpp"
#include "game/levels/balance_service.hpp"
#include "game/levels/game_progress_tracking_service.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_processing_service.hpp"
#include "game/levels/stage_kinds.hpp"

namespace fl {

void LevelsInstaller::InstallBindings(di::Container& container) {
  const Scene& scene = GetScene();
  BindFromScene<GameplayControlService>(container, scene);
  BindFromScene<LevelProcessingService>(container, scene);
  BindFromScene<GameProgressTrackingService>(container, scene);
  BindFromScene<BalanceService>(container, scene);
  BindFromScene<LevelGeneratorService>(container, scene);
  // EnemyStage and BossStage are registered with the same processor, so bindProcessor is called
  // twice for it.
  for (const StageKind& kind : StageKinds::Game().All()) kind.bindProcessor(container, scene);
}

}  // namespace fl
