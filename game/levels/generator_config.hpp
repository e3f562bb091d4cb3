#pragma once

#include <vector>

#include "game/core/forward.hpp"
#include "game/items/inventory_item.hpp"

namespace fl {

class EnemyBehaviour;
class ObjectTemplate;

// Small records the level generator is configured with.

// The fixed reward cards of one level index.
struct PredefinedRewards {
  int Level = 0;
  std::vector<InventoryItem> Rewards;
};

// One entry of a weighted choice of a count.
struct CountChance {
  int Count = 0;
  // Relative weight.
  float Chance = 0.f;
};

class BossTemplate {
 public:
  const ObjectTemplate* BaseTemplate() const { return baseTemplate; }
  const ItemObject* Weapon() const { return weapon; }
  const ItemObject* Shield() const { return shield; }

  const ObjectTemplate* baseTemplate = nullptr;
  const ItemObject* weapon = nullptr;
  const ItemObject* shield = nullptr;  // optional
};

class EnemyBehaviourTemplate {
 public:
  const EnemyBehaviour* GetEnemyBehaviour() const { return enemyBehaviour; }
  const std::vector<const ItemObject*>& Weapons() const { return weapons; }
  const ItemObject* Shield() const { return shield; }

  const EnemyBehaviour* enemyBehaviour = nullptr;
  std::vector<const ItemObject*> weapons;
  const ItemObject* shield = nullptr;  // optional
};

// A value growing linearly with the level index, kept inside [min, max].
class EvaluatorFloat {
 public:
  float Evaluate(int index) const { return Evaluate(index, baseAmount); }
  float Evaluate(int index, float overrideBaseAmount) const;

  float baseAmount = 0.f;
  float factor = 0.f;
  float min = 0.f;
  float max = 0.f;
};

// A count growing by baseCount every maxFactorBase levels, in single precision and truncated.
class EvaluatorFraction {
 public:
  int Evaluate(int index) const;

  int baseCount = 50;
  int maxFactorBase = 100;
};

}  // namespace fl
