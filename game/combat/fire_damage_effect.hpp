#pragma once

#include <string>

#include "game/combat/damage_effect.hpp"
#include "game/combat/damageable_effect.hpp"

namespace fl {

// Burning: a blow of `startDamage` when it takes, then `damagePerSecond` spread over every frame until it
// ends. Each portion is a damage record to the target's side, tagged with `damageTag`.
class FireDamageEffect : public DamageEffect, public DamageableEffect {
 public:
  float startDamage = 30.f;
  float damagePerSecond = 5.f;
  std::string damageTag = "Fire";
  DamageType damageType = DamageType::Default;

  // DamageableEffect: the start damage and a whole duration of burning.
  float TotalDamage() const override { return duration * damagePerSecond + startDamage; }
  DamageType GetDamageType() const override { return damageType; }

 protected:
  void OnApply() override;
  void OnUpdate() override;

 private:
  void PostDamage(float amount) const;
};

}  // namespace fl
