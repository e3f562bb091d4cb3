#pragma once

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/core/messages/equipment_messages.hpp"

namespace fl {

class Animator;
class GameLevel;
class ItemCraft;
class ItemWeapon;

// Puts weapons into a character's hands: the player's on the equip notification (the item flies into the
// weapon hand), an enemy's on its equip record (shield hand or weapon hand, at once; its bare fists when the
// record carries no item). One on each character, next to its controller.
//
// Only the current equipper of its side acts (the one enabled last), so a fallen enemy still lying in the
// scene never takes the next enemy's weapon.
class Equipper : public Component {
 public:
  bool playerEquip = false;
  Transform* oneHandedPivot = nullptr;  // the weapon hand
  Transform* shieldPivot = nullptr;     // the shield hand; the weapon hand when unset
  float smoothDuration = 0.3f;
  ItemWeapon* fists = nullptr;         // an enemy's bare hands
  Animator* playerAnimator = nullptr;  // found on the object when unset

  // The item last put in the weapon hand. The player's stays known after the weapon was taken away; an
  // enemy's is forgotten when it takes its fists.
  ItemCraft* EquippedItem() const { return equippedItem_.Get(); }
  // The same as the notification with `item`. A weapon the player still holds goes back to a free tile of
  // the merge field (destroyed when none is free).
  void EquipPlayerWeapon(ItemCraft* item);

  // The player's and the current enemy's equippers of this scene (nullptr when none lives).
  static Equipper* Player();
  static Equipper* Enemy();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnPlayerEquip(const GameMessages::PlayerEquipItemNotification& notification);
  void OnEnemyEquip(const EnemyEquip& record);
  bool IsCurrent() const;
  void ReturnHeldWeapon(const ItemCraft& next);
  void FlyIntoHand(ItemWeapon& weapon) const;
  Transform* ShieldHand() const { return shieldPivot ? shieldPivot : oneHandedPivot; }

  Handle<GameLevel> level_;
  Handle<ItemCraft> equippedItem_;
};

}  // namespace fl
