#pragma once

#include <cstdint>

namespace fl {

// Rarity of a merge item; it only tints the tile under the item.
enum class ItemRarity : std::int32_t { Default = 0, Rare = 1, Epic = 2, Legendary = 3 };

}  // namespace fl
