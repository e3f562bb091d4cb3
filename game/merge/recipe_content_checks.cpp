#include "game/merge/recipe_content_checks.hpp"

#include <map>
#include <string>
#include <utility>

#include "engine/assets/content_trees.hpp"
#include "game/merge/receipt_object.hpp"
#include "game/merge/receipts_database.hpp"

namespace fl {

namespace {

using assets::ContentDatabase;
using Pair = std::pair<const ItemObject*, const ItemObject*>;

Pair Unordered(const ReceiptObject& recipe) {
  return recipe.item1 < recipe.item2 ? Pair{recipe.item1, recipe.item2} : Pair{recipe.item2, recipe.item1};
}

}  // namespace

std::vector<assets::ContentProblem> CheckShadowedRecipes(const ContentDatabase& content,
                                                         const std::filesystem::path& /*contentDir*/) {
  std::map<const ReceiptObject*, const ContentDatabase::Listing*> files;
  const std::vector<ContentDatabase::Listing> listing = content.List();
  for (const ContentDatabase::Listing& asset : listing) {
    if (const auto* recipe = content.Find<ReceiptObject>(asset.name)) files.emplace(recipe, &asset);
  }
  std::vector<assets::ContentProblem> problems;
  assets::ForEachOutermostTree(content, [&](const ContentDatabase::Listing& tree, Object& holder) {
    for (const ReceiptsDatabase* database : holder.GetComponentsInChildren<ReceiptsDatabase>(true)) {
      std::map<Pair, const ReceiptObject*> first;
      for (const ReceiptObject* recipe : database->receipts) {
        if (!recipe) continue;
        const auto [earlier, isFirst] = first.emplace(Unordered(*recipe), recipe);
        if (isFirst || earlier->second == recipe) continue;
        problems.push_back({files.at(recipe)->file, "",
                            "the recipe database of " + tree.file + " lists \"" +
                                files.at(earlier->second)->name +
                                "\" before this recipe for the same two kinds, so this one never merges"});
      }
    }
  });
  return problems;
}

}  // namespace fl
