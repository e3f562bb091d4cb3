#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/field_set.hpp"
#include "game/items/inventory_item.hpp"
#include "game/levels/enemy_data.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

// The content fields of the stage records, each described once: the content reader, the level printer
// (`forgeline level`) and the stage kinds read and write through these.
const assets::FieldSet<EnemyData>& EnemyDataFields();
const assets::FieldSet<LevelStageStart>& LevelStageStartFields();
const assets::FieldSet<EnemyStage>& EnemyStageFields();
const assets::FieldSet<ChestStage>& ChestStageFields();
const assets::FieldSet<LevelCompletionStage>& LevelCompletionStageFields();

// Reward cards as content lists them, [{"archetype": "Perk", "count": 2}], for stages and the generator's
// fixed rewards alike; nullopt when the field is absent. Entries that failed to read are left out.
std::optional<std::vector<InventoryItem>> ReadRewardCards(assets::FieldReader& fields, std::string_view name);

}  // namespace fl

namespace fl::assets {

// A reward as printed: the archetype's id and the card count.
template <>
struct FieldWrite<InventoryItem> {
  static json::Value Write(const InventoryItem& item);
};

// A lootbox's pair as [item1, item2], or null for a lootbox without a fixed pair.
template <>
struct FieldWrite<const ItemsPair*> {
  static json::Value Write(const ItemsPair* pair);
};

}  // namespace fl::assets
