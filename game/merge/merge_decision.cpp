/*
 * Works out what two items dropped together become, reading their kinds and levels without
 * changing either. A recipe decides the result kind first and a level-up is the fallback, yet the
 * level-up test also raises a recipe's level.
 */
#include "game/merge/merge_decision.hpp"

#include "game/items/item_object.hpp"
#include "game/merge/item_auto_upgrade.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/receipt_object.hpp"
#include "game/merge/receipts_database.hpp"

namespace fl {

namespace {

// A tie goes to the dragged item.
const ItemCraft& Higher(const ItemCraft& dragged, const ItemCraft& target) {
  return target.level > dragged.level ? target : dragged;
}

}  // namespace

bool CanLevelUp(const ItemCraft& dragged, const ItemCraft& target) {
  const ItemObject* kind = target.itemObject;
  if (!kind || kind != dragged.itemObject || !kind->autoUpgrade) return false;
  // Levels 2 and 4 are judged by 4, so the pair merges only if the table can go on from 4.
  const ItemCraft& higher = Higher(dragged, target);
  const ItemAutoUpgrade* table = higher.itemObject->itemAutoUpgrade;
  return table && table->CanUpgrade(higher.level);
}

std::optional<MergeOutcome> DecideMerge(const ReceiptsDatabase& recipes, const ItemCraft& dragged,
                                        const ItemCraft& target) {
  const ReceiptObject* receipt = recipes.GetReceipt(dragged.itemObject, target.itemObject);
  const bool levelUp = CanLevelUp(dragged, target);
  MergeOutcome outcome;
  outcome.receipt = receipt;
  if (receipt) {
    outcome.result = receipt->result;
  } else if (levelUp) {
    outcome.result = dragged.itemObject;
  } else {
    return std::nullopt;
  }
  // Dragged 3 and target 1 of different kinds give level 3; two equal upgradable items at 3 give
  // 4.
  outcome.level = Higher(dragged, target).level + (levelUp ? 1 : 0);
  return outcome;
}

}  // namespace fl
