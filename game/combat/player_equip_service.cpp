/*
 * Turns an equip request from the level's message bus into action on the item's parts. The
 * subscription is made on the first enable that finds a level and lasts until destruction, so
 * disabling the component does not stop it. A weapon goes out as a notification, while the
 * remaining parts are equipped directly with the player's animator.
 */
#include "game/combat/player_equip_service.hpp"

#include "game/characters/player_controller.hpp"
#include "game/combat/equippable.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/core/game_level.hpp"
#include "game/merge/item_craft.hpp"

namespace fl {

void PlayerEquipService::OnEnable() {
  // Nothing unsubscribes on disable, so a second enable must not register again. Without a level
  // the flag stays false and a later enable tries once more.
  if (subscribed_) return;
  level_ = GameLevel::Of(GetScene());
  GameLevel* level = level_.Get();
  if (!level) return;
  level->MessagesBus().Subscribe<GameMessages::PlayerEquipItemRequest>(this,
                                                                       &PlayerEquipService::OnEquipRequest);
  subscribed_ = true;
}

void PlayerEquipService::OnDestroy() {
  if (GameLevel* level = level_.Get()) {
    level->MessagesBus().UnSubscribe<GameMessages::PlayerEquipItemRequest>(
        this, &PlayerEquipService::OnEquipRequest);
  }
}

Animator* PlayerEquipService::PlayerAnimator() const {
  if (playerAnimator) return playerAnimator;
  PlayerController* player = PlayerController::Player();
  return player ? player->PlayerAnimator() : nullptr;
}

void PlayerEquipService::OnEquipRequest(const GameMessages::PlayerEquipItemRequest& request) {
  ItemCraft* item = request.item;
  if (!item) return;
  Object& object = item->GetObject();
  // The weapon is in the hand before anything else of the item acts.
  if (object.GetComponent<ItemWeapon>()) {
    if (GameLevel* level = level_.Get()) {
      level->MessagesBus().Publish(GameMessages::PlayerEquipItemNotification{item});
    }
  }
  Animator* animator = PlayerAnimator();
  // Weapon parts are skipped because the notification above already covers them.
  for (Equippable* part : object.GetComponents<Equippable>()) {
    if (!dynamic_cast<ItemWeapon*>(part)) part->Equip(animator);
  }
}

}  // namespace fl
