/*
 * Checks that a skeleton finds its bones by object name and moves them through poses. On the
 * humanoid rig, one test per bone compares name, parent and rest pose, and others apply changed
 * poses and measure world positions. Those expected positions build on the rig's proportions, so
 * reshaping the template means changing the numbers here. Two small hand-built trees cover a rig
 * that lacks bones and a bone name that occurs twice.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/human_bone.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine_anim/humanoid_rig_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

constexpr float kClose = 1e-4f;

// Compares by component, so a failure tells which axis is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kClose) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class HumanoidBoneTest : public test::HumanoidRigTest, public ::testing::WithParamInterface<HumanBone> {};

TEST_P(HumanoidBoneTest, IsFoundUnderItsParentBoneAtRestWithoutRotation) {
  const HumanBone bone = GetParam();
  // ASSERT rather than EXPECT here and below, because the next lines follow these pointers.
  ASSERT_NE(skeleton_, nullptr);
  Transform* transform = skeleton_->GetBoneTransform(bone);
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->GetObject().Name(), HumanBoneName(bone));
  // Empty for a bone without a parent bone, which must then sit directly under the rig's own
  // object.
  const auto parent = HumanBoneParent(bone);
  const Transform* expectedParent = parent ? skeleton_->GetBoneTransform(*parent) : &rig_->GetTransform();
  EXPECT_EQ(transform->Parent(), expectedParent);
  // With no bone rotated at rest, local offsets add up directly to world positions, which the sums
  // in the tests below rely on.
  EXPECT_EQ(transform->LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_EQ(skeleton_->RestPose()[bone].position, transform->LocalPosition());
  EXPECT_EQ(skeleton_->RestPose()[bone].rotation, transform->LocalRotation());
}

// The bone's name goes through TestNamePart because GoogleTest accepts only letters, digits and
// underscores in the name of a case.
std::string BoneCaseName(const ::testing::TestParamInfo<HumanBone>& info) {
  return test::TestNamePart(HumanBoneName(info.param));
}

std::vector<HumanBone> AllBones() {
  std::vector<HumanBone> bones;
  // Relies on the enum's values running from 0 to kHumanBoneCount - 1 without gaps.
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) bones.push_back(static_cast<HumanBone>(i));
  return bones;
}

INSTANTIATE_TEST_SUITE_P(Humanoid, HumanoidBoneTest, ::testing::ValuesIn(AllBones()), BoneCaseName);

using HumanoidSkeletonTest = test::HumanoidRigTest;

TEST_F(HumanoidSkeletonTest, HasTheProportionsOfAStandingFigure) {
  ExpectNear(Bone(HumanBone::Hips).Position(), {0.f, 0.95f, 0.f});
  ExpectNear(Bone(HumanBone::LeftUpperArm).Position(), {-0.33f, 1.64f, 0.f});
  ExpectNear(Bone(HumanBone::RightUpperArm).Position(), {0.33f, 1.64f, 0.f});
  // 0.72 is the length of the arm from shoulder to hand: 0.35 to the elbow and 0.37 beyond it.
  ExpectNear(Bone(HumanBone::RightHand).Position(), {0.33f, 1.64f - 0.72f, 0.f});
  ExpectNear(Bone(HumanBone::LeftUpperLeg).Position(), {-0.12f, 0.9f, 0.f});
  ExpectNear(Bone(HumanBone::LeftFoot).Position(), {-0.12f, 0.05f, 0.f});
}

TEST_F(HumanoidSkeletonTest, ApplyPoseSwingsTheArmAndMovesTheHips) {
  Pose pose = skeleton_->RestPose();
  // Rolled a quarter turn the right arm points out to the right; the hips drop by 0.45.
  pose[HumanBone::RightUpperArm].rotation = math::FromEuler({0.f, 0.f, 90.f});
  // The hips rest at 0.95, so 0.5 is the drop of 0.45. The pose sets a position, not an offset
  // from rest.
  pose[HumanBone::Hips].position = {0.f, 0.5f, 0.f};
  skeleton_->ApplyPose(pose);
  // The whole arm of 0.72 now lies along +X, so it is added to x and no longer taken from the
  // height. The unturned left arm shows the drop alone.
  ExpectNear(Bone(HumanBone::RightHand).Position(), {0.33f + 0.72f, 1.64f - 0.45f, 0.f});
  ExpectNear(Bone(HumanBone::LeftHand).Position(), {-0.33f, 1.64f - 0.72f - 0.45f, 0.f});
}

TEST_F(HumanoidSkeletonTest, ApplyPoseBendsTheElbowOnTopOfTheShoulder) {
  Pose pose = skeleton_->RestPose();
  // Upper arm forward, forearm then up: the hand ends above the elbow.
  pose[HumanBone::LeftUpperArm].rotation = math::FromEuler({-90.f, 0.f, 0.f});
  // The forearm's rotation is relative to the upper arm: -90 on top of -90 makes half a turn, so
  // the bone that hung down points up.
  pose[HumanBone::LeftLowerArm].rotation = math::FromEuler({-90.f, 0.f, 0.f});
  skeleton_->ApplyPose(pose);
  // The elbow is 0.35 in front of the shoulder at the same height, and the hand 0.37 above the
  // elbow.
  ExpectNear(Bone(HumanBone::LeftLowerArm).Position(), {-0.33f, 1.64f, 0.35f});
  ExpectNear(Bone(HumanBone::LeftHand).Position(), {-0.33f, 1.64f + 0.37f, 0.35f});
}

// Applying a pose replaces local positions and does not add to them, so the rest pose undoes the
// lift of 0.2 completely.
TEST_F(HumanoidSkeletonTest, APoseBackAtRestPutsAMovedBoneBack) {
  Pose moved = skeleton_->RestPose();
  moved[HumanBone::Head].position += glm::vec3(0.f, 0.2f, 0.f);
  skeleton_->ApplyPose(moved);
  ExpectNear(Bone(HumanBone::Head).Position(), {0.f, 2.0f, 0.f});
  skeleton_->ApplyPose(skeleton_->RestPose());
  ExpectNear(Bone(HumanBone::Head).Position(), {0.f, 1.8f, 0.f});
}

TEST_F(HumanoidSkeletonTest, RecordRestPoseTakesTheReshapedRig) {
  Bone(HumanBone::LeftShoulder).SetLocalPosition({-0.2f, 0.29f, 0.f});
  // Without this call the rest pose would keep the old shoulder position, and the ApplyPose below
  // would move the shoulder back.
  skeleton_->RecordRestPose();
  EXPECT_EQ(skeleton_->RestPose()[HumanBone::LeftShoulder].position, glm::vec3(-0.2f, 0.29f, 0.f));
  skeleton_->ApplyPose(skeleton_->RestPose());
  EXPECT_EQ(Bone(HumanBone::LeftShoulder).LocalPosition(), glm::vec3(-0.2f, 0.29f, 0.f));
}

TEST(Skeleton, APartialRigFindsWhatItHasAndPosesOnlyThat) {
  Scene scene;
  Object& root = scene.CreateObject("Figure");
  Object& hips = scene.CreateObject("hips", &root.GetTransform());
  hips.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
  // A mesh part below the hips whose name is no bone, and a bone deeper down.
  Object& part = scene.CreateObject("Pelvis", &hips.GetTransform());
  Object& head = scene.CreateObject("head", &part.GetTransform());
  // Added once the tree is complete, so the bones are there whenever the skeleton looks for them.
  Skeleton& skeleton = root.AddComponent<Skeleton>();

  EXPECT_EQ(skeleton.GetBoneTransform(HumanBone::Hips), &hips.GetTransform());
  EXPECT_EQ(skeleton.GetBoneTransform(HumanBone::Head), &head.GetTransform());
  // Bones the rig lacks give null, so a caller has to check before use.
  EXPECT_EQ(skeleton.GetBoneTransform(HumanBone::Spine), nullptr);
  EXPECT_EQ(skeleton.GetBoneTransform(HumanBone::LeftHand), nullptr);

  Pose pose = skeleton.RestPose();
  pose[HumanBone::Head].rotation = math::FromEuler({0.f, 90.f, 0.f});
  // The pose has entries for bones this rig does not have; applying it must pass over them and
  // still reach the head.
  skeleton.ApplyPose(pose);
  ExpectNear(head.GetTransform().Forward(), {1.f, 0.f, 0.f});
  // "Pelvis" stands between two bones but is no bone itself, so the pose must leave it alone.
  EXPECT_EQ(part.GetTransform().LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

// The first "hips" lies two levels down and the second directly under the root. Tree order goes
// through the whole branch of "Holder" first, so the deeper one wins; a search level by level
// would pick the other.
TEST(Skeleton, TheFirstObjectOfABoneNameInTreeOrderIsTheBone) {
  Scene scene;
  Object& root = scene.CreateObject("Figure");
  Object& first = scene.CreateObject("Holder", &root.GetTransform());
  Object& hips = scene.CreateObject("hips", &first.GetTransform());
  scene.CreateObject("hips", &root.GetTransform());
  Skeleton& skeleton = root.AddComponent<Skeleton>();
  EXPECT_EQ(skeleton.GetBoneTransform(HumanBone::Hips), &hips.GetTransform());
}

}  // namespace
}  // namespace fl
