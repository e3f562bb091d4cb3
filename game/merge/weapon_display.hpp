#pragma once

#include "game/core/damage_type.hpp"

namespace fl {

// What a merge tile shows of the weapon lying on it: its damage per damage type and its reload countdown. The
// weapon component implements it, so the field needs nothing else of the weapons.
class WeaponDisplay {
 public:
  virtual ~WeaponDisplay() = default;
  // The damage of one use against the given type; 0 when the weapon deals none of it.
  virtual float GetDamage(DamageType damageType) const = 0;
  virtual bool IsReloading() const = 0;
  // Game time at which the reload ends.
  virtual float ReloadedTime() const = 0;
};

}  // namespace fl
