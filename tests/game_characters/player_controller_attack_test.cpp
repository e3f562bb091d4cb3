/*
 * Plays attacks from the input message to the return to Idle and checks animator states, positions
 * and the records that open and close the damaging window. A test publishes an input, steps frames
 * until a named state is reached, and compares the fixture's log with exact strings. Both fighters
 * write to that one log, so a test interested only in later records clears it first. Two
 * parameterized suites cover the kinds of strike and the conditions that refuse one, and the last
 * test builds scenes of its own for the static accessors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_characters/fight_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::FightFixture;
using test::Text;

using AttackFlow = FightFixture;

TEST_F(AttackFlow, TheWindowOpensWithTheAttackStateAndIsDamagingOnlyBetween30And80Percent) {
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, "Attack"));
  // The start record is posted on entering the state, before CanDealDamage turns true past 0.3 of
  // the clip, so the record alone does not mean a blow can land yet.
  EXPECT_EQ(log, std::vector<std::string>{"PlayerDamaging start=1 strength=1 crit=0"});

  Animator& animator = *player->PlayerAnimator();
  int open = 0;
  while (StateIs(*player, "Attack")) {
    const float t = animator.GetCurrentAnimatorStateInfo().normalizedTime;
    // Both bounds are exclusive: at exactly 0.3 or 0.8 the flag has to be false.
    EXPECT_EQ(animator.GetBool("CanDealDamage"), t > 0.3f && t < 0.8f) << "at " << t;
    // Counts the frames with the flag set. Without the count, a state left too early would pass
    // the loop with no open frame ever seen.
    open += animator.GetBool("CanDealDamage") ? 1 : 0;
    RunFrames(1);
  }
  EXPECT_GT(open, 0);
  // Left: the window closes and the flags are free again.
  EXPECT_EQ(log, (std::vector<std::string>{"PlayerDamaging start=1 strength=1 crit=0",
                                           "PlayerDamaging start=0 strength=1 crit=0"}));
  EXPECT_TRUE(animator.GetBool("CanDealDamage"));
  EXPECT_EQ(player->CurrentAttackState().fullPathHash, 0);
}

TEST_F(AttackFlow, TheAttackLungesTowardsTheOpponentLeavingTheThreshold) {
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, "Attack"));
  RunFrames(30);
  // 3 apart, 0.7 left between them.
  EXPECT_NEAR(player->GetTransform().Position().z, 2.3f, 1e-3f);
}

TEST_F(AttackFlow, TheEnemyPostsItsOwnRecordAndLungesBackwardsAlongZ) {
  Bus().Publish(EnemyInputAttack{});
  ASSERT_TRUE(RunUntilState(*enemy, "Attack"));
  // Thirty frames let the lunge finish. The enemy starts at z 3 and comes towards the player at 0,
  // stopping 0.7 short of it.
  RunFrames(30);
  EXPECT_EQ(log.front(), "EnemyDamaging start=1 strength=1 crit=0");
  EXPECT_NEAR(enemy->GetTransform().Position().z, 0.7f, 1e-3f);
}

struct StrikeCase {
  const char* name;
  float criticalChance;
  int weaponType;
  const char* state;
  // The whole first record expected in the log, compared as text.
  const char* opening;
};

void PrintTo(const StrikeCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "criticalChance", c.criticalChance, "weaponType", c.weaponType);
}

class Strikes : public FightFixture, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, OpenTheWindowOfTheirKind) {
  player->criticalChance = GetParam().criticalChance;
  // Added to the ordinary strength of 1, this gives the 6 in the critical case; the other two
  // cases keep 1 although the field is set.
  player->criticalStrength = 5.f;
  // The weapon has to be set before the attack, since type 0 rules out a critical strike even at a
  // chance of 1.
  Bus().Publish(PlayerSetWeaponType{GetParam().weaponType, false, false, false, false});
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, GetParam().state));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), GetParam().opening);
  // Checked for ordinary strikes as well as critical ones. Both ends count, so an id equal to
  // critAttackMaxID is valid.
  const int id = player->PlayerAnimator()->GetInteger("Crit Attack ID");
  EXPECT_GE(id, 0);
  EXPECT_LE(id, player->critAttackMaxID);
}

INSTANTIATE_TEST_SUITE_P(Cases, Strikes,
                         ::testing::Values(StrikeCase{"normal attack", 0.f, 1, "Attack",
                                                      "PlayerDamaging start=1 strength=1 crit=0"},
                                           StrikeCase{"critical attack adds the critical strength", 1.f, 1,
                                                      "Crit Attack 0",
                                                      "PlayerDamaging start=1 strength=6 crit=1"},
                                           StrikeCase{"bare fists never attack critically", 1.f, 0, "Attack",
                                                      "PlayerDamaging start=1 strength=1 crit=0"}),
                         test::ByName{});

TEST_F(AttackFlow, ACriticalStateIsInvulnerableForThePlayerAndClosesWithItsOwnRecord) {
  player->criticalChance = 1.f;
  // Type 1 is needed here, because bare fists would turn the certain critical into an ordinary
  // attack.
  Bus().Publish(PlayerSetWeaponType{1, false, false, false, false});
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, "Crit Attack 0"));
  EXPECT_TRUE(player->InCritAttackState());
  Bus().Publish(test::PlayerHit(30.f, true));
  EXPECT_FLOAT_EQ(player->Health(), 100.f);
  ASSERT_TRUE(RunUntilState(*player, "Idle"));
  EXPECT_FALSE(player->InCritAttackState());
  // The closing record has to carry the same strength and crit flag as the critical opening: 1
  // plus a critical strength of 5, which this test leaves as the fixture has it.
  EXPECT_EQ(log.back(), "PlayerDamaging start=0 strength=6 crit=1");
}

struct RefusalCase {
  const char* name;
  // A plain function pointer, so the set-ups in the table cannot capture anything and get all they
  // need as arguments.
  void (*setUp)(FightFixture& fight, PlayerController& player, MessageBus& bus);
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name);
}

// The downcast in Frames is valid only because the test body passes itself as the fight; any other
// FightFixture there would be undefined behaviour.
class Refusals : public FightFixture, public ::testing::WithParamInterface<RefusalCase> {
 public:
  // Makes the test body's members reachable from the table's set-ups.
  static void Frames(FightFixture& fight, int count) { static_cast<Refusals&>(fight).RunFrames(count); }
};

TEST_P(Refusals, LeaveTheAnimationAlone) {
  GetParam().setUp(*this, *player, Bus());
  // Read after the set-up, because a hit moves this time by itself. The log is cleared for the
  // same reason: dying posts closing records.
  const float before = player->NextAttackTime();
  log.clear();
  Bus().Publish(PlayerInputAttack{});
  RunFrames(3);
  EXPECT_FALSE(StateIs(*player, "Attack"));
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_EQ(player->NextAttackTime(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(RefusalCase{"while running",
                                  [](FightFixture&, PlayerController&, MessageBus& bus) {
                                    bus.Publish(SetPlayerMovement{true});
                                  }},
                      RefusalCase{"while the hit lock lasts",
                                  [](FightFixture& fight, PlayerController&, MessageBus& bus) {
                                    bus.Publish(test::PlayerHit(1.f));
                                    // Past the hit reaction, still inside the lock.
                                    Refusals::Frames(fight, 2);
                                  }},
                      RefusalCase{"while the flag CanNextAttack is clear",
                                  [](FightFixture&, PlayerController& player, MessageBus&) {
                                    player.PlayerAnimator()->SetBool("CanNextAttack", false);
                                  }},
                      RefusalCase{"once dead",
                                  [](FightFixture&, PlayerController&, MessageBus& bus) {
                                    // Five times the full health of 100, so a single hit kills.
                                    bus.Publish(test::PlayerHit(500.f));
                                  }}),
    test::ByName{});

TEST_F(AttackFlow, ASecondRequestWithinTheMinimumIntervalIsRefused) {
  Bus().Publish(PlayerInputAttack{});
  const float first = player->NextAttackTime();
  RunFrames(1);
  Bus().Publish(PlayerInputAttack{});
  // The time read right after the first request has to survive the second, which comes one frame
  // later.
  EXPECT_EQ(player->NextAttackTime(), first);
}

TEST_F(AttackFlow, OutsideAFightTheAttackPlaysWithoutAWindowOrALunge) {
  Bus().Publish(GameMessages::FightingStateChange{false});
  // Stopping the fight posts closing records of its own, which would hide whether the attack posts
  // any.
  log.clear();
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, "Attack"));
  RunFrames(20);
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(player->GetTransform().Position().z, 0.f);
}

TEST_F(AttackFlow, AFightStoppingMidAttackClosesBothKindsAndReturnsToIdle) {
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, "Attack"));
  log.clear();
  // The records are compared with no frame in between, so the closing happens inside Publish. Each
  // fighter closes the ordinary kind with strength 1 and then the critical kind with 6, whichever
  // was open.
  Bus().Publish(GameMessages::FightingStateChange{false});
  // The enemy, with nothing open, closes its windows too.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "PlayerDamaging start=0 strength=1 crit=0", "PlayerDamaging start=0 strength=6 crit=1",
                     "EnemyDamaging start=0 strength=1 crit=0", "EnemyDamaging start=0 strength=6 crit=1"}));
  ASSERT_TRUE(RunUntilState(*player, "Idle", 30));
}

TEST_F(AttackFlow, AGunPostsNoWindowOnlyTheShot) {
  Bus().Publish(PlayerSetWeaponType{2, true, false, false, false});
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, "Attack"));
  EXPECT_TRUE(log.empty());
  // The shot is one record with start=0 that carries the strength. No start=1 record precedes it,
  // so a listener cannot count on start and stop coming in pairs.
  player->Shoot();
  EXPECT_EQ(log, std::vector<std::string>{"PlayerDamaging start=0 strength=1 crit=0"});
}

TEST_F(AttackFlow, ARageAttackIgnoresTheHitLockAndEndsWithItsState) {
  player->SetNextRageAttack();
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, "Attack"));
  EXPECT_TRUE(player->PlayerAnimator()->GetBool("Rage"));
  const float lockBefore = player->NextAttackTime();
  Bus().Publish(test::PlayerHit(5.f));
  // An ordinary hit would push this time later; during a rage attack it has to stay exactly as it
  // was.
  EXPECT_EQ(player->NextAttackTime(), lockBefore);
  // A hit reaction shows on the frame after the hit, so one frame has to pass before its absence
  // means anything.
  RunFrames(1);
  EXPECT_TRUE(StateIs(*player, "Attack")) << "a rage attack shows no hit reaction";
  ASSERT_TRUE(RunUntilState(*player, "Idle"));
  EXPECT_FALSE(player->PlayerAnimator()->GetBool("Rage"));
}

TEST_F(AttackFlow, TheRecordsArriveInTheOrderOfTheExchangeOfBlows) {
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, "Attack"));
  // What the weapon posts on contact while the window is open.
  Bus().Publish(test::EnemyHit(10.f));
  ASSERT_TRUE(RunUntilState(*player, "Idle"));
  // The hit's own records appear in full between the opening and the closing: the request, the
  // damage done, then the new health of 100 - 10 = 90.
  EXPECT_EQ(log, (std::vector<std::string>{"PlayerDamaging start=1 strength=1 crit=0", "EnemyDamage 10",
                                           "EnemyDamaged 10", "Health enemy 90/100",
                                           "PlayerDamaging start=0 strength=1 crit=0"}));
}

TEST(PlayerControllerAccessors, AnswerForTheCurrentScene) {
  Scene first;
  first.CreateObject("Level").AddComponent<GameLevel>();
  PlayerController& hero = first.CreateObject("Hero").AddComponent<PlayerController>();
  EXPECT_EQ(PlayerController::Player(), &hero);
  EXPECT_EQ(PlayerController::Enemy(), nullptr);
  {
    // While it lives, this empty scene is the current one, so the accessor finds no player. Its
    // destruction at the end of the block has to make the first scene current again.
    Scene second;
    EXPECT_EQ(PlayerController::Player(), nullptr);
  }
  EXPECT_EQ(PlayerController::Player(), &hero);
}

}  // namespace
}  // namespace fl
