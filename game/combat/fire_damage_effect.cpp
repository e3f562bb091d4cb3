/*
 * Burning sends one damage record when applied and another on each update. With the default values
 * and a duration of 4, that adds up to about 30 + 4 * 5 = 50.
 */
#include "game/combat/fire_damage_effect.hpp"

#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/game_level.hpp"

namespace fl {

void FireDamageEffect::OnApply() {
  PostDamage(startDamage);
}

void FireDamageEffect::OnUpdate() {
  // Weighting by frame time keeps the total independent of the frame rate: a 0.02 second frame
  // deals 5 * 0.02 = 0.1.
  PostDamage(damagePerSecond * GetScene().GetClock().DeltaTime());
}

void FireDamageEffect::PostDamage(float amount) const {
  PlayerController* target = Target();
  GameLevel* level = Level();
  if (!target || !level) return;
  const glm::vec3 point = target->GetTransform().Position();
  // Each side has its own record type, so the target decides which is published.
  if (target->IsEnemy()) {
    EnemyDamage damage;
    damage.amount = amount;
    damage.point = point;
    damage.damageTag = damageTag;
    damage.damageType = damageType;
    level->MessagesBus().Publish(damage);
  } else {
    PlayerDamage damage;
    damage.amount = amount;
    damage.point = point;
    damage.damageTag = damageTag;
    damage.damageType = damageType;
    level->MessagesBus().Publish(damage);
  }
}

}  // namespace fl
