#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/content_registry.hpp"

namespace fl {

// Content folders: one item kind per file, and the items database.
inline constexpr std::string_view kItemArchetypesFolder = "items";
inline constexpr std::string_view kItemDatabasesFolder = "item_databases";

// The skill assets a skill card kind may belong to.
const std::vector<std::string_view>& KnownSkillNames();

// Registers the item kinds, the items database and the components InventoryEventsService and
// PresetsInstaller. Checks that need the whole content (ids, parent loops) are in item_content_checks.hpp.
void RegisterItemContent(assets::ContentRegistry& registry);

}  // namespace fl
