#pragma once

#include "engine/scene/component.hpp"
#include "game/levels/level_stage_processor.hpp"

namespace fl {

class LevelCompletionStage;

// The completion run: the player runs on for the stage's duration of game time, then stops.
class LevelCompleteStageProcessor : public Component, public ILevelStageProcessor {
 public:
  Event<StageResult>& OnStageFinished() override { return onStageFinished_; }
  void Process(LevelStageBase& stage, LevelData& levelData) override;

 protected:
  void Update() override;

 private:
  LevelCompletionStage* levelStage_ = nullptr;
  // Game time at which the run ends; -1 when idle.
  double stopTime_ = -1.0;
  Event<StageResult> onStageFinished_;
};

}  // namespace fl
