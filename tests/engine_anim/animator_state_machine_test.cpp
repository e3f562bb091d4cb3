// The layer state machine stepped by hand: triggers, exit times, cross-fades, interruptions, behaviours.
#include <gtest/gtest.h>

#include "tests/engine_anim/animator_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::AnimatorTest;

constexpr auto kTrigger = AnimatorParameterType::Trigger;
constexpr auto kBool = AnimatorParameterType::Bool;

// The default state is an index into the states in the order they were added, so 1 is Run. Setting
// the controller already names that state, but its enter callback waits for the first Update,
// which logs the enter at 0.00 and then spends its whole 0.25 s in the state.
TEST_F(AnimatorTest, StartsInTheDefaultStateWhichEntersAtTheFirstStep) {
  controller_.State("Idle", nullptr);
  controller_.State("Run", nullptr);
  controller_.Layer().defaultState = 1;
  Record(controller_.StateNamed("Run"), "Run");
  animator_.SetController(controller_.Build());
  EXPECT_EQ(CurrentState(), "Run") << "named before the first step";
  EXPECT_TRUE(log_.empty());
  animator_.Update(0.25f);
  EXPECT_EQ(log_, (std::vector<std::string>{"Run enter 0.00", "Run update 0.25"}));
  EXPECT_EQ(CurrentState(), "Run");
  EXPECT_FLOAT_EQ(animator_.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
  EXPECT_FALSE(animator_.IsInTransition());
}

// Both triggers are set before one step. Idle tests only Attack, so that step uses up Attack and
// leaves Jump set for the step after.
TEST_F(AnimatorTest, ATriggerIsConsumedByExactlyTheTransitionThatFires) {
  controller_.Parameter("Attack", kTrigger).Parameter("Jump", kTrigger);
  controller_.State("Idle", nullptr);
  controller_.State("Attack", nullptr);
  controller_.State("Again", nullptr);
  controller_.State("Jump", nullptr);
  controller_.Transition("Idle", "Attack").conditions = {controller_.When("Attack")};
  // Would fire on the next step if Attack had not been consumed.
  controller_.Transition("Attack", "Again").conditions = {controller_.When("Attack")};
  controller_.Transition("Attack", "Jump").conditions = {controller_.When("Jump")};
  animator_.SetController(controller_.Build());
  animator_.Update(0.f);
  animator_.SetTrigger("Attack");
  animator_.SetTrigger("Jump");

  animator_.Update(0.1f);
  EXPECT_EQ(CurrentState(), "Attack");
  // Attack -> Again is listed before Attack -> Jump, so a leftover Attack trigger would end in
  // Again here.
  animator_.Update(0.1f);
  EXPECT_EQ(CurrentState(), "Jump") << "Jump stays set until a transition that tests it fires";
}

// Exit times are in lengths of the source clip. The clip lasts 1 s and a step is 0.25 s, so after
// step n the normalized time is n / 4.
struct ExitTimeCase {
  const char* name;
  bool loop;
  float exitTime;
  int goFromStep;  // steps of 0.25 s; the condition holds from this step on
  int firesAtStep;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const ExitTimeCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "loop", c.loop, "exitTime", c.exitTime, "goFromStep", c.goFromStep,
                    "firesAtStep", c.firesAtStep);
}

// AnimatorTest is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second testing::Test base.
class AnimatorExitTimeTest : public AnimatorTest, public testing::WithParamInterface<ExitTimeCase> {};

TEST_P(AnimatorExitTimeTest, FiresWhenTheSourceReachesItsExitTime) {
  const ExitTimeCase& c = GetParam();
  controller_.Parameter("Go", kBool);
  controller_.State("Swing", Keep(test::HoldClip("Swing", 1.f, c.loop, HumanBone::Hips, glm::vec3(0.f))));
  controller_.State("After", nullptr);
  AnimatorTransition& transition = controller_.Transition("Swing", "After");
  transition.hasExitTime = true;
  transition.exitTime = c.exitTime;
  transition.conditions = {controller_.When("Go")};
  animator_.SetController(controller_.Build());
  // A step of no length enters Swing at time 0, which keeps the step numbers of the cases aligned
  // with the clip time.
  animator_.Update(0.f);
  int firedAt = -1;
  // Stops at the first step that ends in After. Twelve steps are three loops of the clip, and -1
  // is left if the transition has not fired by then.
  for (int step = 1; step <= 12 && firedAt < 0; ++step) {
    // A bool is not used up as a trigger is, so the condition holds on each step from goFromStep
    // on and only the exit time can delay the transition.
    animator_.SetBool("Go", step >= c.goFromStep);
    animator_.Update(0.25f);
    if (CurrentState() == "After") firedAt = step;
  }
  EXPECT_EQ(firedAt, c.firesAtStep);
}

// Without a loop the exit time stays passed: at step 5 the time is 1.25, beyond 0.5, and the
// transition fires at once. With a loop, an exit time up to 1 comes round again: 0.5 is passed at
// step 2 while Go is still false, so the next chance is 1.5, at step 6. An exit time of 1 missed
// at step 4 returns at 2.0, step 8. An exit time of 1.5 lies in the second loop and is first
// reached at step 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorExitTimeTest,
    testing::Values(ExitTimeCase{"once at the exit time", false, 0.75f, 1, 3},
                    ExitTimeCase{"not looping, a late condition still fires", false, 0.5f, 5, 5},
                    ExitTimeCase{"looping, waits for the next loop's exit time", true, 0.5f, 3, 6},
                    ExitTimeCase{"looping, every loop's end", true, 1.f, 5, 8},
                    ExitTimeCase{"looping, a later exit time once", true, 1.5f, 1, 6}),
    test::ByName{});

// Each clip holds one constant angle, so the arm's pitch is a direct reading of the blend weight:
// between 0 and 80 degrees, a weight of 0.25 reads 20.
class AnimatorFadeTest : public AnimatorTest {
 protected:
  AnimatorFadeTest() { AddRig(); }

  // States A, B and C holding the right upper arm pitched by the given angles, in a 1 s loop.
  void ThreeStates(float a, float b, float c) {
    controller_.State("A", Keep(test::HoldClip("A", 1.f, true, HumanBone::RightUpperArm, {a, 0.f, 0.f})));
    controller_.State("B", Keep(test::HoldClip("B", 1.f, true, HumanBone::RightUpperArm, {b, 0.f, 0.f})));
    controller_.State("C", Keep(test::HoldClip("C", 1.f, true, HumanBone::RightUpperArm, {c, 0.f, 0.f})));
  }
  float ArmPitch() const { return BoneAngle(HumanBone::RightUpperArm); }
};

// A requested cross-fade starts and advances within the same Update. After 0.1 of 0.4 s the weight
// is 0.25 and the pitch 20, after 0.3 s it is 0.75 and 60, and at 0.4 s the fade ends, B becomes
// the current state and no next state is left.
TEST_F(AnimatorFadeTest, FixedTimeCrossFadeBlendsLinearlyOverItsSeconds) {
  ThreeStates(0.f, 80.f, 0.f);
  animator_.SetController(controller_.Build());
  animator_.Update(0.f);
  EXPECT_NEAR(ArmPitch(), 0.f, 0.01f);

  animator_.CrossFadeInFixedTime("B", 0.4f);
  animator_.Update(0.1f);
  EXPECT_TRUE(animator_.IsInTransition());
  EXPECT_EQ(NextState(), "B");
  EXPECT_NEAR(ArmPitch(), 20.f, 0.01f);
  animator_.Update(0.2f);
  EXPECT_NEAR(ArmPitch(), 60.f, 0.01f);
  animator_.Update(0.1f);
  EXPECT_FALSE(animator_.IsInTransition());
  EXPECT_EQ(CurrentState(), "B");
  EXPECT_EQ(NextState(), "");
  EXPECT_NEAR(ArmPitch(), 80.f, 0.01f);
}

// A's clip lasts 2 s, so the duration of 0.25 means 0.5 s of fading. The offset is in lengths of
// the destination: B starts at 0.5 and, with its 1 s clip, stands at 0.75 after 0.25 s.
TEST_F(AnimatorFadeTest, ANormalizedDurationIsAShareOfTheSourceLength) {
  controller_.Parameter("Go", kTrigger);
  controller_.State("A", Keep(test::HoldClip("A", 2.f, true, HumanBone::RightUpperArm, glm::vec3(0.f))));
  controller_.State("B", Keep(test::HoldClip("B", 1.f, true, HumanBone::RightUpperArm, {80.f, 0.f, 0.f})));
  AnimatorTransition& transition = controller_.Transition("A", "B", 0.25f);
  transition.fixedDuration = false;
  transition.offset = 0.5f;
  transition.conditions = {controller_.When("Go")};
  animator_.SetController(controller_.Build());
  animator_.Update(0.f);
  animator_.SetTrigger("Go");
  // Fires the transition without spending any fade time, so the offset can be read before B
  // advances.
  animator_.Update(0.f);
  EXPECT_FLOAT_EQ(animator_.GetNextAnimatorStateInfo().normalizedTime, 0.5f);

  animator_.Update(0.25f);  // half of 0.25 × 2 s
  EXPECT_NEAR(ArmPitch(), 40.f, 0.01f);
  EXPECT_FLOAT_EQ(animator_.GetNextAnimatorStateInfo().normalizedTime, 0.75f);
  animator_.Update(0.25f);
  EXPECT_EQ(CurrentState(), "B");
}

// Both cases run the same steps and differ only in the flag on A -> B. The expected values are
// read 0.5 s after ToC is set, that is 1 s after the fade to B began.
struct InterruptCase {
  const char* name;
  bool interruptible;
  const char* heading;       // where the layer heads half a second after the second trigger
  float pitchAfterHalfFade;  // half a second after the second trigger
};
void PrintTo(const InterruptCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "interruptible", c.interruptible, "heading", c.heading);
}

class AnimatorInterruptTest : public AnimatorFadeTest, public testing::WithParamInterface<InterruptCase> {};

TEST_P(AnimatorInterruptTest, ALaterTransitionInterruptsFromTheFrozenBlend) {
  const InterruptCase& c = GetParam();
  controller_.Parameter("ToB", kTrigger).Parameter("ToC", kTrigger);
  // A and C share the pitch 0 and B has 80, so the 40 at the interruption can only come from the
  // blend: a fade restarted from A would read 0 and one from B would read 80.
  ThreeStates(0.f, 80.f, 0.f);
  Record(controller_.StateNamed("A"), "A");
  Record(controller_.StateNamed("B"), "B");
  Record(controller_.StateNamed("C"), "C");
  AnimatorTransition& toB = controller_.Transition("A", "B", 1.f);
  toB.conditions = {controller_.When("ToB")};
  toB.interruptible = c.interruptible;
  controller_.Transition("A", "C", 1.f).conditions = {controller_.When("ToC")};
  animator_.SetController(controller_.Build());
  animator_.Update(0.f);
  animator_.SetTrigger("ToB");
  animator_.Update(0.f);
  animator_.Update(0.5f);
  EXPECT_NEAR(ArmPitch(), 40.f, 0.01f);

  // Drops the enters and updates of the first fade, so that the log starts at the interruption.
  log_.clear();
  animator_.SetTrigger("ToC");
  animator_.Update(0.f);
  EXPECT_NEAR(ArmPitch(), 40.f, 0.01f) << "the frozen blend holds at the interruption";
  animator_.Update(0.5f);
  // If the first fade was left alone it has ended by now, and B is then the current state, not the
  // next one.
  EXPECT_EQ(animator_.IsInTransition() ? NextState() : CurrentState(), c.heading);
  EXPECT_NEAR(ArmPitch(), c.pitchAfterHalfFade, 0.01f);
  // Both A and B exit at the interruption, each 0.5 into its 1 s loop, before C enters. Neither is
  // updated afterwards, since the source of the new fade is a fixed pose.
  if (c.interruptible) {
    EXPECT_EQ(CurrentState(), "B") << "the frozen source names the interrupted destination";
    const std::vector<std::string> expected = {"A exit 0.50", "B exit 0.50", "C enter 0.00", "C update 0.00",
                                               "C update 0.50"};
    EXPECT_EQ(log_, expected);
  }
}

// Interrupted, the arm goes from the frozen 40 towards C's 0 over 1 s, which is 20 at half way.
// Otherwise the fade to B completes at 80, and ToC has no effect there because only A has a
// transition that tests it.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorInterruptTest,
                         testing::Values(InterruptCase{"interruptible", true, "C", 20.f},
                                         InterruptCase{"not interruptible", false, "B", 80.f}),
                         test::ByName{});

// An empty source name adds the transition to the layer's any-state list. Idle -> Run and any
// state -> Damage are both ready in the same step, and the any-state one wins.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndRestartOnlyWhenAllowed) {
  controller_.Parameter("Hit", kTrigger).Parameter("Run", kBool);
  controller_.State("Idle", nullptr);
  controller_.State("Run", nullptr);
  controller_.State("Damage", nullptr);
  controller_.Transition("Idle", "Run").conditions = {controller_.When("Run")};
  controller_.Transition("", "Damage").conditions = {controller_.When("Hit")};
  animator_.SetController(controller_.Build());
  animator_.Update(0.f);
  animator_.SetBool("Run", true);
  animator_.SetTrigger("Hit");
  animator_.Update(0.1f);
  EXPECT_EQ(CurrentState(), "Damage");

  animator_.Update(0.4f);
  animator_.SetTrigger("Hit");
  animator_.Update(0.1f);
  // Damage was entered at the end of the first 0.1 s step, so 0.4 + 0.1 gives 0.5. A restart by
  // the second Hit would have put it back to 0.
  EXPECT_FLOAT_EQ(animator_.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f) << "no restart by default";
}

TEST_F(AnimatorTest, AnAnyStateTransitionMayRestartItsOwnState) {
  controller_.Parameter("Hit", kTrigger);
  controller_.State("Damage", nullptr);
  controller_.Transition("", "Damage").canTransitionToSelf = true;
  // The any-state transition just added is the last in the layer's list, so back() gives its
  // condition to the right one.
  controller_.Layer().anyStateTransitions.back().conditions = {controller_.When("Hit")};
  animator_.SetController(controller_.Build());
  animator_.Update(0.5f);
  animator_.SetTrigger("Hit");
  animator_.Update(0.1f);
  // Transitions are tested after time has advanced, so the restarted state has not used any of
  // this step. Without the restart the time would be 0.6.
  EXPECT_FLOAT_EQ(animator_.GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
}

// Attack fires at the end of the second step, so Punch enters and gets its first update at 0.00,
// between the callbacks of that step for Idle. During the 0.5 s fade both states are updated, the
// source first. The last step completes the fade: Idle exits at 1.00 in place of an update, and
// Punch goes on to 0.50.
TEST_F(AnimatorTest, BehavioursSeeEnterUpdateAndExitInOrder) {
  controller_.Parameter("Attack", kTrigger);
  controller_.State("Idle", Keep(test::HoldClip("Idle", 1.f, true, HumanBone::Hips, glm::vec3(0.f))), "Calm");
  controller_.State("Punch", Keep(test::HoldClip("Punch", 1.f, false, HumanBone::Hips, glm::vec3(0.f))),
                    "Attack");
  Record(controller_.StateNamed("Idle"), "Idle");
  Record(controller_.StateNamed("Punch"), "Punch");
  controller_.Transition("Idle", "Punch", 0.5f).conditions = {controller_.When("Attack")};
  animator_.SetController(controller_.Build());

  animator_.Update(0.25f);
  animator_.SetTrigger("Attack");
  animator_.Update(0.25f);
  animator_.Update(0.25f);
  animator_.Update(0.25f);
  const std::vector<std::string> expected = {"Idle enter 0.00",   "Idle update 0.25",  "Punch enter 0.00",
                                             "Idle update 0.50",  "Punch update 0.00", "Idle update 0.75",
                                             "Punch update 0.25", "Idle exit 1.00",    "Punch update 0.50"};
  EXPECT_EQ(log_, expected);
  // Must be an ASSERT, because the next line indexes the result.
  ASSERT_EQ(animator_.GetBehaviours<test::RecordingBehaviour>().size(), 2u);
  EXPECT_EQ(animator_.GetBehaviours<test::RecordingBehaviour>()[0]->label, "Idle");
}

// Play only records a request, so CurrentState still names A until a step is taken. That step
// exits both sides of the running fade and enters C at the normalized time passed to Play, 0.25,
// even though the step itself has no length.
TEST_F(AnimatorTest, PlayJumpsAtItsNextStepEndingAnyCrossFade) {
  controller_.State("A", nullptr);
  controller_.State("B", nullptr);
  controller_.State("C", nullptr);
  Record(controller_.StateNamed("A"), "A");
  Record(controller_.StateNamed("B"), "B");
  Record(controller_.StateNamed("C"), "C");
  animator_.SetController(controller_.Build());
  animator_.Update(0.f);
  animator_.CrossFadeInFixedTime("B", 1.f);
  animator_.Update(0.5f);
  log_.clear();
  animator_.Play("C", -1, 0.25f);
  EXPECT_EQ(CurrentState(), "A") << "nothing changes before the step";
  animator_.Update(0.f);
  EXPECT_EQ(CurrentState(), "C");
  EXPECT_FALSE(animator_.IsInTransition());
  const std::vector<std::string> expected = {"A exit 0.50", "B exit 0.50", "C enter 0.25", "C update 0.25"};
  EXPECT_EQ(log_, expected);
}

// Unknown names are ignored, and so is a setter of the wrong type: SetFloat on the bool Run
// changes nothing. Getters answer false or 0 for a missing parameter or one of another type. The
// requests for Nowhere do not keep the default state from being entered.
TEST_F(AnimatorTest, UnknownStatesAndParametersChangeNothing) {
  controller_.Parameter("Run", kBool);
  controller_.State("Idle", nullptr);
  animator_.SetController(controller_.Build());
  animator_.Play("Nowhere");
  animator_.CrossFadeInFixedTime("Nowhere", 0.1f);
  animator_.SetFloat("Run", 2.f);
  animator_.SetBool("Missing", true);
  animator_.Update(0.1f);
  EXPECT_EQ(CurrentState(), "Idle");
  EXPECT_FALSE(animator_.GetBool("Missing"));
  EXPECT_FALSE(animator_.GetBool("Run"));
  EXPECT_EQ(animator_.GetFloat("Run"), 0.f);
  EXPECT_TRUE(animator_.HasParameter(Animator::StringToHash("Run")));
  EXPECT_FALSE(animator_.HasParameter(Animator::StringToHash("Missing")));
}

// The damping time is 0.2 s and 120 frames are 2 s, ten times as long, which is enough to come
// within 0.001 of the target. Each frame must neither fall back nor pass 3.
TEST_F(AnimatorTest, ADampedFloatSettlesOnItsTargetWithoutOvershoot) {
  controller_.Parameter("Blend", AnimatorParameterType::Float);
  controller_.State("Idle", nullptr);
  animator_.SetController(controller_.Build());
  float previous = 0.f;
  for (int frame = 0; frame < 120; ++frame) {
    animator_.SetFloat("Blend", 3.f, 0.2f, 1.f / 60.f);
    const float value = animator_.GetFloat("Blend");
    EXPECT_GE(value, previous);
    EXPECT_LE(value, 3.f);
    // Six calls are 0.1 s, half the damping time, and must have covered less than half of the way.
    if (frame == 5) {
      EXPECT_LT(value, 1.5f) << "it approaches, not jumps";
    }
    previous = value;
  }
  EXPECT_NEAR(previous, 3.f, 1e-3f);
  // Without damping arguments the value is set at once, downwards as well.
  animator_.SetFloat("Blend", 0.5f);
  EXPECT_EQ(animator_.GetFloat("Blend"), 0.5f);
}

// The behaviour calls SetController while the old controller is still running its callbacks, so
// the change has to wait until they are done. It has taken place when Update returns, and the
// following step enters Elsewhere.
TEST_F(AnimatorTest, AControllerSetByABehaviourTakesOverAfterTheUpdate) {
  struct Swapper : StateMachineBehaviour {
    std::shared_ptr<const AnimatorController> next;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) override {
      animator.SetController(next);
    }
  };
  static const assets::FieldSet<Swapper> fields;
  StateBehaviourTypes::Game().Register<Swapper>("Animator Test Swapper", fields);
  test::ControllerBuilder other;
  other.State("Elsewhere", nullptr);
  auto swapper = std::make_shared<Swapper>();
  swapper->next = other.Build();
  // The entry carries the name the type was registered under, together with the instance whose
  // next was set by hand above.
  controller_.State("Idle", nullptr).behaviours.push_back({"Animator Test Swapper", swapper});
  animator_.SetController(controller_.Build());
  animator_.Update(0.1f);
  EXPECT_EQ(animator_.Controller(), swapper->next.get());
  animator_.Update(0.1f);
  EXPECT_TRUE(animator_.GetCurrentAnimatorStateInfo().IsName("Elsewhere"));
  // The registry outlives this test, so the local type is taken out again. The checks above are
  // EXPECTs, which do not return early, so this line is reached even when one fails.
  StateBehaviourTypes::Game().Unregister("Animator Test Swapper");
}

}  // namespace
}  // namespace fl
