/*
 * Checks the formulas that turn a level into a characteristic's value and upgrade cost, and the
 * event raised by an upgrade. A progression holds four integers per characteristic, and its
 * getters build an UpgradableValue from them for a given level. Both value and cost are a base
 * plus level times a step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/economy/player_characteristics_progression.hpp"

namespace fl {
namespace {

// The four numbers are base value, value step, base cost and cost step. Health at level 10 is
// therefore 50 + 10 * 8 = 130 and costs 50 + 10 * 25 = 300.
PlayerCharacteristicsProgression Progression() {
  PlayerCharacteristicsProgression progression;
  progression.HealthParams = {50, 8, 50, 25};
  progression.AttackParams = {1, 1, 60, 30};
  progression.EarningsParams = {10, 5, 100, 50};
  return progression;
}

TEST(Characteristics, ValuesGrowLinearlyWithTheLevel) {
  struct Case {
    int level;
    float health, healthCost, attack, attackCost, earnings;
  };
  const PlayerCharacteristicsProgression progression = Progression();
  for (const Case& c :
       std::vector<Case>{{0, 50, 50, 1, 60, 10}, {1, 58, 75, 2, 90, 15}, {10, 130, 300, 11, 360, 60}}) {
    SCOPED_TRACE(c.level);
    const UpgradableValue health = progression.GetHealthForLevel(c.level);
    EXPECT_EQ(health.Value(), c.health);
    EXPECT_EQ(health.UpgradeCost(), c.healthCost);
    EXPECT_EQ(health.UpgradeAmount(), 8.f);
    EXPECT_EQ(health.Level(), c.level);
    EXPECT_EQ(health.Name(), "Health");
    EXPECT_EQ(progression.GetAttackForLevel(c.level).Value(), c.attack);
    EXPECT_EQ(progression.GetAttackForLevel(c.level).UpgradeCost(), c.attackCost);
    EXPECT_EQ(progression.GetEarningsForLevel(c.level).Value(), c.earnings);
    EXPECT_EQ(progression.GetEarningsForLevel(c.level).Name(), "Earnings");
    // The generated upgrade describes the next level, not the current one.
    EXPECT_EQ(progression.GenerateAttackUpgrade(c.level).Level(), c.level + 1);
  }
}

TEST(Characteristics, ArithmeticWrapsAt32Bits) {
  PlayerCharacteristicsProgression progression;
  // The largest int plus 1 * 1 has to wrap to the smallest. That result is a power of two, so
  // float holds it exactly and the comparison can be strict.
  progression.HealthParams = {std::numeric_limits<int>::max(), 1, 0, 0};
  EXPECT_EQ(progression.GetHealthForLevel(1).Value(), static_cast<float>(std::numeric_limits<int>::min()));
}

TEST(Characteristics, TextFormAndUpgradeEvent) {
  UpgradableValue value = Progression().GetHealthForLevel(1);
  EXPECT_EQ(value.ToString(), "Health value: 58, upgradeCost: 75, upgradeAmount:8, level: 1");
  int raised = 0;
  struct Counter {
    // The count lives outside the listener and is reached by pointer. The listener is registered
    // by address, so it has to outlive any upgrade that notifies it.
    int* count;
    void OnUpgraded() { ++*count; }
  } counter{&raised};
  value.OnUpgraded().Add(&counter, &Counter::OnUpgraded);
  value.Upgrade(2);
  EXPECT_EQ(value.Level(), 2);
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace fl
