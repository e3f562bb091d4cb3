#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/levels/level_stage_processor.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

class GameProgressTrackingService;
class Inventory;

// Runs a level's stages one after the other through their processors, and ends the level after the last
// stage or the first failure: on success the collected reward cards go into the inventory.
class LevelProcessingService : public Component {
 public:
  // Throws LevelDataError("Can't process level without stages.") for an empty level.
  void StartProcessingLevel(LevelData& data);

  // Processors by stage kind; a missing one leaves its stages unprocessed (the level waits on them).
  ILevelStageProcessor* enemyStageProcessor = nullptr;
  ILevelStageProcessor* chestStageProcessor = nullptr;
  ILevelStageProcessor* startStageProcessor = nullptr;
  ILevelStageProcessor* completionProcessor = nullptr;
  // Appended to levels whose last stage is not a completion stage.
  std::shared_ptr<LevelCompletionStage> completionStage = std::make_shared<LevelCompletionStage>();
  bool enableLogging = false;

 protected:
  void Awake() override;

 private:
  void OnLevelStarted(const GameMessages::LevelStartedNotification& message);
  void ProcessCurrentStage();
  void OnStageFinished(ILevelStageProcessor::StageResult result);
  void FinishLevel(bool ok);
  ILevelStageProcessor* ProcessorFor(const LevelStageBase& stage) const;

  int stageIndex_ = 0;
  LevelData* levelData_ = nullptr;
  ILevelStageProcessor* processor_ = nullptr;
  GameProgressTrackingService* trackingService_ = nullptr;
  Inventory* inventory_ = nullptr;
};

}  // namespace fl
