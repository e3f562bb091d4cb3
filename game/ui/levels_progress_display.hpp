#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {

class SpriteProgressItem;
class UiText;

// The main menu's level indicator: a caption with the level number and a row of marks, passed, current and
// ahead, that starts over every `levelsIndicators.size()` levels.
class LevelsProgressDisplay : public Component {
 public:
  std::vector<SpriteProgressItem*> levelsIndicators;
  UiText* currentLevelLabel = nullptr;
  std::string currentLevelLabelFormat = "{0} 等级";

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnLevelIndexChanged(const GameMessages::LevelIndexChanged& message);
  void ShowLevel(int levelIndex);
};

}  // namespace fl
