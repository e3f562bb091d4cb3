/*
 * Runs a started level stage by stage. Awake maps each stage kind to a processor and then listens
 * for level starts. ProcessCurrentStage hands the current stage to its processor, whose finished
 * event leads to OnStageFinished, which either moves to the next stage or ends the level.
 * levelData_, stageIndex_ and processor_ hold the position between these calls, so the level data
 * must outlive its processing.
 */
#include "game/levels/level_processing_service.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/items/inventory.hpp"
#include "game/levels/game_progress_tracking_service.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/stage_kinds.hpp"

namespace fl {

namespace {

const char* ResultName(ILevelStageProcessor::StageResult result) {
  return result == ILevelStageProcessor::StageResult::SUCCESS ? "SUCCESS" : "FAIL";
}

}  // namespace

void LevelProcessingService::Awake() {
  // The tracking service is required, while the inventory is optional and checked for null before
  // rewards are added.
  trackingService_ = &GetScene().Services().Resolve<GameProgressTrackingService>();
  inventory_ = GetScene().Services().TryResolve<Inventory>();
  // Done before subscribing, so a scene lacking a processor fails here and never starts receiving
  // levels.
  FindProcessors();
  GameLevel::Instance()->MessagesBus().Subscribe<GameMessages::LevelStartedNotification>(
      this, &LevelProcessingService::OnLevelStarted);
}

void LevelProcessingService::OnLevelStarted(const GameMessages::LevelStartedNotification& message) {
  if (message.Data) StartProcessingLevel(*message.Data);
}

void LevelProcessingService::StartProcessingLevel(LevelData& data) {
  levelData_ = &data;
  stageIndex_ = 0;
  if (data.Stages.empty()) throw LevelDataError("Can't process level without stages.");
  // Compares the exact type of the last stage, so starting the same data again does not append a
  // second completion stage. The level's own list is modified.
  if (typeid(*data.Stages.back()) != typeid(LevelCompletionStage)) data.Stages.push_back(completionStage);
  ProcessCurrentStage();
}

void LevelProcessingService::FindProcessors() {
  for (const StageKind& kind : StageKinds::Game().All()) {
    const auto overridden = overrides_.find(kind.processorType);
    // An override registered through SetProcessor takes precedence over the scene's services.
    ILevelStageProcessor* found =
        overridden != overrides_.end() ? overridden->second : kind.findProcessor(GetScene().Services());
    // A stage nobody processes would hold its level forever; the scene must not start like that.
    if (!found)
      throw std::logic_error(
          Format("No processor for {0} stages: the scene needs a {1}", kind.name, kind.processorName));
    processors_[kind.type] = found;
  }
}

// Works before or after Awake: earlier calls are only remembered for FindProcessors, later ones
// also replace the entries in use. Several stage kinds may share one processor type, hence the
// full loop. A stage already running keeps its old processor. Only a pointer is stored, so the
// processor must outlive this service's use of it.
void LevelProcessingService::SetProcessor(std::type_index processorType, ILevelStageProcessor& processor) {
  overrides_[processorType] = &processor;
  for (const StageKind& kind : StageKinds::Game().All()) {
    if (kind.processorType == processorType && processors_.count(kind.type) != 0)
      processors_[kind.type] = &processor;
  }
}

ILevelStageProcessor* LevelProcessingService::ProcessorFor(const LevelStageBase& stage) const {
  // Looks up the stage's exact dynamic type; a class derived from a registered stage is not
  // matched through its base.
  const auto found = processors_.find(typeid(stage));
  if (found == processors_.end())
    throw LevelDataError(Format("Can't process {0} stage type", ReadableTypeName(typeid(stage))));
  return found->second;
}

void LevelProcessingService::ProcessCurrentStage() {
  LevelStageBase& stage = *levelData_->Stages[stageIndex_];
  ILevelStageProcessor* chosen = ProcessorFor(stage);
  if (enableLogging) {
    log::Debug(Format("Start processing stage {0} of level {1} (type: {2}, processor type: {3}", stageIndex_,
                      levelData_->LevelIndex, stage.TypeName(), ReadableTypeName(typeid(*chosen))));
  }
  processor_ = chosen;
  // The handler and processor_ must be in place before Process, since a stage that finishes
  // immediately calls back from inside it. Nothing may follow that call here, as the state could
  // already belong to a later stage.
  processor_->OnStageFinished().Add(this, &LevelProcessingService::OnStageFinished);
  processor_->Process(stage, *levelData_);
}

void LevelProcessingService::OnStageFinished(ILevelStageProcessor::StageResult result) {
  LevelStageBase* stage = levelData_->Stages[stageIndex_].get();
  try {
    GameLevel::Instance()->MessagesBus().Publish(GameMessages::LevelStageCompletedNotification{
        stageIndex_, stage, result == ILevelStageProcessor::StageResult::SUCCESS});
  } catch (const std::exception& error) {
    // A failing subscriber is logged and the level carries on; otherwise the exception would leave
    // it stuck on this stage.
    log::Exception(error);
  }
  if (enableLogging) {
    log::Debug(Format("End processing stage {0} of level {1} (type: {2}, processor type: {3}, result: {4}",
                      stageIndex_, levelData_->LevelIndex, stage->TypeName(),
                      ReadableTypeName(typeid(*processor_)), ResultName(result)));
  }
  // Detached before moving on, because the same processor may serve the next stage and would get
  // the handler added again.
  processor_->OnStageFinished().Remove(this, &LevelProcessingService::OnStageFinished);
  processor_ = nullptr;
  if (result == ILevelStageProcessor::StageResult::FAIL) {
    FinishLevel(false);
    return;
  }
  // With three stages, finishing index 2 makes this 3, which equals the size and completes the
  // level.
  ++stageIndex_;
  if (stageIndex_ < static_cast<int>(levelData_->Stages.size())) {
    ProcessCurrentStage();
  } else {
    FinishLevel(true);
  }
}

void LevelProcessingService::FinishLevel(bool ok) {
  if (enableLogging) log::Debug(Format("Finish level processing of level {0}", levelData_->LevelIndex));
  LevelProcessingData* data = trackingService_->ProcessingData();
  if (data) {
    data->IsCompletedSuccessfully = ok;
    // Cards are added and saved before the message below goes out, so its handlers see the updated
    // inventory. A failed level adds none.
    if (ok && inventory_) {
      for (const InventoryItem& item : data->Rewards) inventory_->AddItem(item);
      inventory_->Save();
    }
  }
  // Sent on success and failure alike, and with a null pointer when the tracking service has no
  // data.
  GameLevel::Instance()->MessagesBus().Publish(GameMessages::LevelProcessingFinished{data});
}

}  // namespace fl
