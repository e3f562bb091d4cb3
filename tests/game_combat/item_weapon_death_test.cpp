/*
 * Plays through what happens to a held weapon when a fighter dies: it is thrown off with the
 * hand's motion, then vanishes, returns to the hand or is destroyed. HeldWeapon puts an equipped
 * weapon into a hand below the holder, a death message starts the throw, and SwingUntilThrown
 * moves the hand frame by frame until the weapon gets a rigid body, which is the sign that it has
 * left. For the player a revive request then decides the outcome, while an enemy's weapon goes by
 * itself after three seconds.
 */
#include <gtest/gtest.h>

#include "tests/game_combat/item_weapon_fixture.hpp"

namespace fl {
namespace {

using Status = GameMessages::PlayerReviveRequest::ReviveRequestStatus;

// A weapon in a fighter's hand, with a collider for when it is thrown (off until then).
class ThrownWeapon : public test::WeaponFixture {
 protected:
  // The order matters: the equipped pose is set and loaded into the transform first, then the
  // collider is added switched off, and only then is the weapon equipped.
  ItemWeapon& HeldWeapon(bool playerWeapon) {
    PlayerController& holder = playerWeapon ? *player : *enemy;
    Object& hand = scene.CreateObject("Hand", &holder.GetTransform());
    hand.GetTransform().SetPosition(holder.GetTransform().Position() + glm::vec3(0.f, 1.5f, 0.f));
    ItemWeapon& weapon =
        AddWeapon("Sword", playerWeapon, hand.GetTransform().Position(), &hand.GetTransform());
    weapon.equippedPosition = {0.f, 0.f, 0.1f};
    weapon.equippedRotation = {0.f, 0.f, 90.f};
    weapon.LoadTransforms();
    Object& blade = scene.CreateObject("Blade", &weapon.GetTransform());
    // Keeps the blade inactive until the collider has its size and is disabled, so it never takes
    // part in the physics in the hand.
    blade.SetActive(false);
    auto& collider = blade.AddComponent<physics::BoxCollider>();
    collider.SetSize({0.1f, 0.8f, 0.1f});
    collider.SetEnabled(false);
    blade.SetActive(true);
    AddGround();
    EquipAndStart(weapon);
    return weapon;
  }

  // Carries the hand along x at `speed` and turns it about y by `turn` degrees each frame until the weapon
  // has been thrown off; false if it never was within `limit` frames.
  bool SwingUntilThrown(ItemWeapon& weapon, Transform& hand, float speed, int limit = 60, float turn = 0.f) {
    for (int i = 0; i < limit; ++i) {
      // Tested before the hand moves on, so when this returns the weapon has had no further hand
      // motion since it was thrown.
      if (weapon.GetComponent<physics::RigidBody>()) return true;
      // Speed is per second and a frame is a sixtieth of one: 1.2 moves the hand by 0.02 a frame.
      hand.SetPosition(hand.Position() + glm::vec3(speed / 60.f, 0.f, 0.f));
      hand.Rotate({0.f, 1.f, 0.f}, turn, true);
      RunFrames(1);
    }
    return false;
  }

  static physics::Collider& BladeCollider(ItemWeapon& weapon) {
    return *weapon.GetObject().GetComponentInChildren<physics::Collider>(true);
  }
};

TEST_F(ThrownWeapon, APlayersWeaponFliesOffWithItsHandsVelocityAndComesToRestOnTheGround) {
  ItemWeapon& weapon = HeldWeapon(true);
  Transform& hand = *weapon.GetTransform().Parent();
  RunFrames(6);
  Bus().Publish(PlayerDeath{});
  ASSERT_TRUE(SwingUntilThrown(weapon, hand, 1.2f));
  auto* body = weapon.GetComponent<physics::RigidBody>();
  // The weapon inherits the speed that the hand was carried at, 0.02 a frame times 60.
  EXPECT_NEAR(body->Velocity().x, 1.2f, 1e-3f);
  EXPECT_EQ(weapon.GetTransform().Parent(), nullptr);
  EXPECT_TRUE(BladeCollider(weapon).Enabled());

  // Ten seconds, enough to fall and settle. A height under 0.2 means that the blade, 0.8 long,
  // lies down rather than stands on its end.
  RunFrames(600);
  const float height = weapon.GetTransform().Position().y;
  EXPECT_GT(height, 0.f);
  EXPECT_LT(height, 0.2f);
  EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  // A player's weapon waits for the revive.
  EXPECT_FALSE(weapon.GetObject().DestroyPending());
}

TEST_F(ThrownWeapon, ItKeepsTheHandsTurnWhenItsAnglesWrapAroundTheFullTurn) {
  ItemWeapon& weapon = HeldWeapon(true);
  Transform& hand = *weapon.GetTransform().Parent();
  // Starts 20 degrees short of the full turn, so five steps of 4 degrees reach the seam. A plain
  // difference of angles would there read 356 to 0 as -356 degrees instead of 4.
  hand.Rotate({0.f, 1.f, 0.f}, 340.f, true);
  Bus().Publish(PlayerDeath{});
  // Four degrees a frame: 240 degrees a second, on through the seam where the angles go from 359 to 0.
  ASSERT_TRUE(SwingUntilThrown(weapon, hand, 0.f, 60, 4.f));
  EXPECT_NEAR(weapon.GetComponent<physics::RigidBody>()->AngularVelocity().y, glm::radians(240.f), 1e-2f);
}

TEST_F(ThrownWeapon, AnEnemysWeaponDisappearsThreeSecondsAfterItWasThrown) {
  ItemWeapon& weapon = HeldWeapon(false);
  Bus().Publish(EnemyDeath{&enemy->GetObject()});
  ASSERT_TRUE(SwingUntilThrown(weapon, *weapon.GetTransform().Parent(), 0.f));
  // The handle is taken while the weapon still exists, since the reference must not be used once
  // the object is gone.
  const Handle<Object> thrown(&weapon.GetObject());
  // Three seconds are 180 frames: at 178 the weapon is still there, at 182 it has gone.
  RunFrames(178);
  EXPECT_NE(thrown.Get(), nullptr);
  RunFrames(4);
  EXPECT_EQ(thrown.Get(), nullptr);
}

TEST_F(ThrownWeapon, AnotherEnemysDeathLeavesTheWeaponInTheHand) {
  ItemWeapon& weapon = HeldWeapon(false);
  Object& other = scene.CreateObject("Other enemy");
  // The message names the enemy that died, and this one does not hold the weapon, so half a second
  // passes without a throw.
  Bus().Publish(EnemyDeath{&other});
  EXPECT_FALSE(SwingUntilThrown(weapon, *weapon.GetTransform().Parent(), 0.f, 30));
}

TEST_F(ThrownWeapon, APersistentWeaponStaysInTheHand) {
  ItemWeapon& weapon = HeldWeapon(true);
  // Set after equipping, so the flag has to be read at the time of death.
  weapon.persistent = true;
  Transform* hand = weapon.GetTransform().Parent();
  Bus().Publish(PlayerDeath{});
  EXPECT_FALSE(SwingUntilThrown(weapon, *hand, 1.f, 30));
  EXPECT_EQ(weapon.GetTransform().Parent(), hand);
  EXPECT_FALSE(BladeCollider(weapon).Enabled());
}

TEST_F(ThrownWeapon, ARevivePutsItBackInTheHandAtItsEquippedPose) {
  ItemWeapon& weapon = HeldWeapon(true);
  Transform* hand = weapon.GetTransform().Parent();
  Bus().Publish(PlayerDeath{});
  ASSERT_TRUE(SwingUntilThrown(weapon, *hand, 1.f));
  // Lets the weapon fall for a second, so that the revive really has a pose to restore.
  RunFrames(60);

  Bus().Publish(GameMessages::PlayerReviveRequest{Status::FINISHED_SUCCESSFULLY, false});
  EXPECT_EQ(weapon.GetTransform().Parent(), hand);
  // Checked before any frame runs: the revive sets the parent, the pose and the collider at once.
  EXPECT_EQ(weapon.GetTransform().LocalPosition(), glm::vec3(0.f, 0.f, 0.1f));
  EXPECT_NEAR(weapon.GetTransform().LocalEulerAngles().z, 90.f, 1e-3f);
  EXPECT_FALSE(BladeCollider(weapon).Enabled());
  RunFrames(30);
  // The body has to be gone, or the weapon could be carried off by physics, and SwingUntilThrown
  // below would take the old body for a new throw and return true at once.
  EXPECT_EQ(weapon.GetComponent<physics::RigidBody>(), nullptr);
  EXPECT_EQ(weapon.GetTransform().LocalPosition(), glm::vec3(0.f, 0.f, 0.1f));
  EXPECT_TRUE(weapon.IsEquipped());

  // It can be thrown off again at the next death.
  Bus().Publish(PlayerDeath{});
  EXPECT_TRUE(SwingUntilThrown(weapon, *hand, 1.f));
}

TEST_F(ThrownWeapon, ACancelledReviveDestroysIt) {
  ItemWeapon& weapon = HeldWeapon(true);
  Bus().Publish(PlayerDeath{});
  ASSERT_TRUE(SwingUntilThrown(weapon, *weapon.GetTransform().Parent(), 1.f));
  const Handle<Object> thrown(&weapon.GetObject());
  Bus().Publish(GameMessages::PlayerReviveRequest{Status::CANCELED, false});
  // The destruction shows after the next frame, hence the one frame before the handle is read.
  RunFrames(1);
  EXPECT_EQ(thrown.Get(), nullptr);
}

}  // namespace
}  // namespace fl
