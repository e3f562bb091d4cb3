#pragma once

#include <string>
#include <vector>

#include "game/core/forward.hpp"
#include "game/levels/generator_config.hpp"

namespace fl {

class EnemyBehaviour;
class ObjectTemplate;
class PlayerDeathBehaviour;

// The designers' values of the level generator (content/level_generators/), with the defaults a new
// generator starts from. Content pointers refer to shared assets and are never owned.
struct LevelGeneratorSettings {
  // Regular enemies per level, drawn in [minEnemies, maxEnemies).
  int minEnemies = 3;
  int maxEnemies = 5;
  const ObjectTemplate* enemyBaseTemplate = nullptr;
  std::vector<EnemyBehaviourTemplate> enemyBehaviourTemplates;
  // Lets an enemy's death lead into a finishing move.
  const PlayerDeathBehaviour* fatalityDeathBehaviour = nullptr;
  // First level index whose last enemy may end in a fatality.
  int fatalityMinLevel = 0;

  std::vector<PredefinedRewards> predefinedRewards;
  const InventoryItemArchetype* perksArchetype = nullptr;
  float perksDropRate = 0.5f;
  std::vector<CountChance> perksCountChances;
  int minSkillsDropLevel = 9;
  // Cards of a guaranteed skill drop.
  int bossSkillCards = 5;
  const InventoryItemArchetype* skillsArchetype = nullptr;
  float skillsDropRate = 0.15f;
  // Every this many levels a skill drop is guaranteed.
  int guaranteedSkillDropRate = 6;
  std::vector<CountChance> skillsCountChances;

  // Every this many levels the level ends with a boss; bosses are used in turn.
  int bossLevelIndex = 6;
  std::vector<BossTemplate> bosses;
  // Random extra health of a regular enemy, drawn in [0, healthSpread).
  int healthSpread = 10;
  EvaluatorFloat attackIntervalMinEvaluator;
  float attackIntervalSpread = 0.5f;
  EvaluatorFraction moneyEvaluator;
  EvaluatorFraction bossMoneyEvaluator;

  // Enemies are rebalanced at level indices that are multiples of this.
  int upgradeEnemyLevelIndex = 6;
  int enemyHealthLevelOffset = 2;
  int enemyAttackLevelOffset = 2;
  float bossHealthFactor = 2.f;
  float bossAttackFactor = 2.f;
  std::string lastEnemyUpgradeLevelKey = "LastEnemyUpgradeLv";
  std::string lastPlayerHealthLevelKey = "LastHealthLv";
  std::string lastPlayerAttackLevelKey = "LastAttackLv";

  int chestMinLevel = 6;
  int chestEveryLevel = 3;
  float extraChestChance = 0.2f;

  // Bonus-level enemies, drawn in [minBonusEnemies, maxBonusEnemies) (min when both are equal).
  int minBonusEnemies = 10;
  int maxBonusEnemies = 10;
  const ObjectTemplate* enemyBonusTemplate = nullptr;
  EvaluatorFraction bonusMoneyEvaluator;
  std::vector<const ItemObject*> enemiesWeaponsBonusLevel;
  int bonusEnemyHealth = 20;
  // Items a bonus level lets the player craft; their count is drawn in [min, max].
  std::vector<const ItemObject*> bonusItems;
  int bonusItemsMinCount = 2;
  int bonusItemsMaxCount = 3;
  int bonusLevelEnemyAttackUpgradeOffset = 2;
};

}  // namespace fl
