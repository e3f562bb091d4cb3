#pragma once

namespace fl {

class ItemObject;

// Two kinds a lootbox offers together (not a recipe).
class ItemsPair {
 public:
  const ItemObject* item1 = nullptr;
  const ItemObject* item2 = nullptr;

  friend bool operator==(const ItemsPair&, const ItemsPair&) = default;
};

}  // namespace fl
