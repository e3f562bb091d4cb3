/*
 * Compares items by pointer, so two items are the same kind only when they are the same object.
 */
#include "game/merge/receipt_object.hpp"

#include "game/items/item_object.hpp"

namespace fl {

// A null object matches a recipe with an unset slot.
bool ReceiptObject::ContainsObject(const ItemObject* object, bool includeResult) const {
  return item1 == object || item2 == object || (includeResult && result == object);
}

bool ReceiptObject::IsComplete() const {
  return item1 && item2 && result && item1->itemTemplate && item2->itemTemplate && result->itemTemplate;
}

}  // namespace fl
