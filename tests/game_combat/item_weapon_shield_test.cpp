/*
 * Checks an enemy's shield from being equipped to being broken: it draws its health from its
 * holder, loses it as the holder is hit, and is thrown off and later removed once nothing is left.
 * Hits are published on the bus as records, and the weapon type records and the animator's blend
 * value show how the holder is told.
 */
#include <gtest/gtest.h>

#include "tests/game_combat/item_weapon_fixture.hpp"

namespace fl {
namespace {

class EnemyShield : public test::WeaponFixture {
 protected:
  // The start health and the shield's share are set before equipping, because the shield's health
  // is worked out from them: 200 x 0.25 = 50. Parenting it to the enemy makes the later detachment
  // visible.
  ItemWeapon& EquipShield() {
    enemy->SetStartHealth(200.f);
    ItemWeapon& shield = AddWeapon("Round Shield", false, {0.f, 1.f, 2.5f}, &enemy->GetTransform());
    shield.isShield = true;
    shield.shieldHealthPercentFromOwner = 0.25f;
    EquipAndStart(shield);
    return shield;
  }
};

TEST_F(EnemyShield, TakesItsHealthFromTheHoldersStartHealthAndRaisesTheShield) {
  ItemWeapon& shield = EquipShield();
  EXPECT_FLOAT_EQ(shield.ShieldHealth(), 50.f);
  ASSERT_EQ(enemyWeaponTypes.size(), 1u);
  EXPECT_TRUE(enemyWeaponTypes[0].shieldSetup);
  EXPECT_TRUE(enemyWeaponTypes[0].hasShield);
  EXPECT_EQ(enemy->PlayerAnimator()->GetFloat("Shield Blend"), 1.f);
}

// The shield starts at 50: a hit of 30 leaves 20 and it stays on, then a hit of exactly 20 reaches
// zero and breaks it.
TEST_F(EnemyShield, LosesHealthWithEveryHitOnItsHolderAndIsThrownOffAtZero) {
  ItemWeapon& shield = EquipShield();
  Bus().Publish(test::EnemyHit(30.f));
  EXPECT_FLOAT_EQ(shield.ShieldHealth(), 20.f);
  EXPECT_TRUE(shield.IsEquipped());
  EXPECT_EQ(shield.GetComponent<physics::RigidBody>(), nullptr);

  Bus().Publish(test::EnemyHit(20.f));
  EXPECT_FALSE(shield.IsEquipped());
  EXPECT_NE(shield.GetComponent<physics::RigidBody>(), nullptr);
  EXPECT_EQ(shield.GetTransform().Parent(), nullptr);
  ASSERT_EQ(enemyWeaponTypes.size(), 2u);
  EXPECT_TRUE(enemyWeaponTypes[1].shieldSetup);
  EXPECT_FALSE(enemyWeaponTypes[1].hasShield);
  EXPECT_EQ(enemy->PlayerAnimator()->GetFloat("Shield Blend"), 0.f);

  // Broken, it takes more hits without anything happening, and is gone three seconds after it fell.
  Bus().Publish(test::EnemyHit(5.f));
  EXPECT_EQ(enemyWeaponTypes.size(), 2u);
  // The shield reference dangles once the object is destroyed, so its lifetime is followed through
  // a handle. Frames 170 and 190 lie on either side of 180, three seconds at 60 frames a second.
  const Handle<Object> thrown(&shield.GetObject());
  RunFrames(170);
  EXPECT_NE(thrown.Get(), nullptr);
  RunFrames(20);
  EXPECT_EQ(thrown.Get(), nullptr);
}

}  // namespace
}  // namespace fl
