/*
 * Walks up the parent links recursively, skipping unset references, so a grandparent counts as a
 * parent just as a direct one does.
 */
#include "game/items/inventory_item_archetype.hpp"

namespace fl {

bool InventoryItemArchetype::IsChildOf(const InventoryItemArchetype& parent) const {
  for (const Parent& own : definition_.parentArchetypes) {
    const InventoryItemArchetype* ownParent = own.Get();
    if (!ownParent) continue;
    if (ownParent == &parent || ownParent->IsChildOf(parent)) return true;
  }
  return false;
}

}  // namespace fl
