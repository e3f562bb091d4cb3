#pragma once

#include "game/combat/damage_effect.hpp"

namespace fl {

// Freezing: the target's animation runs at `timeMultiplier` while the effect lasts, and at full speed again
// once it ends.
class FrostDamageEffect : public DamageEffect {
 public:
  float timeMultiplier = 0.35f;

 protected:
  void OnApply() override;
  void OnEffectEnd() override;
};

}  // namespace fl
