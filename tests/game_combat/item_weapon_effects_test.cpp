/*
 * Checks the damage that weapons pass on through bullets, burning and particle streams, and the
 * numbers that their labels show. ShotDamage reads the amount from a real projectile,
 * WeaponDamageEffect counts the burns that a sword's hits start, and ParticleWeapon reads the
 * damage set on the stream by each PostDamaging record. Strength, upgrade bonus and multiplier are
 * combined in all of them, so the expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/particle_physics/particle_collision.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/fire_damage_effect.hpp"
#include "game/combat/particle_damage.hpp"
#include "game/combat/raycast_projectile.hpp"
#include "game/economy/upgradable_value.hpp"
#include "game/merge/upgrade_level.hpp"
#include "tests/game_combat/item_weapon_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// Burning with its defaults: 30 at once, then 5 a second for 5 s.
const FunctionTemplate kBurning([](Scene& scene, Transform* parent) -> Object& {
  Object& object = scene.CreateObject("Burning", parent);
  object.AddComponent<FireDamageEffect>().damageType = DamageType::Fire;
  return object;
});

// A real projectile rather than the fixture's counting template, because the test reads the damage
// and the side from it.
const FunctionTemplate kBullet([](Scene& scene, Transform* parent) -> Object& {
  Object& object = scene.CreateObject("Bullet", parent);
  object.AddComponent<RaycastProjectile>();
  return object;
});

struct ShotCase {
  const char* name;
  bool playerWeapon;
  float strength;
  float upgradeBonus;  // below 0: no upgrade level
  float multiplier;
  // The amount expected on the bullet after strength, upgrade and multiplier.
  float damage;
};

void PrintTo(const ShotCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "playerWeapon", c.playerWeapon, "strength", c.strength,
                    "upgradeBonus", c.upgradeBonus, "multiplier", c.multiplier, "damage", c.damage);
}

class ShotDamage : public test::WeaponFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotDamage, TheBulletCarriesTheShotsDamageForTheShootersOpponent) {
  const ShotCase& c = GetParam();
  ItemWeapon& gun = AddWeapon("Pistol", c.playerWeapon, {0.f, 1.f, 1.f});
  gun.isGun = true;
  gun.baseAmmoCount = 5;
  gun.projectile = &kBullet;
  UpgradeLevel upgrade;
  upgrade.damageBonusPercent = c.upgradeBonus;
  // A negative bonus leaves the gun without any upgrade level, which is a different state from a
  // level with a bonus of 0.
  if (c.upgradeBonus >= 0.f) gun.SetAutoUpgradeLevel(upgrade);
  EquipAndStart(gun);
  PostDamaging(gun, false, c.strength, false, c.multiplier);
  const auto bullets = scene.FindObjectsOfType<RaycastProjectile>();
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_NEAR(bullets[0]->DamageAmount(), c.damage, 1e-4f);
  EXPECT_EQ(bullets[0]->IsPlayer(), c.playerWeapon);
}

// Strength 1 adds 10 percent to the base damage of 10, which makes 11. With the upgrade and the
// multiplier it is 11 * 1.3 * 2 = 28.6. The enemy's shot stays at 11 although its strength is 5.
INSTANTIATE_TEST_SUITE_P(
    Examples, ShotDamage,
    ::testing::Values(ShotCase{"player strength 1", true, 1.f, -1.f, 1.f, 11.f},
                      ShotCase{"upgraded 30 percent with multiplier 2", true, 1.f, 0.3f, 2.f, 28.6f},
                      ShotCase{"enemy strength is not used", false, 5.f, -1.f, 1.f, 11.f}),
    test::ByName{});

class WeaponDamageEffect : public test::WeaponFixture {
 protected:
  // The effect and its glow are assigned before the sword is equipped, so they are in place when
  // it starts.
  WeaponDamageEffect() : sword(AddWeapon("Fire Sword", true, {0.f, 1.f, 2.f})) {
    sword.damageEffect = &kBurning;
    glow = &scene.CreateObject("Glow", &sword.GetTransform()).AddComponent<ParticleSystem>();
    sword.damageEffectVFX = glow;
    // Pinned, so the blade finds the target again.
    enemy->damageMoveAmount = 0.f;
    AddTarget(*enemy, {0.f, 1.f, 2.5f}, 0.2f);
    EquipAndStart(sword);
  }

  // The swing runs from z = 2 to 3, straight through the target at 2.5. The window has to be
  // opened first for the swing to count.
  void Hit() {
    OpenWindow(sword, 1.f);
    Swing(sword, {0.f, 1.f, 2.f}, {0.f, 1.f, 3.f});
  }

  // Counts only the 30 that a burn deals at its start; the smaller damage that follows each second
  // has the same tag but another amount.
  int BurnsStarted() const {
    int count = 0;
    for (const EnemyDamage& record : enemyDamage)
      count += record.damageTag == "Fire" && record.amount == 30.f;
    return count;
  }

 public:
  ItemWeapon& sword;
  ParticleSystem* glow = nullptr;
};

TEST_F(WeaponDamageEffect, AHitSetsTheTargetBurningUnlessTheEffectIsSwitchedOff) {
  Hit();
  ASSERT_FALSE(enemyDamage.empty());
  // The sword's own hit is recorded first and the burn comes after it.
  EXPECT_EQ(enemyDamage[0].amount, 11.f);
  EXPECT_EQ(BurnsStarted(), 1);

  // 400 frames are more than six seconds, so the first burn of 5 s has ended before the next hit.
  RunFrames(400);
  sword.DisableDamageEffect();
  EXPECT_FALSE(sword.IsDamageEffectEnabled());
  EXPECT_FALSE(glow->IsEmitting());
  Hit();
  // The hit with the effect off must not add a burn, so the count is still the one from the first
  // hit.
  EXPECT_EQ(BurnsStarted(), 1);

  RunFrames(60);
  sword.EnableDamageEffect();
  EXPECT_TRUE(glow->IsEmitting());
  Hit();
  EXPECT_EQ(BurnsStarted(), 2);
}

TEST_F(WeaponDamageEffect, TheLabelsShowTheHitWithTheAttackCharacteristicAndTheBurnsTotal) {
  EXPECT_FLOAT_EQ(sword.GetDamage(DamageType::Default), 10.f);
  UpgradableValue attack(2, 3.f, 100.f, 1.f, "Attack");
  Bus().Publish(GameMessages::PlayerCharacteristicsUpdate{&attack});
  // The characteristic adds its value to the hit: 10 + 3. Only the default type is raised by it.
  EXPECT_FLOAT_EQ(sword.GetDamage(DamageType::Default), 13.f);
  // The whole burn in one number: 30 at once and 5 a second for 5 s, 30 + 25 = 55.
  EXPECT_FLOAT_EQ(sword.GetDamage(DamageType::Fire), 55.f);
  // The sword has no effect of this type, so its label shows nothing.
  EXPECT_EQ(sword.GetDamage(DamageType::Frost), 0.f);
  // Reading the effect's damage runs nothing of it.
  RunFrames(2);
  EXPECT_TRUE(enemyDamage.empty());
}

// A flamethrower: 20 particles a burst (2 s at 10 a second), 1 damage each.
class ParticleWeapon : public test::WeaponFixture {
 protected:
  // The jet is inactive until both the particle system and the stream that refers to it are set
  // up. Equipping comes last, because it tells the stream whose weapon it belongs to.
  ItemWeapon& AddFlamethrower(bool playerWeapon, int ammo) {
    ItemWeapon& weapon = AddWeapon("Flamethrower", playerWeapon, {0.f, 1.f, 1.f});
    Object& jet = scene.CreateObject("Jet", &weapon.GetTransform());
    jet.SetActive(false);
    flames = &jet.AddComponent<ParticleSystem>();
    flames->settings.playOnAwake = false;
    flames->settings.duration = 2.f;
    flames->settings.rateOverTime = 10.f;
    stream = &weapon.GetObject().AddComponent<ParticleDamage>();
    stream->collisionParticles = flames;
    stream->damage = 1.f;
    stream->damageType = DamageType::Fire;
    jet.SetActive(true);
    weapon.particleDamage = stream;
    weapon.isGun = true;
    weapon.baseAmmoCount = ammo;
    weapon.reloadTime = 1.f;
    EquipAndStart(weapon);
    return weapon;
  }

 public:
  ParticleSystem* flames = nullptr;
  ParticleDamage* stream = nullptr;
};

TEST_F(ParticleWeapon, EachPlayersBurstSetsTheParticleDamageAndUsesAShotUntilTheTankIsEmpty) {
  ItemWeapon& weapon = AddFlamethrower(true, 2);
  UpgradeLevel upgrade;
  upgrade.damageBonusPercent = 0.5f;
  // Given after the weapon was equipped, and it must still count for the next burst.
  weapon.SetAutoUpgradeLevel(upgrade);
  EXPECT_TRUE(stream->PlayerWeapon());
  const auto* collision = flames->GetObject().GetComponent<physics::ParticleCollision>();
  ASSERT_NE(collision, nullptr);
  // The side of the holder decides what the particles can touch: a player's stream meets what the
  // enemy mask covers.
  EXPECT_EQ(collision->collidesWith, weapon.enemyCollisionMask);

  PostDamaging(weapon, false, 2.f);
  // 1 damage a particle, times 1.5 for the upgrade and 1.2 for strength 2, makes 1.8. The
  // multiplier of 2 in the next burst doubles that to 3.6.
  EXPECT_FLOAT_EQ(stream->CurrentDamage(), 1.8f);
  EXPECT_TRUE(flames->IsPlaying());
  EXPECT_EQ(weapon.AmmoUsedCount(), 1);
  PostDamaging(weapon, false, 2.f, false, 2.f);
  EXPECT_FLOAT_EQ(stream->CurrentDamage(), 3.6f);
  EXPECT_TRUE(weapon.IsReloading());

  // Empty, it swings instead.
  PostDamaging(weapon, false, 0.f);
  // No burst was set up for this record, so the stream keeps the damage of the last one, and the
  // ammo count stays at 2.
  EXPECT_FLOAT_EQ(stream->CurrentDamage(), 3.6f);
  EXPECT_EQ(weapon.AmmoUsedCount(), 2);
}

TEST_F(ParticleWeapon, AnEnemysStreamHasNoUpgradeAndNeverRunsDry) {
  ItemWeapon& weapon = AddFlamethrower(false, 1);
  EXPECT_FALSE(stream->PlayerWeapon());
  EXPECT_EQ(flames->GetObject().GetComponent<physics::ParticleCollision>()->collidesWith,
            weapon.playerCollisionMask);
  // Three bursts from a tank of one: an enemy's stream does not use it up. Without an upgrade,
  // strength 2 gives 1 * 1.2.
  for (int i = 0; i < 3; ++i) PostDamaging(weapon, true, 2.f);
  EXPECT_FLOAT_EQ(stream->CurrentDamage(), 1.2f);
  EXPECT_FALSE(weapon.IsReloading());
}

// The particle counterpart of the gun without a magazine: with no ammo at all, the stream's damage
// is not even set.
TEST_F(ParticleWeapon, WithoutATankItNeverStreams) {
  ItemWeapon& weapon = AddFlamethrower(true, 0);
  PostDamaging(weapon, false, 2.f);
  EXPECT_EQ(stream->CurrentDamage(), 0.f);
  EXPECT_FALSE(flames->IsPlaying());
}

TEST_F(ParticleWeapon, TheLabelOfItsTypeShowsAWholeBurst) {
  ItemWeapon& weapon = AddFlamethrower(true, 3);
  UpgradeLevel upgrade;
  upgrade.damageBonusPercent = 0.5f;
  weapon.SetAutoUpgradeLevel(upgrade);
  // 20 particles of 1 damage each with half as much again from the upgrade: 20 * 1.5 = 30.
  EXPECT_FLOAT_EQ(weapon.GetDamage(DamageType::Fire), 30.f);
  stream->damageEffect = &kBurning;
  // The burn's total of 55 is added as it is, without the upgrade bonus: 30 + 55 = 85.
  EXPECT_FLOAT_EQ(weapon.GetDamage(DamageType::Fire), 85.f);
}

}  // namespace
}  // namespace fl
