/*
 * Answers recipe questions by scanning the designer-ordered list on each call, with no index or
 * cache to keep in step when the list changes. Merging goes through GetReceipt, which demands a
 * complete recipe, while the list queries filter by availability or by result and may return
 * recipes that GetReceipt would refuse. Availability is read from the preference store at the time
 * of the call, so answers can change as the player progresses.
 */
#include "game/merge/receipts_database.hpp"

#include <algorithm>

#include "engine/scene/scene.hpp"
#include "game/items/item_object.hpp"

namespace fl {

ReceiptsDatabase* ReceiptsDatabase::Instance() {
  Scene* scene = Scene::Current();
  return scene ? Of(*scene) : nullptr;
}

ReceiptsDatabase* ReceiptsDatabase::Of(Scene& scene) {
  // The bound service is preferred; the scene search serves scenes where none was bound.
  if (auto* bound = scene.Services().TryResolve<ReceiptsDatabase>()) return bound;
  return scene.FindObjectOfType<ReceiptsDatabase>(true);
}

PreferenceStore& ReceiptsDatabase::Store() const {
  return GetScene().Systems().Resolve<PreferenceStore>();
}

const ReceiptObject* ReceiptsDatabase::GetReceipt(const ItemObject* item1, const ItemObject* item2) const {
  for (const ReceiptObject* receipt : receipts) {
    if (!receipt) continue;
    const bool matches = (receipt->item1 == item1 && receipt->item2 == item2) ||
                         (receipt->item1 == item2 && receipt->item2 == item1);
    // The scan ends at the first matching pair even when that recipe is incomplete, so a complete
    // duplicate further down is not reached.
    if (matches) return receipt->IsComplete() ? receipt : nullptr;
  }
  return nullptr;
}

bool ReceiptsDatabase::HasReceipt(const ItemObject* item, const ItemList& items) const {
  // Goes through GetReceipt, so a pair whose first recipe is incomplete counts as having none.
  return std::any_of(items.begin(), items.end(),
                     [&](const ItemObject* other) { return GetReceipt(item, other) != nullptr; });
}

bool ReceiptsDatabase::HasPotentialMerges(const ItemList& inventory, const ItemObject* element) const {
  for (const ItemObject* item : inventory) {
    for (const ReceiptObject* receipt : receipts) {
      // With A in the inventory and A as the element, a recipe A + B already passes although B is
      // absent. Completeness is not checked either.
      if (receipt && receipt->ContainsObject(item, false) && receipt->ContainsObject(element, false))
        return true;
    }
  }
  return false;
}

bool ReceiptsDatabase::IsAvailableElement(const ItemObject* item) const {
  // Equipable items fail here, which is what keeps weapon recipes out of the basic list. Without a
  // progression no element is available.
  if (!item || item->equipable || !elementsProgression) return false;
  const ElementProgressionInfo* info = elementsProgression->FindProgression(item);
  return info && info->IsAvailable(Store());
}

bool ReceiptsDatabase::IsAvailable(const ItemObject* item) const {
  return item && (item->equipable || IsAvailableElement(item));
}

ReceiptsDatabase::ReceiptList ReceiptsDatabase::GetAvailableBasicReceipts() const {
  ReceiptList found;
  for (const ReceiptObject* receipt : receipts) {
    // Null ingredients fail the availability test, so each recipe returned has both ingredients
    // set; its result may still be null.
    if (receipt && IsAvailableElement(receipt->item1) && IsAvailableElement(receipt->item2))
      found.push_back(receipt);
  }
  return found;
}

ReceiptsDatabase::ReceiptList ReceiptsDatabase::GetAvailableReceipts(const ItemObject* withItem) const {
  ReceiptList found;
  for (const ReceiptObject* receipt : GetAvailableBasicReceipts()) {
    if (receipt->ContainsObject(withItem, false)) found.push_back(receipt);
  }
  return found;
}

ReceiptsDatabase::ReceiptList ReceiptsDatabase::GetPossibleReceipts(const ItemObject* withItem) const {
  ReceiptList found;
  for (const ReceiptObject* receipt : receipts) {
    if (!receipt || !receipt->item1 || !receipt->item2) continue;
    // The ingredient that withItem would be merged with. For a recipe A + A the first branch is
    // taken and this is A itself.
    const ItemObject* other = nullptr;
    if (receipt->item1 == withItem) {
      other = receipt->item2;
    } else if (receipt->item2 == withItem) {
      other = receipt->item1;
    } else {
      continue;
    }
    // The partner has to be an element, so weapon + weapon is dropped, while withItem itself may
    // be a weapon.
    if (other->equipable) continue;
    if (IsAvailable(receipt->item1) && IsAvailable(receipt->item2)) found.push_back(receipt);
  }
  return found;
}

ReceiptsDatabase::ReceiptList ReceiptsDatabase::GetPossibleReceipts(const ItemList& withItems) const {
  if (withItems.empty()) return GetAvailableBasicReceipts();
  ReceiptList found;
  for (const ItemObject* item : withItems) {
    for (const ReceiptObject* receipt : GetPossibleReceipts(item)) {
      // Searching the list rather than using a set keeps the order of first appearance. With A and
      // B both given, recipe A + B is found twice and added once.
      if (std::find(found.begin(), found.end(), receipt) == found.end()) found.push_back(receipt);
    }
  }
  return found;
}

ReceiptsDatabase::ReceiptList ReceiptsDatabase::GetAllReceipts(const ItemObject* forItem) const {
  ReceiptList found;
  for (const ReceiptObject* receipt : receipts) {
    // Neither availability nor completeness is tested, so locked recipes are included.
    if (receipt && receipt->result == forItem) found.push_back(receipt);
  }
  return found;
}

}  // namespace fl
