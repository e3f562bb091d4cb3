#pragma once

#include <vector>

#include "engine/time/tween_runner.hpp"
#include "game/combat/weapon_shooting_animation.hpp"

namespace fl {

class RenderComponent;

// A ballista's look: loaded it shows its ready bolt, empty the bare string. After a shot that leaves bolts in
// the magazine the next one shows again reloadTime (real seconds) later.
class BallistaShootingAnimation : public WeaponShootingAnimation {
 public:
  float reloadTime = 0.3f;
  std::vector<RenderComponent*> readyRenderers;
  std::vector<RenderComponent*> emptyRenderers;

 protected:
  void Start() override;
  void OnHasAmmoChanged(bool oldHasAmmo, bool hasAmmo) override;

 private:
  void ShowReady(bool ready);

  TweenHandle tween_;
};

}  // namespace fl
