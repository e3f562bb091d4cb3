#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_registry.hpp"

namespace fl {

class PredefinedLevel;

// Content folder of the hand-made levels: content/levels/<Name>.json.
inline constexpr std::string_view kPredefinedLevelsFolder = "levels";
// The hand-made levels are named by their index: Level0, Level1, ...
inline constexpr std::string_view kPredefinedLevelNamePrefix = "Level";

// Registers the PredefinedLevel asset kind. A level file holds "canProvideFatality" and "stages", each stage
// an object with "type" naming its record. Item lists keep the difference between a missing list (field
// left out) and an empty one ([]).
void RegisterLevelContent(assets::ContentRegistry& registry);

// The hand-made levels in play order: Level0, Level1, ... up to the first index without one.
std::vector<const PredefinedLevel*> PredefinedLevelsInOrder(const assets::ContentDatabase& content);

// Reads one level; problems go to `fields`.
void ReadPredefinedLevel(PredefinedLevel& level, assets::FieldReader& fields);

}  // namespace fl
