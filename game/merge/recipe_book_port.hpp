#pragma once

#include <vector>

#include "game/levels/level_ports.hpp"

namespace fl {

class ReceiptsDatabase;

// The recipes database as the level generator asks for it.
class RecipeBookPort final : public IRecipeBook {
 public:
  explicit RecipeBookPort(const ReceiptsDatabase& receipts) : receipts_(receipts) {}

  std::vector<RecipeIngredients> GetAllReceipts(const ItemObject* forItem) const override;

 private:
  const ReceiptsDatabase& receipts_;
};

}  // namespace fl
