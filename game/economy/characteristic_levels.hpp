#pragma once

#include "engine/storage/preference_store.hpp"

namespace fl {

// The player's characteristic levels as stored (0 before the first upgrade). The characteristics service
// writes them on every upgrade; everyone else reads them here.
struct CharacteristicLevels {
  static constexpr const char* HEALTH_LEVEL_KEY = "HealthLv";
  static constexpr const char* ATTACK_LEVEL_KEY = "AttackLv";
  static constexpr const char* EARNINGS_LEVEL_KEY = "EarningsLv";

  static CharacteristicLevels Read(PreferenceStore& store);

  int health = 0;
  int attack = 0;
  int earnings = 0;
};

}  // namespace fl
