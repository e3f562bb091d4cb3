#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_ai.hpp"
#include "tests/game_characters/fight_fixture.hpp"

namespace fl::test {

// The two scripted fighters with the enemy's AI. The player can be scripted to press attack every
// `playerAttackInterval` seconds; each of its swings lands `playerHit` on the enemy as its weapon would, once
// per damage window. `actions` keeps what the enemy did, with the game time: "attack" (an EnemyInputAttack),
// "block"/"unblock" (an EnemyInputBlock that changed the guard), "swing"/"rage swing" (an attack state
// begun) and "hit"/"blocked hit" (the player's hit landing).
class EnemyAIFixture : public FightFixture {
 public:
  static constexpr std::uint32_t kSeed = 1;
  static constexpr float kFrame = 1.f / 60.f;

  struct Action {
    float time = 0.f;
    std::string what;
  };

 protected:
  EnemyAIFixture() {
    Bus().Subscribe<EnemyInputAttack>(this, &EnemyAIFixture::OnAttack);
    Bus().Subscribe<EnemyInputBlock>(this, &EnemyAIFixture::OnBlock);
    Bus().Subscribe<EnemyDamaging>(this, &EnemyAIFixture::OnSwing);
    enemy->startHealth = 1e6f;
    enemy->SetStartHealth(1e6f);
    playerHit.amount = 1.f;
  }
  // The scene outlives this part of the fixture, and switching the AI off as it goes still posts.
  ~EnemyAIFixture() override {
    Bus().UnSubscribe<EnemyInputAttack>(this, &EnemyAIFixture::OnAttack);
    Bus().UnSubscribe<EnemyInputBlock>(this, &EnemyAIFixture::OnBlock);
    Bus().UnSubscribe<EnemyDamaging>(this, &EnemyAIFixture::OnSwing);
  }

  // Adds the AI with `behaviour` as its asset and runs the frame in which it makes its copy (initTime).
  PlayerAI& AddAI(const EnemyBehaviour& behaviour, std::uint32_t seed = kSeed) {
    ai = &enemy->GetObject().AddComponent<PlayerAI>();
    ai->enemyBehaviour = &behaviour;
    ai->SetRandomSeed(seed);
    RunFrames(1);
    initTime = Now();
    return *ai;
  }

  // The AI's copy, as its kind.
  template <class Kind>
  Kind& Running() const {
    return dynamic_cast<Kind&>(*ai->RunningBehaviour());
  }

  float Now() const { return static_cast<float>(scene.GetClock().Time()); }

  // Frames for `seconds` of game time, the scripted player acting before each.
  void RunFor(float seconds) {
    const float end = Now() + seconds - kFrame / 2.f;
    while (Now() < end) Step();
  }

  void Step() {
    const bool windowOpen =
        player->PlayerAnimator()->GetBool("CanDealDamage") && player->CurrentAttackState().fullPathHash != 0;
    if (windowOpen && !playerWindowOpen_) LandPlayerHit();
    playerWindowOpen_ = windowOpen;
    if (playerAttackInterval > 0.f && Now() >= nextPlayerAttack_) {
      Bus().Publish(PlayerInputAttack{});
      nextPlayerAttack_ = Now() + playerAttackInterval;
    }
    RunFrames(1);
  }

  // Steps until `done` holds, for at most `limitSeconds` of game time; whether it came to hold.
  template <class Done>
  bool StepUntil(Done done, float limitSeconds = 10.f) {
    const float end = Now() + limitSeconds;
    while (!done()) {
      if (Now() >= end) return false;
      Step();
    }
    return true;
  }

  // The times of the actions named `what`.
  std::vector<float> TimesOf(const std::string& what) const {
    std::vector<float> times;
    for (const Action& action : actions) {
      if (action.what == what) times.push_back(action.time);
    }
    return times;
  }

  int Count(const std::string& what) const { return static_cast<int>(TimesOf(what).size()); }

 public:
  PlayerAI* ai = nullptr;
  float initTime = 0.f;
  std::vector<Action> actions;
  // Whether the enemy's animation allowed the next attack when each "attack" was asked for.
  std::vector<bool> canNextAttackAtAttack;
  float playerAttackInterval = 0.f;
  EnemyDamage playerHit;

 private:
  void LandPlayerHit() {
    actions.push_back({Now(), enemy->InBlock() ? "blocked hit" : "hit"});
    Bus().Publish(playerHit);
  }
  void OnAttack(const EnemyInputAttack&) {
    actions.push_back({Now(), "attack"});
    canNextAttackAtAttack.push_back(enemy->CanNextAttack());
  }
  void OnBlock(const EnemyInputBlock& block) {
    if (blockSeen_ && block.isBlock == lastBlock_) return;
    blockSeen_ = true;
    lastBlock_ = block.isBlock;
    actions.push_back({Now(), block.isBlock ? "block" : "unblock"});
  }
  void OnSwing(const EnemyDamaging& record) {
    if (!record.start) return;
    actions.push_back({Now(), enemy->PlayerAnimator()->GetBool("Rage") ? "rage swing" : "swing"});
  }

  bool playerWindowOpen_ = false;
  float nextPlayerAttack_ = 0.f;
  bool blockSeen_ = false;
  bool lastBlock_ = false;
};

}  // namespace fl::test
