#pragma once

#include "engine/scene/component.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {

// The panel of fight buttons: visible only while a fight runs.
class FightingControls : public Component {
 public:
  bool IsBonusLevel() const { return isBonusLevel_; }
  void Init();

 private:
  void OnFightingStateChange(const GameMessages::FightingStateChange& message);
  void OnLevelStarted(const GameMessages::LevelStartedNotification& message);
  void OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished&);

  bool isBonusLevel_ = false;
};

}  // namespace fl
