/*
 * Checks two components that adjust an animated pose through inverse kinematics: PlayerIK, which
 * puts the left hand on a two-handed weapon, and PlayerControllerIK, which turns the head toward a
 * point. CharacterRig builds the character both share. Tests send weapon records over the level's
 * bus or set look values, then Step updates the animator, and the IK pass in that update moves the
 * bones. Bones are therefore read after the step, except where a resting position is wanted for
 * comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_controller_ik.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/characters/player_ik.hpp"
#include "game/characters/two_handed_grip_point.hpp"
#include "game/core/game_level.hpp"
#include "tests/engine_anim/animator_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// Positions come out of a chain of bone rotations, so they are compared with a millesimal of slack
// rather than exactly.
constexpr float kTolerance = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A character in a level: the test rig (arms hanging, facing +z) with its skeleton, an animator holding
// one looping pose, and its controller.
class CharacterRig : public ::testing::Test {
 public:
  // The scene and the character object come from member initializers, so both exist before this
  // body runs. The rig's bones are built before the Skeleton is added, and the level is in the
  // scene before the controller. The single looping state keeps the pose still, so a bone that
  // moves during a test was moved by the IK.
  CharacterRig() {
    level_ = &scene.CreateObject("Level").AddComponent<GameLevel>();
    test::BuildTestRig(scene, character.GetTransform());
    character.AddComponent<Skeleton>();
    animator = &character.AddComponent<Animator>();
    controller = &character.AddComponent<PlayerController>();
    held_ = test::HoldClip("Idle", 1.f, true, HumanBone::Hips, glm::vec3(0.f));
    test::ControllerBuilder builder;
    builder.State("Idle", held_.get());
    animator->SetController(builder.Build());
  }

  // Dereferences without a check, so it may be asked only for bones that the test rig has.
  Transform& Bone(HumanBone bone) const { return *animator->GetBoneTransform(bone); }
  // The record goes to every listener on the level's bus; owner says which enemy it is meant for.
  void Post(int weaponType, PlayerController* owner, bool shieldSetup = false) {
    level_->MessagesBus().Publish(EnemySetWeaponType{weaponType, false, shieldSetup, true, owner});
  }
  // Updates the animator alone and runs no scene frame, so objects passed to Destroy are not
  // cleared away by it.
  void Step() { animator->Update(0.1f); }

  Scene scene;
  Object& character = scene.CreateObject("Enemy");
  Animator* animator = nullptr;
  PlayerController* controller = nullptr;

 private:
  GameLevel* level_ = nullptr;
  std::unique_ptr<AnimationClip> held_;
};

// The test rig's right hand hangs at (0.2, 0.9, 0); a two-handed weapon held in it reaches across the body,
// and its grip point lies in front of the chest, within the left arm's reach.
class PlayerIKTest : public CharacterRig {
 public:
  // With an unrotated, unscaled hand the offsets add up to a grip at (0.2 - 0.2, 0.9 + 0.2, 0.3) =
  // (0, 1.1, 0.3). The second controller serves only as an addressee for records that this
  // character must ignore.
  PlayerIKTest() {
    Object& sword = scene.CreateObject("Great Sword", &Bone(HumanBone::RightHand));
    sword.GetTransform().SetLocalPosition({-0.2f, 0.2f, 0.f});
    grip = &scene.CreateObject("Grip", &sword.GetTransform()).AddComponent<TwoHandedGripPoint>();
    grip->GetTransform().SetLocalPosition({0.f, 0.f, 0.3f});
    ik = &character.AddComponent<PlayerIK>();
    other = &scene.CreateObject("Other Enemy").AddComponent<PlayerController>();
  }

  float GripWeight() const { return animator->GetIKPositionWeight(IkGoal::LeftHand); }

  TwoHandedGripPoint* grip = nullptr;
  PlayerIK* ik = nullptr;
  PlayerController* other = nullptr;
};

TEST_F(PlayerIKTest, TheLeftHandGripsTheTwoHandedWeaponAndLetsGoForAnotherType) {
  EXPECT_EQ(ik->Controller(), controller);
  // Taken before any IK has run, so it is the position the hand must return to once the weight is
  // 0 again.
  const glm::vec3 rest = Bone(HumanBone::LeftHand).Position();
  Post(4, controller);
  Step();
  EXPECT_EQ(GripWeight(), 1.f);
  ExpectNear(animator->GetIKPosition(IkGoal::LeftHand), grip->GetTransform().Position());
  ExpectNear(Bone(HumanBone::LeftHand).Position(), grip->GetTransform().Position());

  // Taking the shield off carries weapon type 0.
  Post(0, controller);
  Step();
  EXPECT_EQ(GripWeight(), 0.f);
  ExpectNear(Bone(HumanBone::LeftHand).Position(), rest);
}

// Records are posted in order before a single step; weight is what the left hand must have after
// it. A record whose own is false is addressed to the other enemy.
struct GripCase {
  const char* name;
  struct Record {
    int weaponType;
    bool own;
    bool shieldSetup;
  };
  std::vector<Record> records;
  float weight;
};

void PrintTo(const GripCase& c, std::ostream* os) {
  std::vector<int> types;
  // Records for the other enemy print as -1 whatever their type: the last case in the list shows
  // 4, -1.
  for (const GripCase::Record& record : c.records) types.push_back(record.own ? record.weaponType : -1);
  test::PrintFields(os, "name", c.name, "types (-1: another's)", types, "weight", c.weight);
}

class PlayerIKGrip : public PlayerIKTest, public ::testing::WithParamInterface<GripCase> {};

TEST_P(PlayerIKGrip, FollowsTheLastWeaponTypeOfItsOwnEnemy) {
  for (const GripCase::Record& record : GetParam().records)
    Post(record.weaponType, record.own ? controller : other, record.shieldSetup);
  Step();
  // The two weights are separate: the first is what the records ask for, the second is what the
  // animator was given in the IK pass. They differ when there is nothing to grip, as a test below
  // shows.
  EXPECT_EQ(ik->TargetWeight(), GetParam().weight);
  EXPECT_EQ(GripWeight(), GetParam().weight);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PlayerIKGrip,
    ::testing::Values(GripCase{"none", {}, 0.f}, GripCase{"two-handed", {{4, true, false}}, 1.f},
                      GripCase{"one-handed", {{1, true, false}}, 0.f},
                      GripCase{"shield after two-handed", {{4, true, false}, {5, true, true}}, 0.f},
                      GripCase{"two-handed after shield", {{5, true, true}, {4, true, false}}, 1.f},
                      GripCase{"another enemy's two-handed", {{4, false, false}}, 0.f},
                      GripCase{
                          "another enemy's fists keep the grip", {{4, true, false}, {0, false, false}}, 1.f}),
    test::ByName{});

TEST_F(PlayerIKTest, ASetTargetWinsOverTheWeaponsGripPoint) {
  Object& target = scene.CreateObject("Target", &character.GetTransform());
  // About 0.11 away from the weapon's grip point, far more than the tolerance, so the hand's
  // position tells which of the two was used.
  target.GetTransform().SetLocalPosition({0.f, 1.2f, 0.35f});
  ik->twoHandedIKTarget = &target.GetTransform();
  Post(4, controller);
  Step();
  ExpectNear(Bone(HumanBone::LeftHand).Position(), target.GetTransform().Position());
}

TEST_F(PlayerIKTest, WithoutAGripPointTheHandStaysWhereTheAnimationPutsIt) {
  scene.Destroy(grip->GetObject());
  // The destroyed grip leaves the hierarchy only with a scene frame. Without this line it would
  // still hang below the hand when the record arrives.
  scene.RunFrame();
  const glm::vec3 rest = Bone(HumanBone::LeftHand).Position();
  Post(4, controller);
  Step();
  EXPECT_EQ(ik->TargetWeight(), 1.f);
  EXPECT_EQ(GripWeight(), 0.f);
  ExpectNear(Bone(HumanBone::LeftHand).Position(), rest);
}

// A weapon thrown out of the hand this frame still hangs below the character; the new one is gripped.
TEST_F(PlayerIKTest, ANewWeaponsGripPointReplacesTheOneOnItsWayOut) {
  Post(4, controller);
  Step();
  Object& next = scene.CreateObject("Battle Axe", &Bone(HumanBone::RightHand));
  next.GetTransform().SetLocalPosition({-0.15f, 0.25f, 0.f});
  auto& nextGrip = scene.CreateObject("Grip", &next.GetTransform()).AddComponent<TwoHandedGripPoint>();
  nextGrip.GetTransform().SetLocalPosition({0.f, 0.f, 0.25f});
  // In contrast to the test above, no scene frame follows, so the old point and the new one are
  // both below the hand when the second record is posted.
  scene.Destroy(grip->GetObject());
  Post(4, controller);
  Step();
  ExpectNear(Bone(HumanBone::LeftHand).Position(), nextGrip.GetTransform().Position());
}

class PlayerControllerIKTest : public CharacterRig {
 public:
  PlayerControllerIKTest() { look = &character.AddComponent<PlayerControllerIK>(); }

  // The angle (degrees) between the head's forward and the direction from the head to the look point.
  float AngleToLookPoint() const {
    const Transform& head = Bone(HumanBone::Head);
    const glm::vec3 toPoint = math::Normalize(look->LookPoint() - head.Position());
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
    // hence the clamp. The look point must not coincide with the head, or there is no direction to
    // measure.
    return glm::degrees(std::acos(std::clamp(glm::dot(head.Forward(), toPoint), -1.f, 1.f)));
  }

  PlayerControllerIK* look = nullptr;
};

struct LookCase {
  const char* name;
  float weight;
  // The share of the turn toward the point that is left.
  float left;
};

void PrintTo(const LookCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "weight", c.weight, "left", c.left);
}

class PlayerControllerIKLook : public PlayerControllerIKTest,
                               public ::testing::WithParamInterface<LookCase> {};

// The head turns the weight's share of the way toward the look point.
TEST_P(PlayerControllerIKLook, TurnsTheHeadByTheLookWeight) {
  // Puts the head into its animated pose first, since the look point is placed relative to it.
  Step();
  // 45 degrees to the side of straight ahead, at head height.
  const Transform& head = Bone(HumanBone::Head);
  // Equal offsets to the side and ahead give atan(2 / 2) = 45 degrees. With weight 0.5 the step
  // then leaves 45 * 0.5 = 22.5.
  look->SetLookPoint(head.Position() + glm::vec3(2.f, 0.f, 2.f));
  look->SetLookWeight(GetParam().weight);
  EXPECT_NEAR(AngleToLookPoint(), 45.f, 0.01f);
  Step();
  EXPECT_NEAR(AngleToLookPoint(), 45.f * GetParam().left, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Weights, PlayerControllerIKLook,
                         ::testing::Values(LookCase{"off", 0.f, 1.f}, LookCase{"half", 0.5f, 0.5f},
                                           LookCase{"full", 1.f, 0.f}),
                         test::ByName{});

TEST_F(PlayerControllerIKTest, ForceUpdateAdvancesTheAnimatorByTwoHundredthsOfASecondAtOnce) {
  EXPECT_EQ(look->animator, animator) << "taken from its own object";
  const float before = animator->GetCurrentAnimatorStateInfo().normalizedTime;
  look->SetLookPoint(Bone(HumanBone::Head).Position() + glm::vec3(0.f, 1.f, 1.f));
  look->SetLookWeight(1.f);
  look->ForceUpdate();
  const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
  // normalizedTime counts in clip lengths, so the difference is multiplied by the state's length
  // to get seconds. Step is not called in this test, so the advance comes from ForceUpdate alone.
  EXPECT_NEAR((state.normalizedTime - before) * state.length, PlayerControllerIK::kForceUpdateSeconds, 1e-6f);
  // The IK pass ran with it.
  EXPECT_NEAR(AngleToLookPoint(), 0.f, 0.1f);
}

}  // namespace
}  // namespace fl
