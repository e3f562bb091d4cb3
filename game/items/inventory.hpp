#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/storage/json_record.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/items/inventory_item.hpp"
#include "game/items/items_database.hpp"

namespace fl {

// The card items the player owns, kept in the preference store between runs. Changes are stored only when a
// caller asks (Save).
class Inventory {
 public:
  // The stored form of the whole inventory: one entry text per element.
  struct InventorySaveData {
    std::vector<std::string> Data;
  };

  static constexpr std::string_view INVENTORY_KEY = "INVENTORY";
  // A load that had to drop entries first keeps the stored text under this prefix plus a time stamp, once
  // per distinct text.
  static constexpr std::string_view kBackupKeyPrefix = "INVENTORY_BACKUP";
  // The most units one entry holds; additions beyond it are dropped with a warning.
  static constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

  // `store` and `clock` must outlive the inventory.
  Inventory(PreferenceStore& store, const WallClock& clock) : store_(store), clock_(clock) {}
  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;

  // The kinds that stored entries are matched against; must outlive the inventory.
  void InjectItemsDatabase(const ItemsDatabase& database) { database_ = &database; }

  const std::vector<InventoryItem>& Items() const { return items_; }

  // True when some entry is of exactly this kind (children do not count).
  bool HasItem(const InventoryItemArchetype& archetype) const;
  // The entries of exactly this kind, then (when includeChildren) those of its children; inventory order.
  std::vector<InventoryItem> GetItemsByArchetype(const InventoryItemArchetype& archetype,
                                                 bool includeChildren) const;
  // A stackable kind: its entry's count (0 without one); any other kind: its number of entries.
  std::int32_t GetItemsCount(const InventoryItemArchetype& archetype) const;

  // A stackable kind joins its existing entry, up to kMaxCount units; a single kind gets a new entry. A count
  // of 0 changes no entry and makes none. Raises OnItemAdded with the item and its count either way. Throws
  // std::invalid_argument for an item without a kind or with a negative count.
  void AddItem(const InventoryItem& item);
  // Takes `count` units from the first entry of exactly this kind and drops the entry once it is empty.
  // False, changing nothing, when there is no such entry, it holds fewer units, or count is negative.
  bool RemoveItem(const InventoryItemArchetype& archetype, std::int32_t count);

  void Save();
  // Replaces the entries with the stored ones. Entries that cannot be restored are logged and left out; the
  // stored text is then copied to a backup key (unless a backup key holds that text already), so nothing is
  // lost for good.
  void Load();

  Event<const InventoryItem&, std::int32_t> OnItemAdded;

 private:
  // Adds the item's units as AddItem does and returns how many were added.
  std::int32_t Append(const InventoryItem& item);
  void KeepBackup(const std::string& stored, const std::string& reason);

  PreferenceStore& store_;
  const WallClock& clock_;
  const ItemsDatabase* database_ = nullptr;
  std::vector<InventoryItem> items_;
};

FL_JSON_FIELDS(Inventory::InventorySaveData, Data)

}  // namespace fl
