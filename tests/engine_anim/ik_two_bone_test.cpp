/*
 * Checks the two-bone IK solver and LookAt by where the transforms end up in world space. A small
 * chain with known lengths covers goals in reach, too far and too near, part weights and the side
 * the middle joint bends to. The same solver then runs on the arm and leg of the humanoid rig. The
 * LookAt tests turn one object toward a target, with the cases where the direction is opposite or
 * has no length.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/anim/ik.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine_anim/humanoid_rig_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

constexpr float kReach = 1e-3f;

// A limb hanging from (0, 1, 0): upper bone 0.5 long, lower bone 0.4, the end below it, the middle joint
// bent by `bend` degrees of pitch (negative: the end swings forward, the middle joint points back).
class TwoBoneChain {
 public:
  // The initialisers follow the order of the members, so each parent exists before its child asks
  // for its transform.
  explicit TwoBoneChain(float bend = 0.f)
      : root_(scene_.CreateObject("Root")),
        upper_(scene_.CreateObject("Upper", &root_.GetTransform())),
        lower_(scene_.CreateObject("Lower", &upper_.GetTransform())),
        end_(scene_.CreateObject("End", &lower_.GetTransform())) {
    upper_.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    lower_.GetTransform().SetLocalPosition({0.f, -0.5f, 0.f});
    // The lower bone hangs along its own -Y, so this pitch alone sets the bend; at 0 the chain is
    // straight and 0.9 long.
    lower_.GetTransform().SetLocalEulerAngles({bend, 0.f, 0.f});
    end_.GetTransform().SetLocalPosition({0.f, -0.4f, 0.f});
  }

  Transform& Upper() { return upper_.GetTransform(); }
  Transform& Lower() { return lower_.GetTransform(); }
  Transform& End() { return end_.GetTransform(); }
  void Solve(const glm::vec3& goal, float weight = 1.f) {
    SolveTwoBoneIk(Upper(), Lower(), End(), goal, weight);
  }

 private:
  // Declared before the references, which are initialised from objects it creates.
  Scene scene_;
  Object& root_;
  Object& upper_;
  Object& lower_;
  Object& end_;
};

struct ReachCase {
  const char* name;
  float bend;
  glm::vec3 goal;
};

// GoogleTest finds this by argument-dependent lookup to print a failing case, so it has to stay in
// the namespace of the struct.
void PrintTo(const ReachCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "bend", c.bend, "goal", c.goal);
}

class TwoBoneIkReachTest : public ::testing::TestWithParam<ReachCase> {};

// Reaching the goal is not enough: a solver that moved the joints instead of turning them would
// pass the first check and fail the two on the lengths.
TEST_P(TwoBoneIkReachTest, TheEndReachesTheGoalAndTheBonesKeepTheirLengths) {
  TwoBoneChain chain(GetParam().bend);
  chain.Solve(GetParam().goal);
  EXPECT_LT(glm::distance(chain.End().Position(), GetParam().goal), kReach);
  EXPECT_NEAR(glm::distance(chain.Upper().Position(), chain.Lower().Position()), 0.5f, kReach);
  EXPECT_NEAR(glm::distance(chain.Lower().Position(), chain.End().Position()), 0.4f, kReach);
}

// The goals keep within 0.1 (0.5 - 0.4) and 0.9 (0.5 + 0.4) of the root at (0, 1, 0). "Just in
// reach" is sqrt(0.3² + 0.8²), about 0.85 away; "as near as the chain folds" is right at 0.1. In
// "folding up" the goal lies on the straight chain's own line, so neither the pose nor the goal
// says which way to bend.
INSTANTIATE_TEST_SUITE_P(
    Goals, TwoBoneIkReachTest,
    ::testing::Values(ReachCase{"bent chain goal in front", -40.f, {0.f, 0.8f, 0.5f}},
                      ReachCase{"bent chain goal off to the side", -40.f, {0.4f, 0.5f, 0.3f}},
                      ReachCase{"bent chain goal behind and high", -60.f, {0.f, 1.3f, -0.4f}},
                      ReachCase{"straight chain goal in front", 0.f, {0.f, 0.6f, 0.6f}},
                      ReachCase{"straight chain goal just in reach", 0.f, {0.3f, 0.2f, 0.f}},
                      ReachCase{"goal on the line folding up", 0.f, {0.f, 0.5f, 0.f}},
                      ReachCase{"goal as near as the chain folds", -30.f, {0.f, 0.9f, 0.f}}),
    test::ByName{});

// The goal is about 2.3 from the root, far past the 0.9 the chain spans. The joints must then lie
// on the line to it, at 0.5 and 0.9 from the root.
TEST(TwoBoneIk, AGoalOutOfReachStretchesTheChainStraightTowardIt) {
  TwoBoneChain chain(-50.f);
  const glm::vec3 goal{2.f, 1.5f, 1.f};
  chain.Solve(goal);
  const glm::vec3 root = chain.Upper().Position();
  const glm::vec3 toward = glm::normalize(goal - root);
  EXPECT_LT(glm::distance(chain.Lower().Position(), root + toward * 0.5f), kReach);
  EXPECT_LT(glm::distance(chain.End().Position(), root + toward * 0.9f), kReach);
}

TEST(TwoBoneIk, AGoalNearerThanTheChainFoldsIsMetAsNearAsItCanBe) {
  TwoBoneChain chain(-30.f);
  // Only 0.01 from the root, well inside the 0.1 that the difference of the bone lengths leaves.
  chain.Solve({0.f, 1.f, 0.01f});
  // Fully folded the end lies 0.1 from the root, on the side of the goal.
  EXPECT_NEAR(glm::distance(chain.End().Position(), chain.Upper().Position()), 0.1f, kReach);
  EXPECT_GT(chain.End().Position().z, 0.f);
}

// The goal is within reach and away from the end, so any weight above zero would have moved the
// bones. The comparison is exact: even a rounding change counts as a failure.
TEST(TwoBoneIk, WeightZeroLeavesThePoseAsItWas) {
  TwoBoneChain chain(-40.f);
  const glm::quat upper = chain.Upper().LocalRotation();
  const glm::quat lower = chain.Lower().LocalRotation();
  chain.Solve({0.3f, 0.9f, 0.4f}, 0.f);
  EXPECT_EQ(chain.Upper().LocalRotation(), upper);
  EXPECT_EQ(chain.Lower().LocalRotation(), lower);
}

TEST(TwoBoneIk, APartWeightStopsPartWay) {
  TwoBoneChain solved(-40.f);
  TwoBoneChain half(-40.f);
  const glm::vec3 start = half.End().Position();
  const glm::vec3 goal{0.f, 0.9f, 0.6f};
  solved.Solve(goal);
  half.Solve(goal, 0.5f);
  // Each bone turns half of its full turn.
  const float fullTurn = glm::angle(solved.Upper().LocalRotation());
  // The upper bone starts without rotation, so the angle of its local rotation is the turn the
  // solver gave it. The lower bone starts at -40 degrees and could not be read this way.
  EXPECT_NEAR(glm::angle(half.Upper().LocalRotation()), fullTurn * 0.5f, 1e-3f);
  const float travelled = glm::distance(half.End().Position(), start);
  // Half of the turn at each joint does not put the end halfway along a straight path, so the test
  // only asks that at least a tenth of the way is covered and a tenth is left.
  EXPECT_GT(travelled, 0.1f * glm::distance(goal, start));
  EXPECT_GT(glm::distance(half.End().Position(), goal), 0.1f * glm::distance(goal, start));
}

TEST(TwoBoneIk, TheMiddleJointKeepsPointingTheWayItBends) {
  // Bent with the end forward, the middle joint points back (-Z) from the root-end line.
  TwoBoneChain chain(-60.f);
  const glm::vec3 goal{0.f, 0.7f, 0.45f};
  chain.Solve(goal);
  const glm::vec3 root = chain.Upper().Position();
  const glm::vec3 line = glm::normalize(goal - root);
  const glm::vec3 offset = chain.Lower().Position() - root;
  // Taking away the part of the offset that runs along the line leaves the joint's distance from
  // it, with its direction.
  const glm::vec3 across = offset - line * glm::dot(offset, line);
  // Still in the plane the chain bent in (x = 0), on the same side: behind and below the line.
  EXPECT_NEAR(chain.Lower().Position().x, 0.f, kReach);
  // The goal is about 0.54 from the root, which puts the joint of a 0.5 and 0.4 chain about 0.35
  // off the line. The bound also makes sure the sign of z below is not read from noise.
  EXPECT_GT(glm::length(across), 0.05f);
  EXPECT_LT(across.z, 0.f);
}

TEST(TwoBoneIk, AGoalOffThePlaneKeepsTheJointOnItsSide) {
  TwoBoneChain chain(-60.f);
  chain.Solve({0.5f, 0.6f, 0.2f});
  // The middle joint pointed back (-Z) and still does; it did not flip forward.
  EXPECT_LT(chain.Lower().Position().z, chain.Upper().Position().z);
}

// The lower bone is a grandchild of the upper one here, so a turn meant for it has to be expressed
// in the holder's frame, not in the upper bone's.
TEST(TwoBoneIk, ReachesThroughAnObjectBetweenTheBones) {
  Scene scene;
  Object& upper = scene.CreateObject("Upper");
  upper.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
  // A turned holder between upper and lower bone, as a twist joint would be.
  Object& holder = scene.CreateObject("Holder", &upper.GetTransform());
  holder.GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
  // The 10 degrees of roll put a kink between the two 0.25 offsets, so the joints are slightly
  // less than 0.5 apart. The length has to come from their positions, not from a sum of local
  // offsets.
  holder.GetTransform().SetLocalEulerAngles({0.f, 40.f, 10.f});
  Object& lower = scene.CreateObject("Lower", &holder.GetTransform());
  lower.GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
  lower.GetTransform().SetLocalEulerAngles({-30.f, 0.f, 0.f});
  Object& end = scene.CreateObject("End", &lower.GetTransform());
  end.GetTransform().SetLocalPosition({0.f, -0.4f, 0.f});
  const glm::vec3 goal{0.2f, 0.6f, 0.4f};
  SolveTwoBoneIk(upper.GetTransform(), lower.GetTransform(), end.GetTransform(), goal, 1.f);
  EXPECT_LT(glm::distance(end.GetTransform().Position(), goal), kReach);
}

using HumanoidIkTest = test::HumanoidRigTest;

TEST_F(HumanoidIkTest, TheHandReachesAPointInFrontOfTheChest) {
  // The arms hang straight at rest; the elbow bends down and back, the way it already points.
  const glm::vec3 goal{0.2f, 1.3f, 0.45f};
  SolveTwoBoneIk(Bone(HumanBone::RightUpperArm), Bone(HumanBone::RightLowerArm), Bone(HumanBone::RightHand),
                 goal, 1.f);
  EXPECT_LT(glm::distance(Bone(HumanBone::RightHand).Position(), goal), kReach);
  const glm::vec3 elbow = Bone(HumanBone::RightLowerArm).Position();
  // 1.64 is the height of the shoulder, so the bound is the midpoint between shoulder and goal:
  // (1.64 + 1.3) / 2 = 1.47. An elbow bent upward would lie above it.
  EXPECT_LT(elbow.y, (1.64f + goal.y) * 0.5f);
  EXPECT_LT(elbow.z, goal.z);
}

// With a hip 0.9 high, as the proportions test in skeleton_rig_test.cpp has it, the goal is about
// 0.67 away. The leg measures 0.85 there, so the knee has to bend.
TEST_F(HumanoidIkTest, TheFootStepsOntoARaisedGoal) {
  const glm::vec3 goal{0.12f, 0.25f, 0.15f};
  SolveTwoBoneIk(Bone(HumanBone::RightUpperLeg), Bone(HumanBone::RightLowerLeg), Bone(HumanBone::RightFoot),
                 goal, 1.f);
  EXPECT_LT(glm::distance(Bone(HumanBone::RightFoot).Position(), goal), kReach);
}

TEST(LookAt, TurnsTheForwardTowardTheTarget) {
  Scene scene;
  Object& body = scene.CreateObject("Body");
  // The turned parent makes world and local rotation differ. Writing the wanted world rotation
  // straight into the head's local one would leave it facing -X instead of +X.
  body.GetTransform().SetLocalEulerAngles({0.f, 180.f, 0.f});
  Object& head = scene.CreateObject("Head", &body.GetTransform());
  head.GetTransform().SetLocalPosition({0.f, 1.8f, 0.f});
  const glm::vec3 target{3.f, 1.8f, 0.f};
  LookAt(head.GetTransform(), target, 1.f);
  const glm::vec3 forward = head.GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1.f, 1e-4f);
  EXPECT_NEAR(forward.y, 0.f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.f, 1e-4f);
  // The turn is the shortest one: the head's up stays up.
  EXPECT_NEAR(head.GetTransform().Up().y, 1.f, 1e-4f);
}

struct LookWeightCase {
  const char* name;
  float weight;
  float turnedDegrees;
};

void PrintTo(const LookWeightCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "weight", c.weight, "turnedDegrees", c.turnedDegrees);
}

class LookAtWeightTest : public ::testing::TestWithParam<LookWeightCase> {};

TEST_P(LookAtWeightTest, TurnsThatShareOfTheWay) {
  Scene scene;
  Object& head = scene.CreateObject("Head");
  // The target lies 90 degrees to the right of the forward.
  LookAt(head.GetTransform(), {2.f, 0.f, 0.f}, GetParam().weight);
  const glm::vec3 forward = head.GetTransform().Forward();
  // Measured from +Z toward +X, so an unturned head gives 0 and one facing the target gives 90. An
  // unclamped weight of 3 would turn 270 degrees and read as -90.
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), GetParam().turnedDegrees, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Weights, LookAtWeightTest,
                         ::testing::Values(LookWeightCase{"none", 0.f, 0.f},
                                           LookWeightCase{"half", 0.5f, 45.f},
                                           LookWeightCase{"full", 1.f, 90.f},
                                           LookWeightCase{"above one is full", 3.f, 90.f}),
                         test::ByName{});

// The head faces +X and the target lies along -X, so every axis across the forward gives an
// equally short turn. Pitching over would face the target too but end upside down, which is why
// the up vector is checked.
TEST(LookAt, ATargetRightBehindTurnsTheHeadRoundUpright) {
  Scene scene;
  Object& head = scene.CreateObject("Head");
  head.GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  LookAt(head.GetTransform(), {-3.f, 0.f, 0.f}, 1.f);
  EXPECT_NEAR(head.GetTransform().Forward().x, -1.f, 1e-4f);
  EXPECT_NEAR(head.GetTransform().Up().y, 1.f, 1e-4f);
}

// The direction to the target has zero length here, and normalising it would put NaN into the
// rotation. The rotation must come back exactly as it was.
TEST(LookAt, ATargetAtTheBoneItselfLeavesItAlone) {
  Scene scene;
  Object& head = scene.CreateObject("Head");
  head.GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
  head.GetTransform().SetLocalEulerAngles({10.f, 20.f, 0.f});
  const glm::quat before = head.GetTransform().LocalRotation();
  LookAt(head.GetTransform(), {1.f, 2.f, 3.f}, 1.f);
  EXPECT_EQ(head.GetTransform().LocalRotation(), before);
}

}  // namespace
}  // namespace fl
