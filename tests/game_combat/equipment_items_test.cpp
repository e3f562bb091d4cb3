/*
 * Plays through the items that do something special on being equipped: a magnet that takes the
 * enemy's weapon and a medkit that heals and disappears, with the healthkit used directly. Tests
 * arm the enemy and request equipment over the level bus, then check the log, both equippers and
 * the player's health. Frames are run afterwards to see flights finish and used items vanish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/invoke_by_name.hpp"
#include "game/combat/equipment_content.hpp"
#include "game/combat/healthkit.hpp"
#include "game/combat/item_magnet.hpp"
#include "game/combat/item_medkit.hpp"
#include "tests/game_combat/equip_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

using Lines = std::vector<std::string>;

class MagnetTest : public EquipFixture {
 protected:
  const ItemObject& sword_ = Kind("Sword", Weapon);
  // The magnet is a full weapon with one extra part, so it can stay in the hand when there is
  // nothing to pull.
  const ItemObject& magnet_ = Kind("Magnet", [](Object& object) {
    Weapon(object);
    object.AddComponent<ItemMagnet>();
  });

  static ItemWeapon& WeaponOf(const ItemCraft& item) { return *item.GetComponent<ItemWeapon>(); }
};

TEST_F(MagnetTest, PullsTheEnemysSwordIntoThePlayersHand) {
  ItemCraft& sword = Spawn(sword_, "Sword");
  Bus().Publish(EnemyEquip{false, &sword});
  ItemCraft& magnet = Spawn(magnet_, "Magnet");
  // The magnet is destroyed during the test, so its end is checked through a handle; the reference
  // must not be used after the frames below.
  const Handle<ItemCraft> magnetHandle(&magnet);
  Bus().Publish(GameMessages::PlayerEquipItemRequest{&magnet});

  // The magnet is equipped first, then the enemy's hand is emptied, and last the sword replaces
  // the magnet.
  EXPECT_EQ(log->lines, (Lines{"enemy equip weapon Sword", "notification Magnet", "enemy equip weapon none",
                               "replace Sword"}));
  EXPECT_TRUE(enemyEquipper->fists->IsEquipped());
  EXPECT_EQ(enemyEquipper->EquippedItem(), nullptr);
  EXPECT_EQ(playerEquipper->EquippedItem(), &sword);
  EXPECT_TRUE(WeaponOf(sword).IsEquipped());
  EXPECT_TRUE(WeaponOf(sword).PlayerWeapon());
  EXPECT_EQ(sword.GetTransform().Parent(), playerEquipper->oneHandedPivot);

  RunSeconds(0.5f);
  EXPECT_FALSE(magnetHandle.Alive());
  // The flight ends at the weapon's equipped position, not at the hand's origin, so that position
  // is subtracted before measuring.
  const glm::vec3 offset = sword.GetTransform().LocalPosition() - WeaponOf(sword).equippedPosition;
  EXPECT_LT(glm::length(offset), 1e-4f);
}

// No "replace" line follows the notification, and the magnet is still held after 30 frames.
TEST_F(MagnetTest, AgainstAnUnarmedEnemyStaysThePlayersWeapon) {
  Bus().Publish(EnemyEquip{false, nullptr});
  ItemCraft& magnet = Spawn(magnet_, "Magnet");
  Bus().Publish(GameMessages::PlayerEquipItemRequest{&magnet});
  RunSeconds(0.5f);

  EXPECT_EQ(log->lines, (Lines{"enemy equip weapon none", "notification Magnet"}));
  EXPECT_TRUE(enemyEquipper->fists->IsEquipped());
  EXPECT_EQ(playerEquipper->EquippedItem(), &magnet);
  EXPECT_TRUE(WeaponOf(magnet).IsEquipped());
  EXPECT_EQ(magnet.GetTransform().Parent(), playerEquipper->oneHandedPivot);
}

struct MedkitCase {
  const char* name;
  float health;
  float healed;
};
void PrintTo(const MedkitCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "health", c.health, "healed", c.healed);
}

class MedkitTest : public EquipFixture, public ::testing::WithParamInterface<MedkitCase> {
 protected:
  FunctionTemplate glow_{[](Scene& target, Transform* parent) -> Object& {
    return target.CreateObject("Healing Glow", parent);
  }};
  const ItemObject& medkit_ =
      Kind("Medkit", [this](Object& object) { object.AddComponent<ItemMedkit>().effectTemplate = &glow_; });

  // Looks under the player, so it also proves the effect was attached there; null means it is
  // absent.
  Transform* Glow() const { return player->GetTransform().Find("Healing Glow"); }
};

TEST_P(MedkitTest, HealsHalfTheFullHealthAndIsUsedUp) {
  // Heal is given the difference, which may be negative: from 100 to 10 it is -90.
  player->Heal(GetParam().health - player->Health());
  ASSERT_FLOAT_EQ(player->Health(), GetParam().health);
  ItemCraft& medkit = Spawn(medkit_, "Medkit");
  const Handle<ItemCraft> medkitHandle(&medkit);
  Bus().Publish(GameMessages::PlayerEquipItemRequest{&medkit});

  EXPECT_FLOAT_EQ(player->Health(), GetParam().healed);
  // A medkit is consumed and not held, so none of the logged equipment records is posted.
  EXPECT_TRUE(log->lines.empty());
  ASSERT_NE(Glow(), nullptr);
  scene.RunFrame();
  EXPECT_FALSE(medkitHandle.Alive());
  // Brackets the glow's life: still there after 1 + 150 frames, gone after 36 more, so it lasts
  // roughly three seconds.
  RunSeconds(2.5f);
  EXPECT_NE(Glow(), nullptr);
  RunSeconds(0.6f);
  EXPECT_EQ(Glow(), nullptr);
}

// Ten gains half of 100 and ends at 60. At full health nothing is gained, yet the medkit is used
// up all the same.
INSTANTIATE_TEST_SUITE_P(Cases, MedkitTest,
                         ::testing::Values(MedkitCase{"full health", 100.f, 100.f},
                                           MedkitCase{"ten of a hundred", 10.f, 60.f}),
                         ByName{});

// The healthkit stands alone in the scene with no link to the player. The first use lifts 10 to
// 60; the second would pass 100 and stops there. The enemy's health is checked to show it took no
// part.
TEST_F(EquipFixture, AHealthkitHealsTheCurrentPlayerUpToFullHealth) {
  auto& healthkit = scene.CreateObject("Healthkit").AddComponent<Healthkit>();
  player->Heal(10.f - player->Health());
  healthkit.Use();
  EXPECT_FLOAT_EQ(player->Health(), 60.f);
  // As an animation event calls it, once the equipment content is registered.
  assets::ContentRegistry registry;
  RegisterEquipmentContent(registry);
  EXPECT_TRUE(InvokeIfAnswered(healthkit, "Use"));
  EXPECT_FLOAT_EQ(player->Health(), 100.f);
  EXPECT_FLOAT_EQ(enemy->Health(), 100.f);
}

}  // namespace
}  // namespace fl::test
