/*
 * Checks the states in which a player refuses an effect: dead, blocking or in a critical attack.
 * Each case first brings the player into its state through bus messages, then a burn is applied,
 * which must neither start nor deal damage and must be discarded.
 */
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

// A state of the player in which an effect must not take, and how the test brings it about.
struct RefusalCase {
  const char* name;
  std::function<void(EffectFixture& fight)> prepare;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name);
}

// Public wrappers around the fixture's bus and player, for the case lambdas to call.
class Refusals : public EffectFixture, public ::testing::WithParamInterface<RefusalCase> {
 public:
  void Hit(float amount) { Bus().Publish(test::PlayerHit(amount)); }
  void Block() { Bus().Publish(PlayerInputBlock{true}); }
  // With a chance of 1 the attack is certain to be critical. Returns false if the attack state is
  // not reached or the player does not count as being in it.
  bool StartCriticalAttack() {
    player->criticalChance = 1.f;
    // Bare fists never attack critically.
    Bus().Publish(PlayerSetWeaponType{1, false, false, false, false});
    Bus().Publish(PlayerInputAttack{});
    return RunUntilState(*player, "Crit Attack 0") && player->InCritAttackState();
  }
};

TEST_P(Refusals, AnEffectDoesNotTakeAndIsDiscarded) {
  GetParam().prepare(*this);
  const float health = player->Health();
  // Bringing about the state may itself log records, such as the lethal hit, so the log is emptied
  // to show what the burn alone adds.
  log.clear();
  DamageEffect& effect = Apply("Burn", *player);
  EXPECT_FALSE(effect.IsRunning());
  // Destruction is still pending here, which is why the effect can be read after being refused.
  // The frames below carry it out.
  EXPECT_TRUE(effect.GetObject().DestroyPending());
  EXPECT_TRUE(log.empty());
  RunFrames(30);
  EXPECT_FLOAT_EQ(player->Health(), health);
  EXPECT_EQ(scene.FindObjectOfType<FireDamageEffect>(true), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(RefusalCase{"a dead target",
                                  [](EffectFixture& fight) {
                                    static_cast<Refusals&>(fight).Hit(100.f);
                                  }},
                      RefusalCase{"a blocking target",
                                  [](EffectFixture& fight) {
                                    static_cast<Refusals&>(fight).Block();
                                  }},
                      RefusalCase{"a target in a critical attack",
                                  [](EffectFixture& fight) {
                                    // The assertion returns from this lambda alone, and it needs a
                                    // function returning void.
                                    ASSERT_TRUE(static_cast<Refusals&>(fight).StartCriticalAttack());
                                  }}),
    test::ByName{});

}  // namespace
}  // namespace fl
