#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/levels/level_random.hpp"
#include "game/levels/level_stage_base.hpp"
#include "game/levels/level_types.hpp"

namespace fl {

class ElementProgressionInfo;
class PredefinedLevel;

// The element whose unlock progress a level advances, with the progress one won level grants.
struct RewardElementInfo {
  const ElementProgressionInfo* element = nullptr;
  float progressPerLevel = 0.f;
};

// One level as it is played: built when it starts, then shared by reference with the level processing and
// the progress record. Stages are shared pointers so the processing can append its own completion stage.
class LevelData {
 public:
  // Clones of the predefined level's stages in order; every other field keeps its default.
  static std::unique_ptr<LevelData> FromPredefined(const PredefinedLevel& predefined);

  // The reward element's progress per level, 0 when the level has none.
  float ElementRewardAmount() const { return RewardElement ? RewardElement->progressPerLevel : 0.f; }

  LevelTypes LevelType = LevelTypes::DEFAULT;
  // The regular level it belongs to (a bonus level carries the next regular index).
  int LevelIndex = 0;
  // Every random choice of building and playing the level, in a fixed order.
  std::optional<LevelRandom> RandomGenerator;
  std::vector<std::shared_ptr<LevelStageBase>> Stages;
  std::optional<RewardElementInfo> RewardElement;
};

}  // namespace fl
