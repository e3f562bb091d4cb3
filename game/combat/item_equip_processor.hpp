#pragma once

#include "engine/scene/component.hpp"

namespace fl {

class ItemWeapon;

// Base of the item parts that react to their weapon being put in a hand.
class ItemEquipProcessor : public Component {
 public:
  // The item's weapon; the nearest one on this object or above when unset.
  ItemWeapon* itemWeapon = nullptr;

 protected:
  void Awake() override;
  // After every equip of the weapon.
  virtual void OnItemEquipped() = 0;
};

}  // namespace fl
