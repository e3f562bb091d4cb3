/*
 * Starts player movement when a completion stage is processed, then compares the scene clock with
 * the deadline on each update until it has passed, stops the player and reports success.
 */
#include "game/levels/level_complete_stage_processor.hpp"

#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

void LevelCompleteStageProcessor::Process(LevelStageBase& stage, LevelData& /*levelData*/) {
  auto* completion = dynamic_cast<LevelCompletionStage*>(&stage);
  if (!completion) throw LevelDataError("Invalid stage type");
  levelStage_ = completion;
  stopTime_ = GetScene().GetClock().Time() + completion->FinishRunDuration;
  GameLevel::Instance()->MessagesBus().Publish(SetPlayerMovement{true});
}

void LevelCompleteStageProcessor::Update() {
  if (!levelStage_ || GetScene().GetClock().Time() <= stopTime_) return;
  // Cleared before the event fires, so a handler that starts another run from it does not have its
  // new state wiped.
  levelStage_ = nullptr;
  stopTime_ = -1.0;
  GameLevel::Instance()->MessagesBus().Publish(SetPlayerMovement{false});
  onStageFinished_.Invoke(StageResult::SUCCESS);
}

}  // namespace fl
