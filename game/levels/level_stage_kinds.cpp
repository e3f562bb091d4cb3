#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/levels/chest_stage_processor.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/level_complete_stage_processor.hpp"
#include "game/levels/level_stages.hpp"
#include "game/levels/level_start_stage_processor.hpp"
#include "game/levels/stage_kinds.hpp"
// Header-only use of the merge item kinds' names (their content lives with the merge subsystem).
#include "game/merge/item_object.hpp"
#include "game/merge/items_pair.hpp"

namespace fl {

namespace {

// Merge item kinds are not content yet, so item lists can only be left out or empty for now.
void ReadItemList(assets::FieldReader& fields, std::string_view name, ItemList& out) {
  std::optional<std::vector<std::string>> names;
  if (!fields.Optional(name, names) || !names) return;
  if (!names->empty()) {
    fields.Problem(name, "merge items cannot be named until the merge item kinds exist");
    return;
  }
  out = std::vector<const ItemObject*>{};
}

void ReadPairList(assets::FieldReader& fields, std::string_view name, PairList& out) {
  std::optional<std::vector<std::string>> names;
  if (!fields.Optional(name, names) || !names) return;
  if (!names->empty()) {
    fields.Problem(name, "item pairs cannot be named until the merge item kinds exist");
    return;
  }
  out = std::vector<const ItemsPair*>{};
}

struct RewardEntry {
  assets::AssetRef<InventoryItemArchetype> archetype;
  int count = 1;
};

void ReadRewards(assets::FieldReader& fields, RewardList& out) {
  if (!fields.Has("rewards")) return;
  std::vector<RewardEntry> entries;
  fields.Optional("rewards", entries, [](RewardEntry& entry, assets::FieldReader& reader) {
    reader.Required("archetype", entry.archetype);
    reader.Optional("count", entry.count);
    if (entry.count < 1) reader.Problem("count", "a reward holds at least one card");
  });
  std::vector<InventoryItem> rewards;
  for (const RewardEntry& entry : entries) {
    if (entry.archetype) rewards.emplace_back(entry.archetype.Get(), entry.count);
  }
  out = std::move(rewards);
}

void ReadEnemy(EnemyData& enemy, assets::FieldReader& fields) {
  fields.Optional("health", enemy.health);
  // The character the enemy is built from; a fight cannot start without one.
  assets::AssetRef<assets::TemplateAsset> baseTemplate;
  if (fields.Required("baseTemplate", baseTemplate)) enemy.baseTemplate = baseTemplate.Get();
  fields.Optional("forceSkinIndex", enemy.forceSkinIndex);
  fields.Optional("attackIntervalMin", enemy.attackIntervalMin);
  fields.Optional("attackIntervalMax", enemy.attackIntervalMax);
  fields.Optional("strength", enemy.strength);
  fields.Optional("moneyCount", enemy.moneyCount);
  if (enemy.health < 0.f) fields.Problem("health", "health cannot be negative");
}

void ReadStart(LevelStageStart& stage, assets::FieldReader& fields) {
  ReadItemList(fields, "startItems", stage.StartItems);
  ReadPairList(fields, "startPairs", stage.StartPairs);
  fields.Optional("forceDrop", stage.ForceDrop);
  fields.Optional("canGenerateRandomItems", stage.CanGenerateRandomItems);
}

void ReadFight(EnemyStage& stage, assets::FieldReader& fields) {
  // Left-out lists stay missing: a missing drop means random items in the fight.
  stage.Drop.reset();
  stage.Pairs.reset();
  stage.Rewards.reset();
  fields.Required("enemy", *stage.Data, ReadEnemy);
  ReadItemList(fields, "drop", stage.Drop);
  ReadPairList(fields, "pairs", stage.Pairs);
  ReadRewards(fields, stage.Rewards);
  fields.Optional("canGenerateRandomDrop", stage.CanGenerateRandomDrop);
}

void ReadChest(ChestStage&, assets::FieldReader&) {}

void ReadCompletion(LevelCompletionStage& stage, assets::FieldReader& fields) {
  fields.Optional("finishRunDuration", stage.FinishRunDuration);
  if (stage.FinishRunDuration < 0.f) fields.Problem("finishRunDuration", "a run cannot last less than 0 s");
}

// The float as it was written in the content (1.6, not 1.600000023841858).
json::Value Number(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

json::Value ItemName(const ItemObject* item) {
  return item ? json::Value(item->name) : json::Value(nullptr);
}

json::Value Items(const ItemList& items) {
  if (!items) return nullptr;
  json::Value list = json::Value::array();
  for (const ItemObject* item : *items) list.push_back(ItemName(item));
  return list;
}

json::Value Pairs(const PairList& pairs) {
  if (!pairs) return nullptr;
  json::Value list = json::Value::array();
  for (const ItemsPair* pair : *pairs) {
    list.push_back(pair ? json::Value::array({ItemName(pair->item1), ItemName(pair->item2)})
                        : json::Value(nullptr));
  }
  return list;
}

json::Value Rewards(const RewardList& rewards) {
  if (!rewards) return nullptr;
  json::Value list = json::Value::array();
  for (const InventoryItem& item : *rewards) {
    list.push_back(
        {{"archetypeId", item.Archetype() ? json::Value(item.Archetype()->Id()) : json::Value(nullptr)},
         {"count", item.Count()}});
  }
  return list;
}

json::Value TemplateName(const ObjectTemplate* source) {
  if (!source) return nullptr;
  const auto* asset = dynamic_cast<const assets::TemplateAsset*>(source);
  return asset ? json::Value(asset->Name()) : json::Value("(built in code)");
}

json::Value WriteEnemy(const EnemyData& enemy) {
  return {{"health", Number(enemy.health)},
          {"strength", Number(enemy.strength)},
          {"moneyCount", enemy.moneyCount},
          {"attackIntervalMin", Number(enemy.attackIntervalMin)},
          {"attackIntervalMax", Number(enemy.attackIntervalMax)},
          {"forceSkinIndex", enemy.forceSkinIndex},
          {"baseTemplate", TemplateName(enemy.baseTemplate)},
          {"weapon", ItemName(enemy.weapon)},
          {"shield", ItemName(enemy.shield)},
          {"fatality", enemy.playerDeathBehaviour != nullptr}};
}

json::Value WriteStart(const LevelStageStart& stage) {
  return {{"startItems", Items(stage.StartItems)},
          {"startPairs", Pairs(stage.StartPairs)},
          {"forceDrop", stage.ForceDrop},
          {"canGenerateRandomItems", stage.CanGenerateRandomItems}};
}

json::Value WriteFight(const EnemyStage& stage) {
  return {{"enemy", stage.Data ? WriteEnemy(*stage.Data) : json::Value(nullptr)},
          {"drop", Items(stage.Drop)},
          {"pairs", Pairs(stage.Pairs)},
          {"rewards", Rewards(stage.Rewards)},
          {"canGenerateRandomDrop", stage.CanGenerateRandomDrop}};
}

json::Value WriteChest(const ChestStage& stage) {
  return {{"options", json::Value::array({ItemName(stage.Chest.OptionA()), ItemName(stage.Chest.OptionB()),
                                          ItemName(stage.Chest.OptionC())})}};
}

json::Value WriteCompletion(const LevelCompletionStage& stage) {
  return {{"finishRunDuration", Number(stage.FinishRunDuration)}};
}

}  // namespace

void RegisterStageKinds(StageKinds& kinds) {
  kinds.Register<LevelStageStart, LevelStartStageProcessor>("LevelStageStart", ReadStart, WriteStart);
  kinds.Register<EnemyStage, EnemyStageProcessor>("EnemyStage", ReadFight, WriteFight);
  kinds.Register<BossStage, EnemyStageProcessor>("BossStage", ReadFight, WriteFight);
  kinds.Register<ChestStage, ChestStageProcessor>("ChestStage", ReadChest, WriteChest);
  kinds.Register<LevelCompletionStage, LevelCompleteStageProcessor>("LevelCompletionStage", ReadCompletion,
                                                                    WriteCompletion);
}

}  // namespace fl
