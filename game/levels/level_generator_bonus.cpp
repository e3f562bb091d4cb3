/*
 * Builds a bonus level: a start stage with merge ingredients, then one enemy stage per drawn
 * enemy. Every draw comes from one generator made from the level index, in the order enemy count,
 * each enemy's weapon and interval, then start items, so adding or moving a draw changes what the
 * later ones produce.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/economy/characteristic_levels.hpp"
#include "game/economy/player_characteristics_progression.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

namespace {

// Takes out one match only, so when two equal recipes were chosen, each still gets its own turn.
template <class T>
void RemoveFirst(std::vector<T>& list, const T& value) {
  const auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) list.erase(found);
}

}  // namespace

std::unique_ptr<LevelData> LevelGeneratorService::GenerateBonusLevel(int levelIndex) {
  auto level = std::make_unique<LevelData>();
  level->LevelType = LevelTypes::BONUS;
  level->LevelIndex = levelIndex;
  LevelRandom& random = level->RandomGenerator.emplace(levelIndex);

  // The upper bound is exclusive, as the index draws below rely on: 3 and 5 give 3 or 4 enemies.
  const int enemies = random.Next(minBonusEnemies, maxBonusEnemies);
  if (enemies > 0 && enemiesWeaponsBonusLevel.empty())
    throw std::logic_error("The level generator has no weapons for bonus-level enemies");
  // The attack table at the player's current health level: bonus enemies follow the player's toughness.
  const int healthLevel = CharacteristicLevels::Read(Store()).health;
  // Looked up once; every enemy of the level gets the same strength.
  const float strength =
      Progression().GetAttackForLevel(bonusLevelEnemyAttackUpgradeOffset + healthLevel).Value();
  for (int k = 0; k < enemies; ++k) {
    const int weapon = random.Next(0, static_cast<int>(enemiesWeaponsBonusLevel.size()));
    const float intervalMin = attackIntervalMinEvaluator.Evaluate(levelIndex);
    const double intervalDraw = random.NextDouble();
    auto enemy = std::make_shared<EnemyData>();
    enemy->baseTemplate = enemyBonusTemplate;
    enemy->attackIntervalMin = intervalMin;
    // Worked out in double and narrowed once: a minimum of 1.5, a spread of 1 and a draw of 0.25
    // give 1.75.
    enemy->attackIntervalMax = static_cast<float>(static_cast<double>(intervalMin) +
                                                  static_cast<double>(attackIntervalSpread) * intervalDraw);
    enemy->forceSkinIndex = -1;
    enemy->health = static_cast<float>(bonusEnemyHealth);
    enemy->weapon = enemiesWeaponsBonusLevel[static_cast<std::size_t>(weapon)];
    enemy->moneyCount = bonusMoneyEvaluator.Evaluate(levelIndex);
    enemy->strength = strength;
    level->Stages.push_back(std::make_shared<EnemyStage>(std::move(enemy), std::nullopt, std::nullopt));
  }

  auto start = std::make_shared<LevelStageStart>();
  start->StartItems = BonusStartItems(random);
  // Goes in front although it is built last, since its draws follow those of the enemies.
  level->Stages.insert(level->Stages.begin(), std::move(start));
  return level;
}

std::vector<const ItemObject*> LevelGeneratorService::BonusStartItems(LevelRandom& random) const {
  std::vector<const ItemObject*> candidates = bonusItems;
  std::vector<RecipeIngredients> chosen;
  // One is added so that the maximum itself can be drawn.
  const int count = random.Next(bonusItemsMinCount, bonusItemsMaxCount + 1);
  for (int c = 0; c < count && !candidates.empty(); ++c) {
    const ItemObject* item =
        candidates[static_cast<std::size_t>(random.Next(0, static_cast<int>(candidates.size())))];
    const std::vector<RecipeIngredients> recipes =
        recipes_ ? recipes_->GetAllReceipts(item) : std::vector<RecipeIngredients>{};
    // An item without recipes still uses up its turn, so fewer recipes than count may be chosen.
    if (!recipes.empty())
      chosen.push_back(recipes[static_cast<std::size_t>(random.Next(0, static_cast<int>(recipes.size())))]);
    RemoveFirst(candidates, item);
  }

  std::vector<const ItemObject*> items;
  const auto held = [&items](const ItemObject* item) {
    return std::count(items.begin(), items.end(), item);
  };
  while (!chosen.empty()) {
    const RecipeIngredients recipe =
        chosen[static_cast<std::size_t>(random.Next(0, static_cast<int>(chosen.size())))];
    RemoveFirst(chosen, recipe);
    if (recipe.item1 == recipe.item2) {
      // Merging needs two of the same item.
      if (held(recipe.item1) == 0)
        items.insert(items.end(), 2, recipe.item1);
      else if (held(recipe.item1) == 1)
        items.push_back(recipe.item1);
    } else {
      // Ingredients are shared between recipes, not added per recipe: A+A then A+B gives A, A, B,
      // and the other order gives A, B, A.
      if (held(recipe.item1) == 0) items.push_back(recipe.item1);
      if (held(recipe.item2) == 0) items.push_back(recipe.item2);
    }
  }
  return items;
}

}  // namespace fl
