/*
 * Loads the three stored characteristic levels together, with 0 as the default for each.
 */
#include "game/economy/characteristic_levels.hpp"

namespace fl {

CharacteristicLevels CharacteristicLevels::Read(PreferenceStore& store) {
  // Filled by position, so the order must match the fields: health, attack, earnings.
  return {store.GetInt(HEALTH_LEVEL_KEY, 0), store.GetInt(ATTACK_LEVEL_KEY, 0),
          store.GetInt(EARNINGS_LEVEL_KEY, 0)};
}

}  // namespace fl
