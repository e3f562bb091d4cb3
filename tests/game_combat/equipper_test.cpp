/*
 * Sends equip requests and EnemyEquip messages over the bus and checks where the item ends up: its
 * parent pivot, its pose, its equipped flag and what lies on the field. Player tests publish a
 * request for one item or drag a field tile onto the character; enemy tests publish EnemyEquip
 * themselves. The player's weapon needs time to reach its pose, so tests of the final pose run the
 * scene first, while an enemy's pose is checked at once. The fixture's log collects notifications
 * and uses in one list, which makes their order visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/combat/equippable.hpp"
#include "tests/game_combat/equip_fixture.hpp"

namespace fl::test {
namespace {

using Lines = std::vector<std::string>;

// An instant-use part that writes down when it is used, and by whom.
class UseRecorder : public Component, public Equippable {
 public:
  // The log is handed over only after the item has been spawned, so a use before that would leave
  // no line and show in usedBy alone.
  void Equip(Animator* playerAnimator) override {
    if (log) log->lines.push_back("used");
    usedBy = playerAnimator;
  }
  void Remove() override {}

  EquipmentLog* log = nullptr;
  Animator* usedBy = nullptr;
};

// Compares each axis with an absolute tolerance, since the poses come out of float transform
// arithmetic and need not match bit for bit.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The same orientation, whichever sign the quaternion has.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, and q
  // and -q are the same turn, hence the absolute value. The tolerance lets through a cosine of
  // 0.9999, which is a difference of about 1.6 degrees.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.f, 1e-4f);
}

class EquipperTest : public EquipFixture {
 protected:
  const ItemObject& sword_ = Kind("Sword", Weapon);
  // Weapon has to run first: it adds the ItemWeapon part that the next line looks up and marks as
  // a shield.
  const ItemObject& shield_ = Kind("Shield", [](Object& object) {
    Weapon(object);
    object.GetComponent<ItemWeapon>()->isShield = true;
  });

  Transform& PlayerHand() const { return *playerEquipper->oneHandedPivot; }
  // Dereferences without a check, so it may only be given items whose kind has a weapon part; the
  // tonic below has none.
  static ItemWeapon& WeaponOf(const ItemCraft& item) { return *item.GetComponent<ItemWeapon>(); }
  // The message is handled during Publish: tests read the log and the new parent straight
  // afterwards, without running a frame.
  void Request(ItemCraft& item) { Bus().Publish(GameMessages::PlayerEquipItemRequest{&item}); }
};

// The whole log is compared, so a second notification or a second use would fail here as well as a
// wrong order.
TEST_F(EquipperTest, TheWeaponIsAnnouncedBeforeTheItemsOtherPartsAreUsed) {
  UseRecorder* recorder = nullptr;
  // The builder writes through the captured reference, so recorder may be used only after Spawn
  // has built the item, and the local must outlive that call.
  const ItemObject& charm = Kind("Charm", [&recorder](Object& object) {
    Weapon(object);
    recorder = &object.AddComponent<UseRecorder>();
  });
  ItemCraft& item = Spawn(charm, "Charm");
  recorder->log = log;
  Request(item);
  EXPECT_EQ(log->lines, (Lines{"notification Charm", "used"}));
  EXPECT_EQ(recorder->usedBy, player->PlayerAnimator());
  // The weapon part is the equipper's to equip, once, as the player's.
  EXPECT_TRUE(WeaponOf(item).IsEquipped());
  EXPECT_TRUE(WeaponOf(item).PlayerWeapon());
  EXPECT_EQ(item.GetTransform().Parent(), &PlayerHand());
}

// The tonic has only the recorder part. It is used up on the spot: no notification line appears
// and the hand's equipped item stays null.
TEST_F(EquipperTest, AnItemWithoutAWeaponIsUsedWithoutAnnouncement) {
  UseRecorder* recorder = nullptr;
  const ItemObject& tonic =
      Kind("Tonic", [&recorder](Object& object) { recorder = &object.AddComponent<UseRecorder>(); });
  ItemCraft& item = Spawn(tonic, "Tonic");
  recorder->log = log;
  Request(item);
  EXPECT_EQ(log->lines, (Lines{"used"}));
  EXPECT_EQ(playerEquipper->EquippedItem(), nullptr);
}

TEST_F(EquipperTest, TheWeaponFliesFromWhereItIsIntoTheHand) {
  ItemCraft& item = Spawn(sword_, "Sword");
  const glm::vec3 start{2.f, 0.5f, 1.f};
  item.GetTransform().SetPosition(start);
  Request(item);
  EXPECT_EQ(item.GetTransform().Parent(), &PlayerHand());
  // Being parented to the hand must not move the weapon: its world position is still the start,
  // and only then does the flight begin.
  ExpectNear(item.GetTransform().Position(), start);
  EXPECT_EQ(playerEquipper->EquippedItem(), &item);

  const ItemWeapon& weapon = WeaponOf(item);
  // LocalPosition and equippedPosition are both relative to the hand, so the start is converted to
  // the same space before the distances are compared.
  const glm::vec3 startLocal = PlayerHand().InverseTransformPoint(start);
  RunSeconds(0.15f);
  const float halfway = glm::distance(item.GetTransform().LocalPosition(), weapon.equippedPosition);
  // The two bounds pin down a weapon in mid-flight: not there yet, but closer than where it
  // started.
  EXPECT_GT(halfway, 1e-3f);
  EXPECT_LT(halfway, glm::distance(startLocal, weapon.equippedPosition));

  // Together with the 0.15 s before, 0.35 s have now passed, by which time the weapon must sit in
  // its equipped pose exactly.
  RunSeconds(0.2f);
  ExpectNear(item.GetTransform().LocalPosition(), weapon.equippedPosition);
  ExpectSameRotation(item.GetTransform().LocalRotation(), math::FromEuler(weapon.equippedRotation));
  ExpectNear(item.GetTransform().LocalScale(), glm::vec3(weapon.equippedScale));
}

// The same equip as above, but started by dragging a tile's item onto the character. Half a second
// covers the flight, and the tile must be free afterwards.
TEST_F(EquipperTest, AWeaponDroppedFromTheFieldEndsInThePlayersHand) {
  ItemCraft& item = Put(sword_, "Sword", 0);
  DragToCharacter(0);
  RunSeconds(0.5f);
  EXPECT_TRUE(Tile(0).IsEmpty());
  EXPECT_EQ(item.GetTransform().Parent(), &PlayerHand());
  EXPECT_TRUE(WeaponOf(item).IsEquipped());
  ExpectNear(item.GetTransform().LocalPosition(), WeaponOf(item).equippedPosition);
}

TEST_F(EquipperTest, ANotificationWithoutAnItemLeavesTheHandAsItIs) {
  ItemCraft& item = Spawn(sword_, "Sword");
  Request(item);
  // This notification carries no item. It must not be taken as an order to empty the hand.
  Bus().Publish(GameMessages::PlayerEquipItemNotification{});
  RunSeconds(0.5f);
  EXPECT_EQ(item.GetTransform().Parent(), &PlayerHand());
  EXPECT_TRUE(WeaponOf(item).IsEquipped());
  EXPECT_EQ(playerEquipper->EquippedItem(), &item);
}

// The flag in EnemyEquip picks the pivot: true puts the item on the shield pivot, false on the
// one-handed one. No frame is run before the checks, so an enemy's items must be in their pose
// when Publish returns.
TEST_F(EquipperTest, AnEnemyTakesItsShieldThenItsWeaponAtOnce) {
  ItemCraft& shield = Spawn(shield_, "Shield");
  ItemCraft& sword = Spawn(sword_, "Sword");
  Bus().Publish(EnemyEquip{true, &shield});
  Bus().Publish(EnemyEquip{false, &sword});
  EXPECT_EQ(shield.GetTransform().Parent(), enemyEquipper->shieldPivot);
  EXPECT_EQ(sword.GetTransform().Parent(), enemyEquipper->oneHandedPivot);
  for (ItemCraft* item : {&shield, &sword}) {
    // Names the item in a failure message, since both pass through the same expectations.
    SCOPED_TRACE(item->GetObject().Name());
    const ItemWeapon& weapon = WeaponOf(*item);
    EXPECT_TRUE(weapon.IsEquipped());
    EXPECT_FALSE(weapon.PlayerWeapon());
    ExpectNear(item->GetTransform().LocalPosition(), weapon.equippedPosition);
    ExpectSameRotation(item->GetTransform().LocalRotation(), math::FromEuler(weapon.equippedRotation));
    ExpectNear(item->GetTransform().LocalScale(), glm::vec3(weapon.equippedScale));
  }
  // Only the weapon hand's item is the one a magnet could take.
  EXPECT_EQ(enemyEquipper->EquippedItem(), &sword);
  // The sword occupies the weapon hand, so the fists must not count as equipped as well.
  EXPECT_FALSE(enemyEquipper->fists->IsEquipped());
  EXPECT_EQ(playerEquipper->EquippedItem(), nullptr);
}

// An empty shield message leaves the fists alone; only an empty weapon message equips them. They
// are a weapon part but no item, so EquippedItem stays null.
TEST_F(EquipperTest, AnEnemyWithoutAWeaponFightsWithItsFists) {
  Bus().Publish(EnemyEquip{true, nullptr});
  EXPECT_FALSE(enemyEquipper->fists->IsEquipped());
  Bus().Publish(EnemyEquip{false, nullptr});
  EXPECT_TRUE(enemyEquipper->fists->IsEquipped());
  EXPECT_EQ(enemyEquipper->EquippedItem(), nullptr);
}

TEST_F(EquipperTest, AFallenEnemyLeftInTheSceneDoesNotTakeTheNextEnemysWeapon) {
  // The first enemy is left in the scene on purpose, so two enemy equippers exist from here on and
  // the lookup must pick the one added last.
  PlayerController& next = AddCharacter("Next Enemy", true, 6.f);
  auto* nextEquipper = next.GetComponent<Equipper>();
  EXPECT_EQ(Equipper::Enemy(), nextEquipper);
  EXPECT_EQ(Equipper::Player(), playerEquipper);
  ItemCraft& sword = Spawn(sword_, "Sword");
  Bus().Publish(EnemyEquip{false, &sword});
  EXPECT_EQ(sword.GetTransform().Parent(), nextEquipper->oneHandedPivot);
  EXPECT_EQ(nextEquipper->EquippedItem(), &sword);
  // The message must reach one equipper only: the earlier enemy gets neither the sword nor, for
  // want of it, its fists.
  EXPECT_EQ(enemyEquipper->EquippedItem(), nullptr);
  EXPECT_FALSE(enemyEquipper->fists->IsEquipped());
}

TEST_F(EquipperTest, TheWeaponHeldBeforeGoesBackToTheField) {
  ItemCraft& first = Put(sword_, "First", 0);
  ItemCraft& second = Put(sword_, "Second", 1);
  DragToCharacter(0);
  RunSeconds(0.5f);
  DragToCharacter(1);
  RunSeconds(0.5f);
  EXPECT_EQ(playerEquipper->EquippedItem(), &second);
  EXPECT_EQ(second.GetTransform().Parent(), &PlayerHand());
  EXPECT_TRUE(WeaponOf(second).IsEquipped());
  // Comparing the full list shows that the first sword is back exactly once and that the second
  // has left the field.
  EXPECT_EQ(FieldItems(), std::vector<ItemCraft*>{&first});
  EXPECT_FALSE(WeaponOf(first).IsEquipped());
  EXPECT_EQ(first.GetTransform().Parent(), field->fieldRoot);
}

TEST_F(EquipperTest, EquippingFromAFullFieldLosesNoItem) {
  // Takes one weapon into the hand first, which frees tile 0, so that the loop below can fill all
  // four tiles while a fifth item is held.
  ItemCraft& held = Put(sword_, "Held", 0);
  DragToCharacter(0);
  RunSeconds(0.5f);
  std::vector<ItemCraft*> lying;
  for (int tile = 0; tile < 4; ++tile) lying.push_back(&Put(sword_, "Lying " + std::to_string(tile), tile));
  ASSERT_EQ(field->ItemsCount(), 4);

  DragToCharacter(2);
  RunSeconds(0.5f);
  EXPECT_EQ(playerEquipper->EquippedItem(), lying[2]);
  // With every other tile taken, the one just vacated by the dragged weapon is the only place for
  // the held one, so the new weapon must leave its tile before the old one is put back.
  EXPECT_EQ(Tile(2).PlacedItem(), &held);
  EXPECT_EQ(FieldItems(), (std::vector<ItemCraft*>{lying[0], lying[1], &held, lying[3]}));
  // Four items on the field and one in the hand: a smaller count would mean that the swap
  // destroyed one.
  EXPECT_EQ(scene.FindObjectsOfType<ItemCraft>().size(), 5u);
}

TEST_F(EquipperTest, AWeaponTheFightAlreadyTookOffIsNotPlacedASecondTime) {
  ItemCraft& first = Put(sword_, "First", 0);
  ItemCraft& second = Put(sword_, "Second", 1);
  DragToCharacter(0);
  RunSeconds(0.5f);
  // As at an enemy's death: the weapon leaves the hand for the field.
  WeaponOf(first).Remove();
  // Puts the weapon on the field without the equipper's doing, so at the next equip the weapon it
  // held before is already lying there.
  field->PlaceRandom(first, false, false);
  RunSeconds(0.5f);

  DragToCharacter(1);
  RunSeconds(0.5f);
  // Placing the first weapon again would list it twice here.
  EXPECT_EQ(FieldItems(), std::vector<ItemCraft*>{&first});
  EXPECT_EQ(playerEquipper->EquippedItem(), &second);
}

}  // namespace
}  // namespace fl::test
