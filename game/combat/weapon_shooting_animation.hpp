#pragma once

#include "engine/scene/component.hpp"

namespace fl {

class ItemWeapon;

// Shows a weapon's ammunition on the weapon itself: it hears every change of the magazine and tells its
// kinds when the weapon gains or loses ammunition. Sits next to the weapon.
class WeaponShootingAnimation : public Component {
 public:
  ItemWeapon* itemWeapon = nullptr;

  bool OldHasAmmo() const { return oldHasAmmo_; }

 protected:
  // `hasAmmo`: shots are left in the magazine.
  virtual void OnHasAmmoChanged(bool /*oldHasAmmo*/, bool /*hasAmmo*/) {}

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAmmoChanged();

  bool oldHasAmmo_ = true;
};

}  // namespace fl
