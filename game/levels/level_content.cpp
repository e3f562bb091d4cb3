#include "game/levels/level_content.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/levels/level_generator_content.hpp"
#include "game/levels/level_stages.hpp"
#include "game/levels/predefined_level.hpp"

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

std::unique_ptr<LevelStageBase> ReadStage(assets::FieldReader& fields) {
  enum class Kind { Start, Enemy, Boss, Chest, Completion };
  Kind kind = Kind::Start;
  if (!fields.Enum("type", kind,
                   {{"LevelStageStart", Kind::Start},
                    {"EnemyStage", Kind::Enemy},
                    {"BossStage", Kind::Boss},
                    {"ChestStage", Kind::Chest},
                    {"LevelCompletionStage", Kind::Completion}})) {
    return nullptr;
  }
  switch (kind) {
    case Kind::Start: {
      auto stage = std::make_unique<LevelStageStart>();
      ReadItemList(fields, "startItems", stage->StartItems);
      ReadPairList(fields, "startPairs", stage->StartPairs);
      fields.Optional("forceDrop", stage->ForceDrop);
      fields.Optional("canGenerateRandomItems", stage->CanGenerateRandomItems);
      return stage;
    }
    case Kind::Enemy:
    case Kind::Boss: {
      std::unique_ptr<EnemyStage> stage =
          kind == Kind::Boss ? std::make_unique<BossStage>() : std::make_unique<EnemyStage>();
      // Left-out lists stay missing: a missing drop means random items in the fight.
      stage->Drop.reset();
      stage->Pairs.reset();
      stage->Rewards.reset();
      fields.Required("enemy", *stage->Data, ReadEnemy);
      ReadItemList(fields, "drop", stage->Drop);
      ReadPairList(fields, "pairs", stage->Pairs);
      ReadRewards(fields, stage->Rewards);
      fields.Optional("canGenerateRandomDrop", stage->CanGenerateRandomDrop);
      return stage;
    }
    case Kind::Chest:
      return std::make_unique<ChestStage>();
    case Kind::Completion: {
      auto stage = std::make_unique<LevelCompletionStage>();
      fields.Optional("finishRunDuration", stage->FinishRunDuration);
      if (stage->FinishRunDuration < 0.f)
        fields.Problem("finishRunDuration", "a run cannot last less than 0 s");
      return stage;
    }
  }
  return nullptr;
}

struct StageEntry {
  std::unique_ptr<LevelStageBase> stage;
};

}  // namespace

void ReadPredefinedLevel(PredefinedLevel& level, assets::FieldReader& fields) {
  bool canProvideFatality = level.CanProvideFatality();
  fields.Optional("canProvideFatality", canProvideFatality);
  level.SetCanProvideFatality(canProvideFatality);
  std::vector<StageEntry> entries;
  fields.Optional("stages", entries,
                  [](StageEntry& entry, assets::FieldReader& reader) { entry.stage = ReadStage(reader); });
  level.MutableStages().clear();
  for (StageEntry& entry : entries) {
    if (entry.stage) level.MutableStages().push_back(std::move(entry.stage));
  }
}

std::vector<const PredefinedLevel*> PredefinedLevelsInOrder(const assets::ContentDatabase& content) {
  std::vector<const PredefinedLevel*> levels;
  while (const auto* level = content.Find<PredefinedLevel>(std::string(kPredefinedLevelNamePrefix) +
                                                           std::to_string(levels.size()))) {
    levels.push_back(level);
  }
  return levels;
}

void RegisterLevelContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<PredefinedLevel>(std::string(kPredefinedLevelsFolder), ReadPredefinedLevel);
  RegisterLevelGeneratorContent(registry);
}

}  // namespace fl
