/*
 * Checks the path from a controller's JSON to the behaviours that run on an animator. The fixture
 * writes one controller file and loads it through a registry that knows the character and animator
 * content. The tests then read the prototypes stored in the states, or give the controller to
 * animators and look at the copies they hold. The rest covers the component that receives
 * animation events, both its registration and the methods called on it by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/anim/controller_content.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/characters/attack_state.hpp"
#include "game/characters/character_animation_events.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/state_events.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

class CharacterAnimationContent : public ::testing::Test {
 protected:
  // Writes the file before building the database, which reads the directory. Tests keep the result
  // in a local, so it is destroyed before registry_ and dir_.
  std::unique_ptr<assets::ContentDatabase> Load(const std::string& controller) {
    test::WriteContentFiles(dir_.Path(), {{"animators/Fighter.json", controller}});
    return std::make_unique<assets::ContentDatabase>(registry_, dir_.Path());
  }

  assets::ContentRegistry registry_ = test::RegistryOf(
      {RegisterCharactersContent, RegisterAnimatorContent, test::RegisterRagdollPuppetStandIn});
  test::TempDir dir_;
};

TEST_F(CharacterAnimationContent, AttackStatesCarryTheirBehavioursFields) {
  const auto content = Load(R"({
    "parameters": [{"name": "CanDealDamage", "type": "bool"}, {"name": "CanNextAttack", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Punch", "tag": "Attack", "behaviours": [
        {"type": "StateEvents", "stateTag": "Attack"},
        {"type": "AttackState", "canAttackRange": [0.2, 0.6], "canTransitionAttackRange": [0.4, 0.9]}]},
      {"name": "Kick", "behaviours": [{"type": "AttackState"}]}]}]})");
  const AnimatorLayer& layer = content->Get<AnimatorController>("Fighter").layers[0];

  // Behaviours keep the order of the JSON array, so StateEvents is at 0 and AttackState at 1.
  const auto& punch = layer.states[0].behaviours;
  ASSERT_EQ(punch.size(), 2u);
  // The pointer form of dynamic_cast gives null for a wrong type, which lets the assertion stop
  // the test before the pointer is used.
  const auto* events = dynamic_cast<const StateEvents*>(punch[0].prototype.get());
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->StateTag(), "Attack");
  EXPECT_FALSE(events->InState());
  const auto* attack = dynamic_cast<const AttackState*>(punch[1].prototype.get());
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->canAttackRange, glm::vec2(0.2f, 0.6f));
  EXPECT_EQ(attack->canTransitionAttackRange, glm::vec2(0.4f, 0.9f));

  // Kick names no ranges, so its AttackState must keep the defaults of 0.3 to 0.8 and 0.5 to 1.
  const auto* defaults = dynamic_cast<const AttackState*>(layer.states[1].behaviours[0].prototype.get());
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->canAttackRange, glm::vec2(0.3f, 0.8f));
  EXPECT_EQ(defaults->canTransitionAttackRange, glm::vec2(0.5f, 1.f));
}

// Behaviours hold state of their own, such as whether StateEvents is in its state, so two
// animators sharing one would disturb each other. Both get the same controller here and must still
// end up with different objects.
TEST_F(CharacterAnimationContent, EachAnimatorGetsItsOwnBehaviours) {
  const auto content = Load(R"({"layers": [{"name": "Base", "states": [
      {"name": "Punch", "behaviours": [{"type": "StateEvents", "stateTag": "Crit Attack"}]}]}]})");
  Scene scene;
  Animator& first = scene.CreateObject("Player").AddComponent<Animator>();
  Animator& second = scene.CreateObject("Enemy").AddComponent<Animator>();
  first.SetController(content->GetShared<AnimatorController>("Fighter"));
  second.SetController(content->GetShared<AnimatorController>("Fighter"));
  const std::vector<StateEvents*> mine = first.GetBehaviours<StateEvents>();
  const std::vector<StateEvents*> theirs = second.GetBehaviours<StateEvents>();
  ASSERT_EQ(mine.size(), 1u);
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_NE(mine[0], theirs[0]);
  // The copy must also carry the field loaded into the prototype, with the space in the tag
  // intact.
  EXPECT_EQ(mine[0]->StateTag(), "Crit Attack");
}

TEST_F(CharacterAnimationContent, TemplatesCanAddTheEventReceiver) {
  const auto* type = registry_.FindComponent("CharacterAnimationEvents");
  ASSERT_NE(type, nullptr);
  // Comparing the C++ type shows that the name leads to this very class and not merely to some
  // registered component.
  EXPECT_EQ(type->type, std::type_index(typeid(CharacterAnimationEvents)));
}

class ShotCounter {
 public:
  void Shot() { ++shots; }
  int shots = 0;
};

// Clip events call these by name on the character's animated object.
TEST(CharacterAnimationEventNames, ShootRaisesOnShootAndTheOthersAreAnswered) {
  const assets::ContentRegistry registry = test::RegistryOf({RegisterCharactersContent});
  Scene scene;
  // A fake wall clock keeps the test independent of real time.
  TimeSystems::Attach(scene, std::make_unique<FakeWallClock>());
  auto& events = scene.CreateObject("Hero").AddComponent<CharacterAnimationEvents>();
  ShotCounter counter;
  events.onShoot.Add(&counter, &ShotCounter::Shot);

  InvokeByName(events, "Shoot", 0.f);
  for (const char* name : {"Hit", "FootR", "FootL"}) EXPECT_NO_THROW(InvokeByName(events, name, 0.f)) << name;
  // A frame runs before the count is read, so a call put off until then is counted too. Exactly
  // one shot also means that Hit, FootR and FootL did not raise onShoot.
  scene.RunFrame();
  EXPECT_EQ(counter.shots, 1);
}

}  // namespace
}  // namespace fl
