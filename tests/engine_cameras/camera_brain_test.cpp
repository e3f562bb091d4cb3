/*
 * Checks which virtual camera the brain films and how the real camera's pose and field of view
 * move when that choice changes. The fixture sets linear blends of one second at 60 frames a
 * second, so after n frames a blend is n/60 of the way and expected positions can be worked out by
 * hand. Frame counts matter: the frame in which the change is noticed still shows the old view,
 * and the blend advances from the next one.
 */
#include "engine/cameras/camera_brain.hpp"

#include <gtest/gtest.h>

#include "tests/engine_cameras/cameras_fixture.hpp"

namespace fl::test {
namespace {

using CameraBrainLive = CamerasTest;

TEST_F(CameraBrainLive, FilmsTheEnabledCameraWithTheHighestPriority) {
  // The winner is created between the other two, so neither the first nor the last camera made can
  // pass by accident.
  Shot("low", 5, {1.f, 0.f, 0.f});
  VirtualCamera& high = Shot("high", 20, {2.f, 0.f, 0.f}, 45.f);
  Shot("middle", 10, {3.f, 0.f, 0.f});
  RunFrames(1);
  EXPECT_EQ(brain_->LiveCamera(), &high);
  ExpectNear(CameraPosition(), {2.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 45.f);
}

TEST_F(CameraBrainLive, TiesGoToTheMostRecentlyEnabled) {
  VirtualCamera& first = Shot("first", 10, {1.f, 0.f, 0.f});
  VirtualCamera& second = Shot("second", 10, {2.f, 0.f, 0.f});
  RunFrames(1);
  EXPECT_EQ(brain_->LiveCamera(), &second);
  // Switching off and on again makes first the most recently enabled, which settles the tie in its
  // favour; creation order alone would keep second live.
  first.SetEnabled(false);
  first.SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(brain_->LiveCamera(), &first);
}

TEST_F(CameraBrainLive, ADisabledCameraIsNeverFilmed) {
  VirtualCamera& high = Shot("high", 20, {2.f, 0.f, 0.f});
  VirtualCamera& low = Shot("low", 5, {1.f, 0.f, 0.f});
  high.SetEnabled(false);
  RunFrames(1);
  EXPECT_EQ(brain_->LiveCamera(), &low);
}

TEST_F(CameraBrainLive, WithoutVirtualCamerasTheRealCameraStaysWhereItIs) {
  // With nothing to film, the brain must leave both values alone, so they are set to ones that
  // differ from the fixture's usual setup.
  camera_->GetTransform().SetPosition({4.f, 5.f, 6.f});
  camera_->fieldOfView = 33.f;
  RunFrames(2);
  EXPECT_EQ(brain_->LiveCamera(), nullptr);
  ExpectNear(CameraPosition(), {4.f, 5.f, 6.f});
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 33.f);
}

using CameraBrainBlend = CamerasTest;

TEST_F(CameraBrainBlend, AChangeOfLiveCameraBlendsPositionRotationAndFieldOfView) {
  Shot("from", 10, {0.f, 0.f, 0.f}, 40.f);
  VirtualCamera& to = Shot("to", 5, {10.f, 0.f, 0.f}, 80.f);
  to.GetTransform().SetRotation(math::AngleAxis(90.f, math::Up()));
  RunFrames(1);
  // Priority is read anew as frames run: raising 5 to 20 beats the 10 of the live camera without
  // enabling anything.
  to.priority = 20;
  RunFrames(1);  // the change: the view still shows where it was
  EXPECT_TRUE(brain_->Blending());
  ExpectNear(CameraPosition(), {0.f, 0.f, 0.f});
  RunFrames(30);  // half of the second
  // Halfway on each count: x from 0 to 10 gives 5, field of view from 40 to 80 gives 60, and the
  // turn of 90 degrees gives 45.
  ExpectNear(CameraPosition(), {5.f, 0.f, 0.f});
  EXPECT_NEAR(camera_->fieldOfView, 60.f, 1e-3f);
  EXPECT_NEAR(math::Angle(camera_->GetTransform().Rotation(), math::Identity()), 45.f, 0.1f);
  RunFrames(30);
  EXPECT_FALSE(brain_->Blending());
  ExpectNear(CameraPosition(), {10.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 80.f);
}

TEST_F(CameraBrainBlend, ABlendTimeOfZeroCuts) {
  brain_->defaultBlendTime = 0.f;
  Shot("from", 10, {0.f, 0.f, 0.f}, 40.f);
  VirtualCamera& to = Shot("to", 5, {10.f, 0.f, 0.f}, 80.f);
  RunFrames(1);
  to.priority = 20;
  // With no blend time the new view is complete in the very frame of the change, where the test
  // above still shows the old one.
  RunFrames(1);
  EXPECT_FALSE(brain_->Blending());
  ExpectNear(CameraPosition(), {10.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 80.f);
}

TEST_F(CameraBrainBlend, TheOutgoingCameraKeepsMovingWhileTheBlendRuns) {
  VirtualCamera& from = Shot("from", 10, {0.f, 0.f, 0.f});
  Transform& target = Target("walker", {0.f, 0.f, 0.f});
  from.follow = &target;
  // With no offset the outgoing camera sits exactly on its target, so moving the target moves the
  // start of the blend by the same amount.
  from.followOffset = {0.f, 0.f, 0.f};
  VirtualCamera& to = Shot("to", 5, {10.f, 0.f, 0.f});
  RunFrames(1);
  to.priority = 20;
  RunFrames(1);
  target.SetPosition({0.f, 4.f, 0.f});
  RunFrames(30);
  // Half of the outgoing camera's new height of 4 gives y = 2, and half of the way to x = 10 gives
  // 5. A start pose frozen at the change would leave y at 0.
  ExpectNear(CameraPosition(), {5.f, 2.f, 0.f});
}

TEST_F(CameraBrainBlend, AnInterruptedBlendGoesOnFromTheBlendedPose) {
  Shot("a", 10, {0.f, 0.f, 0.f});
  VirtualCamera& b = Shot("b", 5, {10.f, 0.f, 0.f});
  VirtualCamera& c = Shot("c", 5, {0.f, 10.f, 0.f});
  RunFrames(1);
  b.priority = 20;
  RunFrames(1 + 29);  // the change, then 29 frames: 29/60 of the way
  const glm::vec3 beforeInterruption = CameraPosition();
  ExpectNear(beforeInterruption, {10.f * 29.f / 60.f, 0.f, 0.f});
  c.priority = 30;
  RunFrames(1);  // the interruption shows the old blend one frame further, not a jump
  const glm::vec3 shown = CameraPosition();
  // The first blend moves on from 29/60 to 30/60 in this frame, so x goes from about 4.83 to 5.
  // The new blend starts from that shown pose.
  ExpectNear(shown, {10.f * 30.f / 60.f, 0.f, 0.f});
  EXPECT_EQ(brain_->LiveCamera(), &c);
  EXPECT_TRUE(brain_->Blending());
  RunFrames(30);
  // Halfway from (5, 0, 0) to (0, 10, 0) is (2.5, 5, 0). The second blend gets its full second,
  // however far the first had come.
  ExpectNear(CameraPosition(), glm::mix(shown, glm::vec3(0.f, 10.f, 0.f), 0.5f));
  RunFrames(30);
  EXPECT_FALSE(brain_->Blending());
  ExpectNear(CameraPosition(), {0.f, 10.f, 0.f});
}

TEST_F(CameraBrainBlend, TheNextCameraBlendsInFromWhereTheDestroyedOneLeftTheView) {
  VirtualCamera& a = Shot("a", 10, {0.f, 0.f, 0.f});
  Shot("b", 5, {10.f, 0.f, 0.f});
  RunFrames(1);
  // Once a is gone there is no camera left to ask for a start pose, so the blend has to rely on
  // the last pose the brain showed.
  scene_.Destroy(a.GetObject());
  RunFrames(1);  // destroyed at the end of this frame
  RunFrames(1);  // b takes over from the pose a left
  EXPECT_TRUE(brain_->Blending());
  ExpectNear(CameraPosition(), {0.f, 0.f, 0.f});
  RunFrames(30);
  ExpectNear(CameraPosition(), {5.f, 0.f, 0.f});
}

}  // namespace
}  // namespace fl::test
