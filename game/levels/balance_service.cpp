#include "game/levels/balance_service.hpp"

#include <cmath>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "game/levels/gameplay_control_service.hpp"

namespace fl {

float BalanceService::DifficultyIncreaseFactor() const {
  return CalculateDifficultyIncrease(GameplayControlService::CurrentLevelIndex());
}

float BalanceService::CalculateDifficultyIncrease(int level) const {
  const int distance = level - increaseDifficultyFromLevel;
  if (distance < 0) return 0.f;
  // A step length below one would divide by zero; every level past the threshold is then its own step.
  const float every = increaseDifficultyEveryX > 0 ? static_cast<float>(increaseDifficultyEveryX) : 1.f;
  return std::ceil(static_cast<float>(distance) / every) * difficultyIncreaseFactor;
}

void BalanceService::DebugForLevel(int level) const {
  log::Debug(Format("Difficulty for level {0} is {1}", level, CalculateDifficultyIncrease(level)));
}

}  // namespace fl
