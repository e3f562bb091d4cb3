#pragma once

#include "game/core/damage_type.hpp"

namespace fl {

class ObjectTemplate;
class PlayerController;
class Scene;

// Applies a fresh copy of a damage-effect template to `target`. A template whose root carries no DamageEffect
// is reported once per call in the log and its copy removed again.
void ApplyDamageEffectCopy(Scene& scene, const ObjectTemplate& effect, PlayerController& target);

// What a damage-effect template deals, when its root's effect deals damage at all.
struct EffectDamage {
  bool damageable = false;
  float total = 0.f;
  DamageType type = DamageType::Default;
};

// Reads the damage of the template's root effect from a copy that never awakes, so nothing of it runs.
EffectDamage ReadEffectDamage(Scene& scene, const ObjectTemplate& effect);

}  // namespace fl
