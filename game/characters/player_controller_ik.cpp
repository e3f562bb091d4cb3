/*
 * Passes a stored look point and weight to an animator whenever it raises its IK event.
 */
#include "game/characters/player_controller_ik.hpp"

namespace fl {

void PlayerControllerIK::Awake() {
  if (!animator) animator = GetComponent<Animator>();
  // Held as a handle so that later calls, OnDestroy included, can tell when the animator is gone.
  animator_ = animator;
  if (animator) animator->onAnimatorIK.Add(this, &PlayerControllerIK::OnAnimatorIK);
}

void PlayerControllerIK::OnDestroy() {
  if (Animator* held = animator_.Get()) held->onAnimatorIK.Remove(this, &PlayerControllerIK::OnAnimatorIK);
}

void PlayerControllerIK::ForceUpdate() {
  if (Animator* held = animator_.Get()) held->Update(kForceUpdateSeconds);
}

void PlayerControllerIK::OnAnimatorIK(int) {
  Animator* held = animator_.Get();
  if (!held) return;
  held->SetLookAtPosition(lookPoint_);
  held->SetLookAtWeight(lookWeight_);
}

}  // namespace fl
