#pragma once

#include <cstdint>

#include "engine/core/math.hpp"

namespace fl {

// A small seedable generator (xoshiro128**) whose sequences are the same on every platform and standard
// library: every mapping to ranges is done here, never by std distributions.
class Random {
 public:
  // The seed of a generator nobody seeded, so unseeded runs repeat too.
  static constexpr std::uint32_t kDefaultSeed = 0x5EEDu;

  Random() : Random(kDefaultSeed) {}
  explicit Random(std::uint32_t seed) { Seed(seed); }

  // Restarts the sequence; equal seeds give equal sequences.
  void Seed(std::uint32_t seed);

  // 32 uniformly distributed bits.
  std::uint32_t NextUInt32();
  // An integer in [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // A float between min and maxInclusive, both included; the bounds may come in either order.
  float Range(float min, float maxInclusive);
  // A float in [0, 1], both ends included.
  float Value();
  // A point inside or on the sphere of radius 1 around the origin.
  Vector3 InsideUnitSphere();

 private:
  std::uint32_t state_[4] = {};
};

// The engine's generator for looks (effects, idle variations); `--seed N` seeds it.
Random& GlobalRandom();

}  // namespace fl
