/*
 * Checks the damage multiplier alone and on a fighter. The parameterised cases call ProcessDamage
 * directly on a default-made processor, without scene or bus; the last test puts one in the
 * enemy's processor list and lets a real burn go through it.
 */
#include <gtest/gtest.h>

#include "game/combat/damage_processor_multiplier.hpp"
#include "tests/game_combat/effect_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::EffectFixture;

struct MultiplierCase {
  const char* name;
  DamageType hit;
  float amount;  // after the processor, of 10
};

void PrintTo(const MultiplierCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "hit", static_cast<int>(c.hit), "amount", c.amount);
}

class Multiplier : public ::testing::TestWithParam<MultiplierCase> {};

// The defaults double fire damage, so 10 becomes 20 for fire and stays 10 for other types. Tag and
// type must come through unchanged, since later receivers of the record may sort hits by them.
TEST_P(Multiplier, ChangesOnlyItsDamageType) {
  DamageProcessorMultiplier processor;
  EnemyDamage damage = test::EnemyHit(10.f);
  damage.damageType = GetParam().hit;
  damage.damageTag = "tag";
  const EnemyDamage processed = processor.ProcessDamage(damage);
  EXPECT_FLOAT_EQ(processed.amount, GetParam().amount);
  EXPECT_EQ(processed.damageTag, "tag");
  EXPECT_EQ(processed.damageType, GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, Multiplier,
                         ::testing::Values(MultiplierCase{"fire is doubled", DamageType::Fire, 20.f},
                                           MultiplierCase{"plain damage passes", DamageType::Default, 10.f},
                                           MultiplierCase{"frost passes", DamageType::Frost, 10.f}),
                         test::ByName{});

TEST_F(EffectFixture, AnEnemyThatBurnsEasilyTakesDoubleFromABurn) {
  // The burn's 30 start damage becomes 60, leaving 100 - 60 = 40.
  enemy->damageProcessors.push_back(&enemy->GetObject().AddComponent<DamageProcessorMultiplier>());
  Apply("Burn", *enemy);
  EXPECT_FLOAT_EQ(enemy->Health(), 40.f);
}

}  // namespace
}  // namespace fl
