/*
 * Checks where a virtual camera places and aims itself: following with an offset, damping,
 * restarting, warped targets and framing a group. The fixture's shot follows and looks at one
 * player; tests change its fields, run frames and compare the shot's own transform or the real
 * camera that the brain drives. Placement happens as frames run, except that a warp shifts the
 * shot at once. The first filmed frame snaps, so tests about damping run one frame before they
 * move a target.
 */
#include "engine/cameras/virtual_camera.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine_cameras/cameras_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

class VirtualCameraTest : public CamerasTest {
 protected:
  // player_ and shot_ are already built when this body runs, as their initialisers come first.
  VirtualCameraTest() {
    shot_.follow = &player_;
    shot_.lookAt = &player_;
    shot_.followOffset = {5.f, 2.f, 0.f};
    shot_.aimOffset = {0.f, 1.f, 0.f};
  }

  Transform& player_ = Target("player", {0.f, 0.f, 0.f});
  // Starts far from (5, 2, 0), where the follow offset puts it, so a shot that failed to snap
  // would be plain to see.
  VirtualCamera& shot_ = Shot("shot", 10, {100.f, 100.f, 100.f});
};

TEST_F(VirtualCameraTest, SnapsToItsTargetsWhenFirstFilmedThenDampsTowardsThem) {
  shot_.damping = 1.f;
  RunFrames(1);
  ExpectNear(shot_.GetTransform().Position(), {5.f, 2.f, 0.f});
  // The aim point is the player plus aimOffset, (0, 1, 0); seen from (5, 2, 0) that is the
  // direction (-5, -1, 0).
  ExpectNear(shot_.GetTransform().Forward(), glm::normalize(glm::vec3(-5.f, -1.f, 0.f)));
  player_.SetPosition({0.f, 0.f, 10.f});
  RunFrames(1);
  // Damping closes the share 1 - exp(-frame time / damping) of the gap each frame. With 1/60 s and
  // a damping of 1 that is about 0.0165, so the camera covers about 0.165 of the 10 units.
  const float closed = 1.f - std::exp(-kFrame / 1.f);
  ExpectNear(shot_.GetTransform().Position(), {5.f, 2.f, 10.f * closed});
  ExpectNear(CameraPosition(), shot_.GetTransform().Position());
}

// The pose given by hand must reach the real camera unchanged, even over more than one frame.
TEST_F(VirtualCameraTest, WithoutTargetsKeepsThePoseItWasGiven) {
  shot_.follow = nullptr;
  shot_.lookAt = nullptr;
  shot_.GetTransform().SetRotation(math::AngleAxis(30.f, math::Up()));
  RunFrames(2);
  ExpectNear(CameraPosition(), {100.f, 100.f, 100.f});
  EXPECT_NEAR(math::Angle(camera_->GetTransform().Rotation(), math::AngleAxis(30.f, math::Up())), 0.f, 0.01f);
}

TEST_F(VirtualCameraTest, RestartSnapsToNewTargetsAtTheEndOfTheFrameWithoutABlend) {
  // Slow enough that one damped frame would cover only about 0.13 of the 40 units, so arriving at
  // z = 40 can only be a snap.
  shot_.damping = 5.f;
  // Stands ready to take over while the shot is disabled; the brain must not cut or blend to it.
  Shot("other", 1, {-50.f, 0.f, 0.f});
  RunFrames(1);
  Transform& chest = Target("chest", {0.f, 0.f, 40.f});
  // Runs once, inside the next frame's Update. Restart disables the shot at once, and the check in
  // here is the one place where that can be seen, because it is enabled again when the frame ends.
  during_->run = [&] {
    shot_.follow = &chest;
    shot_.lookAt = &chest;
    shot_.Restart();
    EXPECT_FALSE(shot_.Enabled());
  };
  RunFrames(1);
  // Enabled again at the end of that frame; meanwhile the brain held the shot's last pose.
  EXPECT_TRUE(shot_.Enabled());
  EXPECT_FALSE(shot_.Restarting());
  EXPECT_EQ(brain_->LiveCamera(), &shot_);
  // Still the pose from the first frame, with the player as the target; the chest is reached one
  // frame later.
  ExpectNear(CameraPosition(), {5.f, 2.f, 0.f});
  RunFrames(1);
  ExpectNear(shot_.GetTransform().Position(), {5.f, 2.f, 40.f});
  ExpectNear(CameraPosition(), {5.f, 2.f, 40.f});
  EXPECT_FALSE(brain_->Blending());
}

struct WarpCase {
  const char* name;
  bool warped;
  bool lagsBehind;
};
// Used by GoogleTest to print the case, and found through the namespace of WarpCase.
void PrintTo(const WarpCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "warped", c.warped, "lagsBehind", c.lagsBehind);
}

class VirtualCameraWarp : public VirtualCameraTest, public testing::WithParamInterface<WarpCase> {};

TEST_P(VirtualCameraWarp, AWarpedTargetTakesTheCameraAlongAtOnce) {
  shot_.damping = 1.f;
  RunFrames(1);
  const glm::vec3 delta{0.f, 0.f, 30.f};
  player_.SetPosition(player_.Position() + delta);
  // The target is moved first and the shot is then told by how much. Leaving the call out makes
  // the same move look like ordinary, very fast motion.
  if (GetParam().warped) shot_.OnTargetObjectWarped(player_, delta);
  RunFrames(1);
  const float gap = glm::length(shot_.GetTransform().Position() - glm::vec3(5.f, 2.f, 30.f));
  // Unannounced, damping leaves a gap of about 29.5 of the 30 units after one frame; announced,
  // the gap is near 0. The threshold of 1 lies well between the two.
  EXPECT_EQ(gap > 1.f, GetParam().lagsBehind) << gap;
  EXPECT_FALSE(brain_->Blending());
}

INSTANTIATE_TEST_SUITE_P(Cases, VirtualCameraWarp,
                         testing::Values(WarpCase{"warped target", true, false},
                                         WarpCase{"moved without a word", false, true}),
                         ByName{});

TEST_F(VirtualCameraTest, AWarpedGroupMemberMovesTheCameraByItsShareOfTheCentre) {
  Object& groupObject = scene_.CreateObject("group");
  auto& group = groupObject.AddComponent<CameraTargetGroup>();
  Transform& light = Target("light", {0.f, 0.f, 0.f});
  Transform& heavy = Target("heavy", {0.f, 0.f, 0.f});
  group.AddMember(light, 1.f, 0.f);
  group.AddMember(heavy, 3.f, 0.f);
  shot_.follow = &groupObject.GetTransform();
  shot_.lookAt = nullptr;
  shot_.followOffset = {40.f, 0.f, 0.f};  // far enough to frame the spread group without backing away
  shot_.damping = 1.f;
  RunFrames(1);
  light.SetPosition({0.f, 0.f, 8.f});
  shot_.OnTargetObjectWarped(light, {0.f, 0.f, 8.f});
  // The light member has weight 1 of 4 in all, so its jump of 8 moves the centre, and with it the
  // camera, by 2. This holds before any frame has run.
  ExpectNear(shot_.GetTransform().Position(), {40.f, 0.f, 2.f});
  RunFrames(1);
  // A further frame changes nothing: the shift already equals the centre's move, so damping has no
  // gap left to close.
  ExpectNear(shot_.GetTransform().Position(), {40.f, 0.f, 2.f});
}

TEST_F(VirtualCameraTest, AimsAtTheCentreOfALookAtGroup) {
  Object& groupObject = scene_.CreateObject("group");
  auto& group = groupObject.AddComponent<CameraTargetGroup>();
  group.AddMember(Target("a", {0.f, 0.f, -2.f}), 1.f, 0.f);
  group.AddMember(Target("b", {0.f, 0.f, 6.f}), 1.f, 0.f);
  shot_.lookAt = &groupObject.GetTransform();
  RunFrames(1);
  // The centre of z = -2 and z = 6 is 2, and aimOffset lifts the aim point to (0, 1, 2). The shot
  // still follows the player, so it looks from (5, 2, 0).
  ExpectNear(shot_.GetTransform().Forward(),
             glm::normalize(glm::vec3(0.f, 1.f, 2.f) - glm::vec3(5.f, 2.f, 0.f)));
}

// Whether every member's sphere lies inside the view of a camera at `pose` with this aspect.
bool FramesEveryMember(const CameraPose& pose, float aspect, const CameraTargetGroup& group) {
  const glm::vec3 forward = pose.rotation * glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 right = pose.rotation * glm::vec3(1.f, 0.f, 0.f);
  const float tanHalfVertical = std::tan(glm::radians(pose.fieldOfView) * 0.5f);
  // The field of view is vertical; the aspect widens its tangent, not its angle.
  const float tanHalfHorizontal = tanHalfVertical * aspect;
  for (const CameraTargetGroup::Member& member : group.Members()) {
    const glm::vec3 toMember = member.object->GetTransform().Position() - pose.position;
    const float depth = glm::dot(toMember, forward);
    // Dividing the radius by the cosine of the half angle accounts for the slanted edge of the
    // view: the sphere must clear the plane itself, which takes more sideways room than its
    // radius.
    const float side =
        std::abs(glm::dot(toMember, right)) + member.radius / std::cos(std::atan(tanHalfHorizontal));
    // A member level with the camera or behind it fails outright, as no width of view could hold
    // it. The small allowance absorbs rounding when a sphere just touches the edge.
    if (depth <= 0.f || side > depth * tanHalfHorizontal + 1e-3f) return false;
  }
  return true;
}

TEST_F(VirtualCameraTest, FollowingAGroupBacksAwayUntilTheGroupFits) {
  Object& groupObject = scene_.CreateObject("group");
  auto& group = groupObject.AddComponent<CameraTargetGroup>();
  // The members lie 3 to either side of the centre with radius 0.5, so the group's bounding radius
  // is 3.5, too wide for a distance of 5.
  group.AddMember(Target("player", {0.f, 0.f, -3.f}), 1.f, 0.5f);
  group.AddMember(Target("enemy", {0.f, 0.f, 3.f}), 1.f, 0.5f);
  shot_.follow = &groupObject.GetTransform();
  shot_.lookAt = &groupObject.GetTransform();
  shot_.followOffset = {5.f, 0.f, 0.f};
  shot_.aimOffset = {0.f, 0.f, 0.f};
  RunFrames(1);
  // Only a lower bound, as the exact distance depends on the view's aspect; the framing check
  // below decides whether it is enough.
  EXPECT_GT(shot_.GetTransform().Position().x, 5.f);
  EXPECT_TRUE(FramesEveryMember(shot_.State(), camera_->Aspect(), group));
}

TEST_F(VirtualCameraTest, FollowingASmallGroupKeepsItsOffset) {
  Object& groupObject = scene_.CreateObject("group");
  auto& group = groupObject.AddComponent<CameraTargetGroup>();
  group.AddMember(Target("player", {0.f, 0.f, 0.f}), 1.f, 0.5f);
  shot_.follow = &groupObject.GetTransform();
  RunFrames(1);
  // One member of radius 0.5 fits easily from this offset, so the camera must neither back away
  // nor move closer to fill the view.
  ExpectNear(shot_.GetTransform().Position(), {5.f, 2.f, 0.f});
}

}  // namespace
}  // namespace fl::test
