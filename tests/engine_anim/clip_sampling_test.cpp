/*
 * Checks the way from animation keys and a time to a position, a rotation or a whole pose, and the
 * mapping of playback time to clip time. The track tests call the samplers directly on keys built
 * by hand, while the bone test goes through a clip and a rest pose. Rotations are mostly compared
 * by the angle between them, because a quaternion and its negation stand for the same rotation.
 * Each test builds its own data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/clip_sampling.hpp"
#include "engine/core/math.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// Degrees between two rotations, either sign of the quaternion.
float DegreesApart(const glm::quat& a, const glm::quat& b) {
  return math::Angle(a, b);
}

// Keys that differ only in this angle turn about one axis, so the expected rotation between them
// can be written as a single number of degrees.
glm::quat Yaw(float degrees) {
  return math::FromEuler({0.f, degrees, 0.f});
}

// One fraction serves both tracks, since positions and rotations have to follow the same curve
// between their keys.
struct KeySampleCase {
  const char* name;
  KeyInterpolation interpolation;
  float time;
  float fraction;  // of the way from the first key (0.2 s) to the second (0.6 s)
};

void PrintTo(const KeySampleCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "time", c.time, "fraction", c.fraction);
}

class KeySampling : public ::testing::TestWithParam<KeySampleCase> {};

TEST_P(KeySampling, PositionsAndRotationsMoveTheSameWayBetweenKeys) {
  const KeySampleCase& c = GetParam();
  // Both tracks share their key times. The y value is equal in both keys and must stay put, while
  // x and z move in opposite directions. At a fraction of 0.25 the expected position is (1, 1,
  // -0.5) and the expected yaw 20 degrees.
  const std::vector<PositionKey> positions = {{0.2f, {0.f, 1.f, 0.f}}, {0.6f, {4.f, 1.f, -2.f}}};
  const std::vector<RotationKey> rotations = {{0.2f, Yaw(0.f)}, {0.6f, Yaw(80.f)}};
  const glm::vec3 position = SamplePosition(positions, c.time, c.interpolation);
  EXPECT_NEAR(position.x, 4.f * c.fraction, 1e-4f);
  EXPECT_NEAR(position.y, 1.f, 1e-5f);
  EXPECT_NEAR(position.z, -2.f * c.fraction, 1e-4f);
  EXPECT_NEAR(DegreesApart(SampleRotation(rotations, c.time, c.interpolation), Yaw(80.f * c.fraction)), 0.f,
              0.1f);
}

// The share of the segment is u = (time - 0.2) / 0.4, so 0.3 s gives 0.25. Linear uses u as it is;
// the smooth rows expect 3u² - 2u³, which gives 0.1875 - 0.03125 = 0.15625 at 0.25 and 0.84375 at
// 0.75. At the midpoint both curves give 0.5, so only the quarter rows tell the two modes apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeySampling,
    ::testing::Values(
        KeySampleCase{"before the first key holds it", KeyInterpolation::Linear, 0.f, 0.f},
        KeySampleCase{"on the first key", KeyInterpolation::Smooth, 0.2f, 0.f},
        KeySampleCase{"linear midpoint", KeyInterpolation::Linear, 0.4f, 0.5f},
        KeySampleCase{"smooth midpoint", KeyInterpolation::Smooth, 0.4f, 0.5f},
        KeySampleCase{"linear quarter", KeyInterpolation::Linear, 0.3f, 0.25f},
        KeySampleCase{"smooth quarter eases out of the key", KeyInterpolation::Smooth, 0.3f, 0.15625f},
        KeySampleCase{"smooth three quarters eases into the key", KeyInterpolation::Smooth, 0.5f, 0.84375f},
        KeySampleCase{"after the last key holds it", KeyInterpolation::Smooth, 5.f, 1.f}),
    test::ByName{});

TEST(KeySampling, RotationsTakeTheShortWayRound) {
  // These keys are 20 degrees apart through 180 and 340 degrees apart through 0. Halfway must
  // therefore be 180; going the long way round would give 0.
  const std::vector<RotationKey> keys = {{0.f, Yaw(170.f)}, {1.f, Yaw(-170.f)}};
  EXPECT_NEAR(DegreesApart(SampleRotation(keys, 0.5f, KeyInterpolation::Linear), Yaw(180.f)), 0.f, 0.1f);
}

// Short tracks are scanned and long ones searched; both must land in the segment around the time.
TEST(KeySampling, ShortAndLongTracksFindTheKeysAroundTheTime) {
  for (const int count : {3, 16, 17, 60}) {
    std::vector<PositionKey> keys;
    for (int i = 0; i < count; ++i) {
      keys.push_back({0.1f * static_cast<float>(i), {static_cast<float>(i), 0.f, 0.f}});
    }
    // Stops one short of the count because the last key has no segment after it.
    for (int i = 0; i + 1 < count; ++i) {
      // The middle of segment i. Each key's x equals its index, so the result shows which segment
      // was used: time 0.35 must give 3.5.
      const float time = 0.1f * static_cast<float>(i) + 0.05f;
      EXPECT_NEAR(SamplePosition(keys, time, KeyInterpolation::Linear).x, static_cast<float>(i) + 0.5f, 1e-3f)
          << count << " keys, segment " << i;
    }
  }
}

// Prepared keys (as the reader leaves them) sample as the plain slerp does, the short way round included.
TEST(KeySampling, PreparedKeysSampleAsThePlainSlerp) {
  // The third key is negated, so it has the opposite sign to a rotation only half a degree from
  // its neighbour: this covers both the sign choice and a very small angle, where the sine that
  // slerp divides by is close to zero. The last pair crosses 180 degrees, 15 degrees apart the
  // short way.
  const std::vector<RotationKey> plain = {{0.f, Yaw(10.f)},
                                          {0.4f, math::FromEuler({-80.f, 30.f, 5.f})},
                                          {0.5f, -math::FromEuler({-80.5f, 30.f, 5.f})},
                                          {1.f, Yaw(-170.f)},
                                          {1.6f, Yaw(175.f)}};
  // PrepareRotationKeys changes the keys in place, so it gets a copy and the plain keys stay as
  // the reference.
  std::vector<RotationKey> prepared = plain;
  PrepareRotationKeys(prepared);
  // The step adds up rounding errors, so whether a sample falls right at 1.6 is not certain;
  // nothing below depends on it.
  for (float time = 0.f; time <= 1.6f; time += 0.05f) {
    for (const KeyInterpolation interpolation : {KeyInterpolation::Linear, KeyInterpolation::Smooth}) {
      EXPECT_NEAR(DegreesApart(SampleRotation(prepared, time, interpolation),
                               SampleRotation(plain, time, interpolation)),
                  0.f, 0.05f)
          << "at " << time;
    }
  }
}

TEST(KeySampling, EmptyTracksGiveIdentityAndZero) {
  // glm's quaternion constructor takes w first, so this is the identity. The comparison is exact
  // because an empty track involves no interpolation.
  EXPECT_EQ(SampleRotation({}, 0.3f, KeyInterpolation::Smooth), glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_EQ(SamplePosition({}, 0.3f, KeyInterpolation::Smooth), glm::vec3(0.f));
}

struct ClipTimeCase {
  const char* name;
  bool loop;
  float playback;
  float clipTime;  // of a clip of 2 s
};

void PrintTo(const ClipTimeCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "loop", c.loop, "playback", c.playback, "clipTime", c.clipTime);
}

class ClipTimes : public ::testing::TestWithParam<ClipTimeCase> {};

TEST_P(ClipTimes, LoopingClipsWrapAndOthersClamp) {
  const ClipTimeCase& c = GetParam();
  AnimationClip clip;
  clip.length = 2.f;
  clip.loop = c.loop;
  EXPECT_NEAR(ClipTime(clip, c.playback), c.clipTime, 1e-5f);
}

// The clip is 2 s long, so 1001.25 is 500 whole loops and 1.25 s. A time of -0.5 has to wrap up to
// 1.5, where a plain fmod would leave it negative, and 4 maps to 0 rather than to the clip's end.
// Without looping, times are held within 0 to 2.
INSTANTIATE_TEST_SUITE_P(Cases, ClipTimes,
                         ::testing::Values(ClipTimeCase{"loop inside the first loop", true, 0.5f, 0.5f},
                                           ClipTimeCase{"loop in the second loop", true, 2.5f, 0.5f},
                                           ClipTimeCase{"loop on a loop start", true, 4.f, 0.f},
                                           ClipTimeCase{"loop far on", true, 1001.25f, 1.25f},
                                           ClipTimeCase{"loop before the start", true, -0.5f, 1.5f},
                                           ClipTimeCase{"once inside", false, 1.5f, 1.5f},
                                           ClipTimeCase{"once past the end", false, 2.5f, 2.f},
                                           ClipTimeCase{"once before the start", false, -1.f, 0.f}),
                         test::ByName{});

TEST(BoneSampling, AnimatedBonesTakeTheClipAndTheOthersKeepTheRestPose) {
  AnimationClip clip;
  clip.length = 1.f;
  clip.interpolation = KeyInterpolation::Linear;
  // The arm has rotation keys only and the hips position keys only, so each channel of a bone must
  // fall back to the rest pose on its own. The head has no track at all.
  clip.bones.push_back({HumanBone::RightUpperArm, {{0.f, Yaw(0.f)}, {1.f, Yaw(90.f)}}, {}});
  clip.bones.push_back({HumanBone::Hips, {}, {{0.f, {0.f, 0.9f, 0.f}}, {1.f, {0.f, 1.1f, 0.f}}}});
  Pose rest;
  rest[HumanBone::RightUpperArm].position = {-0.2f, 0.f, 0.f};
  rest[HumanBone::Hips].rotation = Yaw(10.f);
  rest[HumanBone::Head].rotation = Yaw(-5.f);
  // Starts without the rest pose, so SampleBones itself has to write the bones the clip does not
  // animate; the head checks this.
  Pose out;
  SampleBones(clip, 0.5f, rest, out);
  EXPECT_NEAR(DegreesApart(out[HumanBone::RightUpperArm].rotation, Yaw(45.f)), 0.f, 0.1f);
  EXPECT_EQ(out[HumanBone::RightUpperArm].position, rest[HumanBone::RightUpperArm].position)
      << "a bone without position keys keeps its rest position";
  EXPECT_NEAR(out[HumanBone::Hips].position.y, 1.f, 1e-5f);
  EXPECT_EQ(out[HumanBone::Hips].rotation, rest[HumanBone::Hips].rotation);
  EXPECT_EQ(out[HumanBone::Head].rotation, rest[HumanBone::Head].rotation);
}

}  // namespace
}  // namespace fl
