/*
 * Follows burns from application to end: the damage they deal, the records they publish, how a
 * second burn blends with a running one, and what ends them early. Apply instantiates a template
 * and puts it on a fighter, RunFrames advances the clock at 60 frames a second, and the results
 * are read from the fighter's health, its running effects and the records on the bus. Fighters
 * start at 100 health, so the expected values are 100 less the damage dealt so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/fire_damage_effect.hpp"
#include "tests/game_combat/effect_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::EffectFixture;

struct BurnCase {
  const char* name;
  bool enemyTarget;
  const char* firstRecord;  // as the fight log shows it
};

void PrintTo(const BurnCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "enemyTarget", c.enemyTarget, "firstRecord", c.firstRecord);
}

class Burns : public EffectFixture, public ::testing::WithParamInterface<BurnCase> {};

// With the defaults: 30 at once, then 5 a second for 5 s, 55 in all.
TEST_P(Burns, DealTheStartDamageThenFivePerSecondToTheTargetsSide) {
  PlayerController& target = GetParam().enemyTarget ? *enemy : *player;
  DamageEffect& effect = Apply("Burn", target);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), GetParam().firstRecord);
  EXPECT_FLOAT_EQ(target.Health(), 70.f);
  // The cast is to a reference, so a template without a fire effect makes it throw instead of
  // yielding null.
  EXPECT_FLOAT_EQ(dynamic_cast<FireDamageEffect&>(effect).TotalDamage(), 55.f);

  // Half of the burn is 150 frames, in which 5 * 2.5 = 12.5 is dealt on top of the start damage.
  RunFrames(test::EffectFixture::Frames(2.5f));
  EXPECT_NEAR(target.Health(), 70.f - 12.5f, 0.1f);
  EXPECT_EQ(Running(target).size(), 1u);
  // Two frames beyond the five seconds let the effect notice its end. The target is then at 100 -
  // 55 = 45, and the 30 frames after that show that nothing more is dealt.
  RunFrames(test::EffectFixture::Frames(2.5f) + 2);
  EXPECT_NEAR(target.Health(), 45.f, 0.1f);
  EXPECT_TRUE(Running(target).empty());
  RunFrames(30);
  EXPECT_NEAR(target.Health(), 45.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Burns,
                         ::testing::Values(BurnCase{"on the enemy", true, "EnemyDamage 30"},
                                           BurnCase{"on the player", false, "PlayerDamage 30"}),
                         test::ByName{});

// Keeps the last enemy damage record posted.
struct LastDamage {
  void Keep(const EnemyDamage& damage) { seen = damage; }
  EnemyDamage seen;
};

TEST_F(EffectFixture, ABurnHangsOnItsTargetAndItsRecordsCarryTagTypeAndPosition) {
  LastDamage last;
  Bus().Subscribe<EnemyDamage>(&last, &LastDamage::Keep);
  // A reference, not a copy, so it shows the newest record after each frame.
  const EnemyDamage& seen = last.seen;
  DamageEffect& effect = Apply("Burn", *enemy);
  EXPECT_EQ(effect.GetTransform().Parent(), &enemy->GetTransform());
  EXPECT_EQ(effect.Target(), enemy);
  EXPECT_EQ(seen.damageTag, "Fire");
  EXPECT_EQ(seen.damageType, DamageType::Fire);
  EXPECT_EQ(seen.point, enemy->GetTransform().Position());
  EXPECT_FALSE(seen.isCrit);
  EXPECT_FALSE(seen.ignoreBlock);
  EXPECT_FLOAT_EQ(seen.forceMultiplier, 1.f);
  RunFrames(1);
  // One frame's share of the burn: 5 a second over 60 frames is about 0.083.
  EXPECT_NEAR(seen.amount, 5.f / 60.f, 1e-5f);
  // The subscriber is a local that dies before the fixture, so it must leave the bus before the
  // test returns.
  Bus().UnSubscribe<EnemyDamage>(&last, &LastDamage::Keep);
}

struct BlendCase {
  const char* name;
  const char* effect;
  float secondDamage;    // dealt at once by the second application, one second into the first
  std::size_t running;   // effects on the target after it
  float firstEndsAfter;  // seconds after the second application
};

void PrintTo(const BlendCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "effect", c.effect, "secondDamage", c.secondDamage, "running",
                    c.running, "firstEndsAfter", c.firstEndsAfter);
}

class Blends : public EffectFixture, public ::testing::WithParamInterface<BlendCase> {};

// The second application comes after 60 frames, when the first burn has 4 of its 5 seconds left.
// The health is taken just before it, so the burning of that first second does not enter the
// comparison.
TEST_P(Blends, ASecondBurnOfTheSameKind) {
  const BlendCase& blend = GetParam();
  DamageEffect& first = Apply(blend.effect, *enemy);
  RunFrames(60);
  const float burnt = enemy->Health();
  Apply(blend.effect, *enemy);
  EXPECT_NEAR(enemy->Health(), burnt - blend.secondDamage, 1e-4f);
  EXPECT_EQ(Running(*enemy).size(), blend.running);
  // DeadTime is a point on the game clock, not a remaining time, so the expected seconds are added
  // to Now.
  EXPECT_NEAR(first.DeadTime(), Now() + blend.firstEndsAfter, 1e-3f);
}

// "Off" leaves the first burn its 4 seconds and drops the newcomer. "Additive" leaves it those 4
// seconds too, but a second burn runs beside it. Extending keeps one burn and sets its end 5
// seconds from now.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blends,
    ::testing::Values(BlendCase{"off does nothing", "Burn Off", 0.f, 1, 4.f},
                      BlendCase{"increase life time deals the start damage again and extends the burn",
                                "Burn", 30.f, 1, 5.f},
                      BlendCase{"additive runs both side by side", "Burn Additive", 30.f, 2, 4.f}),
    test::ByName{});

TEST_F(EffectFixture, AnExtendedBurnKeepsBurningUntilItsNewEnd) {
  Apply("Burn", *enemy);
  RunFrames(60);
  Apply("Burn", *enemy);
  // This is 5.5 seconds after the first application, past the end the burn had originally; the new
  // end lies at 1 + 5 = 6 seconds.
  RunFrames(test::EffectFixture::Frames(4.5f));
  EXPECT_EQ(Running(*enemy).size(), 1u);
  RunFrames(test::EffectFixture::Frames(0.5f) + 2);
  EXPECT_TRUE(Running(*enemy).empty());
  // 30 twice and six seconds of burning.
  EXPECT_NEAR(enemy->Health(), 100.f - 60.f - 30.f, 0.1f);
}

// "Burn Off" refuses a second burn, yet it takes here because the effect already running is a
// freeze. Its 30 start damage leaves 70.
TEST_F(EffectFixture, BurnsOfDifferentKindsDoNotBlend) {
  Apply("Freeze", *enemy);
  Apply("Burn Off", *enemy);
  EXPECT_FLOAT_EQ(enemy->Health(), 70.f);
  EXPECT_EQ(Running(*enemy).size(), 2u);
}

TEST_F(EffectFixture, ABurnEndsAtOnceWithItsTargetsDeath) {
  Apply("Burn", *enemy);
  // The burn has already taken 30, so 70 more is exactly lethal. The effect stops running within
  // the publish, and its object is gone a frame later.
  Bus().Publish(test::EnemyHit(70.f));
  EXPECT_TRUE(Running(*enemy).empty());
  RunFrames(1);
  EXPECT_EQ(scene.FindObjectOfType<FireDamageEffect>(true), nullptr);
}

TEST_F(EffectFixture, ABurnGoesWithItsTargetsController) {
  Apply("Burn", *player);
  RunFrames(1);
  // The cast picks out the controller component alone for destruction. The fighter's object stays,
  // so the burn has to go because of the lost controller and not because its parent vanished.
  scene.Destroy(static_cast<Component&>(*player));
  RunFrames(2);
  EXPECT_EQ(scene.FindObjectOfType<FireDamageEffect>(true), nullptr);
}

}  // namespace
}  // namespace fl
