// What the animator writes from its clips: bones, blend trees, layers, parameter curves, root motion, events
// and the IK pass.
#include <gtest/gtest.h>

#include "engine/core/curve.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "tests/engine_anim/animator_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

constexpr float kTolerance = 1e-4f;

class AnimatorPoseTest : public test::AnimatorTest {
 protected:
  // The rig is complete before a test body sets a controller.
  AnimatorPoseTest() { AddRig(); }

  glm::vec3 BonePosition(HumanBone bone) const { return animator_.GetBoneTransform(bone)->Position(); }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(AnimatorPoseTest, AHumanoidPosedAtAKnownTimeHasItsHandWhereTheClipPutsIt) {
  // Over one second the right arm swings from hanging down to pointing forward.
  controller_.State("Reach", Keep(test::TurnClip("Reach", 1.f, false, HumanBone::RightUpperArm,
                                                 glm::vec3(0.f), {-90.f, 0.f, 0.f})));
  character_.GetTransform().SetPosition({0.f, 0.f, 2.f});
  character_.GetTransform().SetRotation(math::FromEuler({0.f, 90.f, 0.f}));
  animator_.SetController(controller_.Build());
  // Half of the one second clip turns the arm by 45 degrees in a single step.
  animator_.Update(0.5f);
  // The shoulder joint sits 0.2 m right of and 1.5 m above the root; the 0.6 m arm is 45° forward of down.
  // Facing +X, the character's right is -Z and its forward +X.
  const float along = 0.6f * 0.70710678f;
  // In numbers: x = 0.424, height 1.5 - 0.424 = 1.076 and z = 1.8.
  ExpectNear(BonePosition(HumanBone::RightHand), {along, 1.5f - along, 2.f - 0.2f});
}

TEST_F(AnimatorPoseTest, ABlendTreeMixesByItsParameterAndKeepsItsMotionsInStep) {
  controller_.Parameter("Mix", AnimatorParameterType::Float);
  AnimatorState& state = controller_.State("Mixed", nullptr);
  const AnimationClip* slow =
      Keep(test::HoldClip("Slow", 2.f, true, HumanBone::RightUpperArm, glm::vec3(0.f)));
  const AnimationClip* fast =
      Keep(test::HoldClip("Fast", 1.f, true, HumanBone::RightUpperArm, {80.f, 0.f, 0.f}));
  // The leading 0 is the index of "Mix", the first parameter added. The thresholds 0 and 1 make a
  // value of 0.5 weigh both clips equally.
  state.blendTree = BlendTree{0, {{slow, 0.f}, {fast, 1.f}}};
  animator_.SetController(controller_.Build());
  animator_.SetFloat("Mix", 0.5f);
  // The mixed length is 0.5 * 2 + 0.5 * 1 = 1.5 s, so 0.75 s is half way. Both motions share that
  // fraction, which puts the slow clip at 1 s and the fast one at 0.5 s.
  animator_.Update(0.75f);
  EXPECT_NEAR(BoneAngle(HumanBone::RightUpperArm), 40.f, 0.01f);
  const AnimatorStateInfo mixed = animator_.GetCurrentAnimatorStateInfo();
  EXPECT_FLOAT_EQ(mixed.length, 1.5f) << "the weighted mean of 2 s and 1 s";
  EXPECT_FLOAT_EQ(mixed.normalizedTime, 0.5f);

  animator_.SetFloat("Mix", -1.f);
  // A step of zero applies the new parameter without moving time on.
  animator_.Update(0.f);
  EXPECT_NEAR(BoneAngle(HumanBone::RightUpperArm), 0.f, 0.01f)
      << "below the first threshold: its motion alone";
  EXPECT_FLOAT_EQ(animator_.GetCurrentAnimatorStateInfo().length, 2.f);
}

TEST_F(AnimatorPoseTest, ALayerAboveOverridesOnlyItsMaskedBonesByItsWeight) {
  auto arms = std::make_unique<AnimationClip>();
  arms->name = "Arms Up";
  // The clip raises both arms but the mask below names only the right one, so the left arm shows
  // whether the mask is kept.
  arms->bones = {{HumanBone::RightUpperArm, {{0.f, math::FromEuler({80.f, 0.f, 0.f})}}, {}},
                 {HumanBone::LeftUpperArm, {{0.f, math::FromEuler({80.f, 0.f, 0.f})}}, {}}};
  controller_.State("Still", Keep(test::HoldClip("Still", 1.f, true, HumanBone::Hips, glm::vec3(0.f))));
  BoneMask rightArm;
  rightArm.set(BoneIndex(HumanBone::RightUpperArm));
  controller_.AddLayer("Arms", 0.5f, rightArm);
  controller_.State("Raise", Keep(std::move(arms)), "", 1);
  animator_.SetController(controller_.Build());
  animator_.Update(0.1f);
  // Half the layer's 80 degrees over a base that leaves the arm at rest.
  EXPECT_NEAR(BoneAngle(HumanBone::RightUpperArm), 40.f, 0.01f);
  EXPECT_NEAR(BoneAngle(HumanBone::LeftUpperArm), 0.f, 0.01f);
}

TEST_F(AnimatorPoseTest, ParameterCurvesSetTheirFloatByThePlayingClipsWeights) {
  controller_.Parameter("Hand", AnimatorParameterType::Float);
  auto rising = test::HoldClip("Rising", 1.f, false, HumanBone::Hips, glm::vec3(0.f));
  rising->parameters.push_back({"Hand", Curve::Linear(0.f, 0.f, 1.f, 1.f)});
  auto low = test::HoldClip("Low", 1.f, false, HumanBone::Hips, glm::vec3(0.f));
  low->parameters.push_back({"Hand", Curve::Constant(0.f, 1.f, -1.f)});
  controller_.State("Rising", Keep(std::move(rising)));
  controller_.State("Low", Keep(std::move(low)));
  animator_.SetController(controller_.Build());
  animator_.Update(0.5f);
  EXPECT_NEAR(animator_.GetFloat("Hand"), 0.5f, kTolerance);

  animator_.CrossFadeInFixedTime("Low", 1.f);
  // The fade has run a quarter of its one second, so the sum is 0.75 * 0.75 - 0.25 * 1 = 0.3125.
  animator_.Update(0.25f);  // Rising at 0.75 with weight 0.75, Low with 0.25
  EXPECT_NEAR(animator_.GetFloat("Hand"), 0.75f * 0.75f - 0.25f, kTolerance);
}

TEST_F(AnimatorPoseTest, PropertyTracksMoveObjectsBelowTheAnimatorByTheClipsWeights) {
  Object& lid = scene_.CreateObject(
      "Lid", &scene_.CreateObject("Chest Box", &character_.GetTransform()).GetTransform());
  auto open = test::HoldClip("Open", 1.f, false, HumanBone::Hips, glm::vec3(0.f));
  // The path runs down from the Animator's own object, through the box to the lid, by object name.
  open->tracks.push_back({"Chest Box/Lid", ClipProperty::LocalEulerX, Curve::Linear(0.f, 0.f, 1.f, -100.f)});
  open->tracks.push_back({"", ClipProperty::GroupAlpha, Curve::Constant(0.f, 1.f, 0.f)});
  controller_.State("Open", Keep(std::move(open)));
  controller_.State("Still", nullptr);
  animator_.SetController(controller_.Build());
  animator_.Update(0.5f);
  // Half way to -100 degrees is -50, which the unsigned angle reports as 50.
  EXPECT_NEAR(math::Angle(math::Identity(), lid.GetTransform().LocalRotation()), 50.f, 0.01f);

  animator_.CrossFadeInFixedTime("Still", 1.f);
  // The clip is now at 0.75 s, or 75 degrees. Its weight in the fade is also 0.75, and scaling by
  // it would give 56.25, which the check rules out.
  animator_.Update(0.25f);
  EXPECT_NEAR(math::Angle(math::Identity(), lid.GetTransform().LocalRotation()), 75.f, 0.01f)
      << "the only clip driving the lid sets it alone";
}

// A clip moving the root 2 m forward over one second.
std::unique_ptr<AnimationClip> WalkClip(bool loop) {
  auto clip = test::HoldClip("Walk", 1.f, loop, HumanBone::Hips, glm::vec3(0.f));
  // The root's motion has its own keys, apart from the bones: 2 m along +Z, which is forward in
  // the character's own space.
  clip->rootMotion.position = {{0.f, glm::vec3(0.f)}, {1.f, {0.f, 0.f, 2.f}}};
  return clip;
}

struct RootMotionCase {
  const char* name;
  bool loop;
  int steps;  // of 0.1 s
  float distance;
};
void PrintTo(const RootMotionCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "loop", c.loop, "steps", c.steps, "distance", c.distance);
}

// The fixture already has a base class, so the parameter comes in through the interface.
class AnimatorRootMotionTest : public AnimatorPoseTest, public testing::WithParamInterface<RootMotionCase> {};

TEST_P(AnimatorRootMotionTest, TheStepsSumToTheClipsTotalAlongTheCharactersFacing) {
  const RootMotionCase& c = GetParam();
  controller_.State("Walk", Keep(WalkClip(c.loop)));
  // After this quarter turn the character faces +X, so forward motion has to show up in x.
  character_.GetTransform().SetRotation(math::FromEuler({0.f, 90.f, 0.f}));
  animator_.SetController(controller_.Build());
  // 15 steps run half a second past the end of a clip that does not loop and still give 2 m; 25
  // steps make 2.5 loops of 2 m, which is 5 m.
  for (int step = 0; step < c.steps; ++step) animator_.Update(0.1f);
  ExpectNear(character_.GetTransform().Position(), {c.distance, 0.f, 0.f}, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorRootMotionTest,
                         testing::Values(RootMotionCase{"stops at the end of a clip that does not loop",
                                                        false, 15, 2.f},
                                         RootMotionCase{"each loop adds the whole clip", true, 25, 5.f}),
                         test::ByName{});

struct MoveListener {
  glm::vec3 moved{0.f};
  int calls = 0;
  void OnMove(const glm::vec3& position, const glm::quat& /*rotation*/) {
    // The listener receives steps and not positions, so their sum is the whole way moved.
    moved += position;
    ++calls;
  }
};

TEST_F(AnimatorPoseTest, ARootMotionListenerGetsTheDeltasAndTheAnimatorMovesNothing) {
  controller_.State("Walk", Keep(WalkClip(false)));
  MoveListener listener;
  // Registered by address, so the listener has to stay alive while the Animator is updated.
  animator_.onAnimatorMove.Add(&listener, &MoveListener::OnMove);
  animator_.SetController(controller_.Build());
  for (int step = 0; step < 10; ++step) animator_.Update(0.1f);
  // One call per update, and the full 2 m arrive here while the character stays where it was.
  EXPECT_EQ(listener.calls, 10);
  ExpectNear(listener.moved, {0.f, 0.f, 2.f}, 1e-3f);
  ExpectNear(character_.GetTransform().Position(), glm::vec3(0.f));
}

class StepCounter : public Component {
 public:
  int steps = 0;
  int starts = 0;
  void Step() { ++steps; }
  void Begin() { ++starts; }
};

TEST_F(AnimatorPoseTest, EventsFireOncePerCrossingOnTheAnimatorsObject) {
  // Clip events find their method by the text registered here, not by its C++ name, and call it on
  // a component of the Animator's object.
  RegisterInvokable<StepCounter>("AnimatorTestStep", &StepCounter::Step);
  RegisterInvokable<StepCounter>("AnimatorTestBegin", &StepCounter::Begin);
  auto clip = test::HoldClip("Steps", 1.f, true, HumanBone::Hips, glm::vec3(0.f));
  clip->events = {{0.f, "AnimatorTestBegin"}, {0.5f, "AnimatorTestStep"}};
  controller_.State("Steps", Keep(std::move(clip)));
  auto& counter = character_.AddComponent<StepCounter>();
  animator_.SetController(controller_.Build());
  // The step event is crossed at 0.5, 1.5 and 2.5 s, the start event at 0, 1 and 2 s. Ending at
  // 2.6 s keeps the last crossing clear of rounding in the summed steps.
  for (int step = 0; step < 26; ++step) animator_.Update(0.1f);  // 2.6 loops
  EXPECT_EQ(counter.steps, 3);
  EXPECT_EQ(counter.starts, 3) << "at the start and at each wrap";
}

struct IkListener {
  Animator* animator = nullptr;
  glm::vec3 goal{0.f};
  glm::vec3 look{0.f};
  std::vector<int> layers;
  // Goals and weights are set anew in each call, with weight 1 asking for the target in full. The
  // layer numbers are kept in the order of the calls.
  void OnIk(int layer) {
    layers.push_back(layer);
    animator->SetIKPositionWeight(IkGoal::RightHand, 1.f);
    animator->SetIKPosition(IkGoal::RightHand, goal);
    animator->SetLookAtWeight(1.f);
    animator->SetLookAtPosition(look);
  }
};

TEST_F(AnimatorPoseTest, TheIkPassRunsPerLayerThenPullsTheHandAndTurnsTheHead) {
  // The elbow bends a little forward, so the arm has a plane to fold in.
  controller_.State("Bent",
                    Keep(test::HoldClip("Bent", 1.f, true, HumanBone::RightLowerArm, {-20.f, 0.f, 0.f})));
  // Layers 1 and 2 have empty masks and states without clips, so they add nothing to the pose and
  // serve only to show which layers call the listener.
  controller_.AddLayer("Upper", 1.f, BoneMask()).ikPass = false;
  controller_.State("Empty", nullptr, "", 1);
  controller_.AddLayer("Top", 1.f, BoneMask());
  controller_.State("Empty", nullptr, "", 2);
  IkListener listener;
  listener.animator = &animator_;
  // The shoulder is at (0.2, 1.5, 0), so the goal lies about 0.42 m away, within the arm's 0.6 m,
  // and the hand can meet it exactly.
  listener.goal = {0.2f, 1.2f, 0.3f};
  listener.look = {2.f, 1.8f, 2.f};
  animator_.onAnimatorIK.Add(&listener, &IkListener::OnIk);
  animator_.SetController(controller_.Build());
  animator_.Update(0.1f);
  // Layer 1 has its pass switched off and is left out; the others call in rising order.
  EXPECT_EQ(listener.layers, (std::vector<int>{0, 2}));
  ExpectNear(BonePosition(HumanBone::RightHand), listener.goal, 1e-3f);
  const Transform& head = *animator_.GetBoneTransform(HumanBone::Head);
  // The direction is measured from the head's position after the update, so the check holds
  // wherever the pose has put the head.
  ExpectNear(head.Forward(), math::Normalize(listener.look - head.Position()), 1e-3f);
}

}  // namespace
}  // namespace fl
