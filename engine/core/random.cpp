#include "engine/core/random.hpp"

#include <algorithm>

namespace fl {

namespace {

std::uint32_t RotateLeft(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// splitmix64: spreads one seed over the whole state, so nearby seeds give unrelated sequences.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 24 random bits fill a float's mantissa exactly.
constexpr std::uint32_t kFloatSteps = (1u << 24) - 1u;

}  // namespace

void Random::Seed(std::uint32_t seed) {
  std::uint64_t mix = seed;
  const std::uint64_t first = SplitMix64(mix);
  const std::uint64_t second = SplitMix64(mix);
  state_[0] = static_cast<std::uint32_t>(first);
  state_[1] = static_cast<std::uint32_t>(first >> 32);
  state_[2] = static_cast<std::uint32_t>(second);
  state_[3] = static_cast<std::uint32_t>(second >> 32);
  // xoshiro must not start from all zeros; splitmix64 never yields two zero outputs in a row, but be sure.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0u) state_[0] = 1u;
}

std::uint32_t Random::NextUInt32() {
  const std::uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Multiply-and-shift with rejection of the few values that would favour some results.
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt32()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float maxInclusive) {
  const float value = min + (maxInclusive - min) * Value();
  // Rounding in the line above can step just past a bound.
  return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value() {
  return static_cast<float>(NextUInt32() >> 8) / static_cast<float>(kFloatSteps);
}

Vector3 Random::InsideUnitSphere() {
  while (true) {
    const Vector3 point(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(point, point) <= 1.f) return point;
  }
}

Random& GlobalRandom() {
  static Random random;
  return random;
}

}  // namespace fl
