/*
 * Reads and writes the tuning values through the current scene's preference store, with a default
 * for each key that has no stored value. Nothing is cached here, so the lootbox chances, the
 * finishing move's type and the description follow the values stored at the time of the call. Only
 * the two enemy factors are limited, and only when written.
 */
#include "game/core/global_settings.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

namespace {

// These name entries in saved data: renaming one leaves the old value unread, and the default
// applies again.
constexpr const char* kAbVariantKey = "ABVariantIndex";
constexpr const char* kFatalityTypeKey = "FatalityTypeIndex";
constexpr const char* kFatalityChanceKey = "FatalityChance";
constexpr const char* kFatalityOnBossesKey = "FATALITY_BS";
constexpr const char* kHealthFactorKey = "ENEMIES_HEALTH_FACTOR";
constexpr const char* kStrengthFactorKey = "ENEMIES_STRENGTH_FACTOR";

// For example 25 becomes 10 and 0 becomes 0.1, while 1.5 is kept.
float ClampFactor(float value) {
  return std::clamp(value, GlobalSettings::kMinEnemyFactor, GlobalSettings::kMaxEnemyFactor);
}

}  // namespace

PreferenceStore& GlobalSettings::Store() {
  Scene* scene = Scene::Current();
  if (!scene) throw std::logic_error("GlobalSettings used outside a scene");
  PreferenceStore* store = scene->Systems().TryResolve<PreferenceStore>();
  if (!store) throw std::logic_error("GlobalSettings used before the scene's preference store was bound");
  return *store;
}

// The default -1 matches no variant in the lootbox getters below, so both give 0 until a variant
// is stored.
int GlobalSettings::ABVariantIndex() {
  return Store().GetInt(kAbVariantKey, -1);
}
void GlobalSettings::SetABVariantIndex(int value) {
  Store().SetInt(kAbVariantKey, value);
}

int GlobalSettings::FatalityVariantIndex() {
  return Store().GetInt(kFatalityTypeKey, 0);
}
void GlobalSettings::SetFatalityVariantIndex(int value) {
  Store().SetInt(kFatalityTypeKey, value);
}

float GlobalSettings::FatalityChance() {
  return Store().GetFloat(kFatalityChanceKey, 0.33f);
}
void GlobalSettings::SetFatalityChance(float value) {
  Store().SetFloat(kFatalityChanceKey, value);
}

// Kept as an integer: a positive value reads as true, and so does a missing one, because the
// default is 1.
bool GlobalSettings::FatalityOnBosses() {
  return Store().GetInt(kFatalityOnBossesKey, 1) > 0;
}
void GlobalSettings::SetFatalityOnBosses(bool value) {
  Store().SetInt(kFatalityOnBossesKey, value ? 1 : 0);
}

float GlobalSettings::EnemiesHealthFactor() {
  return Store().GetFloat(kHealthFactorKey, 1.f);
}
void GlobalSettings::SetEnemiesHealthFactor(float value) {
  Store().SetFloat(kHealthFactorKey, ClampFactor(value));
}

float GlobalSettings::EnemiesStrengthFactor() {
  return Store().GetFloat(kStrengthFactorKey, 1.f);
}
void GlobalSettings::SetEnemiesStrengthFactor(float value) {
  Store().SetFloat(kStrengthFactorKey, ClampFactor(value));
}

float GlobalSettings::StartLootboxesChances() {
  const int variant = ABVariantIndex();
  return variant >= 1 && variant <= 3 ? 1.f : 0.f;
}

float GlobalSettings::DropLootboxesChance() {
  switch (ABVariantIndex()) {
    case 3:
      return 1.f;
    case 2:
      return 0.3f;
    default:
      return 0.f;
  }
}

// The stored index is not the enumerator's own value, so it must not be cast: index 1 gives
// ButtonAD (2) and index 3 gives Button (1). A missing or unknown index gives Slider.
FatalityTypes GlobalSettings::GetFatalityType() {
  switch (FatalityVariantIndex()) {
    case 1:
      return FatalityTypes::ButtonAD;
    case 2:
      return FatalityTypes::ButtonAdAfterwards;
    case 3:
      return FatalityTypes::Button;
    default:
      return FatalityTypes::Slider;
  }
}

std::string GlobalSettings::GetDescription() {
  return std::string("Current global settings:\n") +
         Format("Start lootboxes chances: {0}\n", StartLootboxesChances()) +
         Format("Drop lootboxes chances: {0}\n", DropLootboxesChance()) +
         Format("Health factor: {0}\n", EnemiesHealthFactor()) +
         Format("Strength factor: {0}", EnemiesStrengthFactor());
}

}  // namespace fl
