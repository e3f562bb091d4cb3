/*
 * Turns the progress of an attack state into two animator flags. Entering and updating both go
 * through SetFlags, so the flags are right from the first frame of the state.
 */
#include "game/characters/attack_state.hpp"

#include "engine/anim/animator.hpp"

namespace fl {

namespace {

// Both ends are excluded: with the range 0.3 to 0.8, 0.5 is inside but 0.3 and 0.8 are not.
bool StrictlyInside(const glm::vec2& range, float t) {
  return range.x < t && t < range.y;
}

}  // namespace

AttackState::AttackState()
    : canDealDamageHash_(Animator::StringToHash("CanDealDamage")),
      canNextAttackHash_(Animator::StringToHash("CanNextAttack")) {}

void AttackState::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int /*layer*/) {
  SetFlags(animator, state.normalizedTime);
}

void AttackState::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int /*layer*/) {
  SetFlags(animator, state.normalizedTime);
}

// Leaving early, say at 0.2, would otherwise keep both flags false from the last update.
void AttackState::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
  animator.SetBool(canDealDamageHash_, true);
  animator.SetBool(canNextAttackHash_, true);
}

void AttackState::SetFlags(Animator& animator, float normalizedTime) const {
  animator.SetBool(canDealDamageHash_, StrictlyInside(canAttackRange, normalizedTime));
  animator.SetBool(canNextAttackHash_, StrictlyInside(canTransitionAttackRange, normalizedTime));
}

}  // namespace fl
