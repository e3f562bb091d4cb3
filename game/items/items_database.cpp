/*
 * Answers queries by scanning the whole list in order, with no index to keep up to date.
 */
#include "game/items/items_database.hpp"

namespace fl {

std::vector<const InventoryItemArchetype*> ItemsDatabase::GetArchetypes(
    const InventoryItemArchetype& archetype, bool includeChildren, bool includeSelf) const {
  std::vector<const InventoryItemArchetype*> found;
  if (includeSelf) {
    for (const Entry& entry : archetypes_) {
      // Matches by address, so an unset entry never matches and a kind listed twice is returned
      // twice.
      if (entry.Get() == &archetype) found.push_back(entry.Get());
    }
  }
  if (includeChildren) {
    for (const Entry& entry : archetypes_) {
      // Unset entries are skipped before they are dereferenced.
      if (entry && entry->IsChildOf(archetype)) found.push_back(entry.Get());
    }
  }
  return found;
}

const InventoryItemArchetype* ItemsDatabase::FindById(std::int32_t id) const {
  for (const Entry& entry : archetypes_) {
    if (entry && entry->Id() == id) return entry.Get();
  }
  return nullptr;
}

}  // namespace fl
