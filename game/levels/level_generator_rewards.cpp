#include <vector>

#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_random.hpp"

namespace fl {

namespace {

bool IsMultiple(int value, int divisor) {
  return divisor != 0 && value % divisor == 0;
}

// Walks the weights in order with one draw; 0 when the draw falls past them all.
int WeightedCount(LevelRandom& random, const std::vector<CountChance>& chances) {
  float total = 0.f;
  for (const CountChance& entry : chances) total += entry.Chance;
  double x = random.NextDouble() * static_cast<double>(total);
  for (const CountChance& entry : chances) {
    if (x < static_cast<double>(entry.Chance)) return entry.Count;
    x -= static_cast<double>(entry.Chance);
  }
  return 0;
}

// The draw is made even when there is nothing to pick from, so the draws after it stay where they are.
const InventoryItemArchetype* Pick(LevelRandom& random,
                                   const std::vector<const InventoryItemArchetype*>& kinds) {
  const int index = random.Next(static_cast<int>(kinds.size()));
  return kinds.empty() ? nullptr : kinds[static_cast<std::size_t>(index)];
}

}  // namespace

std::vector<InventoryItem> LevelGeneratorService::GenerateRewardsForLevel(int levelIndex) const {
  for (const PredefinedRewards& fixed : predefinedRewards) {
    if (fixed.Level == levelIndex) return fixed.Rewards;
  }
  std::vector<InventoryItem> rewards;
  LevelRandom random(levelIndex);
  const double skillDraw = random.NextDouble();
  const double perkDraw = random.NextDouble();

  const bool skillsAllowed = levelIndex >= minSkillsDropLevel;
  if (skillsAllowed && IsMultiple(levelIndex + 1, guaranteedSkillDropRate)) {
    if (const InventoryItemArchetype* skill = Pick(random, allSkills))
      rewards.emplace_back(skill, bossSkillCards);
  } else if (skillsAllowed && static_cast<double>(skillsDropRate) > skillDraw) {
    const InventoryItemArchetype* skill = Pick(random, allSkills);
    const int cards = WeightedCount(random, skillsCountChances);
    // A zero count still makes an entry: the fight shows the card kind it carries.
    if (skill) rewards.emplace_back(skill, cards);
  }

  if (static_cast<double>(perksDropRate) > perkDraw) {
    const int perks = WeightedCount(random, perksCountChances);
    for (int p = 0; p < perks; ++p) {
      if (const InventoryItemArchetype* perk = Pick(random, allPerks)) rewards.emplace_back(perk, 1);
    }
  }
  return rewards;
}

}  // namespace fl
