#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/json_record.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/items/items_database.hpp"

namespace fl {

// One inventory entry: a kind and how many units of it.
class InventoryItem {
 public:
  // The stored form of one entry.
  struct InventoryItemData {
    std::int32_t Count = 1;
    std::int32_t ArchetypeId = 0;
  };

  InventoryItem(const InventoryItemArchetype* archetype, std::int32_t count = 1)
      : archetype_(archetype), count_(count) {}

  const InventoryItemArchetype* Archetype() const { return archetype_; }
  std::int32_t Count() const { return count_; }
  void SetCount(std::int32_t count) { count_ = count; }

  // {"Count":3,"ArchetypeId":7}
  std::string ToString() const;

  // The entry a stored text describes, with the first kind in database order that has its id. Text that is
  // not an entry, a count below 1 or an id no kind has: the problem is logged and there is no entry.
  static std::optional<InventoryItem> FromString(std::string_view data, const ItemsDatabase& database);

 private:
  const InventoryItemArchetype* archetype_;
  std::int32_t count_;
};

FL_JSON_FIELDS(InventoryItem::InventoryItemData, Count, ArchetypeId)

}  // namespace fl
