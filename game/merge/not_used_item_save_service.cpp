/*
 * Buffers the merges of the running level and writes used marks to the preference store only when
 * level processing ends in success. The level's message bus drives it: a level start empties the
 * buffer, each merge appends to it, and the finish message either writes the marks or leaves the
 * store untouched.
 */
#include "game/merge/not_used_item_save_service.hpp"

#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/core/game_level.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/level_processing_data.hpp"

namespace fl {

void NotUsedItemSaveService::OnEnable() {
  // Subscribed once, when first active, and for the service's whole life.
  if (subscribed_ || !GameLevel::Instance()) return;
  // Set only once a level exists, so an enable that came too early leaves it false and a later
  // enable can still subscribe.
  subscribed_ = true;
  MessageBus& bus = GameLevel::Instance()->MessagesBus();
  bus.Subscribe<GameMessages::LevelStartedNotification>(this, &NotUsedItemSaveService::OnLevelStarted);
  bus.Subscribe<GameMessages::ItemMerged>(this, &NotUsedItemSaveService::OnItemMerged);
  bus.Subscribe<GameMessages::LevelProcessingFinished>(this,
                                                       &NotUsedItemSaveService::OnLevelProcessingFinished);
}

void NotUsedItemSaveService::OnLevelStarted(const GameMessages::LevelStartedNotification&) {
  mergedItems_.clear();
}

void NotUsedItemSaveService::OnItemMerged(const GameMessages::ItemMerged& message) {
  mergedItems_.push_back(message);
}

void NotUsedItemSaveService::OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished& message) {
  if (!message.ProcessingData || !message.ProcessingData->IsCompletedSuccessfully) return;
  PreferenceStore& store = GetScene().Systems().Resolve<PreferenceStore>();
  for (const GameMessages::ItemMerged& merged : mergedItems_) {
    for (const ItemObject* item : {merged.item1, merged.item2}) {
      // Equipable items are never marked. Checking UsedBefore first spares a second write when a
      // kind turns up again, as both items do in a merge of two equal kinds.
      if (item && !item->equipable && !item->UsedBefore(store)) item->SetUsedBefore(store, true);
    }
  }
}

}  // namespace fl
