#include "game/levels/gameplay_control_service.hpp"

#include <algorithm>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_processing_data.hpp"
#include "game/levels/predefined_level.hpp"

namespace fl {

int GameplayControlService::CurrentLevelIndex() {
  return std::clamp(GlobalSettings::Store().GetInt(CURRENT_LEVEL_KEY, 0), 0, kMaxLevelIndex);
}

void GameplayControlService::SetCurrentLevelIndex(int index) {
  GlobalSettings::Store().SetInt(CURRENT_LEVEL_KEY, index);
}

void GameplayControlService::Awake() {
  levelGenerationService_ = &GetScene().Services().Resolve<LevelGeneratorService>();
  MessageBus& bus = GameLevel::Instance()->MessagesBus();
  bus.Subscribe<GameMessages::StartLevelRequest>(this, &GameplayControlService::OnStartLevelRequest);
  bus.Subscribe<GameMessages::ReturnToMenuIntention>(this, &GameplayControlService::OnReturnToMenu);
  bus.Subscribe<GameMessages::LevelProcessingFinished>(this,
                                                       &GameplayControlService::OnLevelProcessingFinished);
}

// Runs once every service of the scene has awoken and subscribed, so the first level's start reaches them.
void GameplayControlService::Start() {
  log::Debug(Format("Game started. Current A/B index: {0}.\nGlobal settings description:\n {1}",
                   GlobalSettings::ABVariantIndex(), GlobalSettings::GetDescription()));
  if (const int stored = GlobalSettings::Store().GetInt(CURRENT_LEVEL_KEY, 0);
      stored != CurrentLevelIndex()) {
    log::Warning(Format("The stored level index {0} (\"{1}\") is outside 0 to {2}; level index {3} is played",
                        stored, CURRENT_LEVEL_KEY, kMaxLevelIndex, CurrentLevelIndex()));
  }
  RestartGame();
  GameLevel::Instance()->MessagesBus().Publish(GameMessages::SetMergeFieldState{false, false});
  // A new player goes straight into the first level, without the menu.
  if (CurrentLevelIndex() == 0)
    GameLevel::Instance()->MessagesBus().Publish(GameMessages::StartLevelRequest{false});
}

void GameplayControlService::RestartGame() {
  MessageBus& bus = GameLevel::Instance()->MessagesBus();
  bus.Publish(GameMessages::FightingStateChange{false});
  bus.Publish(GameMessages::GameResetedNotification{});
}

std::unique_ptr<LevelData> GameplayControlService::BuildLevel(int index, bool isBonusLevel) const {
  if (isBonusLevel) return levelGenerationService_->GenerateBonusLevel(index);
  if (index >= 0 && index < static_cast<int>(predefinedLevels.size()) && predefinedLevels[index])
    return levelGenerationService_->GeneratePredefinedData(*predefinedLevels[index], index);
  return levelGenerationService_->GenerateLevel(index);
}

void GameplayControlService::LoadLevel(bool isBonusLevelRequested) {
  currentLevelData_ = BuildLevel(CurrentLevelIndex(), isBonusLevelRequested);
  GameLevel::Instance()->MessagesBus().Publish(
      GameMessages::LevelStartedNotification{currentLevelData_.get()});
}

void GameplayControlService::OnStartLevelRequest(const GameMessages::StartLevelRequest& message) {
  LoadLevel(message.isBonusLevelRequested);
}

void GameplayControlService::OnReturnToMenu(const GameMessages::ReturnToMenuIntention&) {
  RestartGame();
}

void GameplayControlService::OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished& message) {
  if (!message.ProcessingData || !message.ProcessingData->LevelData) return;
  const LevelData& level = *message.ProcessingData->LevelData;
  log::Debug(
      Format("Level finished. Index: {0}. Type: {1}", level.LevelIndex, LevelTypeName(level.LevelType)));
  if (!message.ProcessingData->IsCompletedSuccessfully || level.LevelType != LevelTypes::DEFAULT) return;
  if (CurrentLevelIndex() == kMaxLevelIndex) {
    log::Warning(Format("Level index {0} is the last there is; the index stays", kMaxLevelIndex));
    return;
  }
  const int next = CurrentLevelIndex() + 1;
  SetCurrentLevelIndex(next);
  GameLevel::Instance()->MessagesBus().Publish(GameMessages::LevelIndexChanged{next});
}

}  // namespace fl
