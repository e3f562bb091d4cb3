/*
 * An attack request only sets an animator trigger; the weapon's damage window opens when an attack
 * state is entered and closes when that state exits, a new one of its kind replaces it, or the
 * fight stops. The recorded states tie each opening to its closing, an all-zero hash meaning none.
 * With a gun, state changes post nothing and Shoot posts the one record.
 */
#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/time/tween.hpp"
#include "game/characters/player_controller.hpp"

// The attack flow: requests become triggers, tagged attack states open and close the weapon's window.

namespace fl {

void PlayerController::OnAttackRequest() {
  // A dead character takes no more input.
  if (!playerAnimator || !IsAlive()) return;
  // A refused request is dropped, not queued. With the defaults an attack at 10.0 s blocks others
  // until 10.5, and an unblocked hit at 10.2 moves that to 10.7.
  if (playerAnimator->GetBool(runBoolean) || Now() < nextAttackTime_ ||
      !playerAnimator->GetBool(canNextAttackBoolean)) {
    return;
  }
  // Bare fists never attack critically, and a gun has no critical swing.
  const float roll = GlobalRandom().Value();
  if (roll < criticalChance && !isGun_ && playerAnimator->GetInteger(weaponTypeInt) != 0) {
    playerAnimator->SetInteger(critAttackIDInteger, GlobalRandom().Range(0, critAttackMaxID + 1));
    playerAnimator->SetTrigger(critAttackTrigger);
  } else {
    playerAnimator->SetTrigger(attackTrigger);
  }
  nextAttackTime_ = Now() + attackMinInterval;
  if (!isGun_) StopMoveTween();
}

void PlayerController::OnAttackStateEnter(const AnimatorStateInfo& state) {
  if (!IsFighting()) return;
  // The next state can enter before the old one's exit arrives. This must precede the rage step,
  // since closing clears isRage_.
  if (currentAttackState_.fullPathHash != 0) CloseAttackState(AttackKind::Normal, currentAttackState_);
  if (nextAttackIsRage_) {
    isRage_ = true;
    playerAnimator->SetBool(rageBoolean, true);
    nextAttackIsRage_ = false;
  }
  currentAttackState_ = state;
  Lunge();
  if (!isGun_) PostDamaging(true, AttackKind::Normal);
}

void PlayerController::OnAttackStateExit(const AnimatorStateInfo& state) {
  CloseAttackState(AttackKind::Normal, state);
}

void PlayerController::OnCritAttackStateEnter(const AnimatorStateInfo& state) {
  if (!IsFighting()) return;
  if (currentCritAttackState_.fullPathHash != 0) {
    CloseAttackState(AttackKind::Critical, currentCritAttackState_);
  }
  // Set after the close above, which clears it. While true, ApplyHit spares the player entirely
  // and an enemy the reaction to non-critical hits.
  inCritAttackState_ = true;
  currentCritAttackState_ = state;
  if (!isGun_) PostDamaging(true, AttackKind::Critical);
}

void PlayerController::OnCritAttackStateExit(const AnimatorStateInfo& state) {
  CloseAttackState(AttackKind::Critical, state);
}

// Acts only for the recorded state; nothing recorded matches an all-zero state, so closing with nothing open
// still closes the weapon's window.
void PlayerController::CloseAttackState(AttackKind kind, const AnimatorStateInfo& state) {
  AnimatorStateInfo& recorded = kind == AttackKind::Critical ? currentCritAttackState_ : currentAttackState_;
  if (state.fullPathHash != recorded.fullPathHash) return;
  if (!isGun_) PostDamaging(false, kind);
  isRage_ = false;
  if (playerAnimator) playerAnimator->SetBool(rageBoolean, false);
  // `state` may be this same member, so it must not be read after the reset.
  recorded = AnimatorStateInfo{};
  if (kind == AttackKind::Critical) inCritAttackState_ = false;
}

void PlayerController::PostDamaging(bool start, AttackKind kind) const {
  const bool isCrit = kind == AttackKind::Critical;
  // Added, not multiplied: by default a critical attack carries 1 + 5 = 6.
  const float strength = damageStrength + (isCrit ? criticalStrength : 0.f);
  if (isEnemy) {
    Post(EnemyDamaging{start, strength, isCrit, outDamageIgnoreBlock, outDamageMultiplier});
  } else {
    Post(PlayerDamaging{start, strength, isCrit, outDamageIgnoreBlock, outDamageMultiplier});
  }
}

void PlayerController::Shoot() {
  if (!IsFighting()) return;
  isRage_ = false;
  if (playerAnimator) playerAnimator->SetBool(rageBoolean, false);
  nextAttackIsRage_ = false;
  PostDamaging(false, AttackKind::Normal);
}

// Closes in on the opponent, leaving attackLongMoveThreshold between them.
void PlayerController::Lunge() {
  // With the defaults an opponent 2 away gives a step of 1.3, one 5 away is capped at 2.5, and one
  // within 0.7 gives 0. Having no opponent means infinity, so the full 2.5.
  const float distance =
      std::clamp(GetDistanceToTarget() - attackLongMoveThreshold, 0.f, attackMoveMaxDistance);
  const float z = GetTransform().Position().z;
  MoveZ(isEnemy ? z - distance : z + distance);
}

void PlayerController::MoveZ(float to) {
  tweener_ = Tween::PositionAxis(GetTransform(), Axis::Z, to, moveTime);
}

void PlayerController::StopMoveTween() {
  tweener_.Kill();
}

void PlayerController::OnFightingStateChange(const GameMessages::FightingStateChange& change) {
  runFight_ = change;
  if (change.IsFighting) return;
  PreventAttacks();
  // Tested before the closes below, which zero these hashes.
  if (playerAnimator &&
      (currentAttackState_.fullPathHash != 0 || currentCritAttackState_.fullPathHash != 0)) {
    playerAnimator->CrossFadeInFixedTime(defaultAnimation, 0.2f);
  }
  CloseAttackState(AttackKind::Normal, currentAttackState_);
  CloseAttackState(AttackKind::Critical, currentCritAttackState_);
}

}  // namespace fl
