/*
 * Checks scalar helpers, smoothing, vector helpers and rotations against values worked out by
 * hand. Vectors are compared per component, while rotations are compared by the angle between them
 * or by where they send the axes, because different Euler angles can describe the same rotation.
 * The rotation tests fix the conventions that callers depend on: left-handed axes, roll before
 * pitch before yaw, and reported angles from 0 up to but not including 360.
 */
#include "engine/core/math.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "tests/support/param_cases.hpp"

namespace fl::math {
namespace {

// Degrees; float rounding alone puts the angle between equal rotations at a few hundredths.
constexpr float kAngleTolerance = 0.1f;

// The tolerance is absolute and applies to each component, so large vectors may need a wider one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(ScalarMathTest, ClampAndLerp) {
  EXPECT_EQ(Clamp(5.f, 0.f, 2.f), 2.f);
  EXPECT_EQ(Clamp(-5.f, 0.f, 2.f), 0.f);
  EXPECT_EQ(Clamp(1.5f, 0.f, 2.f), 1.5f);
  EXPECT_EQ(Clamp(7, 1, 3), 3);
  EXPECT_EQ(Clamp01(-0.1f), 0.f);
  EXPECT_EQ(Lerp(10.f, 20.f, 0.25f), 12.5f);
  // Lerp clamps its factor, so 2 stops at the end value, while LerpUnclamped goes on to 10 + 2 *
  // 10 = 30.
  EXPECT_EQ(Lerp(10.f, 20.f, 2.f), 20.f);
  EXPECT_EQ(LerpUnclamped(10.f, 20.f, 2.f), 30.f);
  EXPECT_EQ(InverseLerp(10.f, 20.f, 12.5f), 0.25f);
  EXPECT_EQ(InverseLerp(10.f, 20.f, 30.f), 1.f);
  // Equal ends would divide zero by zero; the result is defined as 0.
  EXPECT_EQ(InverseLerp(5.f, 5.f, 5.f), 0.f);
}

// The pattern repeats after twice the length. With length 2, 2.5 is on the way back at 4 - 2.5 =
// 1.5, and -0.5 wraps to 3.5, which gives 0.5. A length of zero returns 0 instead of dividing by
// it.
TEST(ScalarMathTest, PingPongBouncesBetweenZeroAndLength) {
  EXPECT_FLOAT_EQ(PingPong(0.5f, 2.f), 0.5f);
  EXPECT_FLOAT_EQ(PingPong(2.5f, 2.f), 1.5f);
  EXPECT_FLOAT_EQ(PingPong(4.5f, 2.f), 0.5f);
  EXPECT_FLOAT_EQ(PingPong(-0.5f, 2.f), 0.5f);
  EXPECT_EQ(PingPong(3.f, 0.f), 0.f);
}

// A difference of 0.5 passes at one million, where neighboring floats are 0.0625 apart, while
// 0.001 is too much near 1. Near zero a small absolute limit takes over.
TEST(ScalarMathTest, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Approximately(1.f, 1.f + FLT_EPSILON));
  EXPECT_TRUE(Approximately(0.f, 1e-7f));
  EXPECT_FALSE(Approximately(0.f, 1e-5f));
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.f));
  EXPECT_FALSE(Approximately(1.f, 1.001f));
}

TEST(ScalarMathTest, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(MoveTowards(0.f, 10.f, 3.f), 3.f);
  // The step is a distance without a sign; the direction comes from the target.
  EXPECT_EQ(MoveTowards(0.f, -10.f, 3.f), -3.f);
  EXPECT_EQ(MoveTowards(9.f, 10.f, 3.f), 10.f);
  ExpectNear(MoveTowards(Vector3(0.f), Vector3(0.f, 0.f, 10.f), 4.f), {0.f, 0.f, 4.f});
  ExpectNear(MoveTowards(Vector3(0.f), Vector3(1.f, 0.f, 0.f), 4.f), {1.f, 0.f, 0.f});
}

// Runs five simulated seconds at 60 frames each. The velocity is passed by reference and carries
// the motion from one call to the next, so it must not be reset between frames.
TEST(SmoothDampTest, ConvergesWithoutOvershoot) {
  float value = 0.f;
  float velocity = 0.f;
  for (int frame = 0; frame < 300; ++frame) {
    value = SmoothDamp(value, 10.f, velocity, 0.3f, 1000.f, 1.f / 60.f);
    ASSERT_LE(value, 10.f);
  }
  EXPECT_NEAR(value, 10.f, 1e-3f);
  EXPECT_NEAR(velocity, 0.f, 1e-2f);
}

// One second at no more than 5 units per second covers at most 5, plus a little for rounding. The
// lower bound shows that the motion does come close to the limit.
TEST(SmoothDampTest, RespectsMaxSpeed) {
  float velocity = 0.f;
  float value = 0.f;
  for (int frame = 0; frame < 60; ++frame) value = SmoothDamp(value, 100.f, velocity, 0.1f, 5.f, 1.f / 60.f);
  EXPECT_LE(value, 5.01f);
  EXPECT_GT(value, 4.f);
}

// A paused frame must not divide by the zero time step, and it must keep the velocity for the next
// one.
TEST(SmoothDampTest, ZeroDeltaTimeChangesNothing) {
  float velocity = 2.f;
  EXPECT_EQ(SmoothDamp(1.f, 5.f, velocity, 0.3f, 10.f, 0.f), 1.f);
  EXPECT_EQ(velocity, 2.f);
}

TEST(SmoothDampTest, VectorConverges) {
  Vector3 value(0.f);
  Vector3 velocity(0.f);
  const Vector3 target(3.f, -4.f, 12.f);
  for (int frame = 0; frame < 300; ++frame)
    value = SmoothDamp(value, target, velocity, 0.25f, 100.f, 1.f / 60.f);
  ExpectNear(value, target, 1e-3f);
}

TEST(VectorMathTest, Helpers) {
  EXPECT_FLOAT_EQ(Distance({1.f, 2.f, 3.f}, {4.f, 6.f, 3.f}), 5.f);
  ExpectNear(Normalize({0.f, 3.f, 4.f}), {0.f, 0.6f, 0.8f});
  // A zero vector has no direction and comes back as zero, not as NaN.
  ExpectNear(Normalize(Vector3(0.f)), Vector3(0.f));
  // The normal need not have unit length; without dividing by its squared length, too much of y
  // would be taken away.
  ExpectNear(ProjectOnPlane({1.f, 2.f, 3.f}, {0.f, 2.f, 0.f}), {1.f, 0.f, 3.f});
  // A zero normal defines no plane, so the vector is returned unchanged.
  ExpectNear(ProjectOnPlane({1.f, 2.f, 3.f}, Vector3(0.f)), {1.f, 2.f, 3.f});
  ExpectNear(Lerp(Vector3(0.f), Vector3(2.f, 4.f, -8.f), 0.5f), {1.f, 2.f, -4.f});
  ExpectNear(Lerp(Vector3(0.f), Vector3(2.f, 4.f, -8.f), 1.5f), {2.f, 4.f, -8.f});
  ExpectNear(LerpUnclamped(Vector3(0.f), Vector3(2.f, 4.f, -8.f), 1.5f), {3.f, 6.f, -12.f});
}

// Positive yaw turns forward to the right, positive pitch tips it down, and positive roll takes up
// to the left.
TEST(RotationTest, AxesFollowTheLeftHandRule) {
  ExpectNear(FromEuler({0.f, 90.f, 0.f}) * Forward(), Right());
  ExpectNear(FromEuler({90.f, 0.f, 0.f}) * Forward(), -Up());
  ExpectNear(FromEuler({0.f, 0.f, 90.f}) * Up(), -Right());
  ExpectNear(AngleAxis(90.f, Up()) * Forward(), Right());
  ExpectNear(Identity() * Forward(), Forward());
}

// With yaw first, forward would become right, which a pitch about the x axis leaves alone, so the
// first check would give right instead of down.
TEST(RotationTest, EulerOrderIsRollThenPitchThenYaw) {
  // Pitching first tips forward down, and the yaw after it leaves down alone.
  ExpectNear(FromEuler({90.f, 90.f, 0.f}) * Forward(), -Up());
  // Rolling first takes up to left, and the yaw after it turns left to forward.
  ExpectNear(FromEuler({0.f, 90.f, 90.f}) * Up(), Forward());
}

class EulerRoundTripTest : public testing::TestWithParam<Vector3> {};

// At a pitch of 90 or 270 yaw and roll turn about the same axis, so many pairs describe one
// rotation and the angles themselves may differ from the input.
TEST_P(EulerRoundTripTest, ToEulerGivesBackTheAngles) {
  const Vector3 angles = GetParam();
  const Vector3 back = ToEuler(FromEuler(angles));
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GE(back[axis], 0.f);
    // A tiny negative angle plus 360 can round to exactly 360 in float, which this bound excludes.
    EXPECT_LT(back[axis], 360.f);
  }
  // Same rotation whatever the representation.
  EXPECT_LT(Angle(FromEuler(back), FromEuler(angles)), kAngleTolerance);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTripTest,
                         testing::Values(Vector3(0.f), Vector3(10.f, 20.f, 30.f), Vector3(80.f, 200.f, 300.f),
                                         Vector3(-45.f, -90.f, 15.f), Vector3(90.f, 30.f, 0.f),
                                         Vector3(270.f, 120.f, 0.f), Vector3(359.f, 1.f, 180.f),
                                         Vector3(720.f, -720.f, 45.f)),
                         [](const testing::TestParamInfo<Vector3>& info) {
                           const Vector3& angles = info.param;
                           return test::TestNamePart("x " + std::to_string(static_cast<int>(angles.x)) +
                                                     " y " + std::to_string(static_cast<int>(angles.y)) +
                                                     " z " + std::to_string(static_cast<int>(angles.z)));
                         });

TEST(RotationTest, ToEulerReportsAnglesInRange) {
  ExpectNear(ToEuler(FromEuler({10.f, 20.f, 30.f})), {10.f, 20.f, 30.f}, 1e-3f);
  // Negative angles wrap: -10 is reported as 350.
  ExpectNear(ToEuler(FromEuler({-10.f, -20.f, -30.f})), {350.f, 340.f, 330.f}, 1e-3f);
  ExpectNear(ToEuler(FromEuler({0.f, 450.f, 0.f})), {0.f, 90.f, 0.f}, 1e-3f);
}

TEST(RotationTest, LookRotationFacesForwardWithUpKeptUp) {
  const Vector3 direction = Normalize({1.f, 1.f, 1.f});
  const Quaternion look = LookRotation(direction);
  ExpectNear(look * Forward(), direction);
  const Vector3 up = look * Up();
  EXPECT_GT(up.y, 0.f);
  EXPECT_NEAR(glm::dot(up, direction), 0.f, 1e-5f);
  // A level right axis means that the view has no roll.
  EXPECT_NEAR((look * Right()).y, 0.f, 1e-5f);

  ExpectNear(ToEuler(LookRotation(Right())), {0.f, 90.f, 0.f}, 1e-3f);
  EXPECT_LT(Angle(LookRotation(Forward()), Identity()), kAngleTolerance);
  EXPECT_LT(Angle(LookRotation(Vector3(0.f)), Identity()), kAngleTolerance);
}

// Here the direction is parallel to up, so their cross product is zero and gives no right axis.
// The rotation must then keep the default right.
TEST(RotationTest, LookRotationStraightUpOrDownKeepsRight) {
  for (const Vector3& direction : {Up(), -Up()}) {
    const Quaternion look = LookRotation(direction);
    ExpectNear(look * Forward(), direction);
    ExpectNear(look * Right(), Right());
  }
}

TEST(RotationTest, AngleAxisWithZeroAxisIsIdentity) {
  EXPECT_LT(Angle(AngleAxis(45.f, Vector3(0.f)), Identity()), kAngleTolerance);
  // An axis of length 2 must be normalized first, or the angle would not come out as 45.
  EXPECT_NEAR(Angle(AngleAxis(45.f, {0.f, 2.f, 0.f}), Identity()), 45.f, 1e-3f);
}

}  // namespace
}  // namespace fl::math
