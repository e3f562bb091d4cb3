/*
 * Reads and writes a kind's saved flag as an int; only 1 counts as used.
 */
#include "game/items/item_object.hpp"

namespace fl {

bool ItemObject::UsedBefore(PreferenceStore& store) const {
  return store.GetInt(UsedKey(), 0) == 1;
}

void ItemObject::SetUsedBefore(PreferenceStore& store, bool used) const {
  store.SetInt(UsedKey(), used ? 1 : 0);
}

}  // namespace fl
