/*
 * Switches two groups of renderers so that exactly one look, loaded or empty, is shown, driven by
 * changes of the ammo flag.
 */
#include "game/combat/ballista_shooting_animation.hpp"

#include "engine/render/render_component.hpp"
#include "engine/time/delayed_call.hpp"

namespace fl {

void BallistaShootingAnimation::Start() {
  ShowReady(true);
}

// Ammo arriving in an empty weapon shows the bolt at once. Any other change shows the empty look,
// and only remaining ammo schedules the bolt's return.
void BallistaShootingAnimation::OnHasAmmoChanged(bool oldHasAmmo, bool hasAmmo) {
  if (hasAmmo && !oldHasAmmo) {
    ShowReady(true);
    return;
  }
  ShowReady(false);
  if (!hasAmmo) return;
  // A further shot restarts the wait: with 0.3 s, shots at 0 s and 0.2 s bring the bolt back at
  // 0.5 s.
  tween_.Kill();
  tween_ = DelayedCall::After(*this, reloadTime, TimeKind::Real, [this] { ShowReady(true); });
}

void BallistaShootingAnimation::ShowReady(bool ready) {
  for (RenderComponent* renderer : readyRenderers) {
    if (renderer) renderer->SetEnabled(ready);
  }
  for (RenderComponent* renderer : emptyRenderers) {
    if (renderer) renderer->SetEnabled(!ready);
  }
}

}  // namespace fl
