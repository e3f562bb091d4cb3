/*
 * Checks what a melee swing does to the targets in its path: the amount and direction posted, how
 * many hits one damage window yields, where the contact lies and when a swing has no effect. Tests
 * hang trigger spheres on a character, equip a weapon, open its damage window and then move the
 * blade between two frames, so that the next physics step sweeps the path between them. The
 * outcome is read from the record lists the fixture fills. A swing deals damage only while the
 * window is open and the holder's animation flag is set.
 */
#include <gtest/gtest.h>

#include "game/merge/upgrade_level.hpp"
#include "tests/game_combat/item_weapon_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::WeaponFixture;

// The enemy's target sphere sits between the blade's two frames: z 2.5 on the fight line.
constexpr glm::vec3 kSwingFrom{0.f, 1.f, 2.f};
constexpr glm::vec3 kSwingTo{0.f, 1.f, 3.f};
constexpr glm::vec3 kTargetAt{0.f, 1.f, 2.5f};

// One row of the damage table. The base damage is 10 in each row, so amount shows what strength,
// the side, reloading, the upgrade and the window's multiplier add to it.
struct DamageCase {
  const char* name;
  bool playerWeapon;
  bool gunReloading;
  float strength;
  bool isCrit;
  float upgradeBonus;  // below 0: no upgrade level
  float multiplier;
  float amount;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamageCase.
void PrintTo(const DamageCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "playerWeapon", c.playerWeapon, "gunReloading", c.gunReloading,
                    "strength", c.strength, "isCrit", c.isCrit, "upgradeBonus", c.upgradeBonus, "multiplier",
                    c.multiplier, "amount", c.amount);
}

class WeaponDamage : public WeaponFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(WeaponDamage, OneSwingPostsTheFormulasAmount) {
  const DamageCase& c = GetParam();
  ItemWeapon& weapon = AddWeapon("Blade", c.playerWeapon, kSwingFrom);
  weapon.damageAmount = 10.f;
  weapon.damageType = DamageType::Fire;
  UpgradeLevel upgrade;
  upgrade.damageBonusPercent = c.upgradeBonus;
  if (c.upgradeBonus >= 0.f) weapon.SetAutoUpgradeLevel(upgrade);
  // The magazine holds one shot and the reload lasts 100 seconds, so the gun is still reloading
  // when the swing lands.
  if (c.gunReloading) {
    weapon.isGun = true;
    weapon.baseAmmoCount = 1;
    weapon.reloadTime = 100.f;
    weapon.projectile = &shotTemplate;
  }
  PlayerController& target = c.playerWeapon ? *enemy : *player;
  // The player's sphere sits at z 0.5, halfway along the enemy weapon's swing from z 1 to z 0.
  const glm::vec3 targetAt = c.playerWeapon ? kTargetAt : glm::vec3(0.f, 1.f, 0.5f);
  AddTarget(target, targetAt, 0.2f);
  EquipAndStart(weapon);
  // The magazine's one shot empties it: the gun is swung while it reloads.
  if (c.gunReloading) PostDamaging(weapon, false, c.strength);
  // Guards the setup: without the reload the gun rows would not measure a swing with an empty
  // magazine.
  ASSERT_EQ(weapon.IsReloading(), c.gunReloading);

  OpenWindow(weapon, c.strength, c.isCrit, c.multiplier);
  if (c.playerWeapon) {
    Swing(weapon, kSwingFrom, kSwingTo);
    ASSERT_EQ(enemyDamage.size(), 1u);
    EXPECT_NEAR(enemyDamage[0].amount, c.amount, 1e-4f);
    EXPECT_EQ(enemyDamage[0].isCrit, c.isCrit);
    EXPECT_EQ(enemyDamage[0].damageType, DamageType::Fire);
    EXPECT_EQ(enemyDamage[0].direction, glm::vec3(0.f, 0.f, 1.f));
    EXPECT_TRUE(playerDamage.empty());
  } else {
    // This swing runs towards negative z, so the posted direction has to flip along with it.
    Swing(weapon, glm::vec3(0.f, 1.f, 1.f), glm::vec3(0.f, 1.f, 0.f));
    ASSERT_EQ(playerDamage.size(), 1u);
    EXPECT_NEAR(playerDamage[0].amount, c.amount, 1e-4f);
    EXPECT_EQ(playerDamage[0].direction, glm::vec3(0.f, 0.f, -1.f));
    EXPECT_TRUE(enemyDamage.empty());
  }
}

// The rows fit (10 + strength, plus 1 more for an enemy) x 0.7 for a reloading gun x (1 + upgrade
// bonus) x multiplier. The last row gives (10 + 0) x 0.7 x 1.5 x 2 = 21. The critical row gives a
// plain 10 + 6 = 16: the flag is passed on and does not raise the amount here.
INSTANTIATE_TEST_SUITE_P(
    Examples, WeaponDamage,
    ::testing::Values(DamageCase{"base 10 strength 1", true, false, 1.f, false, -1.f, 1.f, 11.f},
                      DamageCase{"critical attack strength 6", true, false, 6.f, true, -1.f, 1.f, 16.f},
                      DamageCase{"enemy melee strength 1 counts one more", false, false, 1.f, false, -1.f,
                                 1.f, 12.f},
                      DamageCase{"gun swung while reloading", true, true, 1.f, false, -1.f, 1.f, 7.7f},
                      DamageCase{"upgrade bonus 30 percent", true, false, 1.f, false, 0.3f, 1.f, 14.3f},
                      DamageCase{"multiplier 2 of the window", true, false, 1.f, false, -1.f, 2.f, 22.f},
                      DamageCase{"upgraded gun swung while reloading with multiplier", true, true, 0.f, false,
                                 0.5f, 2.f, 21.f}),
    test::ByName{});

class WeaponSweep : public WeaponFixture {};

// Blade and target reach 0.01 + 0.1 = 0.11 m together, yet both ends of the swing are 0.5 m from
// the target's centre. A test at the end positions alone would miss, so only the sweep between
// them can produce this hit.
TEST_F(WeaponSweep, ABladeMovingOneMetreInOneStepHitsATargetOfTwentyCentimetres) {
  ItemWeapon& weapon = AddWeapon("Blade", true, kSwingFrom);
  weapon.collisionRadius = 0.01f;
  physics::SphereCollider& target = AddTarget(*enemy, kTargetAt, 0.1f);
  EquipAndStart(weapon);
  OpenWindow(weapon, 1.f);
  Swing(weapon, kSwingFrom, kSwingTo);
  ASSERT_EQ(enemyDamage.size(), 1u);
  // The contact is the target's point nearest to where the blade is now.
  EXPECT_NEAR(enemyDamage[0].point.z, target.GetTransform().Position().z + 0.1f, 1e-3f);
}

// The first swing stops inside the first sphere and the second carries on into another one, so
// neither a long overlap nor a fresh target may add a hit to the same window.
TEST_F(WeaponSweep, AWindowDealsOneHitHoweverLongTheBladeStaysInTheTarget) {
  // Pinned, so the targets stay where the blade passes.
  enemy->damageMoveAmount = 0.f;
  ItemWeapon& weapon = AddWeapon("Blade", true, kSwingFrom);
  AddTarget(*enemy, kTargetAt, 0.3f);
  AddTarget(*enemy, {0.f, 1.f, 3.5f}, 0.3f);
  EquipAndStart(weapon);
  OpenWindow(weapon, 1.f);
  Swing(weapon, kSwingFrom, kTargetAt);
  Swing(weapon, kTargetAt, {0.f, 1.f, 3.5f});
  RunFrames(5);
  EXPECT_EQ(enemyDamage.size(), 1u);

  // The next window hits again.
  OpenWindow(weapon, 1.f);
  // The blade stays inside the second sphere, which spans z 3.2 to 3.8. The extra hit therefore
  // comes from the new window, not from reaching a new target.
  Swing(weapon, {0.f, 1.f, 3.5f}, {0.f, 1.f, 3.6f});
  EXPECT_EQ(enemyDamage.size(), 2u);
}

// Two points run side by side, 1 m apart in x, each towards its own sphere. The contact's x tells
// which point dealt the hit: 1 for the second point, 0 for the tip.
TEST_F(WeaponSweep, TheFirstCollisionPointInOrderThatReachesATargetDealsTheHit) {
  ItemWeapon& weapon = AddWeapon("Blade", true, kSwingFrom);
  Object& second = scene.CreateObject("Second", &weapon.GetTransform());
  second.GetTransform().SetLocalPosition({1.f, 0.f, 0.f});
  // Listed first, the second point is the one that counts though both reach a target in the same step.
  weapon.collisionPoints.insert(weapon.collisionPoints.begin(), &second.GetTransform());
  AddTarget(*enemy, kTargetAt, 0.2f);
  AddTarget(*enemy, kTargetAt + glm::vec3(1.f, 0.f, 0.f), 0.2f);
  EquipAndStart(weapon);
  OpenWindow(weapon, 1.f);
  Swing(weapon, kSwingFrom, kSwingTo);
  ASSERT_EQ(enemyDamage.size(), 1u);
  EXPECT_NEAR(enemyDamage[0].point.x, 1.f, 1e-3f);
}

TEST_F(WeaponSweep, EveryContactSparksAtTheTargetForThreeSeconds) {
  // A handle rather than a pointer, because the test goes on asking for the spark after it has
  // been destroyed.
  Handle<Object> spark;
  const FunctionTemplate sparks([&spark](Scene& target, Transform* parent) -> Object& {
    Object& object = target.CreateObject("Sparks", parent);
    spark = &object;
    return object;
  });
  ItemWeapon& weapon = AddWeapon("Blade", true, kSwingFrom);
  weapon.impactEffect = &sparks;
  AddTarget(*enemy, kTargetAt, 0.2f);
  EquipAndStart(weapon);
  OpenWindow(weapon, 1.f);
  Swing(weapon, kSwingFrom, kSwingTo);
  ASSERT_EQ(enemyDamage.size(), 1u);
  ASSERT_NE(spark.Get(), nullptr);
  EXPECT_EQ(spark->GetTransform().Position(), enemyDamage[0].point);
  // Three seconds are 180 frames at 60 frames a second. The checks after 178 and 182 frames
  // bracket that moment and leave room for the frame in which the hit fell.
  RunFrames(178);
  EXPECT_NE(spark.Get(), nullptr);
  RunFrames(4);
  EXPECT_EQ(spark.Get(), nullptr);
}

// Three swings through the same target: with neither condition met, with the window open but the
// flag off, and with the flag on but the window closed. One condition alone is not enough.
TEST_F(WeaponSweep, NothingIsSweptOutsideTheWindowOrWithoutTheAnimationFlag) {
  ItemWeapon& weapon = AddWeapon("Blade", true, kSwingFrom);
  AddTarget(*enemy, kTargetAt, 0.2f);
  EquipAndStart(weapon);
  Swing(weapon, kSwingFrom, kSwingTo);
  OpenWindow(weapon, 1.f);
  player->PlayerAnimator()->SetBool(ItemWeapon::kCanDealDamageBoolean, false);
  Swing(weapon, kSwingFrom, kSwingTo);
  PostDamaging(weapon, false, 1.f);
  player->PlayerAnimator()->SetBool(ItemWeapon::kCanDealDamageBoolean, true);
  Swing(weapon, kSwingFrom, kSwingTo);
  EXPECT_TRUE(enemyDamage.empty());
}

// The axe has no parent, so it survives the enemy's destruction with its window never closed. The
// window is opened first because the fixture reaches the animator through the holder.
TEST_F(WeaponSweep, AWeaponOutlivingItsHolderMidSwingSweepsNoMore) {
  ItemWeapon& weapon = AddWeapon("Axe", false, {0.f, 1.f, 1.f});
  AddTarget(*player, {0.f, 1.f, 0.5f}, 0.2f);
  EquipAndStart(weapon);
  OpenWindow(weapon, 1.f);
  scene.Destroy(enemy->GetObject());
  RunFrames(1);
  Swing(weapon, {0.f, 1.f, 1.f}, {0.f, 1.f, 0.f});
  EXPECT_TRUE(playerDamage.empty());
}

TEST_F(WeaponSweep, APlayersBladePassesThePlayerAndAnEnemysPassesTheEnemy) {
  ItemWeapon& weapon = AddWeapon("Blade", true, kSwingFrom);
  // The only sphere in the blade's path is on the player's own hit layer, so the sweep has to
  // ignore it.
  AddTarget(*player, kTargetAt, 0.2f);
  EquipAndStart(weapon);
  OpenWindow(weapon, 1.f);
  Swing(weapon, kSwingFrom, kSwingTo);
  EXPECT_TRUE(enemyDamage.empty());
  EXPECT_TRUE(playerDamage.empty());
}

// No window is opened here, so the check works independently of one. The first call finds nothing:
// at z 2 the blade is 0.5 m from the sphere's centre and they reach only 0.25 m.
TEST_F(WeaponSweep, ACheckWithoutDamageReportsTheContactAndPostsNothing) {
  ItemWeapon& weapon = AddWeapon("Blade", true, kSwingFrom);
  physics::SphereCollider& target = AddTarget(*enemy, kTargetAt, 0.2f);
  EquipAndStart(weapon);
  physics::RaycastHit hit;
  EXPECT_FALSE(weapon.CheckCollisionNoDamage(hit));
  EXPECT_EQ(hit.collider, nullptr);

  weapon.GetTransform().SetPosition(kSwingTo);
  RunFrames(1);
  ASSERT_TRUE(weapon.CheckCollisionNoDamage(hit));
  EXPECT_EQ(hit.collider, &target);
  // The point reported is the blade's own position at z 3, not the sphere's surface, unlike the
  // point in a damage record.
  EXPECT_EQ(hit.point, kSwingTo);
  EXPECT_TRUE(enemyDamage.empty());
}

}  // namespace
}  // namespace fl
