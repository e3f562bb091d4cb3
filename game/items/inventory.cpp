/*
 * Keeps the owned entries in a list and moves them to and from one text in the preference store.
 * AddItem and Load both go through Append, which holds a stackable kind to one entry; only AddItem
 * raises the event. Lookups compare kind pointers, not ids. Once something is stored, Load needs
 * InjectItemsDatabase to have been called, and it hands text it cannot fully restore to
 * KeepBackup, so that a later Save does not overwrite the only copy.
 */
#include "game/items/inventory.hpp"

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace fl {

namespace {

using StackType = InventoryItemArchetype::StackType;

// "20250131T235959Z": sorts in time order and is readable in the prefs tool.
std::string UtcStamp(std::chrono::system_clock::time_point instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

bool Inventory::HasItem(const InventoryItemArchetype& archetype) const {
  for (const InventoryItem& item : items_) {
    if (item.Archetype() == &archetype) return true;
  }
  return false;
}

// The two passes cannot return an entry twice, because a kind is not its own child. The results
// are copies, so changing their counts leaves the inventory as it is.
std::vector<InventoryItem> Inventory::GetItemsByArchetype(const InventoryItemArchetype& archetype,
                                                          bool includeChildren) const {
  std::vector<InventoryItem> found;
  for (const InventoryItem& item : items_) {
    if (item.Archetype() == &archetype) found.push_back(item);
  }
  if (includeChildren) {
    for (const InventoryItem& item : items_) {
      if (item.Archetype()->IsChildOf(archetype)) found.push_back(item);
    }
  }
  return found;
}

std::int32_t Inventory::GetItemsCount(const InventoryItemArchetype& archetype) const {
  // Append keeps a stackable kind to one entry, so the first match holds the whole count.
  if (archetype.StackingType() == StackType::STACKABLE) {
    for (const InventoryItem& item : items_) {
      if (item.Archetype() == &archetype) return item.Count();
    }
    return 0;
  }
  std::int32_t entries = 0;
  for (const InventoryItem& item : items_) {
    if (item.Archetype() == &archetype) ++entries;
  }
  return entries;
}

void Inventory::AddItem(const InventoryItem& item) {
  if (!item.Archetype()) throw std::invalid_argument("Inventory::AddItem: the item has no kind");
  // In Append a negative count would lower an existing stack instead of adding to it.
  if (item.Count() < 0) {
    throw std::invalid_argument("Inventory::AddItem: count " + std::to_string(item.Count()) + " is negative");
  }
  const StackType stackType = item.Archetype()->StackingType();
  if (stackType != StackType::STACKABLE && stackType != StackType::SINGLE) return;
  const std::int32_t added = Append(item);
  if (added < item.Count()) {
    log::Warning("Inventory: kind " + std::to_string(item.Archetype()->Id()) + " already holds " +
                 std::to_string(kMaxCount) + " units, the most an entry can; " +
                 std::to_string(item.Count() - added) + " more were not added");
  }
  OnItemAdded.Invoke(item, item.Count());
}

std::int32_t Inventory::Append(const InventoryItem& item) {
  if (item.Archetype()->StackingType() == StackType::STACKABLE) {
    for (InventoryItem& existing : items_) {
      if (existing.Archetype() == item.Archetype()) {
        // Subtracting from the maximum avoids the overflow that adding first could cause. With
        // 2147483640 units held and 10 offered there is room for 7, so 7 is returned and AddItem
        // warns about the other 3.
        const std::int32_t added = std::min(item.Count(), kMaxCount - existing.Count());
        existing.SetCount(existing.Count() + added);
        return added;
      }
    }
  }
  // An entry always holds units: one that reaches zero is removed, so none is made empty either.
  if (item.Count() > 0) items_.push_back(item);
  return item.Count();
}

bool Inventory::RemoveItem(const InventoryItemArchetype& archetype, std::int32_t count) {
  if (count < 0) return false;
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->Archetype() != &archetype) continue;
    // Only the first matching entry is considered: units are not gathered from several entries of
    // one kind. Taking 2 from 5 leaves 3, and taking 5 removes the entry.
    if (it->Count() < count) return false;
    it->SetCount(it->Count() - count);
    if (it->Count() == 0) items_.erase(it);
    return true;
  }
  return false;
}

void Inventory::Save() {
  InventorySaveData saveData;
  // Each entry is JSON text inside the outer JSON, so Data holds strings such as
  // {"Count":3,"ArchetypeId":7}, not objects. Load expects the same nesting.
  for (const InventoryItem& item : items_) saveData.Data.push_back(item.ToString());
  store_.SetString(INVENTORY_KEY, json::ToText(saveData));
  if (log::DebugEnabled()) log::Debug("Inventory saved. Data: " + json::Pretty(json::ToJson(saveData)));
}

void Inventory::Load() {
  if (!store_.HasKey(INVENTORY_KEY)) return;
  // Checked only after the key is found, so a first run with nothing stored gets by without a
  // database.
  if (!database_) throw std::logic_error("Inventory::Load: no items database was injected");
  const std::string stored = store_.GetString(INVENTORY_KEY);
  log::Debug("Loading inventory. Data: " + stored);
  if (stored.empty()) return;

  json::Value saveData;
  try {
    saveData = json::Parse(stored);
    // Thrown inside the try so that valid JSON of the wrong shape is logged and backed up just
    // like text that does not parse.
    if (!saveData.is_object()) throw json::ParseError("the stored inventory is not a JSON object");
  } catch (const json::ParseError& error) {
    log::Exception(error);
    KeepBackup(stored, "the stored inventory could not be read");
    return;
  }
  const auto data = saveData.find("Data");
  // A missing or null Data counts as nothing stored: no backup is made and the entries in memory
  // stay.
  if (data == saveData.end() || data->is_null()) return;
  if (!data->is_array()) {
    log::Exception(json::ParseError("the stored inventory's Data is not an array"));
    KeepBackup(stored, "the stored inventory could not be read");
    return;
  }
  if (data->empty()) return;

  // Entries are restored one by one, so a damaged one costs only itself.
  items_.clear();
  std::size_t damaged = 0;
  for (const json::Value& entry : *data) {
    if (!entry.is_string()) {
      log::Exception(json::ParseError("inventory entry " + json::Compact(entry) + " is not a string"));
      ++damaged;
      continue;
    }
    const std::string& text = entry.get_ref<const std::string&>();
    // An empty text is skipped without counting as damage, so it causes no backup by itself.
    if (text.empty()) continue;
    if (std::optional<InventoryItem> item = InventoryItem::FromString(text, *database_)) {
      // Damaged data may list a stackable kind twice; it still gets one entry, held at the largest count.
      if (Append(*item) < item->Count()) {
        log::Exception(std::runtime_error("inventory entry " + text + " would take its kind past " +
                                          std::to_string(kMaxCount) + " units; the entry is held there"));
        ++damaged;
      }
    } else {
      ++damaged;
    }
  }
  if (damaged > 0)
    KeepBackup(stored, std::to_string(damaged) + " stored inventory entries could not be restored in full");
  log::Debug("Inventory loaded.");
}

void Inventory::KeepBackup(const std::string& stored, const std::string& reason) {
  // Every launch reads the same damaged text until the next save replaces it: one copy of it is enough.
  for (const PreferenceEntry& entry : store_.List()) {
    // The live key INVENTORY holds this same text but lacks the prefix, so it is not mistaken for
    // a backup.
    if (entry.key.starts_with(kBackupKeyPrefix) && entry.type == PreferenceType::String &&
        entry.value == stored) {
      log::Warning(reason + "; the stored text is kept already under " + entry.key);
      return;
    }
  }
  const std::string stamped = std::string(kBackupKeyPrefix) + "_" + UtcStamp(clock_.NowUtc());
  std::string key = stamped;
  // Two different damaged texts can be kept within the same second. The second one then gets the
  // suffix "_2", the next "_3", and no earlier backup is overwritten.
  for (int attempt = 2; store_.HasKey(key); ++attempt) key = stamped + "_" + std::to_string(attempt);
  store_.SetString(key, stored);
  log::Warning(reason + "; the stored text is kept under " + key);
}

}  // namespace fl
