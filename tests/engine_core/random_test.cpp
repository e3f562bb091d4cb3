/*
 * Checks the random generator through the raw numbers it draws and the ranges, floats and points
 * built on them. Draw collects a run of raw values so that whole sequences can be compared, and it
 * moves the generator on, so a test seeds again to replay. The bounds tests draw thousands of
 * values from a fixed seed, which makes a pass or a failure repeat exactly.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace fl {
namespace {

// Takes the generator by reference: a second call carries on where the first one stopped.
std::vector<std::uint32_t> Draw(Random& random, int count) {
  std::vector<std::uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random.NextUInt32());
  return values;
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(1234);
  Random b(1234);
  EXPECT_EQ(Draw(a, 50), Draw(b, 50));
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
  Random random(99);
  const std::vector<std::uint32_t> first = Draw(random, 20);
  random.Seed(99);
  EXPECT_EQ(Draw(random, 20), first);
}

TEST(RandomTest, DifferentSeedsDiffer) {
  Random a(1);
  Random b(2);
  EXPECT_NE(Draw(a, 8), Draw(b, 8));
}

// Pins the generator's output (xoshiro128** seeded through splitmix64): a change here would change every
// seeded run and every recorded replay.
TEST(RandomTest, SequenceIsStableAcrossBuilds) {
  Random random(42);
  EXPECT_EQ(Draw(random, 4),
            (std::vector<std::uint32_t>{0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u}));
}

// Each of 3 to 7 must turn up: value 3 marks slot 0 and value 7 slot 4, while 8 would fail the
// assertion before it could index past the end.
TEST(RandomTest, IntRangeExcludesTheUpperBound) {
  Random random(7);
  std::vector<bool> seen(5, false);
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(3, 8);
    ASSERT_GE(value, 3);
    ASSERT_LT(value, 8);
    seen[static_cast<std::size_t>(value - 3)] = true;
  }
  EXPECT_EQ(seen, std::vector<bool>(5, true));
}

TEST(RandomTest, IntRangeReturnsMinWhenEmpty) {
  Random random(7);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
}

// The span from min to max is 2^32 - 1, more than an int holds, so a width computed as int would
// overflow.
TEST(RandomTest, IntRangeCoversTheWholeIntSpan) {
  Random random(11);
  for (int i = 0; i < 1000; ++i) {
    const int value = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(value, std::numeric_limits<int>::max());
  }
}

// Unlike the int range, the float range may return its upper bound, and it accepts bounds in
// either order.
TEST(RandomTest, FloatRangeStaysWithinBounds) {
  Random random(3);
  for (int i = 0; i < 5000; ++i) {
    const float value = random.Range(-2.5f, 0.1f);
    ASSERT_GE(value, -2.5f);
    ASSERT_LE(value, 0.1f);
    const float swapped = random.Range(4.f, 1.f);
    ASSERT_GE(swapped, 1.f);
    ASSERT_LE(swapped, 4.f);
  }
  EXPECT_EQ(random.Range(2.f, 2.f), 2.f);
}

// Low and high start at the opposite ends, so the draws themselves have to spread them to within
// 0.01 of 0 and 1.
TEST(RandomTest, ValueIsWithinUnitInterval) {
  Random random(5);
  float low = 1.f;
  float high = 0.f;
  for (int i = 0; i < 5000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.f);
    ASSERT_LE(value, 1.f);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_LT(low, 0.01f);
  EXPECT_GT(high, 0.99f);
}

TEST(RandomTest, InsideUnitSphereStaysInside) {
  Random random(8);
  for (int i = 0; i < 2000; ++i) {
    const Vector3 point = random.InsideUnitSphere();
    ASSERT_LE(glm::length(point), 1.f + 1e-6f);
  }
}

TEST(RandomTest, GlobalRandomIsOneSeedableInstance) {
  GlobalRandom().Seed(17);
  const std::vector<std::uint32_t> first = Draw(GlobalRandom(), 5);
  GlobalRandom().Seed(17);
  Random reference(17);
  EXPECT_EQ(Draw(reference, 5), first);
  EXPECT_EQ(&GlobalRandom(), &GlobalRandom());
}

}  // namespace
}  // namespace fl
