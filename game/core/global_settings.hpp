#pragma once

#include <string>

#include "engine/storage/preference_store.hpp"
#include "game/core/fatality_types.hpp"

namespace fl {

// Run-wide tuning values kept in the preference store (read from it on every access, so they survive
// restarts), and the values derived from them. Static, as every subsystem reads it: the store is the current
// scene's (Scene::Current()), bound in its systems.
class GlobalSettings {
 public:
  // Names of the remote-configuration keys.
  static constexpr const char* AB_VALUE_KEY = "AB_INDEX";
  static constexpr const char* DIFFICULTY_VALUE_KEY = "DIFFICULTY";
  static constexpr const char* FATALITY_TYPE_KEY = "FATALITY_TP";
  static constexpr const char* FATALITY_CHANCE_KEY = "FATALITY_CH";
  static constexpr const char* FATALITY_BOSS = "FATALITY_BS";

  static constexpr float kMinEnemyFactor = 0.1f;
  static constexpr float kMaxEnemyFactor = 10.f;

  // The store every value lives in. Throws std::logic_error outside a scene, or when the scene has no
  // preference store.
  static PreferenceStore& Store();

  static int ABVariantIndex();
  static void SetABVariantIndex(int value);
  static int FatalityVariantIndex();
  static void SetFatalityVariantIndex(int value);
  static float FatalityChance();
  static void SetFatalityChance(float value);
  static bool FatalityOnBosses();
  static void SetFatalityOnBosses(bool value);
  static float EnemiesHealthFactor();
  // Clamped to [0.1, 10] before it is stored.
  static void SetEnemiesHealthFactor(float value);
  static float EnemiesStrengthFactor();
  static void SetEnemiesStrengthFactor(float value);

  // 1 when the A/B variant gives lootboxes at the start of a level (variants 1, 2 and 3), else 0.
  static float StartLootboxesChances();
  static float GetStartLootboxesChances() { return StartLootboxesChances(); }
  // The chance that a defeated enemy drops lootboxes: 1 for variant 3, 0.3 for variant 2, else 0.
  static float DropLootboxesChance();
  static float GetDropLootboxesChance() { return DropLootboxesChance(); }
  static FatalityTypes GetFatalityType();
  static bool GetBossFatalityEnabled() { return FatalityOnBosses(); }
  static std::string GetDescription();
};

}  // namespace fl
