/*
 * Equipping the magnet pulls the enemy's weapon into the player's hand and uses the magnet up. If
 * the enemy holds no weapon, it returns early and the magnet is not destroyed.
 */
#include "game/combat/item_magnet.hpp"

#include "engine/scene/scene.hpp"
#include "game/combat/equipper.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/merge/item_craft.hpp"

namespace fl {

void ItemMagnet::Awake() {
  if (!itemWeapon) itemWeapon = GetComponent<ItemWeapon>();
}

void ItemMagnet::Equip(Animator* /*playerAnimator*/) {
  Equipper* enemy = Equipper::Enemy();
  ItemCraft* stolen = enemy ? enemy->EquippedItem() : nullptr;
  ItemWeapon* stolenWeapon = stolen ? stolen->GetComponent<ItemWeapon>() : nullptr;
  // A weapon already thrown off a fallen enemy is no longer in its hand to be pulled.
  if (!stolenWeapon || !stolenWeapon->IsEquipped()) return;

  // Taken from the enemy first, so the weapon is free when EquipPlayerWeapon equips it anew.
  stolenWeapon->Remove();
  if (itemWeapon) itemWeapon->Remove();
  GetScene().Destroy(GetObject());
  if (Equipper* player = Equipper::Player()) player->EquipPlayerWeapon(stolen);
  if (GameLevel* level = GameLevel::Of(GetScene())) {
    // An empty weapon record makes the enemy's equipper forget the stolen item and take its fists.
    level->MessagesBus().Publish(EnemyEquip{false, nullptr});
    level->MessagesBus().Publish(ReplacePlayerEquipment{stolen});
  }
}

}  // namespace fl
