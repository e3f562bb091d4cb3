#pragma once

#include "engine/scene/component.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {

class FeedbackPlayer;

// Shows a health display with a feedback when its character stops walking, and hides it when an enemy dies
// (the player's display stays through a bonus level's kills) and when the level ends. `isEnemy` picks whose
// walking counts; the health bar sets it from its character.
class HealthBarFeedback : public Component {
 public:
  FeedbackPlayer* showFeedback = nullptr;
  FeedbackPlayer* hideFeedback = nullptr;
  bool isEnemy = false;

  bool IsShowed() const { return isShowed_; }
  bool IsBonusLevel() const { return isBonusLevel_; }

 protected:
  void Start() override;

 private:
  void Show();
  void Hide();
  void OnPlayerMovement(const SetPlayerMovement& message);
  void OnEnemyMovement(const SetEnemyMovement& message);
  void OnEnemyDeath(const EnemyDeath&);
  void OnLevelStarted(const GameMessages::LevelStartedNotification& message);
  void OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished&);

  bool isBonusLevel_ = false;
  bool isShowed_ = false;
};

}  // namespace fl
