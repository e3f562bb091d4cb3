#pragma once

namespace fl {

class ItemObject;

// A recipe: item1 dropped onto item2 (either way round) becomes result.
class ReceiptObject {
 public:
  const ItemObject* item1 = nullptr;
  const ItemObject* item2 = nullptr;
  const ItemObject* result = nullptr;
  // The merge still yields the result, but the label mocks it.
  bool badResult = false;

  // Whether `object` is an ingredient, or with `includeResult` also the result.
  bool ContainsObject(const ItemObject* object, bool includeResult) const;
  // Both ingredients and the result are set and all three have a template.
  bool IsComplete() const;
  bool IsSameKind() const { return item1 == item2; }
};

}  // namespace fl
