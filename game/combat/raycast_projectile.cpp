/*
 * Moves a shot in physics steps and sweeps a sphere along each step to find its target. Setup has
 * to run before the first step, since it picks the layers the sweep looks for. Enabling the
 * component fixes the flight direction and starts the lifetime. A hit or the end of the level
 * clears isEnabled_, after which further steps do nothing.
 */
#include "game/combat/raycast_projectile.hpp"

#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/effect_template.hpp"
#include "game/combat/opponent_damage.hpp"
#include "game/core/game_level.hpp"

namespace fl {

void RaycastProjectile::Setup(bool isPlayer, float damage) {
  targetLayermask_ = isPlayer ? enemyLayer : playerLayer;
  damageAmount_ = damage;
  isPlayer_ = isPlayer;
}

void RaycastProjectile::OnEnable() {
  isEnabled_ = true;
  gameLevel_ = GameLevel::Of(GetScene());
  if (GameLevel* level = gameLevel_.Get()) {
    level->MessagesBus().Subscribe<GameMessages::LevelProcessingFinished>(
        this, &RaycastProjectile::OnLevelFinished);
  }
  GetScene().Destroy(GetObject(), kLifetime);
  // Read once, because FixedUpdate turns the object along its path; reading it each step would add
  // the fall to the direction of flight. The object must therefore be aimed before it is enabled.
  forward_ = GetTransform().Forward();
}

void RaycastProjectile::OnDisable() {
  if (GameLevel* level = gameLevel_.Get()) {
    level->MessagesBus().UnSubscribe<GameMessages::LevelProcessingFinished>(
        this, &RaycastProjectile::OnLevelFinished);
  }
}

void RaycastProjectile::OnLevelFinished(const GameMessages::LevelProcessingFinished&) {
  // Cleared at once, so the shot neither moves nor hits during the short delay before it is
  // destroyed.
  isEnabled_ = false;
  GetScene().Destroy(GetObject(), kLevelEndDelay);
}

void RaycastProjectile::FixedUpdate() {
  if (!isEnabled_) return;
  const float step = GetScene().GetClock().FixedDeltaTime();
  // yVel_ is the downward speed and grows before it is used: with gravity 10 and a step of 0.02 it
  // is 0.2, then 0.4, for drops of 0.004 and 0.008.
  yVel_ += step * gravity;
  const glm::vec3 displacement = forward_ * speed * step - math::Up() * yVel_ * step;
  // The sweep covers exactly the way this step moves the projectile, so no target between two steps is
  // skipped, however fast it flies or steeply it falls.
  const float length = glm::length(displacement);
  const glm::vec3 from = GetTransform().Position();
  // A step without movement has no direction, and dividing by its length would divide by zero.
  if (length > 0.f) {
    const auto hit = physics::PhysicsWorld::Of(GetScene())
                         .SphereCast({from, displacement / length}, radius, length, targetLayermask_);
    if (hit) Hit(*hit);
  }
  GetTransform().SetPosition(from + displacement);
  if (length > 0.f) GetTransform().SetRotation(math::LookRotation(displacement, math::Up()));
}

void RaycastProjectile::Hit(const physics::RaycastHit& hit) {
  Scene& scene = GetScene();
  // Taken before the damage is posted: the hit may end the fight and remove the character.
  const Handle<PlayerController> character(
      hit.collider->GetObject().GetComponentInParent<PlayerController>());
  if (GameLevel* level = gameLevel_.Get()) {
    EnemyDamage record;
    record.amount = damageAmount_;
    record.point = hit.point;
    record.damageType = DamageType::Default;
    record.ignoreBlock = damageIgnoreBlock_;
    PostOpponentDamage(level->MessagesBus(), isPlayer_, record, true);
  }
  if (damageEffect && character) ApplyDamageEffectCopy(scene, *damageEffect, *character);
  if (explosionVFX)
    scene.Destroy(scene.Instantiate(*explosionVFX, hit.point, math::Identity()), kExplosionLifetime);
  scene.Destroy(GetObject());
  isEnabled_ = false;
}

}  // namespace fl
