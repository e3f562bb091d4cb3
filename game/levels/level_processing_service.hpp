#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "engine/scene/component.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/levels/level_stage_processor.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

class GameProgressTrackingService;
class Inventory;

// Runs a level's stages one after the other through their processors, and ends the level after the last
// stage or the first failure: on success the collected reward cards go into the inventory. Each stage kind's
// processor (StageKinds) comes from the level's container; a kind without one is a start-up error.
class LevelProcessingService : public Component {
 public:
  // Throws LevelDataError("Can't process level without stages.") for an empty level.
  void StartProcessingLevel(LevelData& data);

  // Processes the stages of every kind `Processor` is registered for with `processor` instead of the
  // processor the level's container holds (a scripted processor in tests).
  template <class Processor>
  void SetProcessor(ILevelStageProcessor& processor) {
    SetProcessor(typeid(Processor), processor);
  }
  void SetProcessor(std::type_index processorType, ILevelStageProcessor& processor);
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
  void FindProcessors();

  int stageIndex_ = 0;
  LevelData* levelData_ = nullptr;
  ILevelStageProcessor* processor_ = nullptr;
  std::map<std::type_index, ILevelStageProcessor*> overrides_;
  // By the stage kind's type.
  std::map<std::type_index, ILevelStageProcessor*> processors_;
  GameProgressTrackingService* trackingService_ = nullptr;
  Inventory* inventory_ = nullptr;
};

}  // namespace fl
