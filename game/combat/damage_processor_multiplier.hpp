#pragma once

#include "game/characters/damage_processor.hpp"
#include "game/core/damage_type.hpp"

namespace fl {

// Multiplies the incoming damage of one type (an enemy that burns easily takes double fire damage).
class DamageProcessorMultiplier : public DamageProcessor {
 public:
  float damageMultiplier = 2.f;
  DamageType damageType = DamageType::Fire;

  EnemyDamage ProcessDamage(EnemyDamage damage) override;
};

}  // namespace fl
