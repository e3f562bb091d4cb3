/*
 * Turns each ammunition change into a before-and-after pair for OnHasAmmoChanged.
 */
#include "game/combat/weapon_shooting_animation.hpp"

#include "game/combat/item_weapon.hpp"

namespace fl {

void WeaponShootingAnimation::Awake() {
  if (itemWeapon) itemWeapon->onAmmoChanged.Add(this, &WeaponShootingAnimation::OnAmmoChanged);
}

void WeaponShootingAnimation::OnDestroy() {
  if (itemWeapon) itemWeapon->onAmmoChanged.Remove(this, &WeaponShootingAnimation::OnAmmoChanged);
}

void WeaponShootingAnimation::OnAmmoChanged() {
  const bool hasAmmo = itemWeapon->AmmoUsedCount() < itemWeapon->BaseAmmoCount();
  // Called even when both flags are equal. With a base count of 3, the third shot used gives
  // (true, false).
  OnHasAmmoChanged(oldHasAmmo_, hasAmmo);
  oldHasAmmo_ = hasAmmo;
}

}  // namespace fl
