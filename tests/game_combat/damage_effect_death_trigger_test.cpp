/*
 * Checks that a hit with the matching damage tag dooms an enemy: the collider goes off at once,
 * and after a delay the trigger kills the enemy and switches off the listed part. Hits reach the
 * trigger through the message bus, either from a real burn or published directly, and the outcome
 * is read from the fighter and the fight log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "game/combat/damage_effect_death_trigger.hpp"
#include "tests/game_combat/effect_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// An enemy that dies of fire: its death plays "Death" in the fighters' animator; it carries a hit collider
// and a part that falls away with the death.
class FireDeath : public test::EffectFixture {
 protected:
  // The enemy is inactive while the trigger is added and filled in, so the component is first
  // enabled with its references already set. The physics world is attached before the collider is
  // created.
  FireDeath() {
    physics::PhysicsWorld::Attach(scene);
    Object& object = enemy->GetObject();
    collider = &object.AddComponent<physics::SphereCollider>();
    part = &scene.CreateObject("Cloak", &object.GetTransform());
    object.SetActive(false);
    trigger = &object.AddComponent<DamageEffectDeathTrigger>();
    trigger->isEnemy = true;
    trigger->trigger = "Death";
    trigger->animator = enemy->PlayerAnimator();
    trigger->deactivatingCollider = collider;
    trigger->deactivatingObjects = {part};
    object.SetActive(true);
  }

  // Publishes a single hit without any effect behind it, so the tag is the one thing that can set
  // the trigger off.
  void Hit(float amount, const char* tag) {
    EnemyDamage damage = test::EnemyHit(amount);
    damage.damageTag = tag;
    Bus().Publish(damage);
  }

  int Deaths() const { return static_cast<int>(std::count(log.begin(), log.end(), "EnemyDeath")); }

 public:
  // What the tests read.
  physics::Collider* collider = nullptr;
  Object* part = nullptr;
  DamageEffectDeathTrigger* trigger = nullptr;
};

TEST_F(FireDeath, AFireHitKillsTheEnemyTwoSecondsLaterWhateverHealthTheBurnWouldLeave) {
  Apply("Burn", *enemy);
  EXPECT_TRUE(trigger->IsRun());
  EXPECT_FALSE(collider->Enabled());
  EXPECT_FLOAT_EQ(enemy->Health(), 70.f);
  // Two seconds are 120 frames. After 118 the enemy still lives and keeps its part; three more
  // frames pass the deadline.
  RunFrames(Frames(2.f) - 2);
  EXPECT_TRUE(enemy->IsAlive());
  EXPECT_TRUE(part->ActiveSelf());
  RunFrames(3);
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_FALSE(part->ActiveSelf());
  EXPECT_EQ(Deaths(), 1);
}

TEST_F(FireDeath, ItFiresOnceLaterFireHitsAreIgnored) {
  Hit(1.f, "Fire");
  RunFrames(30);
  Hit(1.f, "Fire");
  RunFrames(Frames(2.f) + 30);
  EXPECT_EQ(Deaths(), 1);
  // Both hits still cost health, 100 - 1 - 1 = 98, and the death then deals the remaining 98 in
  // one record.
  EXPECT_EQ(std::count(log.begin(), log.end(), "EnemyDamage 98"), 1);
}

struct TagCase {
  const char* name;
  const char* tag;
};

void PrintTo(const TagCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "tag", c.tag);
}

class OtherTags : public FireDeath, public ::testing::WithParamInterface<TagCase> {};

TEST_P(OtherTags, LeaveTheEnemyAlive) {
  Hit(1.f, GetParam().tag);
  RunFrames(Frames(2.f) + 30);
  EXPECT_FALSE(trigger->IsRun());
  EXPECT_TRUE(collider->Enabled());
  EXPECT_FLOAT_EQ(enemy->Health(), 99.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherTags,
                         ::testing::Values(TagCase{"a plain hit", ""}, TagCase{"a frost hit", "Frost"}),
                         test::ByName{});

// The hit's tag and the awaited tag are both empty here, so a plain comparison would match and any
// untagged hit would kill.
TEST_F(FireDeath, AnEmptyTagNeverMatchesEvenWhenTheTriggerWaitsForIt) {
  trigger->damageEffectTag.clear();
  Hit(1.f, "");
  EXPECT_FALSE(trigger->IsRun());
}

}  // namespace
}  // namespace fl
