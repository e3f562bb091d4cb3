#pragma once

#include <glm/glm.hpp>

#include "engine/anim/state_behaviour.hpp"

namespace fl {

// Drives the animator flags of an attack by the state's progress: "CanDealDamage" (the weapon's damage
// window) and "CanNextAttack" (a follow-up attack may start). Each flag is set while the state's normalized
// time lies strictly inside its range, and both are set again when the state is left.
class AttackState : public StateMachineBehaviour {
 public:
  AttackState();

  glm::vec2 canAttackRange{0.3f, 0.8f};
  glm::vec2 canTransitionAttackRange{0.5f, 1.f};

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;

 private:
  void SetFlags(Animator& animator, float normalizedTime) const;

  int canDealDamageHash_;
  int canNextAttackHash_;
};

}  // namespace fl
