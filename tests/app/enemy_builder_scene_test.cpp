#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/game_session.hpp"
#include "app/paths.hpp"
#include "engine/anim/animator.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/two_handed_grip_point.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/enemy_data.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"
#include "game/merge/item_craft.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

// The weapon records the builder posts.
struct EquipRecords {
  std::vector<EnemyEquip> records;
  void OnEquip(const EnemyEquip& record) { records.push_back(record); }
};

// The shipped gameplay scene builds the first enemy of a generated level from the shipped content.
TEST(EnemyBuilderScene, BuildsAGeneratedEnemyWithItsWeapon) {
  test::TempDir temp;
  GameSession session(ResolveContentDir(std::nullopt), temp.Path(), std::nullopt);
  ASSERT_TRUE(session.RunUntilGameplay(600));
  Scene& scene = session.GetScene();
  auto* builder = scene.Services().TryResolve<IEnemyBuilder>();
  ASSERT_NE(builder, nullptr);
  EquipRecords equip;
  GameLevel::Of(scene)->MessagesBus().Subscribe<EnemyEquip>(&equip, &EquipRecords::OnEquip);

  std::unique_ptr<LevelData> level = scene.Services().Resolve<LevelGeneratorService>().GenerateLevel(7);
  const EnemyData* enemy = nullptr;
  for (const auto& stage : level->Stages) {
    if (auto* fight = dynamic_cast<EnemyStage*>(stage.get()); fight && !enemy) enemy = fight->Data.get();
  }
  ASSERT_NE(enemy, nullptr);
  ASSERT_NE(enemy->weapon, nullptr);
  PlayerController* built = builder->BuildEnemy(*enemy, *level->RandomGenerator);
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(built->IsEnemy());
  EXPECT_EQ(PlayerController::Enemy(), built);
  // A fresh install: remote factors 1 and no extra difficulty at the first level index.
  EXPECT_EQ(built->StartHealth(), enemy->health);
  EXPECT_EQ(built->DamageStrength(), enemy->strength);
  ASSERT_FALSE(equip.records.empty());
  const EnemyEquip& weapon = equip.records.back();
  EXPECT_FALSE(weapon.shield);
  ASSERT_NE(weapon.item, nullptr);
  EXPECT_EQ(weapon.item->itemObject, enemy->weapon);
  GameLevel::Of(scene)->MessagesBus().UnSubscribe<EnemyEquip>(&equip, &EquipRecords::OnEquip);
  scene.RunFrame();
}

// Level 11 ends with the warlord and its great sword, held with both hands: the second hand's goal is the
// grip the sword's model marks.
TEST(EnemyBuilderScene, TheWarlordReachesForTheGripItsGreatSwordMarks) {
  test::TempDir temp;
  GameSession session(ResolveContentDir(std::nullopt), temp.Path(), std::nullopt);
  ASSERT_TRUE(session.RunUntilGameplay(600));
  Scene& scene = session.GetScene();
  // Past the first level's start, whose game reset clears enemies away.
  for (int frame = 0; frame < 60; ++frame) scene.RunFrame();
  std::unique_ptr<LevelData> level = scene.Services().Resolve<LevelGeneratorService>().GenerateLevel(11);
  const EnemyData* boss = nullptr;
  for (const auto& stage : level->Stages) {
    if (auto* fight = dynamic_cast<BossStage*>(stage.get())) boss = fight->Data.get();
  }
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(boss->weapon, nullptr);
  ASSERT_EQ(boss->weapon->name, "Great Sword");
  Handle<PlayerController> built =
      scene.Services().Resolve<IEnemyBuilder>().BuildEnemy(*boss, *level->RandomGenerator);
  for (int frame = 0; frame < 30; ++frame) scene.RunFrame();
  ASSERT_TRUE(built) << "the boss was destroyed";
  const auto* grip = built->GetObject().GetComponentInChildren<TwoHandedGripPoint>();
  ASSERT_NE(grip, nullptr);
  const auto* animator = built->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(IkGoal::LeftHand), 1.f);
  EXPECT_LT(glm::distance(animator->GetIKPosition(IkGoal::LeftHand), grip->GetTransform().Position()), 1e-4f);
}

}  // namespace
}  // namespace fl::app
