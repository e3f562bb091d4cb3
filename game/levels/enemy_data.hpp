/*
 * Holds the settings of one enemy as public fields with defaults, plus accessors that read and
 * write those same fields without any checks. A null pointer or a negative skin index is a valid
 * value that stands for a default choice where noted at the field. Copying an object copies its
 * pointers, so both copies refer to the same content, which must outlive them.
 */
#pragma once

#include "game/core/forward.hpp"

namespace fl {

// Only pointers to these classes are stored, so declaring them is enough.
class EnemyBehaviour;
class ObjectTemplate;
class PlayerDeathBehaviour;

// What the fight stage builds an enemy from. The generator fills it; the pointers refer to shared content
// and are never owned here.
class EnemyData {
 public:
  float Health() const { return health; }
  void SetHealth(float value) { health = value; }
  const ObjectTemplate* BaseTemplate() const { return baseTemplate; }
  void SetBaseTemplate(const ObjectTemplate* value) { baseTemplate = value; }
  int ForceSkinIndex() const { return forceSkinIndex; }
  void SetForceSkinIndex(int value) { forceSkinIndex = value; }
  float AttackIntervalMin() const { return attackIntervalMin; }
  void SetAttackIntervalMin(float value) { attackIntervalMin = value; }
  float AttackIntervalMax() const { return attackIntervalMax; }
  void SetAttackIntervalMax(float value) { attackIntervalMax = value; }
  float Strength() const { return strength; }
  void SetStrength(float value) { strength = value; }
  const ItemObject* Weapon() const { return weapon; }
  void SetWeapon(const ItemObject* value) { weapon = value; }
  const ItemObject* Shield() const { return shield; }
  void SetShield(const ItemObject* value) { shield = value; }
  int MoneyCount() const { return moneyCount; }
  void SetMoneyCount(int value) { moneyCount = value; }
  // The Get prefix keeps the method from taking the name of the class EnemyBehaviour, which is
  // still needed here as a type.
  const EnemyBehaviour* GetEnemyBehaviour() const { return enemyBehaviour; }
  void SetEnemyBehaviour(const EnemyBehaviour* value) { enemyBehaviour = value; }
  const PlayerDeathBehaviour* GetPlayerDeathBehaviour() const { return playerDeathBehaviour; }
  void SetPlayerDeathBehaviour(const PlayerDeathBehaviour* value) { playerDeathBehaviour = value; }

  float health = 0.f;
  const ObjectTemplate* baseTemplate = nullptr;
  // Negative: a random skin.
  int forceSkinIndex = -1;
  // Nothing here keeps the minimum at or below the maximum: setting only the minimum to 2 leaves a
  // range of 2 to 1.2, so set both together.
  float attackIntervalMin = 0.7f;
  float attackIntervalMax = 1.2f;
  float strength = 1.f;
  // None: bare fists.
  const ItemObject* weapon = nullptr;
  const ItemObject* shield = nullptr;
  int moneyCount = 0;
  // None keeps the template's own.
  const EnemyBehaviour* enemyBehaviour = nullptr;
  const PlayerDeathBehaviour* playerDeathBehaviour = nullptr;
};

}  // namespace fl
