#include "game/levels/chest_stage_processor.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/level_complete_stage_processor.hpp"
#include "game/levels/level_stage_fields.hpp"
#include "game/levels/level_start_stage_processor.hpp"
#include "game/levels/stage_kinds.hpp"

namespace fl {

// One registration per stage kind: its type name, its fields (read from content, printed by `forgeline
// level`) and the processor that runs it.
void RegisterStageKinds(StageKinds& kinds) {
  kinds.Register<LevelStageStart, LevelStartStageProcessor>("LevelStageStart", LevelStageStartFields());
  kinds.Register<EnemyStage, EnemyStageProcessor>("EnemyStage", EnemyStageFields());
  kinds.Register<BossStage, EnemyStageProcessor>("BossStage", EnemyStageFields());
  kinds.Register<ChestStage, ChestStageProcessor>("ChestStage", ChestStageFields());
  kinds.Register<LevelCompletionStage, LevelCompleteStageProcessor>("LevelCompletionStage",
                                                                    LevelCompletionStageFields());
}

}  // namespace fl
