/*
 * Kills and revives the player from the game's own content and follows its ragdoll through both
 * changes. The fixture copies the needed content to a temporary directory, loads it, attaches
 * time, physics and animation to the scene, then creates the level and the player. Kill and the
 * revive request travel over the level's bus and switch the ragdoll's mode at once, whereas the
 * push from the blow has to wait for frames to run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator_content.hpp"
#include "engine/anim/clip_content.hpp"
#include "engine/anim/controller_content.hpp"
#include "engine/anim/skeleton_content.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/physics/physics_content.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ragdoll/ragdoll_content.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/render/particle_system_content.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/core/game_level.hpp"
#include "tests/support/combat_stand_ins.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// The shipped player, with its real ragdoll, in a level with physics.
class RagdollDeath : public ::testing::Test {
 protected:
  // The order matters to what follows: files are copied before the database opens the directory,
  // and the systems are attached before the player is instantiated. One frame runs before the
  // fight is announced, so the player has been through a frame when the message arrives.
  RagdollDeath() {
    test::CopySourceContent(
        dir_.Path(),
        {"templates/characters", "animators", "clips", "death_behaviours", "enemy_behaviours", "ragdolls"},
        // Only the effect the characters name: the others carry combat components these tests do not read.
        {"templates/effects/Critical Hit.json"});
    content_ = std::make_unique<assets::ContentDatabase>(registry_, dir_.Path());
    TimeSystems::Attach(scene_, std::make_unique<FakeWallClock>());
    physics::PhysicsWorld::Attach(scene_);
    AnimationSystem::Attach(scene_);
    level_ = &scene_.CreateObject("Level").AddComponent<GameLevel>();
    player_ =
        scene_.Instantiate(content_->Get<assets::TemplateAsset>("Player")).GetComponent<PlayerController>();
    scene_.RunFrame();
    level_->MessagesBus().Publish(GameMessages::FightingStateChange{true});
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene_.RunFrame();
  }

  void Kill(const glm::vec3& direction) {
    PlayerDamage damage;
    // Takes exactly the health that is left, so the blow kills whatever the player's starting
    // health is.
    damage.amount = player_->Health();
    damage.direction = direction;
    level_->MessagesBus().Publish(damage);
  }

 private:
  // Members are destroyed in reverse order: first the scene with its objects, then the database,
  // the registry it was built with, and the directory last.
  test::TempDir dir_;
  assets::ContentRegistry registry_ = test::RegistryOf(
      {RegisterParticleSystemContent, RegisterSkeletonContent, RegisterCharactersContent,
       RegisterAnimationContent, RegisterAnimatorContent, RegisterAnimatorComponents,
       physics::RegisterPhysicsContent, RegisterRagdollContent, test::RegisterCombatStandIns});
  std::unique_ptr<assets::ContentDatabase> content_;

 protected:
  Scene scene_;
  GameLevel* level_ = nullptr;
  PlayerController* player_ = nullptr;
};

TEST_F(RagdollDeath, ThePlayerFallsPushedByTheKillingBlow) {
  ASSERT_NE(player_->Ragdoll(), nullptr);
  const auto* death = dynamic_cast<const PlayerRagdollDeath*>(player_->DeathBehaviour());
  ASSERT_NE(death, nullptr);
  Kill(glm::vec3(0.f, 0.f, -1.f));
  EXPECT_EQ(player_->Ragdoll()->GetMode(), RagdollPuppet::Mode::Dead);
  // The death is already in force, but the push is still pending because the hips are not yet
  // simulated as a dynamic body.
  EXPECT_TRUE(death->WaitActiveBody());
  RunFrames(2);
  // Once the hips are dynamic the push is given, once.
  EXPECT_FALSE(death->WaitActiveBody());
  // The blow pointed along -z, so a negative z velocity shows that its direction reached the body.
  EXPECT_LT(player_->CritKillBody()->Velocity().z, 0.f);
}

TEST_F(RagdollDeath, ARevivedPlayerStandsInItsAnimationAgain) {
  Kill(glm::vec3(0.f, 0.f, -1.f));
  // Long enough for the push to have been given and the body to have fallen for a while before the
  // revival.
  RunFrames(30);
  using Status = GameMessages::PlayerReviveRequest::ReviveRequestStatus;
  level_->MessagesBus().Publish(GameMessages::PlayerReviveRequest{Status::FINISHED_SUCCESSFULLY});
  // Checked without another frame: mode and health must be restored by the time Publish returns.
  EXPECT_EQ(player_->Ragdoll()->GetMode(), RagdollPuppet::Mode::Animated);
  EXPECT_FLOAT_EQ(player_->Health(), player_->StartHealth());
  // No push may be left waiting, or it would strike the revived player. The cast to a reference
  // throws if the behaviour has another type.
  EXPECT_FALSE(dynamic_cast<const PlayerRagdollDeath&>(*player_->DeathBehaviour()).WaitActiveBody());
}

}  // namespace
}  // namespace fl
