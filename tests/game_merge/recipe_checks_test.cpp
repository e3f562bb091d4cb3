/*
 * Runs the two recipe content checks against small content folders and compares the exact problem
 * lines. Content builds the files for a given set of recipe databases, Problems writes them to a
 * temporary folder, loads them and runs one check, and the tables of cases pair database lists
 * with expected lines. Every case shares the same items, recipes and progression, and differs only
 * in which recipes each database lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "game/merge/merge_content.hpp"
#include "game/merge/recipe_content_checks.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {
namespace {

using Files = std::map<std::string, std::string>;

const assets::ContentRegistry& RecipesRegistry() {
  static const assets::ContentRegistry registry = RegistryOf({RegisterMergeContent});
  return registry;
}

// Two elements and the recipes of them; `databases` are the receipts lists of the services' databases.
Files Content(const std::vector<std::string>& databases) {
  // The recipes overlap on purpose: B + A is A + B turned round, and A + A Again takes the same
  // two kinds as A + A under another name. A case picks the clash it wants by listing them.
  Files files = {
      {"merge_items/A.json", R"({"itemName": "A", "itemTemplate": "A Model"})"},
      {"merge_items/B.json", R"({"itemName": "B", "itemTemplate": "B Model"})"},
      {"templates/A Model.json", R"({"components": [{"type": "ItemCraft", "itemObject": "A"}]})"},
      {"templates/B Model.json", R"({"components": [{"type": "ItemCraft", "itemObject": "B"}]})"},
      {"element_progressions/Progression.json",
       R"({"elementsInfos": [{"element": "A", "isAvailableAlways": true}, {"element": "B"}]})"},
      {"recipes/A + B.json", R"({"item1": "A", "item2": "B", "result": "B"})"},
      {"recipes/B + A.json", R"({"item1": "B", "item2": "A", "result": "A"})"},
      {"recipes/A + A.json", R"({"item1": "A", "item2": "A", "result": "B"})"},
      {"recipes/A + A Again.json", R"({"item1": "A", "item2": "A", "result": "A"})"},
  };
  std::string components;
  for (const std::string& receipts : databases) {
    // Each string is pasted as the inside of a JSON array, so it has to hold quoted names with
    // commas between them, such as "A + B", "A + A". Every entry becomes a child object with its
    // own database, and a comma goes before each but the first.
    components += std::string(components.empty() ? "" : ", ") +
                  R"({"name": "Database", "components": [{"type": "ReceiptsDatabase", "receipts": [)" +
                  receipts + R"(], "elementsProgression": "Progression"}]})";
  }
  files["templates/Services.json"] = R"({"children": [)" + components + "]}";
  return files;
}

using Check = std::vector<assets::ContentProblem> (*)(const assets::ContentDatabase&,
                                                      const std::filesystem::path&);

std::vector<std::string> Problems(Check check, const Files& files) {
  const TempDir temp;
  // The folder has to be called content, because the expected lines begin with that name and not
  // with the temporary path.
  const std::filesystem::path dir = temp.Path() / "content";
  WriteContentFiles(dir, files);
  const assets::ContentDatabase content(RecipesRegistry(), dir);
  // The problems are turned into strings here, so the result does not depend on the database or
  // the folder, which both go away on return.
  std::vector<std::string> lines;
  for (const assets::ContentProblem& problem : check(content, dir)) lines.push_back(problem.Line());
  return lines;
}

TEST(RecipeContentChecks, ReportEveryRecipeAnEarlierOneOfTheSameKindsHides) {
  const std::string neverMerges = "\" before this recipe for the same two kinds, so this one never merges";
  const std::string services = "the recipe database of content/templates/Services.json lists \"";
  struct Case {
    const char* name;
    std::vector<std::string> databases;
    std::vector<std::string> expected;
  };
  // A later recipe is reported under its own file and the line names the earlier one that wins. In
  // the second case B + A comes third and is hidden by A + B, the first. List order decides, not
  // file name, so A + A is the hidden one when A + A Again stands before it. In the last case the
  // same pair sits in two databases, and neither hides the other.
  const Case cases[] = {
      {"distinct pairs", {R"("A + B", "A + A")"}, {}},
      {"the same two kinds the other way round",
       {R"("A + B", "A + A", "B + A")"},
       {"content/recipes/B + A.json: " + services + "A + B" + neverMerges}},
      {"one kind twice, under two names",
       {R"("A + A Again", "A + B", "A + A")"},
       {"content/recipes/A + A.json: " + services + "A + A Again" + neverMerges}},
      {"each database on its own", {R"("A + B")", R"("B + A")"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Problems(CheckShadowedRecipes, Content(c.databases)), c.expected);
  }
}

TEST(RecipeContentChecks, ReportEveryElementNoRecipeTakes) {
  const std::string neverMerges =
      "no recipe of the recipe database of content/templates/Services.json takes \"";
  struct Case {
    const char* name;
    std::vector<std::string> databases;
    std::vector<std::string> expected;
  };
  // Index 1 in the expected lines is B, the second entry of the progression. A + A gives B as a
  // result but does not take it, so B is reported. In the last case the first database takes B and
  // the second does not, and that still yields one line, because a database cannot make up for
  // another.
  const Case cases[] = {
      {"every element taken", {R"("A + B")"}, {}},
      {"element only a recipe's result",
       {R"("A + A")"},
       {"content/element_progressions/Progression.json: elementsInfos[1]: " + neverMerges +
        "B\", so this element never merges"}},
      {"each database on its own",
       {R"("A + B")", R"("A + A")"},
       {"content/element_progressions/Progression.json: elementsInfos[1]: " + neverMerges +
        "B\", so this element never merges"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Problems(CheckElementsMerge, Content(c.databases)), c.expected);
  }
}

}  // namespace
}  // namespace fl::test
