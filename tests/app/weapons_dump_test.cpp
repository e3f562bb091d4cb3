/*
 * Checks the "weapons" list that DumpCharacters writes for a character, and that the same call
 * feeds what is held into the state hash. The fixture puts a level and one shipped enemy into a
 * scene; the tests equip that enemy by publishing EnemyEquip on the level's message bus, then dump
 * the scene and look at the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/characters_dump.hpp"
#include "app/game_content.hpp"
#include "app/state_hash.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/item_craft.hpp"
#include "tests/support/shipped_game_content.hpp"
#include "tests/support/source_dir.hpp"

namespace fl::app {
namespace {

const assets::ContentDatabase& Shipped() {
  return test::ShippedGameContent();
}

// A level with the shipped enemy, armed by equip records as the enemy builder arms it.
class HeldWeaponsDump : public testing::Test {
 protected:
  HeldWeaponsDump() {
    TimeSystems::Attach(scene_, std::make_unique<FakeWallClock>());
    physics::PhysicsWorld::Attach(scene_);
    AnimationSystem::Attach(scene_);
    level_ = &scene_.CreateObject("Level").AddComponent<GameLevel>();
    enemy_ =
        scene_.Instantiate(Shipped().Get<assets::TemplateAsset>("Enemy")).GetComponent<PlayerController>();
    // One frame runs before the test body, so each test starts from a settled enemy with empty
    // hands.
    scene_.RunFrame();
  }

  // The kind must name a shipped ItemObject with an itemTemplate, since the template is
  // dereferenced directly.
  ItemCraft* Item(const std::string& kind) {
    return scene_.Instantiate(*Shipped().Get<ItemObject>(kind).itemTemplate).GetComponent<ItemCraft>();
  }
  // A null item arms the fists rather than emptying the hands. The shield flag keeps the two kinds
  // of equipment apart, so a shield and a gun can be held together.
  void Arm(bool shield, ItemCraft* item) {
    level_->MessagesBus().Publish(EnemyEquip{shield, item});
    scene_.RunFrame();
  }
  nlohmann::ordered_json Weapons() {
    // The dump needs a hash to write to; here it is thrown away, and entry 0 is the fixture's one
    // enemy.
    StateHash hash;
    return DumpCharacters(scene_, hash)[0]["weapons"];
  }

  Scene scene_;
  GameLevel* level_ = nullptr;
  PlayerController* enemy_ = nullptr;
};

TEST_F(HeldWeaponsDump, EmptyHandsHoldNothing) {
  EXPECT_EQ(Weapons(), nlohmann::ordered_json::array());
}

TEST_F(HeldWeaponsDump, BareFistsAreListedByTheirObjectsName) {
  Arm(false, nullptr);
  EXPECT_EQ(Weapons(), nlohmann::ordered_json::parse(R"([{"item": "Fists", "weaponType": 0, "ammoUsed": 0,
      "baseAmmo": 0, "reloading": false, "shieldHealth": null}])"));
}

TEST_F(HeldWeaponsDump, AShieldAndAGunAreListedWithTheShieldsHealthAndTheGunsMagazine) {
  Arm(true, Item("Round Shield"));
  Arm(false, Item("Pistol"));
  const auto weapons = Weapons();
  // Fatal on a wrong size, because both entries are indexed below.
  ASSERT_EQ(weapons.size(), 2u) << weapons.dump(2);
  EXPECT_EQ(weapons[0]["item"], "Round Shield");
  EXPECT_EQ(weapons[0]["weaponType"], 5);
  // Half the holder's full health, as shields start.
  EXPECT_FLOAT_EQ(weapons[0]["shieldHealth"].get<float>(), enemy_->StartHealth() * 0.5f);
  EXPECT_EQ(weapons[1]["item"], "Pistol");
  EXPECT_EQ(weapons[1]["weaponType"], 2);
  EXPECT_EQ(weapons[1]["ammoUsed"], 0);
  EXPECT_EQ(weapons[1]["baseAmmo"], 6);
  EXPECT_EQ(weapons[1]["reloading"], false);
  EXPECT_EQ(weapons[1]["shieldHealth"], nullptr);
}

TEST_F(HeldWeaponsDump, WhatIsHeldEntersTheStateHash) {
  StateHash empty;
  DumpCharacters(scene_, empty);
  // Equipping is immediate: without a frame between, only the hands differ.
  level_->MessagesBus().Publish(EnemyEquip{false, nullptr});
  // A fresh hash, so the two values differ through the scene's state and not through what was
  // hashed before.
  StateHash armed;
  DumpCharacters(scene_, armed);
  EXPECT_NE(empty.Value(), armed.Value());
}

}  // namespace
}  // namespace fl::app
