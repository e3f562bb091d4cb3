#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/templates.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {

class Object;
class SpriteProgressItem;
class Transform;
class UiText;

// The stage bar of the fight screen: one mark per enemy, chest and boss stage, marked done, next or ahead as
// the stages complete, and the level's caption.
class LevelProgressDisplay : public Component {
 public:
  static constexpr int kAheadState = 0;
  static constexpr int kNextState = 1;
  static constexpr int kDoneState = 2;

  Object* progressRoot = nullptr;
  // Built once per counted stage under `itemsParent`.
  const ObjectTemplate* itemTemplate = nullptr;
  Transform* itemsParent = nullptr;
  // Distance between the centres of neighbouring marks; the row is centred in its parent.
  float itemSpacing = 56.f;
  UiText* levelText = nullptr;
  std::string levelTextFormat = "Level {0}";
  std::string bonusLevelTextLabel = "BONUS";
  int chestImageIndex = 0;
  int bossImageIndex = 1;

  const std::vector<SpriteProgressItem*>& Items() const { return items_; }
  void SubscribeOnEvents();

 private:
  void OnLevelStarted(const GameMessages::LevelStartedNotification& message);
  void OnStageCompleted(const GameMessages::LevelStageCompletedNotification& message);
  void OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished&);
  void Rebuild(const LevelData& level);
  void ShowProgress();

  std::vector<SpriteProgressItem*> items_;
  // The level's processing may complete its first stage before this display hears of the level's start, so
  // the last completed stage is kept until the level ends and applied to freshly built items.
  int lastCompletedStage_ = -1;
};

}  // namespace fl
