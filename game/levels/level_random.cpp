#include "game/levels/level_random.hpp"

#include <cstdlib>
#include <limits>

namespace fl {

namespace {

// a - b wrapped to 32 bits as two's-complement hardware does: the seeding of large seeds relies on the
// wrap, and computing in 64 bits keeps it free of signed overflow.
std::int32_t Subtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) - b);
}

}  // namespace

LevelRandom::LevelRandom(int seed) {
  const std::int32_t magnitude = seed == std::numeric_limits<std::int32_t>::min() ? kMbig : std::abs(seed);
  std::int32_t mj = kMseed - magnitude;
  state_[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    const int ii = (21 * i) % 55;
    state_[ii] = mk;
    mk = Subtract(mj, mk);
    if (mk < 0) mk += kMbig;
    mj = state_[ii];
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i < 56; ++i) {
      state_[i] = Subtract(state_[i], state_[1 + (i + 30) % 55]);
      if (state_[i] < 0) state_[i] += kMbig;
    }
  }
}

double LevelRandom::Sample() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  std::int32_t value = Subtract(state_[inext_], state_[inextp_]);
  if (value == kMbig) --value;
  if (value < 0) value += kMbig;
  state_[inext_] = value;
  return value * (1.0 / kMbig);
}

double LevelRandom::NextDouble() {
  return Sample();
}

int LevelRandom::Next(int maxExclusive) {
  return static_cast<int>(Sample() * maxExclusive);
}

int LevelRandom::Next(int minInclusive, int maxExclusive) {
  const std::int64_t range = static_cast<std::int64_t>(maxExclusive) - minInclusive;
  return static_cast<int>(static_cast<std::int64_t>(Sample() * static_cast<double>(range)) + minInclusive);
}

}  // namespace fl
