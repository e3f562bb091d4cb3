#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "game/merge/elements_progression.hpp"
#include "game/merge/receipt_object.hpp"

namespace fl {

class Scene;

// Every recipe of the game in the designers' order, and the questions the field, the factory, chests and the
// level generator ask about them. Every query keeps that order; the first match wins. Elements count only
// once the element progression makes them available (progress read from the scene's preference store).
class ReceiptsDatabase : public Component {
 public:
  using ItemList = std::vector<const ItemObject*>;
  using ReceiptList = std::vector<const ReceiptObject*>;

  std::vector<const ReceiptObject*> receipts;
  const ElementsProgression* elementsProgression = nullptr;

  // The database of the current scene (Scene::Current()), or nullptr.
  static ReceiptsDatabase* Instance();
  // The database of `scene`: the one the merge installer bound, else the first found in the scene
  // (inactive ones included), or nullptr.
  static ReceiptsDatabase* Of(Scene& scene);

  // The recipe for the two kinds in either order. The first recipe with these ingredients decides: when it
  // is incomplete (a part or a template missing) the pair does not merge at all.
  const ReceiptObject* GetReceipt(const ItemObject* item1, const ItemObject* item2) const;
  bool HasReceipt(const ItemObject* item, const ItemList& items) const;
  // Loose test: some recipe has both an inventory kind and `element` among its ingredients (the same
  // ingredient may answer for both).
  bool HasPotentialMerges(const ItemList& inventory, const ItemObject* element) const;
  // Element + element recipes whose elements are both available.
  ReceiptList GetAvailableBasicReceipts() const;
  ReceiptList GetAvailableReceipts(const ItemObject* withItem) const;
  // Recipes of `withItem` and an element, every element among the ingredients available.
  ReceiptList GetPossibleReceipts(const ItemObject* withItem) const;
  // The union over the items in order, each recipe once; the basic recipes for none.
  ReceiptList GetPossibleReceipts(const ItemList& withItems) const;
  ReceiptList GetAllReceipts() const { return receipts; }
  // The recipes that make `forItem`.
  ReceiptList GetAllReceipts(const ItemObject* forItem) const;

  // An equipable kind always; an element when its progression entry is available.
  bool IsAvailable(const ItemObject* item) const;

 private:
  bool IsAvailableElement(const ItemObject* item) const;
  PreferenceStore& Store() const;
};

}  // namespace fl
