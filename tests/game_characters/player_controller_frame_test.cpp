/*
 * Drives a player and an enemy through messages on the fixture's bus and through whole frames,
 * then reads back positions, health and animator parameters. A published message is handled within
 * Publish, so many checks follow it directly, while movement, blends, tweens and the enemy's
 * removal need RunFrames. The expected numbers work out at 60 frames a second, so 30 frames are
 * half a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "game/levels/level_processing_data.hpp"
#include "tests/game_characters/fight_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::FightFixture;

using Frames = FightFixture;

// In half a second the player covers 3 * 0.5 = 1.5 units and the enemy 2 * 0.5 = 1. The ten frames
// after the player's movement is switched off would add another 0.5 if it were still running.
TEST_F(Frames, RunningMovesAlongZAtTheMoveSpeed) {
  player->moveSpeed = 3.f;
  enemy->moveSpeed = 2.f;
  Bus().Publish(SetPlayerMovement{true});
  Bus().Publish(SetEnemyMovement{true});
  RunFrames(30);
  EXPECT_NEAR(player->GetTransform().Position().z, 1.5f, 1e-4f);
  EXPECT_NEAR(enemy->GetTransform().Position().z, 4.f, 1e-4f);
  Bus().Publish(SetPlayerMovement{false});
  RunFrames(10);
  EXPECT_NEAR(player->GetTransform().Position().z, 1.5f, 1e-4f);
}

// The gap of 0.2 grows to 0.4 and both give way equally: each moves 0.1, so the midpoint stays at
// 0.1.
TEST_F(Frames, FightersTooCloseTogetherPushApart) {
  enemy->GetTransform().SetPosition({0.f, 0.f, 0.2f});
  RunFrames(6);
  EXPECT_NEAR(player->GetTransform().Position().z, -0.1f, 1e-4f);
  EXPECT_NEAR(enemy->GetTransform().Position().z, 0.3f, 1e-4f);
}

TEST_F(Frames, TheWeaponTypeBlendFollowsTheTypeDamped) {
  Bus().Publish(PlayerSetWeaponType{4, false, false, false, false});
  EXPECT_EQ(player->PlayerAnimator()->GetInteger("Weapon Type"), 4);
  RunFrames(1);
  // One frame must move the blend off 0 without bringing it near 4; a value that jumped straight
  // to the type would fail here.
  const float early = player->PlayerAnimator()->GetFloat("Weapon Type Blend");
  EXPECT_GT(early, 0.f);
  EXPECT_LT(early, 1.f);
  RunFrames(240);
  EXPECT_NEAR(player->PlayerAnimator()->GetFloat("Weapon Type Blend"), 4.f, 1e-2f);
}

TEST_F(Frames, AShieldSetUpOnlyMovesTheShieldBlend) {
  Bus().Publish(PlayerSetWeaponType{1, false, false, false, false});
  // This record carries type 0, yet the integer keeps the 1 set before it: a shield record must
  // not overwrite the weapon in hand.
  Bus().Publish(PlayerSetWeaponType{0, true, true, true, false});
  EXPECT_FLOAT_EQ(player->PlayerAnimator()->GetFloat("Shield Blend"), 1.f);
  EXPECT_EQ(player->PlayerAnimator()->GetInteger("Weapon Type"), 1);
}

TEST_F(Frames, AnEnemyTakesOnlyTheWeaponTypeAddressedToIt) {
  test::Counter raised;
  enemy->onEnemySetWeaponTypeEvent.Add(&raised, &test::Counter::CountRecord<EnemySetWeaponType>);
  // A record with a null addressee is dropped before the enemy's own event is raised, so the
  // counter ends at 1 and not 2.
  Bus().Publish(EnemySetWeaponType{3, false, false, false, nullptr});
  EXPECT_EQ(enemy->PlayerAnimator()->GetInteger("Weapon Type"), 0);
  Bus().Publish(EnemySetWeaponType{3, false, false, false, enemy});
  EXPECT_EQ(enemy->PlayerAnimator()->GetInteger("Weapon Type"), 3);
  EXPECT_EQ(raised.count, 1);
}

TEST_F(Frames, TheTimescaleIsSetAtOnceOrTweenedAfterItsDelay) {
  // The negative second argument makes the new speed apply within the call, with no frame run.
  player->SetTimescale(0.5f, -1.f, 0.f);
  EXPECT_FLOAT_EQ(player->PlayerAnimator()->Speed(), 0.5f);
  // Delay and tween take half a second each. After 20 frames (0.33 s) the delay still holds the
  // old speed; after 80 (1.33 s) the tween, due to end at 1 s, is over.
  player->SetTimescale(1.f, 0.5f, 0.5f);
  RunFrames(20);
  EXPECT_FLOAT_EQ(player->PlayerAnimator()->Speed(), 0.5f);
  RunFrames(60);
  EXPECT_FLOAT_EQ(player->PlayerAnimator()->Speed(), 1.f);
}

TEST_F(Frames, RootMotionMovesOnlyAlongZUnlessSwitchedOff) {
  Animator& animator = *player->PlayerAnimator();
  animator.onAnimatorMove.Invoke(glm::vec3(0.4f, 0.2f, 0.5f), glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_EQ(player->GetTransform().Position(), glm::vec3(0.f, 0.f, 0.5f));
  player->applyAnimationMotion = false;
  // Were this second motion still applied, z would reach 1.
  animator.onAnimatorMove.Invoke(glm::vec3(0.f, 0.f, 0.5f), glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_EQ(player->GetTransform().Position(), glm::vec3(0.f, 0.f, 0.5f));
}

struct VictoryCase {
  const char* name;
  bool won;
  bool playerCheers;
  bool enemyCheers;
};

void PrintTo(const VictoryCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "won", c.won);
}

// FightFixture is already a gtest fixture, so only the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class Victory : public FightFixture, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(Victory, GoesToTheWinningSide) {
  LevelProcessingData outcome;
  outcome.IsCompletedSuccessfully = GetParam().won;
  Bus().Publish(GameMessages::LevelProcessingFinished{&outcome});
  EXPECT_EQ(player->PlayerAnimator()->GetBool("Victory"), GetParam().playerCheers);
  EXPECT_EQ(enemy->PlayerAnimator()->GetBool("Victory"), GetParam().enemyCheers);
}

INSTANTIATE_TEST_SUITE_P(Cases, Victory,
                         ::testing::Values(VictoryCase{"level won", true, true, false},
                                           VictoryCase{"level lost", false, false, true}),
                         test::ByName{});

TEST_F(Frames, AGameResetRemovesTheEnemyAndRespawnsThePlayer) {
  Bus().Publish(test::PlayerHit(100.f));
  Bus().Publish(GameMessages::GameResetedNotification{});
  EXPECT_FLOAT_EQ(player->Health(), 100.f);
  EXPECT_TRUE(player->PlayerAnimator()->GetBool("Wait Fight"));
  // The player is restored within Publish, but the enemy is gone only after frames have run.
  RunFrames(2);
  EXPECT_EQ(PlayerController::Enemy(), nullptr);
  EXPECT_EQ(PlayerController::Player(), player);
}

TEST_F(Frames, TheLevelStartEndsTheWaitAndHealsFully) {
  Bus().Publish(GameMessages::GameResetedNotification{});
  // The hit lands between reset and start, so the full health checked below can come only from the
  // level start.
  Bus().Publish(test::PlayerHit(30.f));
  Bus().Publish(GameMessages::LevelStartedNotification{});
  EXPECT_FALSE(player->PlayerAnimator()->GetBool("Wait Fight"));
  EXPECT_FLOAT_EQ(player->Health(), 100.f);
}

TEST_F(Frames, TheDebugKeyKillsTheEnemy) {
  auto& input = scene.Systems().BindOwned(std::make_unique<Input>());
  // The key is queued before BeginFrame, and both come before the frame in which the controller
  // looks for it.
  input.Queue(InputEvent{InputEvent::Kind::KeyDown, 0.f, 0.f, PlayerController::kDebugKillKey});
  input.BeginFrame();
  RunFrames(1);
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_TRUE(player->IsAlive());
}

}  // namespace
}  // namespace fl
