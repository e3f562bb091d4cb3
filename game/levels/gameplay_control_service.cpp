/*
 * Runs the level cycle: a start request builds the level at the stored index and announces it, and
 * a won regular level advances the index in the preference store. Start resets the game before a
 * level is played. Levels are chosen by the clamped index, so a damaged save cannot lead outside
 * the valid range.
 */
#include "game/levels/gameplay_control_service.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_processing_data.hpp"
#include "game/levels/predefined_level.hpp"

namespace fl {

namespace {

int StoredIndex(PreferenceStore& store) {
  return store.GetInt(GameplayControlService::CURRENT_LEVEL_KEY, 0);
}

// For example, -3 reads as 0, while the store itself keeps -3 until a win writes a new index.
int ClampedIndex(PreferenceStore& store) {
  return std::clamp(StoredIndex(store), 0, GameplayControlService::kMaxLevelIndex);
}

}  // namespace

int GameplayControlService::CurrentLevelIndex() {
  return ClampedIndex(GlobalSettings::Store());
}

void GameplayControlService::Awake() {
  levelGenerationService_ = &GetScene().Services().Resolve<LevelGeneratorService>();
  store_ = &GetScene().Systems().Resolve<PreferenceStore>();
  MessageBus& bus = Bus();
  bus.Subscribe<GameMessages::StartLevelRequest>(this, &GameplayControlService::OnStartLevelRequest);
  bus.Subscribe<GameMessages::ReturnToMenuIntention>(this, &GameplayControlService::OnReturnToMenu);
  bus.Subscribe<GameMessages::LevelProcessingFinished>(this,
                                                       &GameplayControlService::OnLevelProcessingFinished);
}

// Runs once every service of the scene has awoken and subscribed, so the first level's start reaches them.
void GameplayControlService::Start() {
  log::Debug(Format("Game started. Current A/B index: {0}.\nGlobal settings description:\n {1}",
                    GlobalSettings::ABVariantIndex(), GlobalSettings::GetDescription()));
  // Raw and clamped values differ only when the stored one is out of range.
  if (const int stored = StoredIndex(*store_); stored != LevelIndex()) {
    log::Warning(Format("The stored level index {0} (\"{1}\") is outside 0 to {2}; level index {3} is played",
                        stored, CURRENT_LEVEL_KEY, kMaxLevelIndex, LevelIndex()));
  }
  // Must come before the start request below: the reset makes the progress tracking drop its
  // record.
  RestartGame();
  Bus().Publish(GameMessages::SetMergeFieldState{false, false});
  // A new player goes straight into the first level, without the menu.
  if (LevelIndex() == 0) Bus().Publish(GameMessages::StartLevelRequest{false});
}

int GameplayControlService::LevelIndex() const {
  return ClampedIndex(*store_);
}

MessageBus& GameplayControlService::Bus() const {
  GameLevel* level = GameLevel::Of(GetScene());
  if (!level) throw std::logic_error("GameplayControlService needs a GameLevel in its scene");
  return level->MessagesBus();
}

void GameplayControlService::RestartGame() {
  MessageBus& bus = Bus();
  bus.Publish(GameMessages::FightingStateChange{false});
  bus.Publish(GameMessages::GameResetedNotification{});
}

// A bonus request wins over the hand-made list. With three hand-made levels, indexes 0 to 2 use
// them and 3 is generated; an index whose entry in the list is null gets a generated level as
// well.
std::unique_ptr<LevelData> GameplayControlService::BuildLevel(int index, bool isBonusLevel) const {
  if (isBonusLevel) return levelGenerationService_->GenerateBonusLevel(index);
  if (index >= 0 && index < static_cast<int>(predefinedLevels.size()) && predefinedLevels[index])
    return levelGenerationService_->GeneratePredefinedData(*predefinedLevels[index], index);
  return levelGenerationService_->GenerateLevel(index);
}

void GameplayControlService::LoadLevel(bool isBonusLevelRequested) {
  // The previous level is freed here, so pointers to it from earlier messages end; this service
  // keeps owning the new one.
  currentLevelData_ = BuildLevel(LevelIndex(), isBonusLevelRequested);
  Bus().Publish(GameMessages::LevelStartedNotification{currentLevelData_.get()});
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
  // A lost level leaves the index where it was, and so does a bonus level, won or not.
  if (!message.ProcessingData->IsCompletedSuccessfully || level.LevelType != LevelTypes::DEFAULT) return;
  // Keeps the addition below within the range that reads back unchanged.
  if (LevelIndex() == kMaxLevelIndex) {
    log::Warning(Format("Level index {0} is the last there is; the index stays", kMaxLevelIndex));
    return;
  }
  // Saved before it is announced, so a handler reading CurrentLevelIndex() gets the new value:
  // after a win at index 4, both give 5.
  const int next = LevelIndex() + 1;
  store_->SetInt(CURRENT_LEVEL_KEY, next);
  Bus().Publish(GameMessages::LevelIndexChanged{next});
}

}  // namespace fl
