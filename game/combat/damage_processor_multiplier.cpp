/*
 * Scales hits of the chosen type: at the default factor, 10 becomes 20.
 */
#include "game/combat/damage_processor_multiplier.hpp"

namespace fl {

EnemyDamage DamageProcessorMultiplier::ProcessDamage(EnemyDamage damage) {
  if (damage.damageType == damageType) damage.amount *= damageMultiplier;
  return damage;
}

}  // namespace fl
