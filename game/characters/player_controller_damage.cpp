/*
 * Damage records are dropped outside a fight; otherwise both sides meet in ApplyHit, which takes
 * the health, starts death when it runs out, and passes survivors on to KnockBack. Enemy damage is
 * first reworked by the processors. The new health is posted last, after any death records.
 */
#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/damage_processor.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"

// Taking hits: health, knock-back, hit reactions and death.

namespace fl {

namespace {

constexpr float kCriticalEffectHeight = 0.9f;
constexpr float kCriticalEffectLifetime = 1.5f;

}  // namespace

void PlayerController::OnEnemyDamage(const EnemyDamage& damage) {
  if (!IsFighting()) return;
  EnemyDamage processed = damage;
  // Processors form a chain, each receiving the previous result, so the order within and between
  // the two lists matters.
  for (DamageProcessor* processor : damageProcessors) processed = processor->ProcessDamage(processed);
  for (DamageProcessor* processor : damageProcessorsList) processed = processor->ProcessDamage(processed);
  // Health is negative after hits on the dead; they take nothing.
  processed.clampedAmount = std::clamp(processed.amount, 0.f, std::max(health_, 0.f));
  // Posted before ApplyHit so that it precedes any death record of the same hit, and posted for
  // blocked hits too. At health 30 a hit of 50 reports a clamped amount of 30, while ApplyHit
  // still gets 50.
  Post(GameMessages::EnemyDamaged{processed});
  ApplyHit(Hit{processed.amount, &processed.damageTag, processed.isCrit, processed.direction,
               processed.ignoreBlock, processed.forceMultiplier});
  PostHealthChanged();
}

void PlayerController::OnPlayerDamage(const PlayerDamage& damage) {
  if (!IsFighting()) return;
  ApplyHit(Hit{damage.amount, &damage.damageTag, damage.isCrit, damage.direction, damage.ignoreBlock,
               damage.forceMultiplier});
  PostHealthChanged();
}

void PlayerController::DebugKill() {
  // Ignores block, but ignoreDamage still stops it.
  ApplyHit(Hit{health_, nullptr, false, glm::vec3(0.f, 0.f, 1.f), true, 1.f});
  PostHealthChanged();
}

bool PlayerController::HasNoMoveTag(const std::string* tag) const {
  return tag && std::find(noDamageMoveTags.begin(), noDamageMoveTags.end(), *tag) != noDamageMoveTags.end();
}

void PlayerController::ApplyHit(const Hit& hit) {
  // The player's critical attack cannot be interrupted, nor hurt.
  if (!isEnemy && inCritAttackState_) return;
  if (hit.isCrit) SpawnCriticalEffect();
  const bool tagged = HasNoMoveTag(hit.damageTag);
  if ((!inBlock_ || hit.ignoreBlock) && !ignoreDamage) {
    const float before = health_;
    health_ -= hit.damage;
    if (!tagged && !isRage_) nextAttackTime_ = Now() + lockAttackDamageTime;
    // Testing the health before the hit makes death run once: 30 minus 50 is reset to 0 and dies,
    // while a later hit starts from 0 and does not.
    if (before > 0.f && health_ <= 0.f) {
      health_ = 0.f;
      deathDamageDirection_ = hit.direction;
      Die();
    }
  }
  // A blocked hit gets past this test, so it still pushes the character, by the block distances.
  if (health_ <= 0.f || tagged || (!hit.isCrit && inCritAttackState_)) return;
  KnockBack(hit);
}

void PlayerController::KnockBack(const Hit& hit) {
  StopMoveTween();
  const bool blocked = inBlock_ && !hit.ignoreBlock;
  const float z = GetTransform().Position().z;
  if (hit.isCrit) {
    const float distance = blocked ? critBlockDamageMoveDistance : critDamageMoveDistance;
    // Lower z is backwards for the player: from z 2 a default critical hit moves it to 1. An enemy
    // needs a negative distance, so -1 takes it to 3.
    MoveZ(z - distance * damageMoveAmount * hit.forceMultiplier);
    if (playerAnimator) {
      if (!blocked)
        playerAnimator->SetInteger(critDamageIDInteger, GlobalRandom().Range(0, critDamageMaxID + 1));
      if (canDamageTrigger) playerAnimator->SetTrigger(critDamageTrigger);
      playerAnimator->SetBool(rageBoolean, false);
    }
    // A critical hit cancels rage, even one still queued; a normal hit leaves it, and a raging
    // character shows no reaction.
    nextAttackIsRage_ = false;
    isRage_ = false;
    return;
  }
  const float distance = blocked ? damageInBlockMoveDistance : damageMoveDistance;
  MoveZ(z - distance * damageMoveAmount * hit.forceMultiplier);
  if (!isRage_ && canDamageTrigger && playerAnimator) playerAnimator->SetTrigger(damageTrigger);
}

void PlayerController::SpawnCriticalEffect() {
  if (!criticalEffect) return;
  Scene& scene = GetScene();
  Object& effect = scene.Instantiate(*criticalEffect,
                                     GetTransform().Position() + glm::vec3(0.f, kCriticalEffectHeight, 0.f),
                                     glm::quat(1.f, 0.f, 0.f, 0.f));
  scene.Destroy(effect, kCriticalEffectLifetime);
}

// The order matters: a fatality request from the death behaviour reaches its handlers before the death
// record does.
void PlayerController::Die() {
  if (playerAnimator) {
    // A hit reaction still pending must not play over the death.
    playerAnimator->ResetTrigger(damageTrigger);
    playerAnimator->ResetTrigger(critDamageTrigger);
  }
  if (attachedCollider) attachedCollider->SetEnabled(false);
  CloseAttackState(AttackKind::Normal, currentAttackState_);
  CloseAttackState(AttackKind::Critical, currentCritAttackState_);
  RunDeath();
  if (isEnemy) {
    Post(EnemyDeath{&CharacterObject()});
  } else {
    Post(PlayerDeath{});
  }
  onDeath.Invoke();
}

}  // namespace fl
