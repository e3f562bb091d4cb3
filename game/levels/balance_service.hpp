#pragma once

#include "engine/scene/component.hpp"

namespace fl {

// Extra enemy difficulty by level index: a step every few levels after a threshold.
class BalanceService : public Component {
 public:
  // For the stored current level index.
  float DifficultyIncreaseFactor() const;
  float CalculateDifficultyIncrease(int level) const;
  // Logs "Difficulty for level {0} is {1}".
  void DebugForLevel(int level) const;

  int increaseDifficultyFromLevel = 18;
  int increaseDifficultyEveryX = 5;
  float difficultyIncreaseFactor = 0.05f;
};

}  // namespace fl
