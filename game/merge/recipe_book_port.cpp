/*
 * Adapts the recipes database to the level generator's interface by reducing each recipe for an
 * item to its two ingredients, in database order.
 */
#include "game/merge/recipe_book_port.hpp"

#include "game/merge/receipts_database.hpp"

namespace fl {

std::vector<RecipeIngredients> RecipeBookPort::GetAllReceipts(const ItemObject* forItem) const {
  std::vector<RecipeIngredients> recipes;
  for (const ReceiptObject* receipt : receipts_.GetAllReceipts(forItem))
    recipes.push_back({receipt->item1, receipt->item2});
  return recipes;
}

}  // namespace fl
