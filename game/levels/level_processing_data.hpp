#pragma once

#include <vector>

#include "game/items/inventory_item.hpp"

namespace fl {

class LevelData;

// The outcome of one started level. Owned by the progress tracking service and read by reference by the
// handlers of LevelProcessingFinished.
class LevelProcessingData {
 public:
  fl::LevelData* LevelData = nullptr;
  // Set when the level ends: every stage succeeded.
  bool IsCompletedSuccessfully = false;
  // Progress of the level's reward element when it started (0 without one).
  float InitialElemenetProgression = 0.f;
  int EarnedMoney = 0;
  // A revive was completed during the level.
  bool WasRewardUsed = false;
  bool WasRewardDoubled = false;
  // Reward cards of the completed stages; they reach the inventory only when the whole level is won.
  std::vector<InventoryItem> Rewards;
};

}  // namespace fl
