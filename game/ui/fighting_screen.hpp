#pragma once

#include "game/ui/screen_base.hpp"

namespace fl {

class FightingControls;
class LevelProgressDisplay;

// The screen of a running level: the stage bar and the fight buttons.
class FightingScreen : public ScreenBase {
 public:
  LevelProgressDisplay* progressDisplay = nullptr;
  FightingControls* fightingControls = nullptr;

  void Init() override;
};

}  // namespace fl
