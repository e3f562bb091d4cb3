#include "game/levels/levels_installer.hpp"

#include "engine/scene/scene_bindings.hpp"
#include "game/levels/balance_service.hpp"
#include "game/levels/chest_stage_processor.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/game_progress_tracking_service.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_complete_stage_processor.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_processing_service.hpp"
#include "game/levels/level_start_stage_processor.hpp"

namespace fl {

void LevelsInstaller::InstallBindings(di::Container& container) {
  const Scene& scene = GetScene();
  BindFromScene<GameplayControlService>(container, scene);
  BindFromScene<LevelProcessingService>(container, scene);
  BindFromScene<GameProgressTrackingService>(container, scene);
  BindFromScene<BalanceService>(container, scene);
  BindFromScene<LevelGeneratorService>(container, scene);
  BindFromScene<LevelStartStageProcessor>(container, scene);
  BindFromScene<EnemyStageProcessor>(container, scene);
  BindFromScene<ChestStageProcessor>(container, scene);
  BindFromScene<LevelCompleteStageProcessor>(container, scene);
}

}  // namespace fl
