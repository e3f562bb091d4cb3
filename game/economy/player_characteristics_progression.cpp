/*
 * Works out a characteristic's value and upgrade price at a level, each as a straight line in the
 * level. The three getters differ only in the parameter block and name they pass on to
 * GenerateUpgradedValueForLevel.
 */
#include "game/economy/player_characteristics_progression.hpp"

#include <cstdint>
#include <utility>

namespace fl {

namespace {

// base + level × step in 32 bits, wrapping like two's-complement hardware instead of overflowing.
std::int32_t Linear(std::int32_t base, std::int32_t level, std::int32_t step) {
  // Unsigned arithmetic wraps modulo 2^32, where signed overflow would be undefined. Base
  // 2147483647 with level 1 and step 1 ends up as -2147483648.
  const auto product = static_cast<std::uint32_t>(level) * static_cast<std::uint32_t>(step);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(base) + product);
}

}  // namespace

UpgradableValue PlayerCharacteristicsProgression::GenerateUpgradedValueForLevel(
    int level, const CharacteristicParameters& params, std::string name) {
  // With BaseValue 50 and UpgradeAmount 8, level 1 gives 58; with CostBase 50 and CostFactor 25 it
  // costs 75.
  const std::int32_t value = Linear(params.BaseValue, level, params.UpgradeAmount);
  const std::int32_t cost = Linear(params.CostBase, level, params.CostFactor);
  // The conversion comes last because a float holds every integer exactly only up to 16777216.
  return UpgradableValue(level, static_cast<float>(value), static_cast<float>(cost),
                         static_cast<float>(params.UpgradeAmount), std::move(name));
}

UpgradableValue PlayerCharacteristicsProgression::GetHealthForLevel(int level) const {
  return GenerateUpgradedValueForLevel(level, HealthParams, kHealthName);
}

UpgradableValue PlayerCharacteristicsProgression::GetAttackForLevel(int level) const {
  return GenerateUpgradedValueForLevel(level, AttackParams, kAttackName);
}

UpgradableValue PlayerCharacteristicsProgression::GetEarningsForLevel(int level) const {
  return GenerateUpgradedValueForLevel(level, EarningsParams, kEarningsName);
}

}  // namespace fl
