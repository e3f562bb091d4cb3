#pragma once

#include <array>
#include <cstdint>

namespace fl {

// The level's seeded generator: a subtractive lagged-Fibonacci generator. A level built twice from the same
// seed draws the same numbers in the same order, so every detail of that level repeats; the exact arithmetic
// below is part of the saved game's meaning and must never change.
class LevelRandom {
 public:
  explicit LevelRandom(int seed);

  // A value in [0, 1).
  double NextDouble();
  // An integer in [0, maxExclusive); 0 when maxExclusive is 0.
  int Next(int maxExclusive);
  // An integer in [minInclusive, maxExclusive); minInclusive when both are equal.
  int Next(int minInclusive, int maxExclusive);

 private:
  static constexpr std::int32_t kMbig = 2147483647;
  static constexpr std::int32_t kMseed = 161803398;

  double Sample();

  std::array<std::int32_t, 56> state_{};
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace fl
