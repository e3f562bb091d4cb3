#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game_characters/enemy_ai_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::EnemyAIFixture;

using DefaultBehaviour = EnemyAIFixture;

// Unprovoked, the fighter attacks at the times its draws give: a second plus one interval after it starts,
// then one interval after each attack (to the frame).
TEST_F(DefaultBehaviour, AttacksAtRandomIntervalsDrawnFromTheSeed) {
  EnemyDefaultBehaviour asset;
  AddAI(asset).EnableAI();
  RunFor(20.f);

  Random mirror(kSeed);
  float due = initTime + mirror.Range(asset.attackMinInterval, asset.attackMaxInterval) + 1.f;
  const std::vector<float> attacks = TimesOf("attack");
  ASSERT_GE(attacks.size(), 8u);
  for (float at : attacks) {
    EXPECT_GE(at, due - 1e-4f);
    EXPECT_LT(at, due + kFrame + 1e-4f);
    due = at + mirror.Range(asset.attackMinInterval, asset.attackMaxInterval);
  }
  EXPECT_EQ(Count("rage swing"), 0);
  EXPECT_GT(Count("swing"), 0);
}

// Hits from a player attacking every second, decided by a tuning whose chance is certain or nil.
struct ProvokedCase {
  const char* name;
  bool isCrit;
  const char* tag;
  float attackChanceBase;
  float attackChanceFactor;
  bool countersEveryHit;
  bool skippedCountsHits;
};
void PrintTo(const ProvokedCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "isCrit", c.isCrit, "tag", c.tag, "base", c.attackChanceBase,
                    "factor", c.attackChanceFactor);
}

class DefaultUnderAttack : public EnemyAIFixture, public ::testing::WithParamInterface<ProvokedCase> {};

TEST_P(DefaultUnderAttack, CountersOnlyTheHitsItMay) {
  const ProvokedCase& c = GetParam();
  enemy->noDamageMoveTags = {"Poison"};
  EnemyDefaultBehaviour asset;
  // Regular attacks out of the way.
  asset.attackMinInterval = asset.attackMaxInterval = 100.f;
  asset.attackChanceBase = c.attackChanceBase;
  asset.attackChanceFactor = c.attackChanceFactor;
  AddAI(asset).EnableAI();
  playerAttackInterval = 1.f;
  playerHit.isCrit = c.isCrit;
  playerHit.damageTag = c.tag;
  RunFor(12.f);

  const std::vector<float> hits = TimesOf("hit");
  ASSERT_GE(hits.size(), 8u);
  if (c.countersEveryHit) {
    // Each hit is answered at once: asked for on the next frame, a rage attack swung within the second.
    const std::vector<float> attacks = TimesOf("attack");
    const std::vector<float> rageSwings = TimesOf("rage swing");
    for (float hit : hits) {
      EXPECT_TRUE(std::any_of(attacks.begin(), attacks.end(),
                              [hit](float at) { return at > hit && at < hit + 1.5f * kFrame; }))
          << "no counter-attack after the hit at " << hit;
      EXPECT_TRUE(std::any_of(rageSwings.begin(), rageSwings.end(),
                              [hit](float at) { return at > hit && at < hit + 1.f; }))
          << "no rage swing after the hit at " << hit;
    }
    EXPECT_EQ(Running<EnemyDefaultBehaviour>().SkippedDamageCount(), 0);
  } else {
    EXPECT_EQ(Count("attack"), 0);
    EXPECT_EQ(Count("rage swing"), 0);
    EXPECT_EQ(Running<EnemyDefaultBehaviour>().SkippedDamageCount(),
              c.skippedCountsHits ? static_cast<int>(hits.size()) : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hits, DefaultUnderAttack,
    testing::Values(
        ProvokedCase{"certain chance counters every hit", false, "", 1.f, 0.f, true, false},
        ProvokedCase{"nil chance never counters and counts each hit", false, "", 0.f, 0.f, false, true},
        ProvokedCase{"critical hits are ignored", true, "", 1.f, 0.f, false, false},
        ProvokedCase{"hits tagged to cause no move are ignored", false, "Poison", 1.f, 0.f, false, false},
        ProvokedCase{"other tags count", false, "Fire", 1.f, 0.f, true, false}),
    test::ByName{});

// Hits posted one by one with the AI idle, so only the counter-attack decisions draw: after each hit, the
// hits skipped so far and whether a counter-attack was armed.
enum class Hit { Normal, Critical, Tagged };
struct ChanceCase {
  const char* name;
  float attackChanceBase;
  float attackChanceFactor;
  std::vector<Hit> hits;
  std::vector<int> skippedAfter;
  std::vector<bool> counterAfter;
};
void PrintTo(const ChanceCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "base", c.attackChanceBase, "factor", c.attackChanceFactor,
                    "skippedAfter", c.skippedAfter);
}

class CounterChance : public EnemyAIFixture, public ::testing::WithParamInterface<ChanceCase> {
 protected:
  // A critical hit cancels the armed rage attack in the controller and is ignored by the behaviour.
  void Disarm() {
    EnemyDamage critical = test::EnemyHit(0.f);
    critical.isCrit = true;
    Bus().Publish(critical);
  }
};

TEST_P(CounterChance, GrowsPerSkippedHitAndResetsOnACounterAttack) {
  const ChanceCase& c = GetParam();
  enemy->noDamageMoveTags = {"Poison"};
  EnemyDefaultBehaviour asset;
  asset.attackChanceBase = c.attackChanceBase;
  asset.attackChanceFactor = c.attackChanceFactor;
  AddAI(asset);
  auto& behaviour = Running<EnemyDefaultBehaviour>();
  for (std::size_t i = 0; i < c.hits.size(); ++i) {
    EnemyDamage hit = test::EnemyHit(1.f);
    hit.isCrit = c.hits[i] == Hit::Critical;
    hit.damageTag = c.hits[i] == Hit::Tagged ? "Poison" : "";
    Bus().Publish(hit);
    EXPECT_EQ(behaviour.SkippedDamageCount(), c.skippedAfter[i]) << "after hit " << i;
    EXPECT_EQ(enemy->NextAttackIsRage(), c.counterAfter[i]) << "after hit " << i;
    if (enemy->NextAttackIsRage()) {
      EXPECT_FLOAT_EQ(behaviour.NextAttackTime(), Now() + asset.counterAttackInterval);
      EXPECT_FLOAT_EQ(enemy->NextAttackTime(), Now());
    }
    Disarm();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hits, CounterChance,
    testing::Values(
        ChanceCase{
            "certain", 1.f, 0.f, {Hit::Normal, Hit::Normal, Hit::Normal}, {0, 0, 0}, {true, true, true}},
        ChanceCase{
            "nil", 0.f, 0.f, {Hit::Normal, Hit::Normal, Hit::Normal}, {1, 2, 3}, {false, false, false}},
        ChanceCase{"certain after each skipped hit",
                   0.f,
                   1.f,
                   {Hit::Normal, Hit::Normal, Hit::Normal, Hit::Normal},
                   {1, 0, 1, 0},
                   {false, true, false, true}},
        ChanceCase{"ignored hits leave the count",
                   0.f,
                   1.f,
                   {Hit::Normal, Hit::Critical, Hit::Tagged, Hit::Normal},
                   {1, 1, 1, 0},
                   {false, false, false, true}},
        ChanceCase{"negative chances never counter",
                   -1.f,
                   1.f,
                   {Hit::Normal, Hit::Normal, Hit::Normal},
                   {1, 2, 0},
                   {false, false, true}}),
    test::ByName{});

// With the shipped defaults the chance is 0.1 more per skipped hit, each decision drawn from the seed after
// the first interval.
TEST_F(CounterChance, DecidesEachHitAgainstADrawFromTheSeed) {
  EnemyDefaultBehaviour asset;
  AddAI(asset);
  auto& behaviour = Running<EnemyDefaultBehaviour>();
  Random mirror(kSeed);
  mirror.Range(asset.attackMinInterval, asset.attackMaxInterval);
  int skipped = 0;
  int counters = 0;
  for (int i = 0; i < 30; ++i) {
    Bus().Publish(test::EnemyHit(1.f));
    const float chance = std::min(1.f, 0.1f + 0.1f * static_cast<float>(skipped));
    const bool counter = chance > mirror.Value();
    skipped = counter ? 0 : skipped + 1;
    counters += counter ? 1 : 0;
    EXPECT_EQ(enemy->NextAttackIsRage(), counter) << "hit " << i;
    EXPECT_EQ(behaviour.SkippedDamageCount(), skipped) << "hit " << i;
    // Nine skipped hits make the tenth certain.
    EXPECT_LE(skipped, 9);
    Disarm();
  }
  EXPECT_GT(counters, 2);
}

}  // namespace
}  // namespace fl
