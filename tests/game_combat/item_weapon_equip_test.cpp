/*
 * Checks what changes when a weapon is equipped and removed: its flag and owner, the holder's
 * animation set, the sheath, and whether it still listens to its holder's attack windows. Most
 * tests call Equip and Remove directly and read the weapon type messages, which the fixture keeps
 * in separate lists for player and enemy. The rest cover destroying a weapon around an equip, and
 * saving and loading its pose.
 */
#include <gtest/gtest.h>

#include "tests/game_combat/item_weapon_fixture.hpp"
#include "tests/support/captured_log.hpp"

namespace fl {
namespace {

class WeaponEquip : public test::WeaponFixture {
 public:
  // Counts only for weapons whose onEquipped it has been added to.
  void CountEquipped() { ++equipped; }
  int equipped = 0;
};

TEST_F(WeaponEquip, APlayersWeaponSetsTheAnimationSetAndHidesItsSheathUntilRemoved) {
  ItemWeapon& weapon = AddWeapon("Sword", true, {0.f, 1.f, 0.5f});
  weapon.weaponType = 4;
  Object& sheath = scene.CreateObject("Sheath", &weapon.GetTransform());
  // Objects in this list are switched off by Equip and on again by Remove.
  weapon.disableOnEquipped = {&sheath};
  weapon.onEquipped.Add(this, &WeaponEquip::CountEquipped);

  weapon.Equip(player->PlayerAnimator());
  EXPECT_TRUE(weapon.IsEquipped());
  EXPECT_EQ(weapon.Owner(), player);
  EXPECT_FALSE(sheath.ActiveSelf());
  EXPECT_EQ(equipped, 1);
  // One message for the equip; the removal has to add exactly one more, with type 0 for bare hands
  // and no shield.
  ASSERT_EQ(playerWeaponTypes.size(), 1u);
  EXPECT_EQ(playerWeaponTypes[0].weaponType, 4);
  EXPECT_TRUE(playerWeaponTypes[0].hasShield);
  EXPECT_FALSE(playerWeaponTypes[0].emptyGun);
  EXPECT_EQ(player->PlayerAnimator()->GetInteger("Weapon Type"), 4);

  weapon.Remove();
  EXPECT_FALSE(weapon.IsEquipped());
  EXPECT_TRUE(sheath.ActiveSelf());
  ASSERT_EQ(playerWeaponTypes.size(), 2u);
  EXPECT_EQ(playerWeaponTypes[1].weaponType, 0);
  EXPECT_FALSE(playerWeaponTypes[1].hasShield);
  EXPECT_EQ(player->PlayerAnimator()->GetInteger("Weapon Type"), 0);

  // Removed, it no longer hears its holder's windows; removing again does nothing.
  weapon.Remove();
  EXPECT_EQ(playerWeaponTypes.size(), 2u);
  // Sets up a hit that would count if the weapon were still listening: the same target, window and
  // swing give one damage record in the test below.
  AddTarget(*enemy, {0.f, 1.f, 1.f}, 0.3f);
  RunFrames(1);
  OpenWindow(weapon, 1.f);
  Swing(weapon, {0.f, 1.f, 0.5f}, {0.f, 1.f, 1.5f});
  EXPECT_TRUE(enemyDamage.empty());
}

TEST_F(WeaponEquip, EquippingTwiceListensOnce) {
  ItemWeapon& weapon = AddWeapon("Sword", true, {0.f, 1.f, 0.5f});
  AddTarget(*enemy, {0.f, 1.f, 1.f}, 0.3f);
  // Equipped here and again by EquipAndStart, without a removal in between.
  weapon.Equip(player->PlayerAnimator());
  EquipAndStart(weapon);
  EXPECT_EQ(equipped, 0);
  OpenWindow(weapon, 1.f);
  Swing(weapon, {0.f, 1.f, 0.5f}, {0.f, 1.f, 1.5f});
  // One swing through the target must give one record, however often the weapon was equipped.
  EXPECT_EQ(enemyDamage.size(), 1u);
}

// Enemy messages carry the owner, so that each enemy can tell its own apart. The removal has to
// name the same holder, and nothing may reach the player's list.
TEST_F(WeaponEquip, AnEnemysWeaponNamesItsHolder) {
  ItemWeapon& weapon = AddWeapon("Axe", false, {0.f, 1.f, 2.5f});
  weapon.weaponType = 1;
  weapon.Equip(enemy->PlayerAnimator());
  ASSERT_EQ(enemyWeaponTypes.size(), 1u);
  EXPECT_EQ(enemyWeaponTypes[0].weaponType, 1);
  EXPECT_EQ(enemyWeaponTypes[0].owner, enemy);
  EXPECT_TRUE(enemyWeaponTypes[0].hasShield);
  EXPECT_EQ(enemy->PlayerAnimator()->GetInteger("Weapon Type"), 1);
  EXPECT_TRUE(playerWeaponTypes.empty());

  weapon.Remove();
  ASSERT_EQ(enemyWeaponTypes.size(), 2u);
  EXPECT_EQ(enemyWeaponTypes[1].weaponType, 0);
  EXPECT_EQ(enemyWeaponTypes[1].owner, enemy);
  EXPECT_FALSE(enemyWeaponTypes[1].hasShield);
}

TEST_F(WeaponEquip, DestroyingAnEquippedPlayersWeaponPutsTheHolderBackToBareHands) {
  ItemWeapon& weapon = AddWeapon("Sword", true, {0.f, 1.f, 0.5f});
  weapon.weaponType = 1;
  EquipAndStart(weapon);
  // No Remove is called: the destruction itself, which takes effect in the next frame, has to send
  // the message that clears the holder's weapon type.
  scene.Destroy(weapon.GetObject());
  RunFrames(1);
  ASSERT_EQ(playerWeaponTypes.size(), 2u);
  EXPECT_EQ(playerWeaponTypes[1].weaponType, 0);
  EXPECT_FALSE(playerWeaponTypes[1].hasShield);
}

TEST_F(WeaponEquip, EquippingADestroyedWeaponIsLoggedAsAnError) {
  ItemWeapon& weapon = AddWeapon("Sword", true, {0.f, 1.f, 0.5f});
  // The object is only marked here and goes with a later frame, so the reference is still valid
  // below. The equip is carried out all the same and leaves an error in the log.
  scene.Destroy(weapon.GetObject());
  // Has to exist before Equip is called, so that it catches the line.
  test::CapturedLog log;
  weapon.Equip(player->PlayerAnimator());
  EXPECT_EQ(log.At(log::Level::Error), std::vector<std::string>{"Destroying weapon equip"});
  EXPECT_TRUE(weapon.IsEquipped());
}

TEST_F(WeaponEquip, TheEquippedPoseIsSavedFromTheHandAndLoadedBack) {
  ItemWeapon& weapon = AddWeapon("Sword", true, {0.f, 0.f, 0.f}, &player->GetTransform());
  weapon.GetTransform().SetLocalPosition({0.1f, 0.2f, 0.3f});
  weapon.GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  weapon.GetTransform().SetLocalScale(glm::vec3(2.f));
  weapon.SaveTransforms();
  EXPECT_EQ(weapon.equippedPosition, glm::vec3(0.1f, 0.2f, 0.3f));
  // Compared with a tolerance because the angles are converted to a rotation and back, while the
  // position is copied unchanged.
  EXPECT_NEAR(weapon.equippedRotation.y, 90.f, 1e-3f);
  // The saved scale is a single number, so the pose can only hold a uniform scale.
  EXPECT_EQ(weapon.equippedScale, 2.f);

  // Moves the weapon out of the saved pose first; otherwise LoadTransforms could do nothing and
  // still pass.
  weapon.GetTransform().SetLocalPosition(glm::vec3(0.f));
  weapon.GetTransform().SetLocalScale(glm::vec3(1.f));
  weapon.LoadTransforms();
  EXPECT_EQ(weapon.GetTransform().LocalPosition(), glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(weapon.GetTransform().LocalScale(), glm::vec3(2.f));
}

}  // namespace
}  // namespace fl
