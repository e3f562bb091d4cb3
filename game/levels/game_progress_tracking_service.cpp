/*
 * Builds up one record per level from bus messages: a level start replaces the record with a fresh
 * one, later messages add cards, money and flags, and a game reset drops it. Handlers that find no
 * record ignore their message, so nothing is counted before the first start or after a reset.
 */
#include "game/levels/game_progress_tracking_service.hpp"

#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

void GameProgressTrackingService::Awake() {
  elementsProgression_ = GetScene().Services().TryResolve<IElementsProgression>();
  MessageBus& bus = GameLevel::Instance()->MessagesBus();
  bus.Subscribe<GameMessages::GameResetedNotification>(this, &GameProgressTrackingService::OnGameReseted);
  bus.Subscribe<GameMessages::LevelStartedNotification>(this, &GameProgressTrackingService::OnLevelStarted);
  bus.Subscribe<GameMessages::LevelStageCompletedNotification>(
      this, &GameProgressTrackingService::OnStageCompleted);
  bus.Subscribe<GameMessages::MoneyReceivedNotification>(this, &GameProgressTrackingService::OnMoneyReceived);
  bus.Subscribe<GameMessages::LevelRewardsMultiplied>(this,
                                                      &GameProgressTrackingService::OnRewardsMultiplied);
  bus.Subscribe<GameMessages::PlayerReviveRequest>(this, &GameProgressTrackingService::OnReviveRequest);
}

void GameProgressTrackingService::OnGameReseted(const GameMessages::GameResetedNotification&) {
  processingData_.reset();
}

void GameProgressTrackingService::OnLevelStarted(const GameMessages::LevelStartedNotification& message) {
  // A fresh record keeps the last level's money, cards and flags out of this one; pointers taken
  // from ProcessingData() earlier end here.
  processingData_ = std::make_unique<LevelProcessingData>();
  processingData_->LevelData = message.Data;
  // Read at the start, so the field keeps the progress from before this level was played. Without
  // a reward element or a progression service it keeps its default.
  if (message.Data && message.Data->RewardElement && message.Data->RewardElement->element &&
      elementsProgression_) {
    processingData_->InitialElemenetProgression =
        elementsProgression_->CurrentProgress(*message.Data->RewardElement->element);
  }
}

void GameProgressTrackingService::OnStageCompleted(
    const GameMessages::LevelStageCompletedNotification& message) {
  if (!processingData_) return;
  // A failed fight's cards are collected too; they only reach the inventory when the whole level is won.
  const auto* container = dynamic_cast<const IItemsContainerReadonly*>(message.Stage);
  // A null list means the stage has no cards to give; an empty one passes and adds nothing.
  if (!container || !container->Items()) return;
  const std::vector<InventoryItem>& items = *container->Items();
  processingData_->Rewards.insert(processingData_->Rewards.end(), items.begin(), items.end());
}

void GameProgressTrackingService::OnMoneyReceived(const GameMessages::MoneyReceivedNotification& message) {
  if (processingData_) processingData_->EarnedMoney += message.amount;
}

void GameProgressTrackingService::OnRewardsMultiplied(const GameMessages::LevelRewardsMultiplied&) {
  // Sets only the flag; EarnedMoney and Rewards keep their amounts.
  if (processingData_) processingData_->WasRewardDoubled = true;
}

void GameProgressTrackingService::OnReviveRequest(const GameMessages::PlayerReviveRequest& message) {
  // Other statuses leave the flag alone, so a revive that was merely asked for does not count.
  if (processingData_ &&
      message.Status == GameMessages::PlayerReviveRequest::ReviveRequestStatus::FINISHED_SUCCESSFULLY)
    processingData_->WasRewardUsed = true;
}

}  // namespace fl
