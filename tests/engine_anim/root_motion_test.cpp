/*
 * Checks that root motion taken in steps adds up to the path of the whole clip. Stride makes a
 * clip that walks and turns, Mover adds up the deltas from RootMotionDelta, and LoopedStride works
 * out the same end pose without it. The tests compare the two over many frames, at a step that
 * ends on a loop start and past the end of a clip that does not loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/clip_sampling.hpp"
#include "engine/core/math.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

glm::quat Yaw(float degrees) {
  return math::FromEuler({0.f, degrees, 0.f});
}

// Walks 1 m forward while turning 30° over each pass, linearly.
AnimationClip Stride(float length, bool loop) {
  AnimationClip clip;
  clip.length = length;
  clip.loop = loop;
  clip.interpolation = KeyInterpolation::Linear;
  // Both tracks have keys at 0 and at the clip's length alone, so with linear interpolation half a
  // pass gives 0.5 m and 15°.
  clip.rootMotion.position = {{0.f, {0.f, 0.f, 0.f}}, {length, {0.f, 0.f, 1.f}}};
  clip.rootMotion.rotation = {{0.f, Yaw(0.f)}, {length, Yaw(30.f)}};
  return clip;
}

// A character moved by the deltas, as the animator hands them on.
struct Mover {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  void Step(const AnimationClip& clip, float from, float to) {
    glm::vec3 deltaPosition;
    glm::quat deltaRotation;
    RootMotionDelta(clip, from, to, deltaPosition, deltaRotation);
    // The delta is in the frame the character had at the start of the step, so the position has to
    // be updated before the rotation. Swapping the lines would bend the path by one step's turn.
    position += rotation * deltaPosition;
    // Normalised at each step, so rounding over hundreds of frames does not pull the quaternion
    // away from unit length.
    rotation = glm::normalize(rotation * deltaRotation);
  }
};

// Where the stride leaves the character after `time` seconds of looping, worked out pass by pass: each whole
// pass goes 1 m along the facing it started with and turns 30°; the last, partial pass its fraction of that.
Mover LoopedStride(float length, double time) {
  Mover expected;
  const double passes = time / length;
  // For 3 s of a 0.45 s clip, passes is about 6.67: six whole passes here, then 0.67 m and 20°
  // below.
  for (double whole = 0.0; whole + 1.0 <= passes; whole += 1.0) {
    expected.position += expected.rotation * glm::vec3(0.f, 0.f, 1.f);
    expected.rotation = expected.rotation * Yaw(30.f);
  }
  // If rounding leaves passes just under a whole number, the loop skips that pass and the fraction
  // comes out near 1, so the end pose is nearly the same.
  const float fraction = static_cast<float>(passes - std::floor(passes));
  expected.position += expected.rotation * glm::vec3(0.f, 0.f, fraction);
  expected.rotation = expected.rotation * Yaw(30.f * fraction);
  return expected;
}

struct RootMotionCase {
  const char* name;
  float length;
  float frame;     // seconds per frame
  float duration;  // of playback
};

void PrintTo(const RootMotionCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "length", c.length, "frame", c.frame, "duration", c.duration);
}

class LoopingRootMotion : public ::testing::TestWithParam<RootMotionCase> {};

TEST_P(LoopingRootMotion, FrameDeltasAddUpToTheWholeLoopsAndThePartOfTheLast) {
  const RootMotionCase& c = GetParam();
  const AnimationClip clip = Stride(c.length, true);
  Mover mover;
  float time = 0.f;
  // In the case with length 0.1 and frame 0.25, one step covers two and a half loops, so a single
  // delta has to include whole passes as well as parts.
  while (time < c.duration) {
    const float next = time + c.frame;
    mover.Step(clip, time, next);
    time = next;
  }
  // Compared at the time reached, not at c.duration: the last frame may run past it, and the added
  // floats carry their own rounding.
  const Mover expected = LoopedStride(c.length, time);
  EXPECT_NEAR(glm::distance(mover.position, expected.position), 0.f, 2e-3f);
  EXPECT_NEAR(math::Angle(mover.rotation, expected.rotation), 0.f, 0.2f);
}

// Lengths whose loop starts fall between floats, where a step onto a loop start used to spin forever.
INSTANTIATE_TEST_SUITE_P(Cases, LoopingRootMotion,
                         ::testing::Values(RootMotionCase{"one loop", 1.f, 1.f / 60.f, 1.f},
                                           RootMotionCase{"several loops at 60 fps", 0.45f, 1.f / 60.f, 3.f},
                                           RootMotionCase{"several loops at 30 fps", 0.7f, 1.f / 30.f, 5.f},
                                           RootMotionCase{"loops longer than a frame", 0.1f, 0.25f, 2.f},
                                           RootMotionCase{"a tenth of a second loop", 0.1f, 1.f / 60.f, 4.f}),
                         test::ByName{});

// The steps meet at the start of the fourth pass: the first takes the last ninth of the third
// pass, the second the first ninth of the next.
TEST(RootMotion, AStepEndingOnALoopStartFinishes) {
  const AnimationClip clip = Stride(0.45f, true);
  Mover mover;
  mover.Step(clip, 1.3f, 1.35f);  // 3 × 0.45 in floats
  mover.Step(clip, 1.35f, 1.4f);
  const Mover expected = LoopedStride(0.45f, 1.4f);
  const Mover before = LoopedStride(0.45f, 1.3f);
  // The mover started at the origin at time 1.3, so its path is set on top of the pose the stride
  // has at that time.
  EXPECT_NEAR(glm::distance(before.rotation * mover.position + before.position, expected.position), 0.f,
              1e-4f);
}

TEST(RootMotion, AClipThatDoesNotLoopStopsMovingAtItsEnd) {
  const AnimationClip clip = Stride(0.8f, false);
  Mover mover;
  // Goes on to about 2 s, well past the 0.8 s clip, so the step across the end must count only the
  // part inside.
  for (float time = 0.f; time < 2.f; time += 0.05f) mover.Step(clip, time, time + 0.05f);
  EXPECT_NEAR(glm::distance(mover.position, glm::vec3(0.f, 0.f, 1.f)), 0.f, 1e-4f);
  EXPECT_NEAR(math::Angle(mover.rotation, Yaw(30.f)), 0.f, 0.1f);

  glm::vec3 deltaPosition;
  glm::quat deltaRotation;
  // Both ends of this step lie past the clip, so there is no motion left to hand out.
  RootMotionDelta(clip, 1.f, 1.5f, deltaPosition, deltaRotation);
  EXPECT_EQ(deltaPosition, glm::vec3(0.f));
  EXPECT_NEAR(math::Angle(deltaRotation, Yaw(0.f)), 0.f, 0.1f);
}

TEST(RootMotion, AClipWithoutRootMotionMovesNothing) {
  AnimationClip clip;
  clip.loop = true;
  // Filled with values other than the expected ones, so the test fails if the call leaves its
  // outputs unwritten.
  glm::vec3 deltaPosition{1.f};
  glm::quat deltaRotation = Yaw(20.f);
  RootMotionDelta(clip, 0.f, 3.f, deltaPosition, deltaRotation);
  EXPECT_EQ(deltaPosition, glm::vec3(0.f));
  EXPECT_EQ(deltaRotation, glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace
}  // namespace fl
