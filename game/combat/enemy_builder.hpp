#pragma once

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/levels/level_ports.hpp"

namespace fl {

class BalanceService;
class EnemyBehaviour;
class GameLevel;

// Builds the enemy of a fight from its data: the character from its base template, armed with copies of
// its shield and weapon items (bare fists without a weapon), its health and strength scaled by the remote
// enemy factors and the level's extra difficulty, its death and fighting behaviours handed over, and
// announced with CharacterSpawned. The fight stage reaches it as IEnemyBuilder.
class EnemyBuilder : public Component, public IEnemyBuilder {
 public:
  // The level's extra difficulty; the scene's when unset. Without one, enemies are scaled by the remote
  // factors alone (logged).
  BalanceService* balanceService = nullptr;

  // `random` is the level's seeded generator; nothing the builder sets draws from it yet. Throws
  // std::invalid_argument, having built nothing, when the data names no base template, the template has no
  // PlayerController, or an item cannot be built.
  PlayerController* BuildEnemy(const EnemyData& enemyData, LevelRandom& random) override;

 protected:
  void Awake() override;

 private:
  struct Scaled {
    float health = 0.f;
    float strength = 0.f;
  };

  // Throws std::invalid_argument naming what the data lacks before anything is built.
  static void CheckTemplates(const EnemyData& enemyData);
  Scaled Scale(const EnemyData& enemyData) const;
  static void HandOverBehaviour(Object& character, const EnemyBehaviour& behaviour);
  // A copy of the item's template and its ItemCraft; throws std::invalid_argument naming the item when the
  // template has no ItemCraft at its root.
  ItemCraft& CreateItem(const ItemObject& item, const char* role) const;
  template <class T>
  void Post(T record) const;

  Handle<GameLevel> level_;
};

}  // namespace fl
