/*
 * Builds the shipped character templates in a level with clock, animation and physics, and checks
 * that their data and components fit together. The ShippedFighters fixture copies the content into
 * a temporary directory, opens a database on it and attaches the systems; a test then calls Build,
 * runs a frame where the components need to start, and publishes on the level's bus. The last
 * suite needs no scene: it writes a template with one bad field and looks for that field's path
 * among the load problems.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_content.hpp"
#include "engine/anim/clip_content.hpp"
#include "engine/anim/controller_content.hpp"
#include "engine/anim/skeleton_content.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/physics/collider_content.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system_content.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/player_character_installer.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/core/game_level.hpp"
#include "tests/support/combat_stand_ins.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

const assets::ContentRegistry& Registry() {
  // The asset and component types that the copied files name have to be registered here for the
  // database to read them. The registry is built once and shared by the fixture and the bad-field
  // tests.
  static const assets::ContentRegistry registry = test::RegistryOf(
      {RegisterParticleSystemContent, RegisterSkeletonContent, RegisterCharactersContent,
       RegisterAnimationContent, RegisterAnimatorContent, RegisterAnimatorComponents,
       physics::RegisterColliderContent, test::RegisterRagdollPuppetStandIn, test::RegisterCombatStandIns});
  return registry;
}

// The shipped characters in a level with its clock and animation running.
class ShippedFighters : public ::testing::Test {
 public:
  // Counts openings only and passes over closing records, so opened_ is the number of swings
  // begun. It is public because a derived test class may not form a pointer to a protected member
  // through the base's name.
  void OnDamaging(const PlayerDamaging& record) { opened_ += record.start ? 1 : 0; }

 protected:
  ShippedFighters() {
    // The files have to be in place before the database is opened on the directory.
    test::CopySourceContent(
        dir_.Path(), {"templates/characters", "animators", "clips", "death_behaviours", "enemy_behaviours"},
        // Only the effect the characters name: the others carry combat components these tests do not read.
        {"templates/effects/Critical Hit.json"});
    content_ = std::make_unique<assets::ContentDatabase>(Registry(), dir_.Path());
    TimeSystems::Attach(scene_, std::make_unique<FakeWallClock>());
    AnimationSystem::Attach(scene_);
    // The characters carry their hit collider.
    physics::PhysicsWorld::Attach(scene_);
    // The level is created here so that it is already in the scene when Build adds a character.
    level_ = &scene_.CreateObject("Level").AddComponent<GameLevel>();
  }

  // Never returns a missing controller: it throws instead, which GoogleTest reports as a failure
  // of the running test, so callers need no null check.
  PlayerController& Build(const std::string& name) {
    Object& object = scene_.Instantiate(content_->Get<assets::TemplateAsset>(name));
    auto* controller = object.GetComponent<PlayerController>();
    if (!controller) throw std::logic_error(name + " has no PlayerController");
    return *controller;
  }

 private:
  // Members are destroyed in reverse order, so the scene goes first, then the database its
  // characters were built from, and the directory last. Moving scene_ above content_ would leave
  // live objects pointing at destroyed assets.
  test::TempDir dir_;
  std::unique_ptr<assets::ContentDatabase> content_;

 protected:
  Scene scene_;
  GameLevel* level_ = nullptr;
  int opened_ = 0;
};

TEST_F(ShippedFighters, ThePlayerSwingsThroughTheHumanoidAttackStates) {
  PlayerController& player = Build("Player");
  level_->MessagesBus().Subscribe<PlayerDamaging>(this, &ShippedFighters::OnDamaging);
  // A frame runs before the checks so that the new components have started.
  scene_.RunFrame();
  EXPECT_FALSE(player.IsEnemy());
  EXPECT_EQ(PlayerController::Player(), &player);
  ASSERT_NE(player.DeathBehaviour(), nullptr);
  EXPECT_EQ(player.DeathBehaviour()->TypeName(), "PlayerRagdollDeath");
  EXPECT_NE(player.Head(), nullptr);

  level_->MessagesBus().Publish(GameMessages::FightingStateChange{true});
  level_->MessagesBus().Publish(PlayerInputAttack{});
  // Ends at the first opening, or after 30 frames if none comes. The check for exactly 1 then
  // fails both for no opening and for two in the same frame.
  for (int frame = 0; frame < 30 && opened_ == 0; ++frame) scene_.RunFrame();
  EXPECT_EQ(opened_, 1);
  // Cross-fading into the swing, or in it already.
  const Animator& animator = *player.PlayerAnimator();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsTag("Attack") ||
              animator.GetNextAnimatorStateInfo().IsTag("Attack"));
}

TEST_F(ShippedFighters, ThePlayerRunsForwardWhileTheLevelMovesIt) {
  PlayerController& player = Build("Player");
  scene_.RunFrame();
  level_->MessagesBus().Publish(SetPlayerMovement{true});
  for (int frame = 0; frame < 60; ++frame) scene_.RunFrame();
  // A lower bound instead of an exact distance: the template's run speed may change as long as 60
  // frames carry the player past 2.
  EXPECT_GT(player.GetTransform().Position().z, 2.f);
  EXPECT_TRUE(player.PlayerAnimator()->GetCurrentAnimatorStateInfo().IsName("Run"));
}

struct EnemyTemplateCase {
  // Serves both as the template to build and as the label of the case.
  const char* name;
};

void PrintTo(const EnemyTemplateCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name);
}

class ShippedEnemies : public ShippedFighters, public ::testing::WithParamInterface<EnemyTemplateCase> {};

// Enemies stand at larger z: they walk and lunge towards -z and are knocked back towards +z.
TEST_P(ShippedEnemies, FaceThePlayerAndDieAskingForTheFinishingMove) {
  PlayerController& enemy = Build(GetParam().name);
  scene_.RunFrame();
  EXPECT_TRUE(enemy.IsEnemy());
  EXPECT_EQ(PlayerController::Enemy(), &enemy);
  EXPECT_LT(enemy.moveSpeed, 0.f);
  // A negative distance goes with a push towards +z, so the damage distances work against the axis
  // while moveSpeed works along it. Turning the sign of only one of them would send the enemy the
  // wrong way.
  EXPECT_LT(enemy.damageMoveDistance, 0.f);
  EXPECT_LT(enemy.critDamageMoveDistance, 0.f);
  ASSERT_NE(enemy.DeathBehaviour(), nullptr);
  // The cast gives null for any other kind of death behaviour, so it is asserted before
  // requestFatality is read.
  const auto* death = dynamic_cast<const PlayerAnimationDeath*>(enemy.DeathBehaviour());
  ASSERT_NE(death, nullptr);
  EXPECT_TRUE(death->requestFatality);
  EXPECT_TRUE(enemy.PlayerAnimator()->GetBool("IsEnemy"));
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedEnemies,
                         ::testing::Values(EnemyTemplateCase{"Enemy"}, EnemyTemplateCase{"Bonus Enemy"},
                                           EnemyTemplateCase{"Brute Boss"}, EnemyTemplateCase{"Shadow Boss"},
                                           EnemyTemplateCase{"Warlord Boss"}),
                         test::ByName{});

TEST_F(ShippedFighters, EachCharacterBindsItsOwnParts) {
  PlayerController& player = Build("Player");
  PlayerController& enemy = Build("Enemy");
  // Both characters are built before either is looked up, so parts shared between them, or
  // overwritten by the second, would show up as the wrong animator.
  auto* playerParts = PlayerCharacterInstaller::Find(player.GetObject());
  auto* enemyParts = PlayerCharacterInstaller::Find(enemy.GetObject());
  ASSERT_NE(playerParts, nullptr);
  ASSERT_NE(enemyParts, nullptr);
  EXPECT_EQ(playerParts->CharacterAnimator(), player.PlayerAnimator());
  EXPECT_EQ(enemyParts->CharacterAnimator(), enemy.PlayerAnimator());
  EXPECT_NE(player.PlayerAnimator(), enemy.PlayerAnimator());
  // The level's own services stay reachable through a character's bindings.
  EXPECT_EQ(playerParts->Bindings().TryResolve<GameLevel>(), level_);
}

struct BadFieldCase {
  const char* name;
  // A complete JSON key and value, pasted in after the component's type.
  const char* field;
  // Part of the expected problem line, starting at the path of the field.
  const char* problem;
};

void PrintTo(const BadFieldCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "field", c.field, "problem", c.problem);
}

class BadControllerField : public ::testing::TestWithParam<BadFieldCase> {};

TEST_P(BadControllerField, IsReportedAtItsField) {
  test::TempDir dir;
  // The file holds a single component, which is why the expected paths begin with components[0].
  test::WriteContentFiles(dir.Path(), {{"templates/Fighter.json",
                                        std::string(R"({"components": [{"type": "PlayerController", )") +
                                            GetParam().field + "}]}"}});
  EXPECT_THAT(test::LoadProblemLines(Registry(), dir.Path()),
              ::testing::Contains(::testing::HasSubstr(GetParam().problem)));
}

// The limits differ at zero: startHealth already refuses 0, while moveTime refuses only values
// below it. The unknown death behaviour is matched by its path alone, which leaves the wording of
// that message free.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadControllerField,
    ::testing::Values(BadFieldCase{"critical chance above 1", R"("criticalChance": 1.5)",
                                   "components[0].criticalChance: must lie between 0 and 1"},
                      BadFieldCase{"no health", R"("startHealth": 0)",
                                   "components[0].startHealth: must be above 0"},
                      BadFieldCase{"negative move time", R"("moveTime": -1)",
                                   "components[0].moveTime: must not be negative"},
                      BadFieldCase{"unknown death behaviour", R"("playerDeathBehaviour": "Vanish")",
                                   "components[0].playerDeathBehaviour"}),
    test::ByName{});

}  // namespace
}  // namespace fl
