/*
 * Turns messages from the level's bus into the show and hide feedbacks of one health display. A
 * shown flag guards both, so repeated stops or deaths play nothing until the state flips, and a
 * hide that arrives before the first show does nothing. The level-start message only records
 * whether the level is a bonus one, which later decides how the player's display answers a kill.
 */
#include "game/ui/health_bar_feedback.hpp"

#include "engine/feedback/feedback_player.hpp"
#include "game/core/game_level.hpp"
#include "game/levels/level_data.hpp"

namespace fl {

// Subscribed on the first frame rather than at creation: the bar that creates this display tells it whose it
// is (`isEnemy`) right after creating it.
void HealthBarFeedback::Start() {
  GameLevel* level = GameLevel::Instance();
  if (!level) return;
  MessageBus& bus = level->MessagesBus();
  if (isEnemy) {
    bus.Subscribe<SetEnemyMovement>(this, &HealthBarFeedback::OnEnemyMovement);
  } else {
    bus.Subscribe<SetPlayerMovement>(this, &HealthBarFeedback::OnPlayerMovement);
  }
  bus.Subscribe<EnemyDeath>(this, &HealthBarFeedback::OnEnemyDeath);
  bus.Subscribe<GameMessages::LevelStartedNotification>(this, &HealthBarFeedback::OnLevelStarted);
  bus.Subscribe<GameMessages::LevelProcessingFinished>(this, &HealthBarFeedback::OnLevelProcessingFinished);
}

void HealthBarFeedback::Show() {
  if (isShowed_) return;
  // The flag flips even when no feedback is assigned, so the state stays right without one.
  if (showFeedback) showFeedback->Play();
  isShowed_ = true;
}

void HealthBarFeedback::Hide() {
  if (!isShowed_) return;
  if (hideFeedback) hideFeedback->Play();
  isShowed_ = false;
}

void HealthBarFeedback::OnPlayerMovement(const SetPlayerMovement& message) {
  if (!message.isMoving) Show();
}

void HealthBarFeedback::OnEnemyMovement(const SetEnemyMovement& message) {
  if (!message.isEnemyRun) Show();
}

void HealthBarFeedback::OnEnemyDeath(const EnemyDeath&) {
  // An enemy's display hides on this message in every kind of level; which enemy died is not
  // looked at.
  if (!isEnemy && isBonusLevel_) return;
  Hide();
}

void HealthBarFeedback::OnLevelStarted(const GameMessages::LevelStartedNotification& message) {
  // A message without level data counts as a regular level.
  isBonusLevel_ = message.Data && message.Data->LevelType == LevelTypes::BONUS;
}

void HealthBarFeedback::OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished&) {
  Hide();
}

}  // namespace fl
