/*
 * Checks how a curve is evaluated between, at and outside its keys, and how its key list is kept.
 * A table pairs a curve and a time with the expected value, covering the factory functions,
 * hand-written tangents and short key lists. The remaining tests add keys after construction and
 * check their order, the handling of equal times and the refusal of times that are not finite.
 */
#include "engine/core/curve.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "tests/support/param_cases.hpp"

namespace fl {

// Found by GoogleTest through the fl namespace, where Keyframe lives.
void PrintTo(const Keyframe& k, std::ostream* os) {
  test::PrintFields(os, "time", k.time, "value", k.value, "inTangent", k.inTangent, "outTangent",
                    k.outTangent);
}

namespace {

struct CurveCase {
  const char* name;
  Curve curve;
  float time;
  float expected;
};

void PrintTo(const CurveCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "keys", c.curve.Keys(), "time", c.time, "expected", c.expected);
}

class CurveEvaluateTest : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluateTest, Evaluates) {
  const CurveCase& c = GetParam();
  // The tolerance absorbs float rounding in the cubic; the expected values are exact results
  // worked out by hand.
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name << " at " << c.time;
}

// Serves as an out tangent that turns a segment into a step, and as a key time that must be
// refused.
const float kInfinity = std::numeric_limits<float>::infinity();

// "ease scaled" is a quarter of the way from 2 to 4, so it gives 10 + 10 * 0.15625 = 11.5625. In
// "overshoot above one" the start slope of 6 adds 6 * 0.125 = 0.75 to the midpoint 0.5. "unsorted
// keys" works only if the constructor sorts: 1.5 then lies halfway between the values 2 and 0.
// "step" holds 1 until the next key is reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluateTest,
    testing::Values(CurveCase{"linear start", Curve::Linear(0.f, 0.f, 2.f, 10.f), 0.f, 0.f},
                    CurveCase{"linear middle", Curve::Linear(0.f, 0.f, 2.f, 10.f), 0.5f, 2.5f},
                    CurveCase{"linear end", Curve::Linear(0.f, 0.f, 2.f, 10.f), 2.f, 10.f},
                    CurveCase{"holds before first key", Curve::Linear(1.f, 3.f, 2.f, 5.f), -4.f, 3.f},
                    CurveCase{"holds after last key", Curve::Linear(1.f, 3.f, 2.f, 5.f), 9.f, 5.f},
                    CurveCase{"constant", Curve::Constant(0.f, 1.f, 0.7f), 0.3f, 0.7f},
                    // Zero slopes at both ends: the smoothstep 3s^2 - 2s^3.
                    CurveCase{"ease middle", Curve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.5f, 0.5f},
                    CurveCase{"ease quarter", Curve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.25f, 0.15625f},
                    CurveCase{"ease scaled", Curve::EaseInOut(2.f, 10.f, 4.f, 20.f), 2.5f, 11.5625f},
                    // A steep start overshoots past the last value.
                    CurveCase{"overshoot above one", Curve({{0.f, 0.f, 0.f, 6.f}, {1.f, 1.f, 0.f, 0.f}}),
                              0.5f, 1.25f},
                    CurveCase{"three keys", Curve({{0.f, 0.f}, {1.f, 2.f}, {2.f, 0.f}}), 1.f, 2.f},
                    CurveCase{"unsorted keys", Curve({{2.f, 0.f}, {0.f, 0.f}, {1.f, 2.f}}), 1.5f, 1.f},
                    CurveCase{"step", Curve({{0.f, 1.f, 0.f, kInfinity}, {1.f, 3.f}}), 0.9f, 1.f},
                    CurveCase{"single key", Curve({{5.f, 4.f}}), 0.f, 4.f},
                    CurveCase{"no keys", Curve(), 1.f, 0.f}),
    test::ByName{});

TEST(CurveTest, AddKeyKeepsTimeOrder) {
  Curve curve = Curve::Linear(0.f, 0.f, 2.f, 2.f);
  curve.AddKey({1.f, 5.f});
  ASSERT_EQ(curve.Keys().size(), 3u);
  // The new key lands between the two existing ones, and tangents that are left out are zero.
  EXPECT_EQ(curve.Keys()[1], (Keyframe{1.f, 5.f, 0.f, 0.f}));
  EXPECT_NEAR(curve.Evaluate(1.f), 5.f, 1e-6f);
}

// The key added last wins at the shared time itself, while times just before it still approach the
// earlier key's value of 1.
TEST(CurveTest, KeysAtTheSameTimeJumpToTheLaterOne) {
  Curve curve({{0.f, 0.f}, {1.f, 1.f}});
  curve.AddKey({1.f, 7.f});
  EXPECT_NEAR(curve.Evaluate(1.f), 7.f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(0.999f), 1.f, 1e-3f);
}

// A NaN compares false with everything and would break the sorting by time, so both the
// constructor and AddKey have to check.
TEST(CurveTest, RejectsNonFiniteTimes) {
  EXPECT_THROW(Curve({{std::numeric_limits<float>::quiet_NaN(), 0.f}}), std::invalid_argument);
  Curve curve;
  EXPECT_THROW(curve.AddKey({kInfinity, 1.f}), std::invalid_argument);
}

}  // namespace
}  // namespace fl
