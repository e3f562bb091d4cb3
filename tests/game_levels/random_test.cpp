/*
 * Pins LevelRandom to fixed numbers, so that a change in seeding, stepping or scaling shows up as
 * a different draw. Each test builds its own generator from a seed and draws in order; since a
 * draw moves the state on, the place of a number in a list counts as much as its value. The
 * parameterised suite compares draws over the widest int range, and the single tests take narrow
 * ranges, raw doubles, a long run and ranges of no width.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/levels/level_random.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct SequenceCase {
  int seed;
  std::vector<int> full;  // Next(2147483647)
};
// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SequenceCase; without it a failing case would print as raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) {
  test::PrintFields(os, "seed", c.seed, "full", c.full);
}

class LevelRandomSequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(LevelRandomSequences, MatchTheSubtractiveGenerator) {
  LevelRandom random(GetParam().seed);
  for (int expected : GetParam().full) EXPECT_EQ(random.Next(2147483647), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, LevelRandomSequences,
    testing::Values(
        SequenceCase{0, {1559595546, 1755192844, 1649316166}},
        SequenceCase{1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        SequenceCase{5, {726643700, 610783965, 564707973, 1342984399, 995276750}},
        SequenceCase{42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        // The sign of the seed does not matter; the smallest int behaves like the largest, whose seeding
        // wraps in 32-bit arithmetic and so differs from seed 0 from the third draw on.
        SequenceCase{-42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        SequenceCase{std::numeric_limits<int>::min(), {1559595546, 1755192844, 1649316172, 1198642031}},
        SequenceCase{std::numeric_limits<int>::max(), {1559595546, 1755192844, 1649316172, 1198642031}}),
    [](const testing::TestParamInfo<SequenceCase>& info) {
      // The seed differs from case to case, which keeps the generated names apart; googletest
      // refuses duplicate names within a suite.
      return test::TestNamePart("seed " + std::to_string(info.param.seed));
    });

TEST(LevelRandom, SmallRangesTruncateTheSample) {
  LevelRandom random(7);
  std::vector<int> drawn;
  for (int i = 0; i < 10; ++i) drawn.push_back(random.Next(10));
  EXPECT_EQ(drawn, (std::vector<int>{3, 8, 6, 0, 3, 6, 0, 9, 8, 8}));
}

TEST(LevelRandom, RangesWithANegativeLowerBoundTruncateTowardsZero) {
  LevelRandom random(3);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(random.Next(-5, 5));
  EXPECT_EQ(drawn, (std::vector<int>{-3, 1, 3, -4, 0, -4, -3, 4}));
}

TEST(LevelRandom, DoublesAreTheRawSamples) {
  LevelRandom random(11);
  EXPECT_DOUBLE_EQ(random.NextDouble(), 0.4729217260484219);
  EXPECT_DOUBLE_EQ(random.NextDouble(), 0.044930153081626706);
  EXPECT_DOUBLE_EQ(random.NextDouble(), 0.4568905846480702);
}

TEST(LevelRandom, LongRunsWrapBothIndices) {
  LevelRandom random(0);
  // The thousand discarded samples put the checked number at place 1001 of the sequence for seed
  // 0.
  for (int i = 0; i < 1000; ++i) random.NextDouble();
  EXPECT_EQ(random.Next(2147483647), 39485280);
}

TEST(LevelRandom, AnEmptyRangeGivesItsLowerBound) {
  LevelRandom random(9);
  EXPECT_EQ(random.Next(10, 10), 10);
  EXPECT_EQ(random.Next(0), 0);
}

}  // namespace
}  // namespace fl
