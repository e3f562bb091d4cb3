#pragma once

#include <string_view>

#include "engine/assets/content_registry.hpp"

namespace fl {

// Content folders of the merge kinds.
inline constexpr std::string_view kMergeItemsFolder = "merge_items";
inline constexpr std::string_view kRecipesFolder = "recipes";
inline constexpr std::string_view kUpgradeTablesFolder = "upgrade_tables";
inline constexpr std::string_view kElementProgressionsFolder = "element_progressions";
// The template holding the gameplay scene's merge services.
inline constexpr std::string_view kMergeServicesTemplate = "Merge Services";

// Registers the merge item kinds, recipes, upgrade tables, element progressions and the merge components,
// with the checks that keep them consistent.
void RegisterMergeContent(assets::ContentRegistry& registry);

}  // namespace fl
