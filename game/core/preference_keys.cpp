/*
 * Builds the table that tells which type each of the game's preference keys is stored as. Fixed
 * keys are entered by exact name, while keys put together at run time are covered by a prefix or
 * suffix. The table is built on the first request and the same object is returned from then on.
 */
#include "game/core/preference_keys.hpp"

namespace fl {
namespace {

// A key the game starts to read needs an entry here, with the type it is read as. By the patterns
// below, a key ending in "_lvl" is an Int and one starting with "progress_" is a Float.
PreferenceKeyTypes MakeGamePreferenceKeyTypes() {
  constexpr PreferenceType kInt = PreferenceType::Int;
  constexpr PreferenceType kFloat = PreferenceType::Float;
  constexpr PreferenceType kText = PreferenceType::String;
  PreferenceKeyTypes types;
  // "HealthLv", "AttackLv" and "EarningsLv" must keep the spelling of the constants in
  // CharacteristicLevels, which reads them with GetInt.
  for (const char* key : {"CurrentLv",
                          "ABVariantIndex",
                          "FatalityTypeIndex",
                          "FATALITY_BS",
                          "LastEnemyUpgradeLv",
                          "LastHealthLv",
                          "LastAttackLv",
                          "REVIVE_USED",
                          "IS_BONUS_AVAILABLE",
                          "AVAILABLE_BONUS_PRICE",
                          "OFFERED_BONUS_LEVEL_INDEX",
                          "NO_ADS_ENABLED",
                          "REVIEW_OFFERED",
                          "SkillsTutorialFinished",
                          "player_current_skill",
                          "FirstSkillUsing",
                          "MoneyAmount",
                          "HealthLv",
                          "AttackLv",
                          "EarningsLv",
                          "IsFatalityFirst",
                          "PLAYER_SKIN_ID"}) {
    types.AddKey(key, kInt);
  }
  for (const char* key : {"FatalityChance", "ENEMIES_HEALTH_FACTOR", "ENEMIES_STRENGTH_FACTOR"}) {
    types.AddKey(key, kFloat);
  }
  types.AddKey("INVENTORY", kText).AddKey("LastEntry", kText);
  // Copies of a damaged stored inventory, written by the game, read by people.
  types.AddPrefix("INVENTORY_BACKUP_", kText);
  // Keys made from asset names: item kind + "_used", "progress_" + element, skill + "_lvl", skins by index.
  types.AddSuffix("_used", kInt)
      .AddPrefix("progress_", kFloat)
      .AddSuffix("_lvl", kInt)
      .AddPrefix("Skin_Available_", kInt)
      .AddPrefix("Skin_RV_", kInt);
  return types;
}

}  // namespace

const PreferenceKeyTypes& GamePreferenceKeyTypes() {
  // A local static is initialised once, even if several threads make the first call together.
  static const PreferenceKeyTypes types = MakeGamePreferenceKeyTypes();
  return types;
}

}  // namespace fl
