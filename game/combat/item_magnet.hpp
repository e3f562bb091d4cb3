#pragma once

#include "engine/scene/component.hpp"
#include "game/combat/equippable.hpp"

namespace fl {

class ItemWeapon;

// A weak weapon that, put in the player's hand, pulls the enemy's weapon over: the enemy is left with its
// fists, the stolen weapon flies into the player's hand and the magnet is used up. Against an enemy holding
// no weapon it does nothing and stays the player's weapon. It sits on the item's root object.
class ItemMagnet : public Component, public Equippable {
 public:
  // The magnet item's own weapon; the one on this object when unset.
  ItemWeapon* itemWeapon = nullptr;

  void Equip(Animator* playerAnimator) override;
  void Remove() override {}

 protected:
  void Awake() override;
};

}  // namespace fl
