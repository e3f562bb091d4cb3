#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset_ref.hpp"
#include "game/items/inventory_item_archetype.hpp"

namespace fl {

// Every card item kind of the game, in the designers' order.
class ItemsDatabase {
 public:
  // The asset name the game finds its database under.
  static constexpr std::string_view kResourceName = "Items Database";

  using Entry = assets::AssetRef<InventoryItemArchetype>;

  ItemsDatabase() = default;
  explicit ItemsDatabase(std::vector<Entry> archetypes) : archetypes_(std::move(archetypes)) {}

  const std::vector<Entry>& Archetypes() const { return archetypes_; }

  // A new list: first every entry that is `archetype` itself (when includeSelf), then every entry that is a
  // child of it (when includeChildren), each pass in database order.
  std::vector<const InventoryItemArchetype*> GetArchetypes(const InventoryItemArchetype& archetype,
                                                           bool includeChildren, bool includeSelf) const;

  // The first kind in database order with this id, or nullptr.
  const InventoryItemArchetype* FindById(std::int32_t id) const;

 private:
  std::vector<Entry> archetypes_;
};

}  // namespace fl
