#include "game/combat/item_equip_processor.hpp"

#include "game/combat/item_weapon.hpp"

namespace fl {

void ItemEquipProcessor::Awake() {
  if (!itemWeapon) itemWeapon = GetObject().GetComponentInParent<ItemWeapon>();
  // The event drops this registration by itself once the processor is gone.
  if (itemWeapon) itemWeapon->onEquipped.Add(this, &ItemEquipProcessor::OnItemEquipped);
}

}  // namespace fl
