#include "game/items/inventory_events_service.hpp"

#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/core/game_messages.hpp"

namespace fl {

void InventoryEventsService::Awake() {
  inventory_ = &GetScene().Services().Resolve<Inventory>();
}

void InventoryEventsService::OnEnable() {
  // Subscribed once for the service's whole life; the event drops it when the component is destroyed.
  if (subscribed_) return;
  inventory_->OnItemAdded.Add(this, &InventoryEventsService::OnItemAdded);
  subscribed_ = true;
}

void InventoryEventsService::OnItemAdded(const InventoryItem& item, std::int32_t count) {
  if (!skillArchetype || !item.Archetype()->IsChildOf(*skillArchetype)) return;
  GameLevel* level = GameLevel::Instance();
  if (!level) return;
  level->MessagesBus().Publish(GameMessages::SkillCardsAdded{item.Archetype(), count});
}

}  // namespace fl
