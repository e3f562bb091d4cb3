#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "game/core/damage_type.hpp"
#include "game/core/forward.hpp"

namespace fl {

// A `Player...` record concerns the player character, an `Enemy...` record the current enemy.

struct SetPlayerMovement {
  bool isMoving = false;
};

struct SetEnemyMovement {
  bool isEnemyRun = false;
};

struct PlayerInputAttack {};

struct PlayerInputBlock {
  bool isBlock = false;
};

struct EnemyInputAttack {};

struct EnemyInputBlock {
  bool isBlock = false;
};

// Opens (start true) or closes (start false) the attack window of the player's weapon; a shot is posted as
// a closing record.
struct PlayerDamaging {
  bool start = false;
  float strength = 0.0f;
  bool isCrit = false;
  bool ignoreBlock = false;
  float multiplier = 1.0f;
};

// The same for the enemy's weapon.
struct EnemyDamaging {
  bool start = false;
  float strength = 0.0f;
  bool isCrit = false;
  bool ignoreBlock = false;
  float multiplier = 1.0f;
};

// Damage dealt to the player.
struct PlayerDamage {
  float amount = 0.0f;
  Vector3 point{0.0f};
  std::string damageTag;
  bool isCrit = false;
  Vector3 direction{0.0f};
  DamageType damageType{};
  bool ignoreBlock = false;
  float forceMultiplier = 1.0f;
};

// Damage dealt to an enemy; clampedAmount is the amount limited to the enemy's remaining health.
struct EnemyDamage {
  float amount = 0.0f;
  float clampedAmount = 0.0f;
  Vector3 point{0.0f};
  std::string damageTag;
  bool isCrit = false;
  Vector3 direction{0.0f};
  DamageType damageType{};
  bool ignoreBlock = false;
  float forceMultiplier = 1.0f;
};

struct CharacterHealthChanged {
  PlayerController* Character = nullptr;
  float StartAmount = 0.0f;
  float CurrentAmount = 0.0f;
};

struct PlayerDeath {};

struct EnemyDeath {
  Object* gameObject = nullptr;
};

namespace GameMessages {

// The damage an enemy actually took.
struct EnemyDamaged {
  EnemyDamage enemyDamage;
};

struct EnemyImpact {
  EnemyDamage damageMessage;
};

}  // namespace GameMessages

}  // namespace fl
