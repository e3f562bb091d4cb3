#pragma once

#include "game/core/forward.hpp"

namespace fl {

namespace GameMessages {

struct PlayerEquipItemRequest {
  ItemCraft* item = nullptr;
};

// A null item means the player's weapon was taken off.
struct PlayerEquipItemNotification {
  ItemCraft* item = nullptr;
};

}  // namespace GameMessages

struct ReplacePlayerEquipment {
  ItemCraft* item = nullptr;
};

struct EnemyEquip {
  bool shield = false;
  ItemCraft* item = nullptr;
};

// weaponType selects the holder's animation set.
struct PlayerSetWeaponType {
  int weaponType = 0;
  bool isGun = false;
  bool shieldSetup = false;
  bool hasShield = false;
  bool emptyGun = false;
};

struct EnemySetWeaponType {
  int weaponType = 0;
  bool isGun = false;
  bool shieldSetup = false;
  bool hasShield = false;
  PlayerController* owner = nullptr;
};

}  // namespace fl
