/*
 * Picks one character's equipped weapons out of all those in the scene and records each twice, as
 * a JSON entry and as a run of values in the caller's hash.
 */
#include "app/weapons_dump.hpp"

#include <string>

#include "engine/scene/object.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/item_craft.hpp"

namespace fl::app {

namespace {

// Falls back to the scene object's name when the weapon has no ItemCraft or its itemObject is
// null.
std::string HeldItemName(const ItemWeapon& weapon) {
  const auto* craft = weapon.GetObject().GetComponent<ItemCraft>();
  return craft && craft->itemObject ? craft->itemObject->itemName : weapon.GetObject().Name();
}

}  // namespace

nlohmann::ordered_json DumpHeldWeapons(const Scene& scene, const PlayerController& character,
                                       StateHash& hash) {
  nlohmann::ordered_json held = nlohmann::ordered_json::array();
  for (const ItemWeapon* weapon : scene.FindObjectsOfType<ItemWeapon>(true)) {
    if (!weapon->IsEquipped() || weapon->Owner() != &character) continue;
    nlohmann::ordered_json entry;
    entry["item"] = HeldItemName(*weapon);
    entry["weaponType"] = weapon->weaponType;
    entry["ammoUsed"] = weapon->AmmoUsedCount();
    entry["baseAmmo"] = weapon->BaseAmmoCount();
    entry["reloading"] = weapon->IsReloading();
    entry["shieldHealth"] = weapon->isShield ? nlohmann::ordered_json(weapon->ShieldHealth()) : nullptr;
    hash.Add(entry["item"].get<std::string>());
    hash.AddInteger(weapon->weaponType);
    hash.AddInteger(weapon->AmmoUsedCount());
    hash.AddInteger(weapon->BaseAmmoCount());
    hash.AddInteger(weapon->IsReloading() ? 1 : 0);
    // Other weapons add 0 in place of a health, so each entry puts six values into the hash.
    hash.AddFloat(weapon->isShield ? weapon->ShieldHealth() : 0.f);
    // The move gives up entry's contents, so the hash has to read the item name before this.
    held.push_back(std::move(entry));
  }
  return held;
}

}  // namespace fl::app
