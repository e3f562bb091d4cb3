#include "game/combat/frost_damage_effect.hpp"

#include "game/characters/player_controller.hpp"

namespace fl {

namespace {

// SetTimescale's duration for a change at once.
constexpr float kAtOnce = -1.f;

}  // namespace

void FrostDamageEffect::OnApply() {
  if (PlayerController* target = Target()) target->SetTimescale(timeMultiplier, kAtOnce, 0.f);
}

void FrostDamageEffect::OnEffectEnd() {
  if (PlayerController* target = Target()) target->SetTimescale(1.f, kAtOnce, 0.f);
}

}  // namespace fl
