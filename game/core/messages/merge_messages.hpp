/*
 * Plain records about placing and merging items and about player skills; they own nothing they
 * point to.
 */
#pragma once

#include "game/core/forward.hpp"

namespace fl::GameMessages {

struct ItemPlaced {
  Transform* tile = nullptr;
  Transform* item = nullptr;
};

struct ItemMerged {
  // Receivers can read the three items but not change them through this record.
  const ItemObject* item1 = nullptr;
  const ItemObject* item2 = nullptr;
  const ItemObject* result = nullptr;
};

struct Merged {};

struct SkillCardsAdded {
  const InventoryItemArchetype* SkillArchetype = nullptr;
  int Count = 0;
};

struct PlayerSkillRequest {};

}  // namespace fl::GameMessages
