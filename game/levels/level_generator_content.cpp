#include "game/levels/level_generator_content.hpp"

#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "game/characters/characters_content.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/level_generator_settings.hpp"

namespace fl {

namespace {

using assets::AssetRef;
using assets::FieldReader;
using assets::FieldSet;

// Every enemy the generator builds needs a character to be built from.
void RequireTemplate(FieldReader& fields, std::string_view name, const ObjectTemplate*& out) {
  fields.Ref<assets::TemplateAsset>(name, out, true);
}

void ReadItems(FieldReader& fields, std::string_view name, std::vector<const ItemObject*>& out) {
  std::vector<AssetRef<ItemObject>> refs;
  if (!fields.Optional(name, refs)) return;
  out.clear();
  for (const AssetRef<ItemObject>& ref : refs) out.push_back(ref.Get());
}

// The behaviour a behaviour file holds. Files are read in path order, so death_behaviours/ and
// enemy_behaviours/ are read before level_generators/; a file that failed to read holds none.
template <class Asset>
auto Behaviour(FieldReader& fields, std::string_view name, const Asset& asset)
    -> decltype(asset.behaviour.get()) {
  if (!asset.behaviour) fields.Problem(name, "names a behaviour file that could not be read");
  return asset.behaviour.get();
}

const FieldSet<CountChance>& CountChanceFields() {
  static const FieldSet<CountChance> fields =
      FieldSet<CountChance>()
          .Required("Count", &CountChance::Count)
          .Required("Chance", &CountChance::Chance)
          .Check(
              "Count", [](const CountChance& entry) { return entry.Count >= 0; }, "must not be negative")
          .Check(
              "Chance", [](const CountChance& entry) { return entry.Chance >= 0.f; },
              "a weight must not be negative");
  return fields;
}

void ReadCountChance(CountChance& entry, FieldReader& fields) {
  CountChanceFields().Read(entry, fields);
}

struct RewardEntry {
  const InventoryItemArchetype* archetype = nullptr;
  int count = 1;
};

void ReadReward(RewardEntry& entry, FieldReader& fields) {
  AssetRef<InventoryItemArchetype> archetype;
  if (fields.Required("archetype", archetype)) entry.archetype = archetype.Get();
  fields.Optional("count", entry.count);
  if (entry.count < 1) fields.Problem("count", "a reward holds at least one card");
}

void ReadPredefinedRewards(PredefinedRewards& entry, FieldReader& fields) {
  fields.Required("Level", entry.Level);
  std::vector<RewardEntry> rewards;
  fields.Optional("Rewards", rewards, ReadReward);
  entry.Rewards.clear();
  for (const RewardEntry& reward : rewards) {
    if (reward.archetype) entry.Rewards.emplace_back(reward.archetype, reward.count);
  }
}

void ReadBehaviourTemplate(EnemyBehaviourTemplate& entry, FieldReader& fields) {
  const EnemyBehaviourAsset* behaviour = nullptr;
  fields.Ref("enemyBehaviour", behaviour);
  if (behaviour) entry.enemyBehaviour = Behaviour(fields, "enemyBehaviour", *behaviour);
  ReadItems(fields, "weapons", entry.weapons);
  if (entry.weapons.empty()) fields.Problem("weapons", "an enemy needs at least one weapon to carry");
  fields.Ref("shield", entry.shield);
}

const FieldSet<BossTemplate>& BossFields() {
  static const FieldSet<BossTemplate> fields =
      FieldSet<BossTemplate>()
          // Every enemy the generator builds needs a character to be built from.
          .Ref<assets::TemplateAsset>("baseTemplate", &BossTemplate::baseTemplate, true)
          .Ref<ItemObject>("weapon", &BossTemplate::weapon)
          .Ref<ItemObject>("shield", &BossTemplate::shield);
  return fields;
}

void ReadBoss(BossTemplate& boss, FieldReader& fields) {
  BossFields().Read(boss, fields);
}

const FieldSet<EvaluatorFloat>& EvaluatorFloatFields() {
  static const FieldSet<EvaluatorFloat> fields =
      FieldSet<EvaluatorFloat>()
          .Optional("baseAmount", &EvaluatorFloat::baseAmount)
          .Optional("factor", &EvaluatorFloat::factor)
          .Optional("min", &EvaluatorFloat::min)
          .Optional("max", &EvaluatorFloat::max)
          .Check(
              "max", [](const EvaluatorFloat& evaluator) { return !(evaluator.max < evaluator.min); },
              "must not be below min");
  return fields;
}

void ReadEvaluatorFloat(EvaluatorFloat& evaluator, FieldReader& fields) {
  EvaluatorFloatFields().Read(evaluator, fields);
}

const FieldSet<EvaluatorFraction>& EvaluatorFractionFields() {
  static const FieldSet<EvaluatorFraction> fields =
      FieldSet<EvaluatorFraction>()
          .Optional("baseCount", &EvaluatorFraction::baseCount)
          .Optional("maxFactorBase", &EvaluatorFraction::maxFactorBase)
          .Check(
              "maxFactorBase", [](const EvaluatorFraction& evaluator) { return evaluator.maxFactorBase > 0; },
              "must be above 0");
  return fields;
}

void ReadEvaluatorFraction(EvaluatorFraction& evaluator, FieldReader& fields) {
  EvaluatorFractionFields().Read(evaluator, fields);
}

void CheckRange(FieldReader& fields, std::string_view minName, int min, std::string_view maxName, int max) {
  if (min < 0) fields.Problem(minName, "must not be negative");
  if (max < min) fields.Problem(maxName, "must not be below " + std::string(minName));
}

void CheckPositive(FieldReader& fields, std::string_view name, int value) {
  if (value < 1) fields.Problem(name, "must be at least 1");
}

}  // namespace

void ReadLevelGeneratorSettings(LevelGeneratorSettings& s, FieldReader& fields) {
  fields.Optional("minEnemies", s.minEnemies);
  fields.Optional("maxEnemies", s.maxEnemies);
  // Reward cards need a fight to ride on.
  if (s.minEnemies < 1) fields.Problem("minEnemies", "a level needs at least one enemy");
  CheckRange(fields, "minEnemies", s.minEnemies, "maxEnemies", s.maxEnemies);
  RequireTemplate(fields, "enemyBaseTemplate", s.enemyBaseTemplate);
  fields.Optional("enemyBehaviourTemplates", s.enemyBehaviourTemplates, ReadBehaviourTemplate);
  if (s.enemyBehaviourTemplates.empty())
    fields.Problem("enemyBehaviourTemplates", "regular enemies need at least one behaviour template");
  const DeathBehaviourAsset* fatality = nullptr;
  fields.Ref("fatalityDeathBehaviour", fatality);
  if (fatality) s.fatalityDeathBehaviour = Behaviour(fields, "fatalityDeathBehaviour", *fatality);
  fields.Optional("fatalityMinLevel", s.fatalityMinLevel);

  fields.Optional("predefinedRewards", s.predefinedRewards, ReadPredefinedRewards);
  fields.Ref("perksArchetype", s.perksArchetype);
  fields.Optional("perksDropRate", s.perksDropRate);
  fields.Optional("perksCountChances", s.perksCountChances, ReadCountChance);
  fields.Optional("minSkillsDropLevel", s.minSkillsDropLevel);
  fields.Optional("bossSkillCards", s.bossSkillCards);
  fields.Ref("skillsArchetype", s.skillsArchetype);
  fields.Optional("skillsDropRate", s.skillsDropRate);
  fields.Optional("guaranteedSkillDropRate", s.guaranteedSkillDropRate);
  fields.Optional("skillsCountChances", s.skillsCountChances, ReadCountChance);
  CheckPositive(fields, "guaranteedSkillDropRate", s.guaranteedSkillDropRate);

  fields.Optional("bossLevelIndex", s.bossLevelIndex);
  CheckPositive(fields, "bossLevelIndex", s.bossLevelIndex);
  fields.Optional("bosses", s.bosses, ReadBoss);
  if (s.bosses.empty()) fields.Problem("bosses", "boss levels need at least one boss");
  fields.Optional("healthSpread", s.healthSpread);
  if (s.healthSpread < 0) fields.Problem("healthSpread", "must not be negative");
  fields.Optional("attackIntervalMinEvaluator", s.attackIntervalMinEvaluator, ReadEvaluatorFloat);
  fields.Optional("attackIntervalSpread", s.attackIntervalSpread);
  fields.Optional("moneyEvaluator", s.moneyEvaluator, ReadEvaluatorFraction);
  fields.Optional("bossMoneyEvaluator", s.bossMoneyEvaluator, ReadEvaluatorFraction);

  fields.Optional("upgradeEnemyLevelIndex", s.upgradeEnemyLevelIndex);
  CheckPositive(fields, "upgradeEnemyLevelIndex", s.upgradeEnemyLevelIndex);
  fields.Optional("enemyHealthLevelOffset", s.enemyHealthLevelOffset);
  fields.Optional("enemyAttackLevelOffset", s.enemyAttackLevelOffset);
  fields.Optional("bossHealthFactor", s.bossHealthFactor);
  fields.Optional("bossAttackFactor", s.bossAttackFactor);
  fields.Optional("lastEnemyUpgradeLevelKey", s.lastEnemyUpgradeLevelKey);
  fields.Optional("lastPlayerHealthLevelKey", s.lastPlayerHealthLevelKey);
  fields.Optional("lastPlayerAttackLevelKey", s.lastPlayerAttackLevelKey);

  fields.Optional("chestMinLevel", s.chestMinLevel);
  fields.Optional("chestEveryLevel", s.chestEveryLevel);
  CheckPositive(fields, "chestEveryLevel", s.chestEveryLevel);
  fields.Optional("extraChestChance", s.extraChestChance);

  fields.Optional("minBonusEnemies", s.minBonusEnemies);
  fields.Optional("maxBonusEnemies", s.maxBonusEnemies);
  CheckRange(fields, "minBonusEnemies", s.minBonusEnemies, "maxBonusEnemies", s.maxBonusEnemies);
  RequireTemplate(fields, "enemyBonusTemplate", s.enemyBonusTemplate);
  fields.Optional("bonusMoneyEvaluator", s.bonusMoneyEvaluator, ReadEvaluatorFraction);
  ReadItems(fields, "enemiesWeaponsBonusLevel", s.enemiesWeaponsBonusLevel);
  if (s.enemiesWeaponsBonusLevel.empty())
    fields.Problem("enemiesWeaponsBonusLevel", "bonus-level enemies need at least one weapon");
  fields.Optional("bonusEnemyHealth", s.bonusEnemyHealth);
  ReadItems(fields, "bonusItems", s.bonusItems);
  fields.Optional("bonusItemsMinCount", s.bonusItemsMinCount);
  fields.Optional("bonusItemsMaxCount", s.bonusItemsMaxCount);
  CheckRange(fields, "bonusItemsMinCount", s.bonusItemsMinCount, "bonusItemsMaxCount", s.bonusItemsMaxCount);
  fields.Optional("bonusLevelEnemyAttackUpgradeOffset", s.bonusLevelEnemyAttackUpgradeOffset);
}

void RegisterLevelGeneratorContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<LevelGeneratorSettings>(std::string(kLevelGeneratorsFolder),
                                                     ReadLevelGeneratorSettings);
}

}  // namespace fl
