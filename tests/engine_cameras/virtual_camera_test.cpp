#include "engine/cameras/virtual_camera.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine_cameras/cameras_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

class VirtualCameraTest : public CamerasTest {
 protected:
  VirtualCameraTest() {
    shot.follow = &player;
    shot.lookAt = &player;
    shot.followOffset = {5.f, 2.f, 0.f};
    shot.aimOffset = {0.f, 1.f, 0.f};
  }

  Transform& player = Target("player", {0.f, 0.f, 0.f});
  VirtualCamera& shot = Shot("shot", 10, {100.f, 100.f, 100.f});
};

TEST_F(VirtualCameraTest, SnapsToItsTargetsWhenFirstFilmedThenDampsTowardsThem) {
  shot.damping = 1.f;
  RunFrames(1);
  ExpectNear(shot.GetTransform().Position(), {5.f, 2.f, 0.f});
  ExpectNear(shot.GetTransform().Forward(), glm::normalize(glm::vec3(-5.f, -1.f, 0.f)));
  player.SetPosition({0.f, 0.f, 10.f});
  RunFrames(1);
  const float closed = 1.f - std::exp(-kFrame / 1.f);
  ExpectNear(shot.GetTransform().Position(), {5.f, 2.f, 10.f * closed});
  ExpectNear(CameraPosition(), shot.GetTransform().Position());
}

TEST_F(VirtualCameraTest, WithoutTargetsKeepsThePoseItWasGiven) {
  shot.follow = nullptr;
  shot.lookAt = nullptr;
  shot.GetTransform().SetRotation(math::AngleAxis(30.f, math::Up()));
  RunFrames(2);
  ExpectNear(CameraPosition(), {100.f, 100.f, 100.f});
  EXPECT_NEAR(math::Angle(camera->GetTransform().Rotation(), math::AngleAxis(30.f, math::Up())), 0.f, 0.01f);
}

TEST_F(VirtualCameraTest, RestartSnapsToNewTargetsAtTheEndOfTheFrameWithoutABlend) {
  shot.damping = 5.f;
  Shot("other", 1, {-50.f, 0.f, 0.f});
  RunFrames(1);
  Transform& chest = Target("chest", {0.f, 0.f, 40.f});
  during->run = [&] {
    shot.follow = &chest;
    shot.lookAt = &chest;
    shot.Restart();
    EXPECT_FALSE(shot.Enabled());
  };
  RunFrames(1);
  // Enabled again at the end of that frame; meanwhile the brain held the shot's last pose.
  EXPECT_TRUE(shot.Enabled());
  EXPECT_FALSE(shot.Restarting());
  EXPECT_EQ(brain->LiveCamera(), &shot);
  ExpectNear(CameraPosition(), {5.f, 2.f, 0.f});
  RunFrames(1);
  ExpectNear(shot.GetTransform().Position(), {5.f, 2.f, 40.f});
  ExpectNear(CameraPosition(), {5.f, 2.f, 40.f});
  EXPECT_FALSE(brain->Blending());
}

struct WarpCase {
  const char* name;
  bool warped;
  bool lagsBehind;
};
void PrintTo(const WarpCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "warped", c.warped, "lagsBehind", c.lagsBehind);
}

class VirtualCameraWarp : public VirtualCameraTest, public testing::WithParamInterface<WarpCase> {};

TEST_P(VirtualCameraWarp, AWarpedTargetTakesTheCameraAlongAtOnce) {
  shot.damping = 1.f;
  RunFrames(1);
  const glm::vec3 delta{0.f, 0.f, 30.f};
  player.SetPosition(player.Position() + delta);
  if (GetParam().warped) shot.OnTargetObjectWarped(player, delta);
  RunFrames(1);
  const float gap = glm::length(shot.GetTransform().Position() - glm::vec3(5.f, 2.f, 30.f));
  EXPECT_EQ(gap > 1.f, GetParam().lagsBehind) << gap;
  EXPECT_FALSE(brain->Blending());
}

INSTANTIATE_TEST_SUITE_P(Cases, VirtualCameraWarp,
                         testing::Values(WarpCase{"warped target", true, false},
                                         WarpCase{"moved without a word", false, true}),
                         ByName{});

TEST_F(VirtualCameraTest, AWarpedGroupMemberMovesTheCameraByItsShareOfTheCentre) {
  Object& groupObject = scene.CreateObject("group");
  auto& group = groupObject.AddComponent<CameraTargetGroup>();
  Transform& light = Target("light", {0.f, 0.f, 0.f});
  Transform& heavy = Target("heavy", {0.f, 0.f, 0.f});
  group.AddMember(light, 1.f, 0.f);
  group.AddMember(heavy, 3.f, 0.f);
  shot.follow = &groupObject.GetTransform();
  shot.lookAt = nullptr;
  shot.followOffset = {40.f, 0.f, 0.f};  // far enough to frame the spread group without backing away
  shot.damping = 1.f;
  RunFrames(1);
  light.SetPosition({0.f, 0.f, 8.f});
  shot.OnTargetObjectWarped(light, {0.f, 0.f, 8.f});
  ExpectNear(shot.GetTransform().Position(), {40.f, 0.f, 2.f});
  RunFrames(1);
  ExpectNear(shot.GetTransform().Position(), {40.f, 0.f, 2.f});
}

TEST_F(VirtualCameraTest, AimsAtTheCentreOfALookAtGroup) {
  Object& groupObject = scene.CreateObject("group");
  auto& group = groupObject.AddComponent<CameraTargetGroup>();
  group.AddMember(Target("a", {0.f, 0.f, -2.f}), 1.f, 0.f);
  group.AddMember(Target("b", {0.f, 0.f, 6.f}), 1.f, 0.f);
  shot.lookAt = &groupObject.GetTransform();
  RunFrames(1);
  ExpectNear(shot.GetTransform().Forward(),
             glm::normalize(glm::vec3(0.f, 1.f, 2.f) - glm::vec3(5.f, 2.f, 0.f)));
}

// Whether every member's sphere lies inside the view of a camera at `pose` with this aspect.
bool FramesEveryMember(const CameraPose& pose, float aspect, const CameraTargetGroup& group) {
  const glm::vec3 forward = pose.rotation * glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 right = pose.rotation * glm::vec3(1.f, 0.f, 0.f);
  const float tanHalfVertical = std::tan(glm::radians(pose.fieldOfView) * 0.5f);
  const float tanHalfHorizontal = tanHalfVertical * aspect;
  for (const CameraTargetGroup::Member& member : group.Members()) {
    const glm::vec3 toMember = member.object->GetTransform().Position() - pose.position;
    const float depth = glm::dot(toMember, forward);
    const float side =
        std::abs(glm::dot(toMember, right)) + member.radius / std::cos(std::atan(tanHalfHorizontal));
    if (depth <= 0.f || side > depth * tanHalfHorizontal + 1e-3f) return false;
  }
  return true;
}

TEST_F(VirtualCameraTest, FollowingAGroupBacksAwayUntilTheGroupFits) {
  Object& groupObject = scene.CreateObject("group");
  auto& group = groupObject.AddComponent<CameraTargetGroup>();
  group.AddMember(Target("player", {0.f, 0.f, -3.f}), 1.f, 0.5f);
  group.AddMember(Target("enemy", {0.f, 0.f, 3.f}), 1.f, 0.5f);
  shot.follow = &groupObject.GetTransform();
  shot.lookAt = &groupObject.GetTransform();
  shot.followOffset = {5.f, 0.f, 0.f};
  shot.aimOffset = {0.f, 0.f, 0.f};
  RunFrames(1);
  EXPECT_GT(shot.GetTransform().Position().x, 5.f);
  EXPECT_TRUE(FramesEveryMember(shot.State(), camera->Aspect(), group));
}

TEST_F(VirtualCameraTest, FollowingASmallGroupKeepsItsOffset) {
  Object& groupObject = scene.CreateObject("group");
  auto& group = groupObject.AddComponent<CameraTargetGroup>();
  group.AddMember(Target("player", {0.f, 0.f, 0.f}), 1.f, 0.5f);
  shot.follow = &groupObject.GetTransform();
  RunFrames(1);
  ExpectNear(shot.GetTransform().Position(), {5.f, 2.f, 0.f});
}

}  // namespace
}  // namespace fl::test
