#pragma once

#include <optional>

#include "engine/scene/component.hpp"
#include "game/levels/level_ports.hpp"
#include "game/merge/items_pair.hpp"

namespace fl {

// A lootbox waiting to be opened in the item choice; it holds the pair it will offer once one is assigned.
class Lootbox : public Component, public ILootbox {
 public:
  const std::optional<ItemsPair>& SavedPair() const { return savedPair_; }
  // Copies the pair; nullptr clears it.
  void SetSavedPair(const ItemsPair* pair) override;

 private:
  std::optional<ItemsPair> savedPair_;
};

}  // namespace fl
