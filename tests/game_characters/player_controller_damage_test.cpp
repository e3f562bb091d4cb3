/*
 * Publishes hits on the fighters and checks what follows: health, knock-back, reaction, records,
 * death, revival, healing and the critical effect. A hit is handled inside Publish, so health and
 * the log can be read at once, while reactions and movement need frames to pass. The enemy's
 * damage additionally goes through DamageProcessor components, for which two small ones are
 * defined here. Full health is 100 and the player starts at z 0, which the expected numbers build
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/characters/damage_processor.hpp"
#include "tests/game_characters/fight_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::EnemyHit;
using test::FightFixture;
using test::PlayerHit;

struct HitCase {
  const char* name;
  bool blocking;
  // The message published as it stands, including its critical flag, block flag and tag.
  PlayerDamage damage;
  float health;       // after the hit
  float z;            // after the knock-back
  const char* state;  // the reaction shown next frame
  // Whether the hit moves the next attack time past the moment it landed.
  bool locksAttacks;
};

void PrintTo(const HitCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "blocking", c.blocking, "amount", c.damage.amount, "isCrit",
                    c.damage.isCrit, "ignoreBlock", c.damage.ignoreBlock, "tag", c.damage.damageTag);
}

class Hits : public FightFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hits, ChangeHealthKnockBackAndReact) {
  const HitCase& hit = GetParam();
  // Listed in every case, so the table also shows that hits without this tag are unaffected by the
  // list.
  player->noDamageMoveTags = {"Burn"};
  Bus().Publish(PlayerInputBlock{hit.blocking});
  // Taken before the hit, so that a lock shows as a next attack time later than this.
  const float now = static_cast<float>(scene.GetClock().Time());
  Bus().Publish(hit.damage);
  EXPECT_FLOAT_EQ(player->Health(), hit.health);
  EXPECT_EQ(player->NextAttackTime() > now, hit.locksAttacks);
  RunFrames(1);
  EXPECT_TRUE(StateIs(*player, hit.state));
  // The knock-back is spread over frames; its end position is read only after these 25.
  RunFrames(25);
  EXPECT_NEAR(player->GetTransform().Position().z, hit.z, 1e-4f);
}

// Blocking an ordinary hit of 10 keeps health at 100 and cuts the push from 1 to 0.05, while a
// blocked critical hit keeps health but still pushes the full 1. Neither locks attacks. The listed
// tag is the reverse: it costs 10 health with no push, reaction or lock.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hits,
    ::testing::Values(
        HitCase{"normal hit", false, PlayerHit(10.f), 90.f, -1.f, "Damage", true},
        HitCase{"blocked hit lowers no health but reacts", true, PlayerHit(10.f), 100.f, -0.05f, "Damage",
                false},
        HitCase{"a hit that ignores the block", true, PlayerHit(10.f, false, true), 90.f, -1.f, "Damage",
                true},
        HitCase{"critical hit", false, PlayerHit(10.f, true), 90.f, -1.f, "Crit Damage 0", true},
        HitCase{"blocked critical hit", true, PlayerHit(10.f, true), 100.f, -1.f, "Crit Damage 0", false},
        HitCase{"a listed tag hurts without moving or reacting", false, PlayerHit(10.f, false, false, "Burn"),
                90.f, 0.f, "Idle", false}),
    test::ByName{});

using Wounds = FightFixture;

TEST_F(Wounds, ThePinnedCharacterIsNotKnockedBack) {
  // A move distance of zero is what pins the character.
  player->damageMoveAmount = 0.f;
  Bus().Publish(PlayerHit(10.f));
  RunFrames(25);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().z, 0.f);
}

TEST_F(Wounds, DamageOutsideAFightIsDropped) {
  Bus().Publish(GameMessages::FightingStateChange{false});
  log.clear();
  Bus().Publish(PlayerHit(10.f));
  EXPECT_FLOAT_EQ(player->Health(), 100.f);
  // The record of the incoming message is still there, but no health record follows it.
  EXPECT_EQ(log, std::vector<std::string>{"PlayerDamage 10"});
}

TEST_F(Wounds, ThePlayerDiesOnceAndTakesNoMoreInput) {
  test::Counter deaths;
  player->onDeath.Add(&deaths, &test::Counter::Count);
  Bus().Publish(PlayerHit(60.f));
  // 100 - 60 - 40 is exactly 0, and that already counts as dead.
  Bus().Publish(PlayerHit(40.f));
  EXPECT_FALSE(player->IsAlive());
  EXPECT_FLOAT_EQ(player->Health(), 0.f);
  Bus().Publish(PlayerHit(5.f));
  // Health is not held at 0 after death: the later hit takes it to -5, but neither onDeath nor
  // PlayerDeath is raised a second time.
  EXPECT_FLOAT_EQ(player->Health(), -5.f);
  EXPECT_EQ(deaths.count, 1);
  // The killing hit closes both kinds of window and posts the death before its health record, so a
  // listener hears of the death before the 0/100.
  EXPECT_EQ(log, (std::vector<std::string>{"PlayerDamage 60", "Health player 40/100", "PlayerDamage 40",
                                           "PlayerDamaging start=0 strength=1 crit=0",
                                           "PlayerDamaging start=0 strength=6 crit=1", "PlayerDeath",
                                           "Health player 0/100", "PlayerDamage 5", "Health player -5/100"}));
  ASSERT_TRUE(RunUntilState(*player, "Death", 5));
  Bus().Publish(PlayerInputAttack{});
  Bus().Publish(PlayerInputBlock{true});
  RunFrames(3);
  EXPECT_TRUE(StateIs(*player, "Death"));
  EXPECT_FALSE(player->InBlock());
}

TEST_F(Wounds, AnEnemysDeathAsksForTheFatalityBeforeItsDeathRecord) {
  Bus().Publish(EnemyHit(150.f));
  // The hit asks for 150, but EnemyDamaged reports the 100 the enemy had left, and health stops at
  // 0 instead of -50.
  EXPECT_EQ(log, (std::vector<std::string>{"EnemyDamage 150", "EnemyDamaged 100",
                                           "EnemyDamaging start=0 strength=1 crit=0",
                                           "EnemyDamaging start=0 strength=6 crit=1", "RequestFatality",
                                           "EnemyDeath", "Health enemy 0/100"}));
  log.clear();
  Bus().Publish(EnemyHit(20.f));
  // With no health left the damage reported is 0, yet the whole 20 is still subtracted.
  EXPECT_EQ(log, (std::vector<std::string>{"EnemyDamage 20", "EnemyDamaged 0", "Health enemy -20/100"}));
}

// Doubles every amount, like a weakness.
class Doubler : public DamageProcessor {
 public:
  // The damage comes in by value, so the change reaches the next processor only through the return
  // value.
  EnemyDamage ProcessDamage(EnemyDamage damage) override {
    damage.amount *= 2.f;
    return damage;
  }
};

// Records the amount it saw and passes it on.
class Witness : public DamageProcessor {
 public:
  EnemyDamage ProcessDamage(EnemyDamage damage) override {
    seen.push_back(damage.amount);
    return damage;
  }
  std::vector<float> seen;
};

TEST_F(Wounds, AnEnemysProcessorsRunInOrderTheArrayFirst) {
  auto& doubler = enemy->GetObject().AddComponent<Doubler>();
  auto& witness = enemy->GetObject().AddComponent<Witness>();
  enemy->damageProcessors = {&doubler};
  enemy->damageProcessorsList = {&witness};
  Bus().Publish(EnemyHit(15.f));
  // The doubler in the array turns 15 into 30 before the witness in the list sees it. In the other
  // order the witness would record 15, while health would end at 70 all the same, so health alone
  // could not show the order.
  EXPECT_EQ(witness.seen, std::vector<float>{30.f});
  EXPECT_FLOAT_EQ(enemy->Health(), 70.f);
}

TEST_F(Wounds, ReviveRestoresHealthAndTheAnimatedPose) {
  Bus().Publish(PlayerHit(100.f));
  ASSERT_TRUE(RunUntilState(*player, "Death", 5));
  using Status = GameMessages::PlayerReviveRequest::ReviveRequestStatus;
  Bus().Publish(GameMessages::PlayerReviveRequest{Status::APPROVED});
  // Approval alone revives nobody; health returns only with FINISHED_SUCCESSFULLY.
  EXPECT_FALSE(player->IsAlive());
  log.clear();
  Bus().Publish(GameMessages::PlayerReviveRequest{Status::FINISHED_SUCCESSFULLY});
  EXPECT_FLOAT_EQ(player->Health(), 100.f);
  EXPECT_EQ(log, std::vector<std::string>{"Health player 100/100"});
  RunFrames(1);
  EXPECT_TRUE(StateIs(*player, "Idle"));
  // Past the lock of the killing hit.
  RunFrames(30);
  Bus().Publish(PlayerInputAttack{});
  EXPECT_TRUE(RunUntilState(*player, "Attack", 5));
}

TEST_F(Wounds, ARevivedCharacterStopsTheLungeItDiedIn) {
  Bus().Publish(PlayerInputAttack{});
  ASSERT_TRUE(RunUntilState(*player, "Attack"));
  // Two frames in, the lunge is still under way when the killing hit arrives.
  RunFrames(2);
  Bus().Publish(PlayerHit(100.f));
  // Hit and revival follow with no frame between them, so neither the lunge nor the push of the
  // killing hit has time to run out by itself. Both have to be stopped.
  Bus().Publish(GameMessages::PlayerReviveRequest{
      GameMessages::PlayerReviveRequest::ReviveRequestStatus::FINISHED_SUCCESSFULLY});
  const float revivedAt = player->GetTransform().Position().z;
  RunFrames(30);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().z, revivedAt);
}

TEST_F(Wounds, HealingStopsAtFullHealth) {
  Bus().Publish(PlayerHit(30.f));
  // 70 + 50 would be 120, so the result is capped at 100.
  player->Heal(50.f);
  EXPECT_FLOAT_EQ(player->Health(), 100.f);
  EXPECT_EQ(log.back(), "Health player 100/100");
}

// A critical hit leaves its effect above the character it lands on, for a second and a half.
TEST_F(FightFixture, ACriticalHitLeavesItsEffectOnTheCharacterForASecondAndAHalf) {
  const FunctionTemplate sparks(
      [](Scene& scene, Transform* parent) -> Object& { return scene.CreateObject("Sparks", parent); });
  // The controller is given the address of a local, so sparks has to outlive the hits below.
  player->criticalEffect = &sparks;
  Bus().Publish(PlayerHit(10.f));
  EXPECT_TRUE(std::none_of(scene.RootObjects().begin(), scene.RootObjects().end(),
                           [](const Object* object) { return object->Name() == "Sparks"; }));

  Bus().Publish(PlayerHit(10.f, true));
  const auto roots = scene.RootObjects();
  // Only root objects are searched, so the effect has to stand in the scene by itself and not as a
  // child of the character.
  const auto effect =
      std::find_if(roots.begin(), roots.end(), [](const Object* o) { return o->Name() == "Sparks"; });
  ASSERT_NE(effect, roots.end());
  EXPECT_NEAR((*effect)->GetTransform().Position().y, player->GetTransform().Position().y + 0.9f, 1e-4f);
  // A handle can still be asked about the object once it is destroyed, when the raw pointer would
  // dangle.
  const Handle<Object> handle(*effect);
  // A second and a half is 90 frames at sixty a second; checking at 88 and at 92 leaves two frames
  // of slack on either side.
  RunFrames(88);
  EXPECT_TRUE(handle.Alive());
  RunFrames(4);
  EXPECT_FALSE(handle.Alive());
}

}  // namespace
}  // namespace fl
