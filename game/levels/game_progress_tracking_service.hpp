#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "game/core/messages/economy_messages.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/core/messages/reward_messages.hpp"
#include "game/levels/level_processing_data.hpp"

namespace fl {

class IElementsProgression;

// Keeps the running record of the level in progress: money, reward cards, revive and doubling.
class GameProgressTrackingService : public Component {
 public:
  // The record of the level in progress or last played; nullptr before the first level and after a reset.
  LevelProcessingData* ProcessingData() const { return processingData_.get(); }

 protected:
  void Awake() override;

 private:
  void OnGameReseted(const GameMessages::GameResetedNotification&);
  void OnLevelStarted(const GameMessages::LevelStartedNotification& message);
  void OnStageCompleted(const GameMessages::LevelStageCompletedNotification& message);
  void OnMoneyReceived(const GameMessages::MoneyReceivedNotification& message);
  void OnRewardsMultiplied(const GameMessages::LevelRewardsMultiplied&);
  void OnReviveRequest(const GameMessages::PlayerReviveRequest& message);

  IElementsProgression* elementsProgression_ = nullptr;
  std::unique_ptr<LevelProcessingData> processingData_;
};

}  // namespace fl
