#pragma once

#include <string>

#include "game/economy/upgradable_value.hpp"

namespace fl {

// How the player's health, attack and earnings grow with their levels: a value and a price that each rise
// by a fixed amount per level (content/characteristics/).
class PlayerCharacteristicsProgression {
 public:
  struct CharacteristicParameters {
    // Value at level 0.
    int BaseValue = 0;
    // Value added per level.
    int UpgradeAmount = 0;
    // Upgrade cost of the level-0 value.
    int CostBase = 0;
    // Added to the upgrade cost per level.
    int CostFactor = 0;
  };

  static constexpr const char* kHealthName = "Health";
  static constexpr const char* kAttackName = "Attack";
  static constexpr const char* kEarningsName = "Earnings";

  UpgradableValue GetHealthForLevel(int level) const;
  UpgradableValue GetAttackForLevel(int level) const;
  UpgradableValue GetEarningsForLevel(int level) const;
  // The values one level above `level`.
  UpgradableValue GenerateHealthUpgrade(int level) const { return GetHealthForLevel(level + 1); }
  UpgradableValue GenerateAttackUpgrade(int level) const { return GetAttackForLevel(level + 1); }
  UpgradableValue GenerateEarningsUpgrade(int level) const { return GetEarningsForLevel(level + 1); }

  // Value and cost in 32-bit integer arithmetic (wrapping as the stored game expects), then as floats.
  static UpgradableValue GenerateUpgradedValueForLevel(int level, const CharacteristicParameters& params,
                                                       std::string name);

  CharacteristicParameters HealthParams;
  CharacteristicParameters AttackParams;
  CharacteristicParameters EarningsParams;
};

}  // namespace fl
