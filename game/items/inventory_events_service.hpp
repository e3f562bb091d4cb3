#pragma once

#include <cstdint>

#include "engine/assets/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "game/items/inventory.hpp"

namespace fl {

// Turns additions of skill cards to the inventory into GameMessages::SkillCardsAdded on the level's bus.
class InventoryEventsService : public Component {
 public:
  // Editor field: the root of the skill-card kinds.
  assets::AssetRef<InventoryItemArchetype> skillArchetype;

  void Awake() override;
  void OnEnable() override;

 private:
  void OnItemAdded(const InventoryItem& item, std::int32_t count);

  Inventory* inventory_ = nullptr;
  bool subscribed_ = false;
};

}  // namespace fl
