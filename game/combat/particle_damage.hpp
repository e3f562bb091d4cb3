#pragma once

#include <string>
#include <vector>

#include "engine/core/lifetime.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/scene/component.hpp"
#include "game/core/damage_type.hpp"

namespace fl {

class ObjectTemplate;
class ParticleSystem;

// The damage of a particle weapon (a flamethrower's jet): every object its particles touch in a step takes
// one record of the current damage per particle, and the damage effect when it has one.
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

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float currentDamage_ = 0.f;
  bool damageIgnoreBlock_ = false;
  float lastDamageTime_ = 0.f;
  int listenerId_ = -1;
};

}  // namespace fl
