#include "game/levels/generator_config.hpp"

#include <limits>

namespace fl {

float EvaluatorFloat::Evaluate(int index, float overrideBaseAmount) const {
  const float value = factor * static_cast<float>(index) + overrideBaseAmount;
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int EvaluatorFraction::Evaluate(int index) const {
  // A zero divisor would make the count infinite; such a configuration yields the base count.
  if (maxFactorBase == 0) return baseCount;
  const float count =
      static_cast<float>(index) / static_cast<float>(maxFactorBase) * static_cast<float>(baseCount) +
      static_cast<float>(baseCount);
  // Converting an out-of-range float is undefined; saturate instead.
  constexpr float kLimit = 2147483520.f;  // the largest float below 2^31
  if (count >= kLimit) return std::numeric_limits<int>::max();
  if (count <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(count);
}

}  // namespace fl
