#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/lifetime.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/scene/component.hpp"
#include "game/combat/effect_template.hpp"
#include "game/core/damage_type.hpp"

namespace fl {

class GameLevel;
class ObjectTemplate;
class ParticleSystem;
namespace physics {
class ParticleCollision;
struct ParticleCollisionEvent;
}  // namespace physics

// The damage of a particle weapon (a flamethrower's jet): every object its particles touch in a step takes
// one record of the current damage (the weapon's damage per particle) and a copy of the damage effect when
// there is one. The particles collide through the ParticleCollision on the particle system's object, which
// it adds there (with no layers until the weapon sets them) when content put none.
class ParticleDamage : public Component {
 public:
  bool playerWeapon = false;
  std::string damageTag;
  ParticleSystem* collisionParticles = nullptr;
  const ObjectTemplate* damageEffect = nullptr;  // its root carries a DamageEffect
  DamageType damageType = DamageType::Default;
  float damage = 1.f;  // per particle

  bool PlayerWeapon() const { return playerWeapon; }
  void SetPlayerWeapon(bool isPlayer) { playerWeapon = isPlayer; }
  float CurrentDamage() const { return currentDamage_; }
  void SetCurrentDamage(float amount) { currentDamage_ = amount; }
  bool DamageIgnoreBlock() const { return damageIgnoreBlock_; }
  void SetDamageIgnoreBlock(bool ignoreBlock) { damageIgnoreBlock_ = ignoreBlock; }
  // What the particles collide with (the weapon sets the holder's opponents).
  void SetCollisionMask(physics::LayerMask mask);
  // Stops the stream and starts it again from its beginning: one burst per attack.
  void StopStream();
  void RestartStream();
  // The particles of one burst: the whole part of its duration times its emission rate.
  int TotalParticles() const;
  // The total of the damage effect when it deals damage of `type`, else 0.
  float GetEffectDamage(DamageType type) const;
  // The game time of the last step whose particles hit anything (kept, never used to drop a hit).
  float LastDamageTime() const { return lastDamageTime_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The collision of the particles' object, added there when it has none yet.
  physics::ParticleCollision* Collision();
  void OnParticlesHit(Object& other, std::span<const physics::ParticleCollisionEvent> events);

  Handle<physics::ParticleCollision> collision_;
  Handle<GameLevel> gameLevel_;
  // The damage effect's damage, read once per template (templates never change).
  mutable const ObjectTemplate* readEffect_ = nullptr;
  mutable EffectDamage effectDamage_;
  float currentDamage_ = 0.f;
  bool damageIgnoreBlock_ = false;
  float lastDamageTime_ = 0.f;
  int listenerId_ = -1;
};

}  // namespace fl
