/*
 * Turns one tagged hit into a staged death. The level's damage records start the animation and a
 * timer, and when the timer fires, the character's remaining health is published as a new damage
 * record on the same bus.
 */
#include "game/combat/damage_effect_death_trigger.hpp"

#include "engine/anim/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/game_level.hpp"

namespace fl {

void DamageEffectDeathTrigger::Awake() {
  if (!playerController) playerController = GetObject().GetComponentInParent<PlayerController>();
  // Without isEnemy the level is never stored, so nothing is subscribed, OnDestroy has nothing to
  // undo and Death would publish no damage.
  if (!isEnemy) return;
  level_ = GameLevel::Of(GetScene());
  if (GameLevel* level = level_.Get()) {
    level->MessagesBus().Subscribe<EnemyDamage>(this, &DamageEffectDeathTrigger::OnEnemyDamage);
  }
}

void DamageEffectDeathTrigger::OnDestroy() {
  if (GameLevel* level = level_.Get()) {
    level->MessagesBus().UnSubscribe<EnemyDamage>(this, &DamageEffectDeathTrigger::OnEnemyDamage);
  }
}

void DamageEffectDeathTrigger::OnEnemyDamage(const EnemyDamage& damage) {
  // Once started, the sequence ignores further hits, so the timer is set only once.
  if (isRun_ || damage.damageTag.empty() || damage.damageTag != damageEffectTag) return;
  if (animator) animator->SetTrigger(trigger);
  if (deactivatingCollider) deactivatingCollider->SetEnabled(false);
  InvokeByName(*this, kDeathMethod, deathDelay);
  isRun_ = true;
}

void DamageEffectDeathTrigger::Death() {
  for (Object* object : deactivatingObjects) {
    if (object) object->SetActive(false);
  }
  if (deathParticles) deathParticles->Play();
  GameLevel* level = level_.Get();
  if (!level || !playerController) return;
  EnemyDamage damage;
  // Read now rather than at the hit, so damage taken during the delay counts: an enemy that
  // dropped from 100 to 40 meanwhile is dealt 40.
  damage.amount = playerController->Health();
  level->MessagesBus().Publish(damage);
}

}  // namespace fl
