/*
 * Declares how level generator settings are read from content: each record type has a field set
 * that pairs file keys with members and checks, and the smaller sets are nested into the one for
 * the whole settings. The sets are function-local statics, built on first use and shared by later
 * reads. Registration ties the settings reader to its content folder.
 */
#include "game/levels/level_generator_content.hpp"

#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "game/characters/characters_content.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/level_generator_settings.hpp"
#include "game/levels/level_stage_fields.hpp"

namespace fl {

namespace {

using assets::FieldReader;
using assets::FieldSet;

// The behaviour a behaviour file holds. Files are read in path order, so death_behaviours/ and
// enemy_behaviours/ are read before level_generators/; a file that failed to read holds none.
template <class Asset, class T, class Target>
typename FieldSet<T>::ReadField BehaviourOf(std::string name, const Target* T::*member) {
  // The returned reader lives on in a static field set, so it holds its own copies of the name and
  // the member pointer.
  return [name, member](T& out, FieldReader& fields) {
    const Asset* asset = nullptr;
    fields.Ref(name, asset);
    // The member keeps its earlier value when no asset is found.
    if (!asset) return;
    if (!asset->behaviour) fields.Problem(name, "names a behaviour file that could not be read");
    // A borrowed pointer: the asset goes on owning the behaviour and must outlive the record.
    // After the problem above it is null.
    out.*member = asset->behaviour.get();
  };
}

// A weight of 0 passes, and so does a count of 0, which lets an entry stand for getting nothing. A
// weight that is not a number fails, since it compares false.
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

const FieldSet<PredefinedRewards>& PredefinedRewardsFields() {
  static const FieldSet<PredefinedRewards> fields =
      FieldSet<PredefinedRewards>()
          .Required("Level", &PredefinedRewards::Level)
          .Custom("Rewards",
                  [](PredefinedRewards& entry, FieldReader& reader) {
                    // A list left out and an empty one both end up as no cards; for fixed rewards
                    // the difference is not kept.
                    entry.Rewards = ReadRewardCards(reader, "Rewards").value_or(std::vector<InventoryItem>{});
                  },
                  {});
  return fields;
}

// A weapons list left out stays empty and fails the same check as an empty one.
const FieldSet<EnemyBehaviourTemplate>& BehaviourTemplateFields() {
  static const FieldSet<EnemyBehaviourTemplate> fields =
      FieldSet<EnemyBehaviourTemplate>()
          .Custom("enemyBehaviour",
                  BehaviourOf<EnemyBehaviourAsset>("enemyBehaviour", &EnemyBehaviourTemplate::enemyBehaviour),
                  {})
          .Refs<ItemObject>("weapons", &EnemyBehaviourTemplate::weapons)
          .Check(
              "weapons", [](const EnemyBehaviourTemplate& entry) { return !entry.weapons.empty(); },
              "an enemy needs at least one weapon to carry")
          .Ref<ItemObject>("shield", &EnemyBehaviourTemplate::shield);
  return fields;
}

// Weapon and shield are read without the flag the character gets, so code that uses a boss has to
// expect null there.
const FieldSet<BossTemplate>& BossFields() {
  static const FieldSet<BossTemplate> fields =
      FieldSet<BossTemplate>()
          // Every enemy the generator builds needs a character to be built from.
          .Ref<assets::TemplateAsset>("baseTemplate", &BossTemplate::baseTemplate, true)
          .Ref<ItemObject>("weapon", &BossTemplate::weapon)
          .Ref<ItemObject>("shield", &BossTemplate::shield);
  return fields;
}

// All four members default to 0, so a file that gives baseAmount 2 but no max leaves the range 0
// to 0, and Evaluate returns 0. Equal bounds pass the check and fix the value; a min of 1 without
// a max fails it.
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

// The divisor must be positive for the count to grow: with the defaults 50 and 100, index 50 gives
// 0.5 * 50 + 50 = 75, while a divisor of -100 would give 25.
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

using Settings = LevelGeneratorSettings;

// A count range: the least not negative, the most not below the least.
void Range(FieldSet<Settings>& fields, const char* minName, int Settings::*min, const char* maxName,
           int Settings::*max) {
  // Two separate checks, so a problem is reported under the key it concerns: 2 to 1 fails on the
  // maximum, -1 to 3 on the minimum. Equal ends pass.
  fields.Check(
      minName, [min](const Settings& s) { return s.*min >= 0; }, "must not be negative");
  fields.Check(
      maxName, [min, max](const Settings& s) { return s.*max >= s.*min; },
      "must not be below " + std::string(minName));
}

// Stricter than the lower end of Range: 0 fails as well as negative numbers.
void AtLeastOne(FieldSet<Settings>& fields, const char* name, int Settings::*member) {
  fields.Check(
      name, [member](const Settings& s) { return s.*member >= 1; }, "must be at least 1");
}

// The element type is a parameter so that lists of records and lists of item pointers share one
// helper. It looks at the length only; null entries count.
template <class E>
void NotEmpty(FieldSet<Settings>& fields, const char* name, std::vector<E> Settings::*member,
              const char* message) {
  fields.Check(
      name, [member](const Settings& s) { return !(s.*member).empty(); }, message);
}

// The checks run in this order once every field is read.
void AddSettingsChecks(FieldSet<Settings>& fields) {
  // Reward cards need a fight to ride on.
  fields.Check(
      "minEnemies", [](const Settings& s) { return s.minEnemies >= 1; }, "a level needs at least one enemy");
  // The least count is checked twice: 0 breaks only the rule above, -1 breaks both.
  Range(fields, "minEnemies", &Settings::minEnemies, "maxEnemies", &Settings::maxEnemies);
  NotEmpty(fields, "enemyBehaviourTemplates", &Settings::enemyBehaviourTemplates,
           "regular enemies need at least one behaviour template");
  AtLeastOne(fields, "guaranteedSkillDropRate", &Settings::guaranteedSkillDropRate);
  AtLeastOne(fields, "bossLevelIndex", &Settings::bossLevelIndex);
  NotEmpty(fields, "bosses", &Settings::bosses, "boss levels need at least one boss");
  fields.Check(
      "healthSpread", [](const Settings& s) { return s.healthSpread >= 0; }, "must not be negative");
  AtLeastOne(fields, "upgradeEnemyLevelIndex", &Settings::upgradeEnemyLevelIndex);
  AtLeastOne(fields, "chestEveryLevel", &Settings::chestEveryLevel);
  // A bonus level may be set up with no enemies at all: 0 passes here, unlike for regular levels.
  Range(fields, "minBonusEnemies", &Settings::minBonusEnemies, "maxBonusEnemies", &Settings::maxBonusEnemies);
  // Required even when the enemy counts are 0. GenerateBonusLevel throws if it has drawn enemies
  // and finds this list empty.
  NotEmpty(fields, "enemiesWeaponsBonusLevel", &Settings::enemiesWeaponsBonusLevel,
           "bonus-level enemies need at least one weapon");
  // Both may be 0, giving a start without items. BonusStartItems can draw the maximum itself, so 2
  // and 2 ask for exactly two picks.
  Range(fields, "bonusItemsMinCount", &Settings::bonusItemsMinCount, "bonusItemsMaxCount",
        &Settings::bonusItemsMaxCount);
}

const FieldSet<Settings>& SettingsFields() {
  // Built in a lambda because the check helpers need a set they can change, while the finished one
  // is const.
  static const FieldSet<Settings> fields = [] {
    FieldSet<Settings> fields;
    // The strings are the keys looked up in content files, and the checks report under the same
    // names; renaming one means changing it here, in the checks and in the files.
    fields.Optional("minEnemies", &Settings::minEnemies)
        .Optional("maxEnemies", &Settings::maxEnemies)
        // Every enemy the generator builds needs a character to be built from.
        .Ref<assets::TemplateAsset>("enemyBaseTemplate", &Settings::enemyBaseTemplate, true)
        .List("enemyBehaviourTemplates", &Settings::enemyBehaviourTemplates, BehaviourTemplateFields())
        .Custom("fatalityDeathBehaviour",
                BehaviourOf<DeathBehaviourAsset>("fatalityDeathBehaviour", &Settings::fatalityDeathBehaviour),
                {})
        .Optional("fatalityMinLevel", &Settings::fatalityMinLevel)
        .List("predefinedRewards", &Settings::predefinedRewards, PredefinedRewardsFields())
        .Ref<InventoryItemArchetype>("perksArchetype", &Settings::perksArchetype)
        .Optional("perksDropRate", &Settings::perksDropRate)
        .List("perksCountChances", &Settings::perksCountChances, CountChanceFields())
        .Optional("minSkillsDropLevel", &Settings::minSkillsDropLevel)
        .Optional("bossSkillCards", &Settings::bossSkillCards)
        .Ref<InventoryItemArchetype>("skillsArchetype", &Settings::skillsArchetype)
        .Optional("skillsDropRate", &Settings::skillsDropRate)
        .Optional("guaranteedSkillDropRate", &Settings::guaranteedSkillDropRate)
        .List("skillsCountChances", &Settings::skillsCountChances, CountChanceFields())
        .Optional("bossLevelIndex", &Settings::bossLevelIndex)
        .List("bosses", &Settings::bosses, BossFields())
        .Optional("healthSpread", &Settings::healthSpread)
        .Nested("attackIntervalMinEvaluator", &Settings::attackIntervalMinEvaluator, EvaluatorFloatFields())
        .Optional("attackIntervalSpread", &Settings::attackIntervalSpread)
        .Nested("moneyEvaluator", &Settings::moneyEvaluator, EvaluatorFractionFields())
        .Nested("bossMoneyEvaluator", &Settings::bossMoneyEvaluator, EvaluatorFractionFields())
        .Optional("upgradeEnemyLevelIndex", &Settings::upgradeEnemyLevelIndex)
        .Optional("enemyHealthLevelOffset", &Settings::enemyHealthLevelOffset)
        .Optional("enemyAttackLevelOffset", &Settings::enemyAttackLevelOffset)
        .Optional("bossHealthFactor", &Settings::bossHealthFactor)
        .Optional("bossAttackFactor", &Settings::bossAttackFactor)
        .Optional("lastEnemyUpgradeLevelKey", &Settings::lastEnemyUpgradeLevelKey)
        .Optional("lastPlayerHealthLevelKey", &Settings::lastPlayerHealthLevelKey)
        .Optional("lastPlayerAttackLevelKey", &Settings::lastPlayerAttackLevelKey)
        .Optional("chestMinLevel", &Settings::chestMinLevel)
        .Optional("chestEveryLevel", &Settings::chestEveryLevel)
        .Optional("extraChestChance", &Settings::extraChestChance)
        .Optional("minBonusEnemies", &Settings::minBonusEnemies)
        .Optional("maxBonusEnemies", &Settings::maxBonusEnemies)
        .Ref<assets::TemplateAsset>("enemyBonusTemplate", &Settings::enemyBonusTemplate, true)
        .Nested("bonusMoneyEvaluator", &Settings::bonusMoneyEvaluator, EvaluatorFractionFields())
        .Refs<ItemObject>("enemiesWeaponsBonusLevel", &Settings::enemiesWeaponsBonusLevel)
        .Optional("bonusEnemyHealth", &Settings::bonusEnemyHealth)
        .Refs<ItemObject>("bonusItems", &Settings::bonusItems)
        .Optional("bonusItemsMinCount", &Settings::bonusItemsMinCount)
        .Optional("bonusItemsMaxCount", &Settings::bonusItemsMaxCount)
        .Optional("bonusLevelEnemyAttackUpgradeOffset", &Settings::bonusLevelEnemyAttackUpgradeOffset);
    AddSettingsChecks(fields);
    return fields;
  }();
  return fields;
}

}  // namespace

// Fills the given settings in place and returns no result; a caller learns of problems through the
// reader.
void ReadLevelGeneratorSettings(LevelGeneratorSettings& s, FieldReader& fields) {
  SettingsFields().Read(s, fields);
}

void RegisterLevelGeneratorContent(assets::ContentRegistry& registry) {
  // The folder has to sort after the two behaviour folders, since BehaviourOf takes pointers out
  // of their assets while the settings are being read.
  registry.RegisterAssetKind<LevelGeneratorSettings>(std::string(kLevelGeneratorsFolder),
                                                     ReadLevelGeneratorSettings);
}

}  // namespace fl
