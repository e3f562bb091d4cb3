/*
 * Converts one inventory entry to its stored text and back. The text carries the kind's id rather
 * than its pointer, so reading needs the database to find the kind again.
 */
#include "game/items/inventory_item.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"

namespace fl {

std::string InventoryItem::ToString() const {
  return json::ToText(InventoryItemData{count_, archetype_ ? archetype_->Id() : 0});
}

std::optional<InventoryItem> InventoryItem::FromString(std::string_view data, const ItemsDatabase& database) {
  try {
    // The checks below throw inside this try, so each failure ends in the one handler, which logs
    // the text with its reason and returns no entry.
    const auto record = json::FromText<InventoryItemData>(data);
    // A count below one would let later removals drive the entry negative.
    if (record.Count < 1) throw std::runtime_error("count " + std::to_string(record.Count) + " is below 1");
    const InventoryItemArchetype* archetype = database.FindById(record.ArchetypeId);
    if (!archetype) throw std::runtime_error("no item kind has id " + std::to_string(record.ArchetypeId));
    return InventoryItem(archetype, record.Count);
  } catch (const std::exception& error) {
    log::Exception(
        std::runtime_error("cannot restore inventory entry " + std::string(data) + ": " + error.what()));
    return std::nullopt;
  }
}

}  // namespace fl
