/*
 * Checks the values Evaluate returns for an Ease at chosen points from 0 to 1. One parameterized
 * test covers six shapes at both ends, a quarter and a half; the others cover the defaults, the
 * size of the overshoot and an ease backed by a Curve.
 */
#include "engine/time/ease.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct EaseCase {
  const char* name;
  EaseType type;
  float overshoot;
  float atQuarter;
  float atHalf;
};
void PrintTo(const EaseCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "type", c.type, "overshoot", c.overshoot, "atQuarter", c.atQuarter,
                    "atHalf", c.atHalf);
}

class EaseShapes : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseShapes, StartAtZeroEndAtOneAndFollowTheirShape) {
  const EaseCase c = GetParam();
  const Ease ease{c.type, c.overshoot, nullptr};
  EXPECT_FLOAT_EQ(Evaluate(ease, 0.f), 0.f);
  EXPECT_EQ(Evaluate(ease, 1.f), 1.f);  // exactly, so tweens land on their end values
  EXPECT_NEAR(Evaluate(ease, 0.25f), c.atQuarter, 1e-5f);
  EXPECT_NEAR(Evaluate(ease, 0.5f), c.atHalf, 1e-5f);
}

// The expected numbers follow the usual formulas: OutQuad at a quarter is 1 - 0.75^2 = 0.4375, and
// OutBack with overshoot 2.5 at a half is 1 - 3.5 * 0.125 + 2.5 * 0.25 = 1.1875, above 1 before it
// settles.
INSTANTIATE_TEST_SUITE_P(
    Types, EaseShapes,
    testing::Values(EaseCase{"Linear", EaseType::Linear, kDefaultOvershoot, 0.25f, 0.5f},
                    EaseCase{"OutQuad", EaseType::OutQuad, kDefaultOvershoot, 0.4375f, 0.75f},
                    EaseCase{"InCubic", EaseType::InCubic, kDefaultOvershoot, 0.015625f, 0.125f},
                    EaseCase{"OutCubic", EaseType::OutCubic, kDefaultOvershoot, 0.578125f, 0.875f},
                    EaseCase{"InOutCubic", EaseType::InOutCubic, kDefaultOvershoot, 0.0625f, 0.5f},
                    EaseCase{"OutBack2_5", EaseType::OutBack, 2.5f, 0.9296875f, 1.1875f}),
    test::ByName{});

TEST(Ease, TheDefaultIsOutQuad) {
  EXPECT_EQ(Ease{}.type, EaseType::OutQuad);
  EXPECT_EQ(kDefaultEase, EaseType::OutQuad);
}

TEST(Ease, OutBackOvershootsMoreWithALargerOvershoot) {
  float peakSmall = 0.f;
  float peakLarge = 0.f;
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.f;
    peakSmall = std::max(peakSmall, Evaluate(Ease{EaseType::OutBack, kDefaultOvershoot, nullptr}, t));
    peakLarge = std::max(peakLarge, Evaluate(Ease{EaseType::OutBack, 2.5f, nullptr}, t));
  }
  EXPECT_GT(peakSmall, 1.05f);
  EXPECT_GT(peakLarge, peakSmall);
}

// This curve returns to 0 at its end, so a curve ease need not finish at 1 as the shapes above do.
// The value at 0.25 lies between keys and is compared with the curve's own result.
TEST(Ease, ACurveEaseReadsTheCurveOverZeroToOne) {
  const auto punch =
      std::make_shared<const Curve>(std::vector<Keyframe>{{0.f, 0.f}, {0.5f, 1.3f}, {1.f, 0.f}});
  const Ease ease{EaseType::Curve, kDefaultOvershoot, punch};
  EXPECT_FLOAT_EQ(Evaluate(ease, 0.5f), 1.3f);
  EXPECT_FLOAT_EQ(Evaluate(ease, 1.f), 0.f);
  EXPECT_FLOAT_EQ(Evaluate(ease, 0.25f), punch->Evaluate(0.25f));
}

}  // namespace
}  // namespace fl
