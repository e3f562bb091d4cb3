/*
 * Plays the shipped animator controllers and checks where their parameters lead, that attacks
 * strike inside their damage windows, and that the tutorial hand and the chest move as they
 * should. Most tests drive an Animator directly: they set parameters, advance it with Play and
 * then read the current state or the objects it moves. The attack and run tests read the
 * controller's data without playing it. The content is shared between the tests through const
 * references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_content.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/attack_state.hpp"
#include "game/characters/state_events.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/shipped_game_content.hpp"
#include "tests/support/source_dir.hpp"

namespace fl::app {
namespace {

const assets::ContentDatabase& Shipped() {
  return test::ShippedGameContent();
}

// The reference points into the shared content and owns nothing; AnimatorFor relies on that
// content staying alive.
const AnimatorController& Controller(const std::string& name) {
  return Shipped().Get<AnimatorController>(name);
}

// Advances in steps of a 60 Hz frame, as the game does.
void Play(Animator& animator, float seconds) {
  // Time is rounded up to whole steps: 0.02 seconds takes two steps of about 0.0167, and zero
  // takes none. The animator alone is updated, so no scene frame runs meanwhile.
  for (float played = 0.f; played < seconds; played += 1.f / 60.f) animator.Update(1.f / 60.f);
}

// What the game sets on the player's animator, and where it should lead.
struct EntryCase {
  const char* name;
  // Set along with the trigger before the next update, so the transition sees both: "Attack" with
  // Weapon Type 2 leads to "Attack Gun".
  std::vector<std::pair<const char*, int>> integers;
  const char* trigger;  // or a bool set to true when `setsBool`
  bool setsBool;
  const char* state;
  // Empty for a state without a tag, which IsTag("") is expected to match.
  const char* tag;
  bool backToIdle;  // once the state has played out
};
void PrintTo(const EntryCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "trigger", c.trigger, "state", c.state);
}

// The shipped player in `scene`, which gets a physics world for the player's hit collider.
Object& BuildPlayer(Scene& scene) {
  // Skipped when the scene already has a physics world, so a caller may attach its own first.
  if (!scene.Systems().Has<physics::PhysicsWorld>()) physics::PhysicsWorld::Attach(scene);
  return scene.Instantiate(Shipped().Get<assets::TemplateAsset>("Player"));
}

class PlayerAnimation : public testing::TestWithParam<EntryCase> {
 protected:
  // The animator is dereferenced at once, so the shipped player has to carry one.
  PlayerAnimation() : player_(BuildPlayer(scene_)), animator_(*player_.GetComponent<Animator>()) {}

  // The order of these members matters: the scene must exist before the player is built in it, and
  // the player before its animator is looked up.
  Scene scene_;
  Object& player_;
  Animator& animator_;
};

TEST_P(PlayerAnimation, EntersTheStateItsParametersAskFor) {
  const EntryCase& c = GetParam();
  // Lets the animator settle, so that the transition under test is the one that leaves Idle.
  Play(animator_, 0.5f);
  ASSERT_TRUE(animator_.GetCurrentAnimatorStateInfo().IsName("Idle"));
  for (const auto& [name, value] : c.integers) animator_.SetInteger(name, value);
  // A bool stays set while the test plays on, which is why the cases with setsBool expect no
  // return to Idle.
  if (c.setsBool) {
    animator_.SetBool(c.trigger, true);
  } else {
    animator_.SetTrigger(c.trigger);
  }
  // Past the longest cross-fade into the state, short of any state's end.
  Play(animator_, 0.35f);
  const AnimatorStateInfo now = animator_.GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(now.IsName(c.state)) << "expected " << c.state;
  EXPECT_TRUE(now.IsTag(c.tag)) << "expected the tag \"" << c.tag << "\"";

  // Long enough for the states that end to play out. The two checks are opposites: an attack must
  // be back in Idle and out of its state, while "Death" must still be in its state.
  Play(animator_, 3.f);
  EXPECT_EQ(animator_.GetCurrentAnimatorStateInfo().IsName("Idle"), c.backToIdle);
  EXPECT_EQ(animator_.GetCurrentAnimatorStateInfo().IsName(c.state), !c.backToIdle);
}

// Weapon types 0 to 5 each lead to an attack state of their own, and the ID parameters choose
// among numbered variants. The two death cases fire different triggers but must arrive in the same
// state.
INSTANTIATE_TEST_SUITE_P(
    Shipped, PlayerAnimation,
    testing::Values(
        EntryCase{"fists", {{"Weapon Type", 0}}, "Attack", false, "Attack Fists", "Attack", true},
        EntryCase{"oneHanded", {{"Weapon Type", 1}}, "Attack", false, "Attack One Handed", "Attack", true},
        EntryCase{"gun", {{"Weapon Type", 2}}, "Attack", false, "Attack Gun", "Attack", true},
        EntryCase{"particle", {{"Weapon Type", 3}}, "Attack", false, "Attack Particle", "Attack", true},
        EntryCase{"twoHanded", {{"Weapon Type", 4}}, "Attack", false, "Attack Two Handed", "Attack", true},
        EntryCase{"shield", {{"Weapon Type", 5}}, "Attack", false, "Attack Shield", "Attack", true},
        EntryCase{
            "crit0", {{"Crit Attack ID", 0}}, "Crit Attack", false, "Crit Attack 0", "Crit Attack", true},
        EntryCase{
            "crit1", {{"Crit Attack ID", 1}}, "Crit Attack", false, "Crit Attack 1", "Crit Attack", true},
        EntryCase{
            "crit2", {{"Crit Attack ID", 2}}, "Crit Attack", false, "Crit Attack 2", "Crit Attack", true},
        EntryCase{
            "crit3", {{"Crit Attack ID", 3}}, "Crit Attack", false, "Crit Attack 3", "Crit Attack", true},
        EntryCase{"damage", {}, "Damage", false, "Damage", "", true},
        EntryCase{"critDamage0", {{"Crit Damage ID", 0}}, "Crit Damage", false, "Crit Damage 0", "", true},
        EntryCase{"critDamage1", {{"Crit Damage ID", 1}}, "Crit Damage", false, "Crit Damage 1", "", true},
        EntryCase{"cast0", {{"Cast ID", 0}}, "Cast", false, "Cast 0", "", true},
        EntryCase{"castRage", {{"Cast ID", 1}}, "Cast", false, "Cast 1", "", true},
        EntryCase{"castEyeLaser", {{"Cast ID", 2}}, "Cast", false, "Cast 2", "", true},
        EntryCase{"upgraded", {}, "Upgraded", false, "Upgraded", "", true},
        EntryCase{"death", {}, "Death", false, "Death", "", false},
        EntryCase{"pyromantDeath", {}, "Custom 1 Pyromant Death", false, "Death", "", false},
        EntryCase{"run", {}, "Run", true, "Run", "", false},
        EntryCase{"block", {}, "Block", true, "Block", "", false},
        EntryCase{"victory", {}, "Victory", true, "Victory", "", false},
        EntryCase{"waitFight", {}, "Wait Fight", true, "Wait Fight", "", false}),
    test::ByName{});

TEST(PlayerAnimationFlags, StatesHeldByABoolEndWhenItClears) {
  Scene scene;
  Animator& animator = *BuildPlayer(scene).GetComponent<Animator>();
  // Each flag shares its name with its state, so one string serves as both. The same animator goes
  // through the four in turn, each starting from the Idle that the one before returned to.
  for (const char* flag : {"Run", "Block", "Victory", "Wait Fight"}) {
    animator.SetBool(flag, true);
    Play(animator, 0.5f);
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName(flag)) << flag;
    animator.SetBool(flag, false);
    Play(animator, 0.5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle")) << flag;
  }
}

// Every attack strikes inside its damage window: the hit (or the shot) happens while "CanDealDamage" is set.
TEST(PlayerAnimationAttacks, EachStrikesInsideItsDamageWindow) {
  int attacks = 0;
  for (const AnimatorState& state : Controller("Humanoid Animator").layers.at(0).states) {
    if (state.tag != "Attack" && state.tag != "Crit Attack") continue;
    ++attacks;
    SCOPED_TRACE(state.name);
    const AttackState* window = nullptr;
    const StateEvents* events = nullptr;
    // The cast gives null for a behaviour of another kind, so each pointer ends up at the first
    // slot of its type, or stays null and fails below.
    for (const StateBehaviourSlot& slot : state.behaviours) {
      if (!window) window = dynamic_cast<const AttackState*>(slot.prototype.get());
      if (!events) events = dynamic_cast<const StateEvents*>(slot.prototype.get());
    }
    ASSERT_NE(window, nullptr);
    ASSERT_NE(events, nullptr);
    // The tag is held both by the state and by its StateEvents behaviour, and the two have to
    // agree.
    EXPECT_EQ(events->StateTag(), state.tag);
    ASSERT_NE(state.clip, nullptr);
    int strikes = 0;
    for (const ClipEvent& event : state.clip->events) {
      if (event.name != "Hit" && event.name != "Shoot") continue;
      ++strikes;
      // Event times count from the clip's start, while the window is a fraction of its length. An
      // event at 0.3 in a clip of length 0.6 gives 0.5, inside a window from 0.4 to 0.7. An event
      // exactly on an edge fails.
      const float normalized = event.time / state.clip->length;
      EXPECT_GT(normalized, window->canAttackRange.x) << event.name;
      EXPECT_LT(normalized, window->canAttackRange.y) << event.name;
    }
    // Without this, a clip with no strike would pass, since the loop would have checked nothing.
    EXPECT_GT(strikes, 0);
    const bool shoots = std::any_of(state.clip->events.begin(), state.clip->events.end(),
                                    [](const ClipEvent& event) { return event.name == "Shoot"; });
    // A gun fires and a flamethrower bursts at the shoot event: their holders post one record per shot.
    EXPECT_EQ(shoots, state.name == "Attack Gun" || state.name == "Attack Particle") << "only those shoot";
  }
  // Six weapon types and four critical attacks make 10. The count also fails when a changed tag
  // makes the filter above pass over an attack.
  EXPECT_EQ(attacks, 10) << "one attack per weapon type and four critical ones";
}

TEST(PlayerAnimationRun, LoopsWithAStepOfEachFoot) {
  // FindState gives an index within layer 0. Were it negative, the cast would turn it into a huge
  // number and at() would throw instead of reading out of bounds.
  const AnimatorState& run = Controller("Humanoid Animator")
                                 .layers.at(0)
                                 .states.at(static_cast<std::size_t>(
                                     Controller("Humanoid Animator").FindState(0, AnimatorHash("Run"))));
  ASSERT_NE(run.clip, nullptr);
  EXPECT_TRUE(run.clip->loop);
  std::vector<std::string> steps;
  for (const ClipEvent& event : run.clip->events) steps.push_back(event.name);
  // Compares the complete list, so an extra event or the two steps in the other order fails as
  // well.
  EXPECT_EQ(steps, (std::vector<std::string>{"FootL", "FootR"}));
}

// An animator of its own on a bare object, playing one of the shipped controllers.
Animator& AnimatorFor(Object& object, const std::string& controller) {
  Animator& animator = object.AddComponent<Animator>();
  // Builds a shared_ptr from an empty owner and a raw pointer: it points at the controller but
  // never deletes it. The controller belongs to the shared content, which therefore has to outlive
  // the animator.
  animator.SetController(std::shared_ptr<const AnimatorController>(
      std::shared_ptr<const AnimatorController>(), &Controller(controller)));
  return animator;
}

TEST(TutorialHandAnimation, DrivesTheHandAcrossWhileAHintIsShown) {
  Scene scene;
  Animator& animator = AnimatorFor(scene.CreateObject("Tutorial Hand"), "Tutorial Hand");
  Play(animator, 0.5f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Wait"));
  // State goes from 1 straight to 2, so the change from one hint to the other is covered as well
  // as the way out of "Wait".
  for (const auto& [state, name] : {std::pair{1, "Merge Hint"}, std::pair{2, "Equip Hint"}}) {
    animator.SetInteger("State", state);
    Play(animator, 0.3f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName(name)) << name;
    // Over two rounds of the hint the hand goes from its start to its end, and back to the start.
    float lowest = 1.f;
    // Both extremes start at the wrong end. A hand stuck at 0 leaves highest at 0, and one stuck
    // at 0.5 fails both checks.
    float highest = 0.f;
    // 240 steps of a sixtieth are four seconds.
    for (int frame = 0; frame < 240; ++frame) {
      animator.Update(1.f / 60.f);
      lowest = std::min(lowest, animator.GetFloat("Hand Move Fraction"));
      highest = std::max(highest, animator.GetFloat("Hand Move Fraction"));
    }
    EXPECT_NEAR(lowest, 0.f, 0.05f) << name;
    EXPECT_NEAR(highest, 1.f, 0.05f) << name;
  }
  animator.SetInteger("State", 0);
  Play(animator, 0.3f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Wait"));
}

// The angle of the turn from one rotation to the other (a lid past upright reads as other Euler angles).
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  // The dot product of two unit quaternions is the cosine of half the angle, hence the factor 2: a
  // quarter turn gives 0.7071, which is 45 degrees, doubled to 90. The absolute value is needed
  // because q and -q are the same rotation, and the minimum keeps a dot product rounded to just
  // above 1 from making acos return NaN.
  return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
}

TEST(ChestAnimation, OpensItsLidAndShrinksAwayOnceChosen) {
  Scene scene;
  Object& chest = scene.CreateObject("Chest");
  // A chest of two plain objects, so the clips have just the hierarchy and the names to find the
  // lid by. The lid is there before the controller is set.
  Transform& lid = scene.CreateObject("Lid", &chest.GetTransform()).GetTransform();
  Animator& animator = AnimatorFor(chest, "Chest");
  Play(animator, 0.5f);
  EXPECT_NEAR(lid.LocalEulerAngles().x, 0.f, 10.f) << "closed, at most peeking";
  animator.SetTrigger("Open");
  Play(animator, 1.f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Open"));
  EXPECT_LT(DegreesBetween(lid.LocalRotation(), math::FromEuler({-110.f, 0.f, 0.f})), 1.f);
  // "Choosed" is how the controller spells both the trigger and the state, so the strings have to
  // stay like this.
  animator.SetTrigger("Choosed");
  Play(animator, 1.f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Choosed"));
  // The lid has to be shut again by the time the chest has shrunk to nothing.
  EXPECT_NEAR(lid.LocalEulerAngles().x, 0.f, 1.f);
  EXPECT_NEAR(chest.GetTransform().LocalScale().x, 0.f, 1e-3f);
}

}  // namespace
}  // namespace fl::app
