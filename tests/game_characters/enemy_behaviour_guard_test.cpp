/*
 * Checks when an enemy under EnemyGuardBehaviour raises its shield, lowers it and attacks. The
 * tests add the behaviour to the fixture's enemy, run frames or publish messages on the bus, then
 * read the timed action list the fixture collects. The parameterised cycle test predicts those
 * times from a second random generator with the same seed, while the single tests cover a stop in
 * movement, a change of weapon and death.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_characters/enemy_ai_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::EnemyAIFixture;

struct GuardCase {
  const char* name;
  float blockDurationMin;
  float blockDurationMax;
  float attackMinTime;
  float openBlockTimeOffset;
  float playerAttackInterval;
};
void PrintTo(const GuardCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "blockDuration", c.blockDurationMin, "to", c.blockDurationMax,
                    "attackMinTime", c.attackMinTime, "openBlockTimeOffset", c.openBlockTimeOffset, "player",
                    c.playerAttackInterval);
}

class GuardCycle : public EnemyAIFixture, public ::testing::WithParamInterface<GuardCase> {
 protected:
  EnemyGuardBehaviour Asset() const {
    const GuardCase& c = GetParam();
    EnemyGuardBehaviour asset;
    asset.blockDurationMin = c.blockDurationMin;
    asset.blockDurationMax = c.blockDurationMax;
    asset.attackMinTime = c.attackMinTime;
    asset.openBlockTimeOffset = c.openBlockTimeOffset;
    return asset;
  }

  // The action at `index` is `what`, at `time` to the frame.
  void ExpectAction(std::size_t index, const std::string& what, float time) const {
    // The window runs from the due time to one frame later, since the guard acts on frames; 1e-4
    // absorbs float rounding at both ends. An early action fails as surely as a late one.
    const std::vector<Action> moves = Moves();
    ASSERT_LT(index, moves.size()) << what << " due at " << time;
    EXPECT_EQ(moves[index].what, what) << "action " << index;
    EXPECT_GE(moves[index].time, time - 1e-4f) << what << " " << index;
    EXPECT_LT(moves[index].time, time + kFrame + 1e-4f) << what << " " << index;
  }

  // The guard's own decisions, without swings and hits.
  std::vector<Action> Moves() const {
    std::vector<Action> moves;
    for (const Action& action : actions) {
      if (action.what == "attack" || action.what == "block" || action.what == "unblock")
        moves.push_back(action);
    }
    return moves;
  }
};

// Each cycle, to the frame: guarded for a drawn phase, the shield lowered openBlockTimeOffset before the
// single attack, raised attackMinTime after it; whether or not the player is hitting the shield.
TEST_P(GuardCycle, LowersTheShieldBeforeEachAttackAndRaisesItAfter) {
  const GuardCase& c = GetParam();
  const EnemyGuardBehaviour asset = Asset();
  AddAI(asset).EnableAI();
  playerAttackInterval = c.playerAttackInterval;
  // Long enough for four cycles of the slowest tuning: 1 s of lead plus 4 times (3 + 0.5) s makes
  // 15 s before frame rounding.
  RunFor(20.f);

  // The mirror must draw the same ranges in the same order as the guard, one draw per cycle; an
  // extra or missing draw on either side shifts the later predictions.
  Random mirror(kSeed);
  // With the fixed phases tuning the draw is 1.5, so the first attack is due at initTime + 2.5 and
  // the shield drops 0.6 earlier, at initTime + 1.9.
  float attackAt = initTime + 1.f + mirror.Range(c.blockDurationMin, c.blockDurationMax);
  ExpectAction(0, "block", initTime + kFrame);
  std::size_t index = 1;
  for (int cycle = 0; cycle < 4; ++cycle) {
    ExpectAction(index++, "unblock", attackAt - c.openBlockTimeOffset);
    ExpectAction(index++, "attack", attackAt);
    const std::vector<Action> moves = Moves();
    // An ASSERT inside ExpectAction returns only from that helper, so the index is checked again
    // here before it is used.
    ASSERT_LT(index - 1, moves.size());
    // The next due times start from the recorded attack and block, not the predicted ones, so up
    // to a frame of lateness does not add up over the cycles.
    const float attacked = moves[index - 1].time;
    ExpectAction(index++, "block", attacked + c.attackMinTime);
    ASSERT_LT(index - 1, moves.size());
    attackAt = moves[index - 1].time + mirror.Range(c.blockDurationMin, c.blockDurationMax);
  }
  // The player's hits land on the shield exactly while the guard has it raised.
  bool raised = false;
  int hits = 0;
  for (const Action& action : actions) {
    if (action.what == "block" || action.what == "unblock") raised = action.what == "block";
    if (action.what != "hit" && action.what != "blocked hit") continue;
    ++hits;
    EXPECT_EQ(action.what == "blocked hit", raised) << "hit at " << action.time;
  }
  // Ties the loop above to the tuning: an attacked guard must have taken hits, or the shield check
  // would pass on nothing, and an interval of 0 must give none.
  EXPECT_EQ(hits > 0, c.playerAttackInterval > 0.f);
}

INSTANTIATE_TEST_SUITE_P(Tunings, GuardCycle,
                         testing::Values(GuardCase{"defaults", 2.f, 3.f, 0.5f, 0.3f, 0.f},
                                         GuardCase{"defaults under attack", 2.f, 3.f, 0.5f, 0.3f, 1.f},
                                         GuardCase{"fixed phases", 1.5f, 1.5f, 0.8f, 0.6f, 0.f},
                                         GuardCase{"long opening under attack", 1.f, 2.f, 1.f, 0.9f, 1.f}),
                         test::ByName{});

using Guard = EnemyAIFixture;

TEST_F(Guard, TakesCoverWhenItStopsRunning) {
  EnemyGuardBehaviour asset;
  AddAI(asset);
  Bus().Publish(SetEnemyMovement{true});
  EXPECT_TRUE(actions.empty());
  Bus().Publish(SetEnemyMovement{false});
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].what, "block");
  EXPECT_TRUE(enemy->InBlock());
}

// A shield set-up without a shield: the guard lowers it for good but keeps attacking in its rhythm.
TEST_F(Guard, FightsOnUnguardedOnceTheShieldIsGone) {
  EnemyGuardBehaviour asset;
  AddAI(asset).EnableAI();
  RunFor(1.f);
  ASSERT_TRUE(enemy->InBlock());
  Bus().Publish(EnemySetWeaponType{0, false, true, false, enemy});
  EXPECT_FALSE(enemy->InBlock());
  EXPECT_FALSE(Running<EnemyGuardBehaviour>().HasShield());
  actions.clear();

  RunFor(15.f);
  // A stop in movement makes a shielded guard block, so it is sent here to show that it no longer
  // raises the shield.
  Bus().Publish(SetEnemyMovement{false});
  EXPECT_EQ(Count("block"), 0);
  EXPECT_FALSE(enemy->InBlock());
  EXPECT_GE(Count("attack"), 4);
}

// Any other change of arms lowers the shield for the frame; the guard raises it again.
TEST_F(Guard, KeepsItsShieldThroughAChangeOfWeapon) {
  EnemyGuardBehaviour asset;
  AddAI(asset).EnableAI();
  RunFor(1.f);
  Bus().Publish(EnemySetWeaponType{1, false, false, false, enemy});
  EXPECT_FALSE(enemy->InBlock());
  Bus().Publish(EnemySetWeaponType{0, false, true, true, enemy});
  EXPECT_TRUE(Running<EnemyGuardBehaviour>().HasShield());
  RunFrames(1);
  EXPECT_TRUE(enemy->InBlock());
}

TEST_F(Guard, LowersItsShieldAndStopsListeningWhenItDies) {
  EnemyGuardBehaviour asset;
  AddAI(asset).EnableAI();
  RunFor(1.f);
  ASSERT_TRUE(enemy->InBlock());
  EnemyDamage lethal = test::EnemyHit(2e6f);
  lethal.ignoreBlock = true;
  Bus().Publish(lethal);
  EXPECT_EQ(actions.back().what, "unblock");
  EXPECT_FALSE(ai->IsRun());
  actions.clear();
  // Both records move the shield of a living guard in the tests above; here they must leave no
  // action.
  Bus().Publish(SetEnemyMovement{false});
  Bus().Publish(EnemySetWeaponType{0, false, true, false, enemy});
  RunFor(5.f);
  EXPECT_TRUE(actions.empty());
}

}  // namespace
}  // namespace fl
