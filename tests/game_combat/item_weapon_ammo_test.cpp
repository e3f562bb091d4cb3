/*
 * Follows a gun's magazine from shot to reload: each PostDamaging record fires while there is
 * ammo, the last shot starts the reload, and the holder is moved to another animation set until it
 * ends. AddGun builds the player's gun and hooks this fixture's counters to its events. The
 * fixture's shot template counts the shots, and the weapon type messages show the switching. An
 * enemy's gun is checked to fire without using up its magazine.
 */
#include <gtest/gtest.h>

#include "tests/game_combat/item_weapon_fixture.hpp"

namespace fl {
namespace {

class WeaponAmmo : public test::WeaponFixture {
 protected:
  // The gun uses animation set 2 while it has ammo and set 1 while it is empty, so the type in a
  // message tells which state the gun announced.
  ItemWeapon& AddGun(int ammo) {
    ItemWeapon& gun = AddWeapon("Pistol", true, {0.f, 1.f, 0.5f});
    gun.isGun = true;
    gun.weaponType = 2;
    gun.noAmmoWeaponType = 1;
    gun.baseAmmoCount = ammo;
    gun.reloadTime = 0.5f;
    gun.projectile = &shotTemplate;
    gun.onAmmoChanged.Add(this, &WeaponAmmo::CountAmmoChange);
    gun.onReloading.Add(this, &WeaponAmmo::NoteReloading);
    return gun;
  }

  float Now() const { return static_cast<float>(scene.GetClock().Time()); }

  void CountAmmoChange() { ++ammoChanges; }
  // Called at both ends of a reload: with the time at which it will finish, and with 0 once it
  // has.
  void NoteReloading(float until) { reloading.push_back(until); }

 public:
  // Goes up once per shot and once for the refill: a magazine of two makes 3 over a full round.
  int ammoChanges = 0;
  std::vector<float> reloading;
};

TEST_F(WeaponAmmo, TheShotThatEmptiesTheMagazineFiresThenTheHolderSwitchesUntilTheReloadEnds) {
  ItemWeapon& gun = AddGun(2);
  EquipAndStart(gun);
  ASSERT_EQ(playerWeaponTypes.size(), 1u);
  EXPECT_EQ(playerWeaponTypes[0].weaponType, 2);
  EXPECT_TRUE(playerWeaponTypes[0].isGun);
  // Drops the message sent on equipping, so the counts below cover only switches caused by ammo.
  playerWeaponTypes.clear();

  PostDamaging(gun, false, 1.f);
  EXPECT_EQ(shotsFired, 1);
  EXPECT_EQ(gun.AmmoUsedCount(), 1);
  EXPECT_FALSE(gun.IsReloading());
  EXPECT_TRUE(playerWeaponTypes.empty());

  PostDamaging(gun, false, 1.f);
  EXPECT_EQ(shotsFired, 2);
  EXPECT_TRUE(gun.IsReloading());
  EXPECT_FLOAT_EQ(gun.ReloadedTime(), Now() + 0.5f);
  ASSERT_EQ(reloading.size(), 1u);
  EXPECT_FLOAT_EQ(reloading[0], gun.ReloadedTime());
  ASSERT_EQ(playerWeaponTypes.size(), 1u);
  EXPECT_EQ(playerWeaponTypes[0].weaponType, 1);
  EXPECT_FALSE(playerWeaponTypes[0].isGun);
  EXPECT_TRUE(playerWeaponTypes[0].hasShield);
  EXPECT_EQ(ammoChanges, 2);

  // Empty, its records are swings.
  PostDamaging(gun, false, 1.f);
  // Both values of the flag are tried, and neither may fire a shot during the reload.
  PostDamaging(gun, true, 1.f);
  EXPECT_EQ(shotsFired, 2);

  // The reload of 0.5 s takes 30 frames at 60 a second: after 28 it is still going on, after 31 it
  // is over.
  RunFrames(28);
  EXPECT_TRUE(gun.IsReloading());
  RunFrames(3);
  EXPECT_FALSE(gun.IsReloading());
  EXPECT_EQ(gun.AmmoUsedCount(), 0);
  ASSERT_EQ(reloading.size(), 2u);
  EXPECT_EQ(reloading[1], 0.f);
  ASSERT_EQ(playerWeaponTypes.size(), 2u);
  EXPECT_EQ(playerWeaponTypes[1].weaponType, 2);
  EXPECT_TRUE(playerWeaponTypes[1].isGun);
  EXPECT_EQ(ammoChanges, 3);

  PostDamaging(gun, false, 1.f);
  EXPECT_EQ(shotsFired, 3);
}

TEST_F(WeaponAmmo, AGunWithoutAMagazineNeverFires) {
  ItemWeapon& gun = AddGun(0);
  // The target stands in the path of the swing below, so an empty damage list means that the gun
  // did not strike, not that it missed.
  AddTarget(*enemy, {0.f, 1.f, 1.f}, 0.3f);
  EquipAndStart(gun);
  PostDamaging(gun, false, 1.f);
  OpenWindow(gun, 1.f);
  Swing(gun, {0.f, 1.f, 0.5f}, {0.f, 1.f, 1.5f});
  EXPECT_EQ(shotsFired, 0);
  EXPECT_FALSE(gun.IsReloading());
  // Not reloading, a gun does not swing either.
  EXPECT_TRUE(enemyDamage.empty());
}

TEST_F(WeaponAmmo, AnEmptyGunEquippedAgainStaysOnTheEmptyAnimationSet) {
  ItemWeapon& gun = AddGun(1);
  EquipAndStart(gun);
  PostDamaging(gun, false, 1.f);
  // Taking the gun off must not refill it. Its single shot is gone, so the next equip announces
  // the empty set at once.
  gun.Remove();
  playerWeaponTypes.clear();
  gun.Equip(player->PlayerAnimator());
  ASSERT_EQ(playerWeaponTypes.size(), 1u);
  EXPECT_EQ(playerWeaponTypes[0].weaponType, 1);
  EXPECT_FALSE(playerWeaponTypes[0].isGun);
  EXPECT_TRUE(playerWeaponTypes[0].emptyGun);
}

TEST_F(WeaponAmmo, AnEnemysGunFiresEveryRecordTurnedTowardsThePlayer) {
  ItemWeapon& gun = AddWeapon("Rifle", false, {0.f, 1.f, 2.5f});
  gun.isGun = true;
  gun.baseAmmoCount = 1;
  gun.projectile = &shotTemplate;
  EquipAndStart(gun);
  // Three shots from a magazine of one: an enemy's gun neither counts down nor reloads.
  for (int i = 0; i < 3; ++i) PostDamaging(gun, false, 4.f);
  EXPECT_EQ(shotsFired, 3);
  EXPECT_FALSE(gun.IsReloading());
  ASSERT_NE(lastShot.Get(), nullptr);
  const glm::vec3 forward = lastShot->GetTransform().Forward();
  EXPECT_NEAR(forward.z, -1.f, 1e-5f);
  EXPECT_EQ(lastShot->GetTransform().Position(), glm::vec3(0.f, 1.f, 2.5f));
  // Shots that hit nothing go after three seconds.
  RunFrames(181);
  // At 60 frames a second, 181 frames are just past the three seconds. The handle gives null once
  // the shot has been destroyed.
  EXPECT_EQ(lastShot.Get(), nullptr);
}

}  // namespace
}  // namespace fl
