#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game_characters/enemy_ai_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::EnemyAIFixture;

struct SeriesCase {
  const char* name;
  int seriesMin;
  int seriesMax;
  float seriesIntervalMin;
  float seriesIntervalMax;
  float playerAttackInterval;
};
void PrintTo(const SeriesCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "series", c.seriesMin, "to", c.seriesMax, "interval",
                    c.seriesIntervalMin, "to", c.seriesIntervalMax, "player", c.playerAttackInterval);
}

class AssassinSeries : public EnemyAIFixture, public ::testing::WithParamInterface<SeriesCase> {};

// The series length is drawn once, after the first pause; each series begins when its pause is over, asks
// for its attacks one at a time as the animation allows the next, and swings every one of them in rage.
TEST_P(AssassinSeries, AttacksInRageSeriesOfTheDrawnLengthWithPausesBetween) {
  const SeriesCase& c = GetParam();
  EnemyAssassinBehaviour asset;
  asset.seriesMin = c.seriesMin;
  asset.seriesMax = c.seriesMax;
  asset.seriesIntervalMin = c.seriesIntervalMin;
  asset.seriesIntervalMax = c.seriesIntervalMax;
  AddAI(asset).EnableAI();
  playerAttackInterval = c.playerAttackInterval;
  RunFor(25.f);

  Random mirror(kSeed);
  float seriesAt = initTime + 1.f + mirror.Range(c.seriesIntervalMin, c.seriesIntervalMax);
  const int length = mirror.Range(c.seriesMin, c.seriesMax);
  EXPECT_EQ(Running<EnemyAssassinBehaviour>().SeriesAttackCount(), length);
  ASSERT_GE(length, c.seriesMin);
  ASSERT_LT(length, c.seriesMax);

  const std::vector<float> attacks = TimesOf("attack");
  const std::vector<float> rageSwings = TimesOf("rage swing");
  ASSERT_GE(attacks.size(), static_cast<std::size_t>(3 * length));
  for (std::size_t i = 0; i < attacks.size(); ++i) {
    EXPECT_TRUE(canNextAttackAtAttack[i]) << "attack " << i << " asked for while the animation forbids it";
  }
  EXPECT_EQ(Count("swing"), 0);
  std::size_t attack = 0;
  for (int series = 0; series < 3; ++series) {
    // The first attack of a series comes on the frame its pause ends: the animation is idle by then.
    EXPECT_GE(attacks[attack], seriesAt - 1e-4f) << "series " << series;
    EXPECT_LT(attacks[attack], seriesAt + kFrame + 1e-4f) << "series " << series;
    for (int k = 1; k < length; ++k) {
      // Each follow-up waits for the previous attack to be under way, but not for it to end.
      const float gap = attacks[attack + k] - attacks[attack + k - 1];
      EXPECT_GT(gap, 0.4f) << "series " << series << " attack " << k;
      EXPECT_LT(gap, 1.2f) << "series " << series << " attack " << k;
    }
    const float last = attacks[attack + length - 1];
    attack += length;
    seriesAt = last + mirror.Range(c.seriesIntervalMin, c.seriesIntervalMax);
  }
  // Every attack asked for is swung, in rage.
  for (std::size_t i = 0; i + 1 < attacks.size(); ++i) {
    const float at = attacks[i];
    EXPECT_EQ(std::count_if(rageSwings.begin(), rageSwings.end(),
                            [&](float swing) { return swing >= at && swing < attacks[i + 1]; }),
              1)
        << "attack " << i << " at " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Tunings, AssassinSeries,
                         testing::Values(SeriesCase{"defaults", 3, 5, 2.f, 3.f, 0.f},
                                         SeriesCase{"defaults under attack", 3, 5, 2.f, 3.f, 1.f},
                                         SeriesCase{"single attacks", 1, 2, 1.f, 1.f, 0.f},
                                         SeriesCase{"long series", 5, 7, 2.5f, 3.5f, 1.f}),
                         test::ByName{});

using Assassin = EnemyAIFixture;

TEST_F(Assassin, WaitsForTheAnimationToAllowTheNextAttack) {
  EnemyAssassinBehaviour asset;
  AddAI(asset).EnableAI();
  auto& behaviour = Running<EnemyAssassinBehaviour>();
  ASSERT_TRUE(StepUntil([&] { return Now() >= behaviour.NextSeriesTime(); }));
  RunFrames(1);
  ASSERT_EQ(Count("attack"), 1);
  ASSERT_TRUE(behaviour.SeriesAttackRun());
  // Inside the attack the next one is forbidden until halfway through.
  Animator& animator = *enemy->PlayerAnimator();
  ASSERT_TRUE(StepUntil([&] {
    EXPECT_EQ(Count("attack"), 1);
    return animator.GetBool("CanNextAttack");
  }));
  Step();
  EXPECT_EQ(Count("attack"), 2);
  EXPECT_EQ(behaviour.AttackCount(), 2);
  EXPECT_TRUE(enemy->NextAttackIsRage());
}

// Critical attacks leave the rage armed for the next normal one; the series goes on all the same.
TEST_F(Assassin, KeepsItsSeriesGoingWhenItsAttacksTurnCritical) {
  enemy->criticalChance = 1.f;
  Bus().Publish(EnemySetWeaponType{1, false, false, false, enemy});
  EnemyAssassinBehaviour asset;
  AddAI(asset).EnableAI();
  RunFor(25.f);
  const int length = Running<EnemyAssassinBehaviour>().SeriesAttackCount();
  EXPECT_GE(Count("attack"), 3 * length);
  // Each swung, the last perhaps still to come.
  EXPECT_GE(Count("swing"), Count("attack") - 1);
}

// An attack whose trigger was reset before it began is asked for again, without counting twice.
TEST_F(Assassin, AsksAgainForAnAttackThatNeverBegan) {
  EnemyAssassinBehaviour asset;
  AddAI(asset).EnableAI();
  auto& behaviour = Running<EnemyAssassinBehaviour>();
  ASSERT_TRUE(StepUntil([&] { return Count("attack") == 2; }));
  enemy->PreventAttacks();
  const int swings = Count("rage swing");
  ASSERT_TRUE(StepUntil([&] { return Count("attack") == 3; }));
  RunFrames(2);
  EXPECT_EQ(behaviour.AttackCount(), 2);
  EXPECT_EQ(Count("rage swing"), swings + 1);
}

}  // namespace
}  // namespace fl
