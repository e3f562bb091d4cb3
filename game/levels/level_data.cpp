/*
 * Copies a hand-made level's stages into a fresh level, so play works on clones and not on the
 * shared asset.
 */
#include "game/levels/level_data.hpp"

#include "game/levels/predefined_level.hpp"

namespace fl {

std::unique_ptr<LevelData> LevelData::FromPredefined(const PredefinedLevel& predefined) {
  auto level = std::make_unique<LevelData>();
  for (const auto& stage : predefined.Stages()) level->Stages.push_back(stage->Clone());
  return level;
}

}  // namespace fl
