/*
 * Turns the collisions of a particle stream into damage records for the attacker's opponent. Awake
 * registers a listener on the stream's collision component, which Collision finds or creates. The
 * weapon supplies the mask on equip and the damage before each burst, and OnParticlesHit posts
 * that damage when particles land.
 */
#include "game/combat/particle_damage.hpp"

#include "engine/core/log.hpp"
#include "engine/particle_physics/particle_collision.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/opponent_damage.hpp"
#include "game/core/game_level.hpp"

namespace fl {

void ParticleDamage::Awake() {
  gameLevel_ = GameLevel::Of(GetScene());
  if (!collisionParticles) {
    log::Warning("particle damage on " + GetObject().Name() + " has no collisionParticles");
    return;
  }
  if (physics::ParticleCollision* collision = Collision()) {
    listenerId_ = collision->AddListener(
        [this](Object& other, std::span<const physics::ParticleCollisionEvent> events) {
          OnParticlesHit(other, events);
        });
  }
}

void ParticleDamage::OnDestroy() {
  // The handle is empty if the particle object went first, and a negative id means no listener was
  // registered.
  if (physics::ParticleCollision* collision = collision_.Get(); collision && listenerId_ >= 0) {
    collision->RemoveListener(listenerId_);
  }
  listenerId_ = -1;
}

// Both Awake and SetCollisionMask come through here, so whichever runs first sets the component up
// and the other reuses it.
physics::ParticleCollision* ParticleDamage::Collision() {
  if (collision_ || !collisionParticles) return collision_.Get();
  Object& particles = collisionParticles->GetObject();
  physics::ParticleCollision* collision = particles.GetComponent<physics::ParticleCollision>();
  if (!collision) {
    collision = &particles.AddComponent<physics::ParticleCollision>();
    // A new component hits nothing until SetCollisionMask names its targets.
    collision->collidesWith = physics::LayerMask::None();
    collision->hitTriggers = true;
  }
  collision_ = collision;
  return collision;
}

// One call posts one record however many events it brings: five particles reported together deal
// currentDamage_ once, at the first one's intersection.
void ParticleDamage::OnParticlesHit(Object& other, std::span<const physics::ParticleCollisionEvent> events) {
  if (events.empty()) return;
  lastDamageTime_ = static_cast<float>(GetScene().GetClock().Time());
  // Applied before the level check, so the effect does not depend on a message bus.
  if (damageEffect) {
    if (PlayerController* character = other.GetComponentInParent<PlayerController>()) {
      ApplyDamageEffectCopy(GetScene(), *damageEffect, *character);
    }
  }
  GameLevel* level = gameLevel_.Get();
  if (!level) return;
  EnemyDamage record;
  record.amount = currentDamage_;
  record.point = events.front().intersection;
  record.damageTag = damageTag;
  record.damageType = damageType;
  record.ignoreBlock = damageIgnoreBlock_;
  PostOpponentDamage(level->MessagesBus(), playerWeapon, record, false);
}

void ParticleDamage::SetCollisionMask(physics::LayerMask mask) {
  physics::ParticleCollision* collision = Collision();
  if (!collision) return;
  collision->collidesWith = mask;
  // Characters are hit through their trigger colliders.
  collision->hitTriggers = true;
}

// A weapon's burst stops the stream, sets the new damage and then restarts it.
void ParticleDamage::StopStream() {
  if (collisionParticles) collisionParticles->Stop();
}

void ParticleDamage::RestartStream() {
  if (collisionParticles) collisionParticles->Restart();
}

// A duration of 2 at a rate of 10 with multiplier 1.5 gives 30; a result of 7.5 is cut to 7.
int ParticleDamage::TotalParticles() const {
  if (!collisionParticles) return 0;
  const ParticleSystem::Settings& settings = collisionParticles->settings;
  // The rate the system actually emits at, its multiplier included.
  return static_cast<int>(settings.duration * settings.rateOverTime * settings.rateOverTimeMultiplier);
}

float ParticleDamage::GetEffectDamage(DamageType type) const {
  if (!damageEffect) return 0.f;
  // The template is read again only when damageEffect changes.
  if (readEffect_ != damageEffect) {
    effectDamage_ = ReadEffectDamage(GetScene(), *damageEffect);
    readEffect_ = damageEffect;
  }
  return effectDamage_.damageable && effectDamage_.type == type ? effectDamage_.total : 0.f;
}

}  // namespace fl
