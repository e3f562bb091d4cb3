/*
 * Shows and hides the fight panel from level messages and remembers whether the level is a bonus
 * one. FightingScreen calls Init, which needs an existing GameLevel; without one nothing is
 * subscribed and the panel does not react.
 */
#include "game/ui/fighting_controls.hpp"

#include "engine/scene/object.hpp"
#include "game/core/game_level.hpp"
#include "game/levels/level_data.hpp"

namespace fl {

void FightingControls::Init() {
  GameLevel* level = GameLevel::Instance();
  if (!level) return;
  MessageBus& bus = level->MessagesBus();
  bus.Subscribe<GameMessages::FightingStateChange>(this, &FightingControls::OnFightingStateChange);
  bus.Subscribe<GameMessages::LevelStartedNotification>(this, &FightingControls::OnLevelStarted);
  bus.Subscribe<GameMessages::LevelProcessingFinished>(this, &FightingControls::OnLevelProcessingFinished);
}

void FightingControls::OnFightingStateChange(const GameMessages::FightingStateChange& message) {
  GetObject().SetActive(message.IsFighting);
}

void FightingControls::OnLevelStarted(const GameMessages::LevelStartedNotification& message) {
  // A message without Data counts as an ordinary level.
  isBonusLevel_ = message.Data && message.Data->LevelType == LevelTypes::BONUS;
}

void FightingControls::OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished&) {
  isBonusLevel_ = false;
  GetObject().SetActive(false);
}

}  // namespace fl
