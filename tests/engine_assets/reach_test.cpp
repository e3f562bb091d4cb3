/*
 * Checks which assets refer to which, and which ones are reported because the game never gets to
 * them. The first tests read the references recorded for each asset while the sample content
 * loads. The later ones mostly write a small content tree, add a check built from entry points and
 * rules to the registry, and compare the problem lines of the load. The check has to be added
 * before loading, as it runs as part of it. Most cases vary one base tree, in which everything is
 * reached, by a file or two.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_reach.hpp"
#include "tests/engine_assets/test_content.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

using assets::ContentDatabase;
using assets::ContentRegistry;
using Files = std::map<std::string, std::string>;
using Names = std::set<std::string, std::less<>>;

// A game that loads the scene "Arena" by name: it reaches the player template, that template's nested
// sword and the material of the sword's weapon component.
const Files kReachedContent = {
    {"scenes/Arena.json", R"({"objects": [{"name": "Hero", "template": "Player"}]})"},
    {"templates/Player.json", R"({"children": [{"name": "Hand", "template": "Sword"}]})"},
    {"templates/Sword.json", R"({"components": [{"type": "Weapon", "damage": 3, "material": "Stone"}]})"},
    {"items/Stone.json", R"({"id": 2, "title": "Stone"})"},
};

// Set in the rules for the recipes folder, where it replaces the general message below.
constexpr const char* kUnreachedRecipe = "no recipe book lists this recipe";
// Has to match the reported text word for word, because whole lines are compared.
constexpr const char* kDefaultMessage =
    "nothing the game loads refers to this asset, directly or through other assets, so it is never used";

// Takes the map by value, so the base tree stays unchanged and calls can be nested to add several
// files. A path that is already there gets the new text.
Files With(Files files, const std::string& path, const std::string& text) {
  files[path] = text;
  return files;
}

void WriteFiles(const std::filesystem::path& dir, const Files& files) {
  for (const auto& [path, text] : files) {
    std::filesystem::create_directories((dir / path).parent_path());
    std::ofstream(dir / path) << text;
  }
}

// Builds rules with the given entry points and a message of its own for recipes; a folder without
// an entry in unreachedMessages gets the default message.
assets::ReachRules Rules(std::vector<assets::EntryPoint> entries) {
  assets::ReachRules rules;
  // Copies the entries into the lambda, which is returned inside the rules and runs long after
  // this function's parameter is gone.
  rules.entryPoints = [entries](const ContentDatabase&) {
    return entries;
  };
  rules.unreachedMessages = {{"recipes", kUnreachedRecipe}};
  return rules;
}

TEST(ContentReferences, AreRecordedPerAssetFromFieldsNestedTemplatesAndComponents) {
  ContentRegistry registry;
  test::RegisterTestContent(registry);
  const ContentDatabase database(registry, test::SampleContent());
  EXPECT_EQ(database.ReferencesOf("WoodStone"), (Names{"Stone", "Wood"}));
  EXPECT_EQ(database.ReferencesOf("Wood"), (Names{"Stone"}));
  EXPECT_EQ(database.ReferencesOf("Stone"), Names{});
  EXPECT_EQ(database.ReferencesOf("Sword"), (Names{"Stone"})) << "a component's field";
  EXPECT_EQ(database.ReferencesOf("Player"), (Names{"Stone", "Sword"})) << "a nested template and its fields";
  // Sword is missing here because only Player nests it; an asset's set does not take over what the
  // assets it refers to have recorded.
  EXPECT_EQ(database.ReferencesOf("Arena"), (Names{"Player", "Stone"}))
      << "the nested template's own nesting stays its own";
  // An unknown name gives an empty set, not an error.
  EXPECT_EQ(database.ReferencesOf("Nothing"), Names{});
  // Reaching follows references onwards and includes the starting asset: Wood leads to Stone, and
  // Stone refers to nothing.
  EXPECT_EQ(assets::ReachableAssets(database, {"Wood"}), (Names{"Stone", "Wood"}));
}

TEST(ContentReferences, BuildingATemplateAfterLoadingRecordsNothingMore) {
  ContentRegistry registry;
  test::RegisterTestContent(registry);
  const ContentDatabase database(registry, test::SampleContent());
  Scene scene;
  // Building creates the weapon from the template once more, now that loading is over. The
  // recorded set must stay as loading left it.
  database.Get<assets::TemplateAsset>("Sword").Build(scene, nullptr);
  EXPECT_EQ(database.ReferencesOf("Sword"), (Names{"Stone"}));
}

TEST(ContentReach, ReportsEveryAssetTheGameNeverReaches) {
  const std::string recipes = "content/recipes/";
  struct Case {
    const char* name;
    Files files;
    std::vector<assets::EntryPoint> entries;
    std::vector<std::string> expected;
  };
  // An entry point is a kind folder and an asset name.
  const std::vector<assets::EntryPoint> arena = {{"scenes", "Arena"}};
  // Being referred to is not enough, as reach starts from the entry points only: Wood and Ash name
  // each other and are both reported. Direction matters too: Old Player nests the reached Sword,
  // which does not make Old Player reached. A missing entry point has no file to blame, so its
  // problem goes to the folder content/templates, while one of the wrong kind is reported at its
  // own file.
  const Case cases[] = {
      {"everything reached", kReachedContent, arena, {}},
      {"recipe nothing lists",
       With(kReachedContent, "recipes/StoneStone.json",
            R"({"first": "Stone", "second": "Stone", "result": "Stone"})"),
       arena,
       {recipes + "StoneStone.json: " + kUnreachedRecipe}},
      {"item reached only by an unreached recipe",
       With(With(kReachedContent, "items/Wood.json", R"({"id": 1, "title": "Wood"})"),
            "recipes/WoodStone.json", R"({"first": "Wood", "second": "Stone", "result": "Stone"})"),
       arena,
       {std::string("content/items/Wood.json: ") + kDefaultMessage,
        recipes + "WoodStone.json: " + kUnreachedRecipe}},
      {"items that only refer to each other",
       With(With(kReachedContent, "items/Wood.json", R"({"id": 1, "title": "Wood", "upgradesTo": "Ash"})"),
            "items/Ash.json", R"({"id": 3, "title": "Ash", "upgradesTo": "Wood"})"),
       arena,
       {std::string("content/items/Ash.json: ") + kDefaultMessage,
        std::string("content/items/Wood.json: ") + kDefaultMessage}},
      {"template that only nests a reached one",
       With(kReachedContent, "templates/Old Player.json", R"({"children": [{"template": "Sword"}]})"),
       arena,
       {std::string("content/templates/Old Player.json: ") + kDefaultMessage}},
      {"entry point missing",
       kReachedContent,
       {{"scenes", "Arena"}, {"templates", "Menu"}},
       {"content/templates: no asset named \"Menu\", which the game loads by name"}},
      {"entry point of another kind",
       kReachedContent,
       {{"scenes", "Arena"}, {"templates", "Stone"}},
       {"content/items/Stone.json: the game loads \"Stone\" as an asset of kind \"templates\", but it is of "
        "kind \"items\""}},
      {"no entry point reaches anything",
       kReachedContent,
       {},
       {std::string("content/items/Stone.json: ") + kDefaultMessage,
        std::string("content/scenes/Arena.json: ") + kDefaultMessage,
        std::string("content/templates/Player.json: ") + kDefaultMessage,
        std::string("content/templates/Sword.json: ") + kDefaultMessage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Registry and folder are new for each case, because the check keeps that case's entry points
    // and files left by another case would be loaded as well.
    ContentRegistry registry;
    test::RegisterTestContent(registry);
    registry.AddContentCheck(assets::UnreachedAssetsCheck(Rules(c.entries)));
    const test::TempDir temp;
    WriteFiles(temp.Path() / "content", c.files);
    EXPECT_EQ(test::LoadProblemLines(registry, temp.Path() / "content"), c.expected);
  }
}

TEST(ContentReach, ExemptKindsAreLeftToTheirOwnChecks) {
  assets::ReachRules rules = Rules({{"scenes", "Arena"}});
  // The table above reports this same recipe as unreached, so an empty result is due to this line.
  // The exemption also wins over the recipe message that Rules sets.
  rules.exemptFolders = {"recipes"};
  ContentRegistry registry;
  test::RegisterTestContent(registry);
  registry.AddContentCheck(assets::UnreachedAssetsCheck(rules));
  const test::TempDir temp;
  WriteFiles(temp.Path() / "content", With(kReachedContent, "recipes/StoneStone.json",
                                           R"({"first": "Stone", "second": "Stone", "result": "Stone"})"));
  EXPECT_EQ(test::LoadProblemLines(registry, temp.Path() / "content"), std::vector<std::string>{});
}

TEST(WholeContentChecks, ProblemsOfEveryCheckComeAtOnceGroupedByFile) {
  ContentRegistry registry;
  test::RegisterTestContent(registry);
  // Turns a fixed list of problems into a check that ignores the content. The list is captured by
  // value because the check runs later, during the load.
  const auto check = [](std::vector<assets::ContentProblem> found) {
    return [found](const ContentDatabase&, const std::filesystem::path&) {
      return found;
    };
  };
  // b.json is given before a.json, and its second problem comes from another check.
  registry.AddContentCheck(check({{"content/b.json", "", "first"}, {"content/a.json", "", "second"}}));
  registry.AddContentCheck(check({{"content/b.json", "", "third"}}));
  // The sample content has no problems of its own, so the lines come from the two checks alone.
  // They are sorted by file, while "first" stays ahead of "third" in the order the checks were
  // added. An empty field leaves just the path and the message.
  EXPECT_EQ(
      test::LoadProblemLines(registry, test::SampleContent()),
      (std::vector<std::string>{"content/a.json: second", "content/b.json: first", "content/b.json: third"}));
}

}  // namespace
}  // namespace fl
