#pragma once

#include <string>
#include <vector>

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

class Animator;
class GameLevel;
class ParticleSystem;
class PlayerController;
namespace physics {
class Collider;
}  // namespace physics

// An enemy that dies of fire: the first hit tagged `damageEffectTag` plays its death animation, takes its hit
// collider away and, `deathDelay` seconds later, hides `deactivatingObjects`, plays `deathParticles` and
// deals the enemy its whole remaining health. Later hits of that tag change nothing.
class DamageEffectDeathTrigger : public Component {
 public:
  // The name Death is invoked by.
  static constexpr const char* kDeathMethod = "Death";

  std::string damageEffectTag = "Fire";
  bool isEnemy = false;
  PlayerController* playerController = nullptr;  // the character it sits on when unset
  std::string trigger = "Custom 1 Pyromant Death";
  Animator* animator = nullptr;  // no trigger is set when unset
  float deathDelay = 2.f;
  std::vector<Object*> deactivatingObjects;
  ParticleSystem* deathParticles = nullptr;
  physics::Collider* deactivatingCollider = nullptr;

  bool IsRun() const { return isRun_; }
  // The delayed end: the enemy takes its remaining health.
  void Death();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnEnemyDamage(const EnemyDamage& damage);

  Handle<GameLevel> level_;
  bool isRun_ = false;
};

}  // namespace fl
