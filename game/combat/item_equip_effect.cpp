/*
 * Waits out the delay in real time after an equip, then switches renderers, objects and particles
 * together.
 */
#include "game/combat/item_equip_effect.hpp"

#include "engine/render/particle_system.hpp"
#include "engine/render/render_component.hpp"
#include "engine/time/delayed_call.hpp"

namespace fl {

void ItemEquipEffect::OnItemEquipped() {
  if (isTriggered_ && triggerOnce) return;
  // Set when the equip arrives, not after the delay, so with triggerOnce a second equip during the
  // wait is already ignored.
  isTriggered_ = true;
  DelayedCall::After(*this, delay, TimeKind::Real, [this] { ChangeLooks(); });
}

void ItemEquipEffect::ChangeLooks() const {
  for (RenderComponent* renderer : disableRenderers) {
    if (renderer) renderer->SetEnabled(false);
  }
  for (RenderComponent* renderer : enableRenderers) {
    if (renderer) renderer->SetEnabled(true);
  }
  for (Object* object : enableObjects) {
    if (object) object->SetActive(true);
  }
  if (playParticles) playParticles->Play(true);
}

}  // namespace fl
