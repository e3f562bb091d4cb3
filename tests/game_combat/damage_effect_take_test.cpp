#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/combat/fire_damage_effect.hpp"
#include "tests/game_combat/effect_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::EffectFixture;

// A state of the enemy in which an effect must not take, and how the test brings it about.
struct RefusalCase {
  const char* name;
  std::function<void(EffectFixture& fight, PlayerController& enemy)> prepare;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name);
}

class Refusals : public EffectFixture, public ::testing::WithParamInterface<RefusalCase> {
 public:
  void Hit(float amount) { Bus().Publish(test::EnemyHit(amount)); }
  void Block() { Bus().Publish(EnemyInputBlock{true}); }
  bool StartCriticalAttack() {
    enemy->criticalChance = 1.f;
    Bus().Publish(EnemyInputAttack{});
    return RunUntilState(*enemy, "Crit Attack 0") && enemy->InCritAttackState();
  }
};

TEST_P(Refusals, AnEffectDoesNotTakeAndIsDiscarded) {
  GetParam().prepare(*this, *enemy);
  const float health = enemy->Health();
  log.clear();
  DamageEffect& effect = Apply("Burn", *enemy);
  EXPECT_FALSE(effect.IsRunning());
  EXPECT_TRUE(effect.GetObject().DestroyPending());
  EXPECT_TRUE(log.empty());
  RunFrames(30);
  EXPECT_FLOAT_EQ(enemy->Health(), health);
  EXPECT_EQ(scene.FindObjectOfType<FireDamageEffect>(true), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(RefusalCase{"a dead target",
                                  [](EffectFixture& fight, PlayerController&) {
                                    static_cast<Refusals&>(fight).Hit(100.f);
                                  }},
                      RefusalCase{"a blocking target",
                                  [](EffectFixture& fight, PlayerController&) {
                                    static_cast<Refusals&>(fight).Block();
                                  }},
                      RefusalCase{"a target in a critical attack",
                                  [](EffectFixture& fight, PlayerController&) {
                                    ASSERT_TRUE(static_cast<Refusals&>(fight).StartCriticalAttack());
                                  }}),
    test::ByName{});

}  // namespace
}  // namespace fl
