#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/game_messages.hpp"

namespace fl {

// Remembers the elements merged during a level and, when the level is won, marks them used, so later item
// sets favour recipes the player has not tried yet.
class NotUsedItemSaveService : public Component {
 public:
  const std::vector<GameMessages::ItemMerged>& MergedItems() const { return mergedItems_; }

 protected:
  void OnEnable() override;

 private:
  void OnLevelStarted(const GameMessages::LevelStartedNotification& message);
  void OnItemMerged(const GameMessages::ItemMerged& message);
  void OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished& message);

  std::vector<GameMessages::ItemMerged> mergedItems_;
  bool subscribed_ = false;
};

}  // namespace fl
