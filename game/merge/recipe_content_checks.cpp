/*
 * Checks recipe content for entries that can never take effect and returns the findings as a list
 * of problems. Both checks first map assets of one kind to their listings, then walk the outermost
 * content trees and look at each recipe database inside, inactive ones included. The databases
 * hold plain pointers, so the listing maps are what turn a recipe or progression back into a file
 * and name for the report.
 */
#include "game/merge/recipe_content_checks.hpp"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/content_trees.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/elements_progression.hpp"
#include "game/merge/receipt_object.hpp"
#include "game/merge/receipts_database.hpp"

namespace fl {

namespace {

using assets::ContentDatabase;
using Pair = std::pair<const ItemObject*, const ItemObject*>;

// Orders the two ingredients by address, so A + B and B + A give the same key. The order means
// nothing beyond that.
Pair Unordered(const ReceiptObject& recipe) {
  return recipe.item1 < recipe.item2 ? Pair{recipe.item1, recipe.item2} : Pair{recipe.item2, recipe.item1};
}

// Each asset of kind T with its listing.
template <class T>
std::map<const T*, ContentDatabase::Listing> ListingsOf(const ContentDatabase& content) {
  std::map<const T*, ContentDatabase::Listing> listings;
  for (ContentDatabase::Listing& asset : content.List()) {
    // The name is used for the lookup before the listing is moved into the map; the moved-from
    // listing is not read again.
    if (const T* found = content.Find<T>(asset.name)) listings.emplace(found, std::move(asset));
  }
  return listings;
}

}  // namespace

std::vector<assets::ContentProblem> CheckShadowedRecipes(const ContentDatabase& content,
                                                         const std::filesystem::path& /*contentDir*/) {
  const auto recipes = ListingsOf<ReceiptObject>(content);
  std::vector<assets::ContentProblem> problems;
  assets::ForEachOutermostTree(content, [&](const ContentDatabase::Listing& tree, Object& holder) {
    for (const ReceiptsDatabase* database : holder.GetComponentsInChildren<ReceiptsDatabase>(true)) {
      // Starts empty for each database, since a pair repeated in two different databases hides
      // nothing.
      std::map<Pair, const ReceiptObject*> first;
      for (const ReceiptObject* recipe : database->receipts) {
        if (!recipe) continue;
        // emplace leaves an existing entry alone, so the map keeps the first recipe of each pair.
        // With R1, R2 and R3 for the same pair, both R2 and R3 are reported against R1.
        const auto [earlier, isFirst] = first.emplace(Unordered(*recipe), recipe);
        // The same recipe listed twice is no conflict, as either entry gives the same merge.
        if (isFirst || earlier->second == recipe) continue;
        // at() throws for a recipe that has no listing of its own in the content.
        problems.push_back({recipes.at(recipe).file, "",
                            "the recipe database of " + tree.file + " lists \"" +
                                recipes.at(earlier->second).name +
                                "\" before this recipe for the same two kinds, so this one never merges"});
      }
    }
  });
  return problems;
}

std::vector<assets::ContentProblem> CheckElementsMerge(const ContentDatabase& content,
                                                       const std::filesystem::path& /*contentDir*/) {
  const auto progressions = ListingsOf<ElementsProgression>(content);
  std::vector<assets::ContentProblem> problems;
  assets::ForEachOutermostTree(content, [&](const ContentDatabase::Listing& tree, Object& holder) {
    for (const ReceiptsDatabase* database : holder.GetComponentsInChildren<ReceiptsDatabase>(true)) {
      const ElementsProgression* progression = database->elementsProgression;
      if (!progression) continue;
      std::set<const ItemObject*> ingredients;
      for (const ReceiptObject* recipe : database->receipts) {
        // Unset ingredients put null into the set, which does no harm because null elements are
        // skipped below.
        if (recipe) ingredients.insert({recipe->item1, recipe->item2});
      }
      // Counts by index because the position goes into the report, such as elementsInfos[3] for
      // the fourth entry.
      for (std::size_t i = 0; i < progression->elementsInfos.size(); ++i) {
        const ItemObject* element = progression->elementsInfos[i].element;
        // Only ingredients count: an element that recipes merely produce is still reported.
        if (!element || ingredients.count(element) != 0) continue;
        problems.push_back({progressions.at(progression).file, "elementsInfos[" + std::to_string(i) + "]",
                            "no recipe of the recipe database of " + tree.file + " takes \"" + element->name +
                                "\", so this element never merges"});
      }
    }
  });
  return problems;
}

}  // namespace fl
