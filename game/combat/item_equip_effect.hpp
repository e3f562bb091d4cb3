#pragma once

#include <vector>

#include "game/combat/item_equip_processor.hpp"

namespace fl {

class ParticleSystem;
class RenderComponent;

// Changes an item's looks a moment after it is equipped (unaffected by the time scale): some renderers go
// off, others and some objects come on, and a particle system plays. With `triggerOnce` only the first
// equip of the item does so.
class ItemEquipEffect : public ItemEquipProcessor {
 public:
  float delay = 0.3f;
  bool triggerOnce = false;
  std::vector<RenderComponent*> disableRenderers;
  std::vector<RenderComponent*> enableRenderers;
  ParticleSystem* playParticles = nullptr;  // played with its children
  std::vector<Object*> enableObjects;

  bool IsTriggered() const { return isTriggered_; }

 protected:
  void OnItemEquipped() override;

 private:
  void ChangeLooks() const;

  bool isTriggered_ = false;
};

}  // namespace fl
