#pragma once

#include <optional>

namespace fl {

class ItemCraft;
class ItemObject;
class ReceiptObject;
class ReceiptsDatabase;

// What dropping one item onto another makes: the result kind and level, and the recipe that was applied
// (none for a plain level-up).
struct MergeOutcome {
  const ItemObject* result = nullptr;
  int level = 0;
  const ReceiptObject* receipt = nullptr;
};

// Whether two equal upgradable items merge one level up: the higher of the two must still have a level
// above it in its kind's table. A kind without a table never levels up.
bool CanLevelUp(const ItemCraft& dragged, const ItemCraft& target);

// The merge of `dragged` onto `target`, or none when the two do not merge. A recipe gives its result at the
// higher of the two levels, one more when the two are equal upgradable items that can still level up.
std::optional<MergeOutcome> DecideMerge(const ReceiptsDatabase& recipes, const ItemCraft& dragged,
                                        const ItemCraft& target);

}  // namespace fl
