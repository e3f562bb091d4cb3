#pragma once

#include <string>

#include "engine/scene/templates.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/items/item_rarity.hpp"

namespace fl {

class ItemAutoUpgrade;

// One kind of merge item: an element (a raw material) or an equipable item (weapons, shields, gadgets).
// Kinds are shared, read-only content and are compared by identity.
class ItemObject {
 public:
  // The asset name; it keys the kind's saved flags.
  std::string name;
  std::string itemName;
  bool equipable = false;
  // The item's object; its root carries an ItemCraft.
  const ObjectTemplate* itemTemplate = nullptr;
  ItemRarity rarity = ItemRarity::Default;
  // Two equal items merge into the same kind one level higher.
  bool autoUpgrade = false;
  const ItemAutoUpgrade* itemAutoUpgrade = nullptr;

  // Whether the player has merged this kind in a won level: stored under name + "_used" as 1 or 0.
  bool UsedBefore(PreferenceStore& store) const;
  void SetUsedBefore(PreferenceStore& store, bool used) const;
  std::string UsedKey() const { return name + "_used"; }
};

}  // namespace fl
