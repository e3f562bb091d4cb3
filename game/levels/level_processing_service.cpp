#include "game/levels/level_processing_service.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/items/inventory.hpp"
#include "game/levels/game_progress_tracking_service.hpp"
#include "game/levels/level_data.hpp"

namespace fl {

namespace {

const char* ResultName(ILevelStageProcessor::StageResult result) {
  return result == ILevelStageProcessor::StageResult::SUCCESS ? "SUCCESS" : "FAIL";
}

// The processor's class name as written in code, for the progress lines.
std::string ProcessorName(const ILevelStageProcessor& processor) {
  const char* mangled = typeid(processor).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

void LevelProcessingService::Awake() {
  trackingService_ = &GetScene().Services().Resolve<GameProgressTrackingService>();
  inventory_ = GetScene().Services().TryResolve<Inventory>();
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
  if (!dynamic_cast<const LevelCompletionStage*>(data.Stages.back().get()))
    data.Stages.push_back(completionStage);
  ProcessCurrentStage();
}

ILevelStageProcessor* LevelProcessingService::ProcessorFor(const LevelStageBase& stage) const {
  if (dynamic_cast<const LevelStageStart*>(&stage)) return startStageProcessor;
  if (dynamic_cast<const EnemyStage*>(&stage)) return enemyStageProcessor;
  if (dynamic_cast<const ChestStage*>(&stage)) return chestStageProcessor;
  if (dynamic_cast<const LevelCompletionStage*>(&stage)) return completionProcessor;
  throw LevelDataError(Format("Can't process {0} stage type", stage.TypeName()));
}

void LevelProcessingService::ProcessCurrentStage() {
  LevelStageBase& stage = *levelData_->Stages[stageIndex_];
  ILevelStageProcessor* chosen = ProcessorFor(stage);
  if (!chosen) {
    log::Line(Format("No processor for {0} stages yet: level {1} stays on stage {2}", stage.TypeName(),
                     levelData_->LevelIndex, stageIndex_));
    return;
  }
  if (enableLogging) {
    log::Debug(Format("Start processing stage {0} of level {1} (type: {2}, processor type: {3}", stageIndex_,
                      levelData_->LevelIndex, stage.TypeName(), ProcessorName(*chosen)));
  }
  processor_ = chosen;
  processor_->OnStageFinished().Add(this, &LevelProcessingService::OnStageFinished);
  processor_->Process(stage, *levelData_);
}

void LevelProcessingService::OnStageFinished(ILevelStageProcessor::StageResult result) {
  LevelStageBase* stage = levelData_->Stages[stageIndex_].get();
  try {
    GameLevel::Instance()->MessagesBus().Publish(GameMessages::LevelStageCompletedNotification{
        stageIndex_, stage, result == ILevelStageProcessor::StageResult::SUCCESS});
  } catch (const std::exception& error) {
    log::Exception(error);
  }
  if (enableLogging) {
    log::Debug(Format("End processing stage {0} of level {1} (type: {2}, processor type: {3}, result: {4}",
                      stageIndex_, levelData_->LevelIndex, stage->TypeName(), ProcessorName(*processor_),
                      ResultName(result)));
  }
  processor_->OnStageFinished().Remove(this, &LevelProcessingService::OnStageFinished);
  processor_ = nullptr;
  if (result == ILevelStageProcessor::StageResult::FAIL) {
    FinishLevel(false);
    return;
  }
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
    if (ok && inventory_) {
      for (const InventoryItem& item : data->Rewards) inventory_->AddItem(item);
      inventory_->Save();
    }
  }
  GameLevel::Instance()->MessagesBus().Publish(GameMessages::LevelProcessingFinished{data});
}

}  // namespace fl
