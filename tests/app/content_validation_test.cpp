/*
 * Runs validate-content on a copy of the shipped content after one deliberate change and compares
 * the reported problems line by line. Each table row holds a function that edits the copy and the
 * exact error lines it must cause; the shared test makes the copy, applies the change, runs the
 * command and checks both the lines and the exit code. The unchanged row must give no lines at
 * all, so it also guards the shipped content. Because each row starts from a fresh copy, changes
 * cannot add up between cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/forgeline_main.hpp"
#include "tests/support/source_dir.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

namespace fs = std::filesystem;

// One change to a copy of the shipped content, and the problem lines validate-content must print for it.
struct BrokenContent {
  // Becomes the GoogleTest case name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Receives the root of the copy, never the source folder, and may write, rename or edit below
  // it.
  std::function<void(const fs::path& content)> change;
  // The complete error output in its printed order; an empty list means the content must pass with
  // exit code 0.
  std::vector<std::string> expected;
};

// Lets GoogleTest print a row by its name; the function member has no readable form.
void PrintTo(const BrokenContent& content, std::ostream* out) {
  *out << content.name;
}

// copy_file throws if the target already exists, so a row whose new name clashes with a shipped
// asset fails instead of replacing it.
void CopyAs(const fs::path& content, const std::string& from, const std::string& to) {
  fs::copy_file(content / from, content / to);
}

// Replaces the whole file. Binary mode writes the text as given, without newline translation.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Changes the first match only. If the text is not found, the assertion leaves just this function,
// with the file untouched; the calling test goes on but is marked as failed. GoogleTest's fatal
// assertions need a void function, so this one cannot return a result.
void ReplaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  Write(file, text.replace(at, from.size(), to));
}

// A closing newline adds no empty entry: "a\nb\n" gives {"a", "b"}, and empty text gives an empty
// list, which is what a row without problems expects.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Adds nothing of its own; it ties the table's row type to the test.
class ValidateShippedContent : public testing::TestWithParam<BrokenContent> {};

TEST_P(ValidateShippedContent, ReportsWhatCannotWork) {
  const test::TempDir temp;
  // The copy is itself named "content", the folder name with which the expected lines begin.
  const fs::path content = temp.Path() / "content";
  fs::copy(test::SourceDir() / "content", content, fs::copy_options::recursive);
  // The change has to come after the full copy and before the run.
  GetParam().change(content);
  std::ostringstream out, err;
  const int code = RunForgeline({"validate-content", content.string()}, out, err);
  // Comparing whole lists makes a surplus problem fail as well as a missing one, so each change
  // must cause exactly the listed lines.
  EXPECT_EQ(Lines(err.str()), GetParam().expected);
  // Code 2 goes with at least one problem and 0 with none; the standard output is added to help
  // explain a mismatch.
  EXPECT_EQ(code, GetParam().expected.empty() ? 0 : 2) << out.str();
}

// Most rows add an asset that nothing refers to. The two level rows form a pair: with Level4 as
// the end of the row, Level5 continues it and is accepted, while Level6 leaves number 5 missing
// and is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateShippedContent,
    testing::Values(
        BrokenContent{"shipped", [](const fs::path&) {}, {}},
        BrokenContent{
            "recipeNoDatabaseLists",
            [](const fs::path& c) { CopyAs(c, "recipes/Wood + Wood.json", "recipes/Wood + Wood 2.json"); },
            {"content/recipes/Wood + Wood 2.json: no recipe database the game uses lists this recipe, so "
             "it never merges"}},
        BrokenContent{
            "recipeAnEarlierOneHides",
            [](const fs::path& c) {
              // The copy keeps the ingredients of the original. It must also be listed in the
              // database, ahead of the original, or it would be reported as unlisted and hide
              // nothing.
              CopyAs(c, "recipes/Wood + Stone.json", "recipes/Stone + Wood.json");
              ReplaceIn(c / "templates/Merge Services.json", R"("Wood + Wood",)",
                        R"("Wood + Wood", "Stone + Wood",)");
            },
            {"content/recipes/Wood + Stone.json: the recipe database of content/templates/Merge "
             "Services.json lists \"Stone + Wood\" before this recipe for the same two kinds, so this "
             "one never merges"}},
        BrokenContent{
            "itemKindNoDatabaseLists",
            [](const fs::path& c) {
              // The file is valid by itself and is only absent from the items database, which this
              // row leaves unchanged.
              Write(c / "items/Fury Card.json",
                    R"({"uiIcon": "Rage Icon", "parentArchetypes": ["Skill Cards"], "archetypeId": 5})");
            },
            {"content/items/Fury Card.json: the items database \"Items Database\" does not list this "
             "item kind, so no query finds it and saves cannot keep it"}},
        BrokenContent{
            "mergeItemNothingNames",
            [](const fs::path& c) {
              // Borrowing the shipped "Wood Model" keeps the row to one problem, since no new
              // template is left unused.
              Write(c / "merge_items/Ash.json", R"({"itemName": "Ash", "itemTemplate": "Wood Model"})");
            },
            {"content/merge_items/Ash.json: no recipe, element progression or other asset the game uses "
             "names this merge item kind, so it never appears"}},
        BrokenContent{
            "mergeItemOnlyItsOwnTemplateNames",
            [](const fs::path& c) {
              // The item and the template name each other but nothing else names either. Such a
              // loop must not count as use, so both are reported.
              Write(c / "merge_items/Ash.json", R"({"itemName": "Ash", "itemTemplate": "Ash Model"})");
              Write(c / "templates/items/Ash Model.json",
                    R"({"components": [{"type": "ItemCraft", "itemObject": "Ash"}]})");
            },
            {"content/merge_items/Ash.json: no recipe, element progression or other asset the game uses "
             "names this merge item kind, so it never appears",
             "content/templates/items/Ash Model.json: no asset the game uses nests or names this "
             "template, so it is never built"}},
        BrokenContent{
            "clipNothingPlays",
            [](const fs::path& c) { CopyAs(c, "clips/Menu Entrance.json", "clips/Old Entrance.json"); },
            {"content/clips/Old Entrance.json: no clip player or animation controller the game uses plays "
             "this clip"}},
        BrokenContent{
            "animatorNothingPlays",
            [](const fs::path& c) { CopyAs(c, "animators/Chest.json", "animators/Old Chest.json"); },
            {"content/animators/Old Chest.json: no character, chest or tutorial the game uses plays this "
             "animation controller"}},
        BrokenContent{
            "feedbackNothingPlays",
            [](const fs::path& c) {
              CopyAs(c, "feedbacks/Money Received.json", "feedbacks/Coin Bounce.json");
            },
            {"content/feedbacks/Coin Bounce.json: no feedback player the game uses plays this feedback"}},
        BrokenContent{
            "elementNoRecipeTakes",
            [](const fs::path& c) {
              // Listing Ash in the progression gives the item a user, so it is not reported
              // itself. The entry is put at the front of the list, which is why the problem names
              // elementsInfos[0].
              Write(c / "merge_items/Ash.json", R"({"itemName": "Ash", "itemTemplate": "Wood Model"})");
              ReplaceIn(c / "element_progressions/Elements Progression.json", R"("elementsInfos": [)",
                        R"("elementsInfos": [{"element": "Ash"},)");
            },
            {"content/element_progressions/Elements Progression.json: elementsInfos[0]: no recipe of the "
             "recipe database of content/templates/Merge Services.json takes \"Ash\", so this element "
             "never merges"}},
        BrokenContent{
            "upgradeTableNoItemUses",
            [](const fs::path& c) {
              CopyAs(c, "upgrade_tables/Weapon Upgrades.json", "upgrade_tables/Old Upgrades.json");
            },
            {"content/upgrade_tables/Old Upgrades.json: no merge item kind the game uses upgrades by "
             "this table"}},
        BrokenContent{
            "templateNothingNests",
            [](const fs::path& c) { CopyAs(c, "templates/Lootbox.json", "templates/Old Lootbox.json"); },
            {"content/templates/Old Lootbox.json: no asset the game uses nests or names this template, "
             "so it is never built"}},
        BrokenContent{"levelNextInTheRow",
                      [](const fs::path& c) { CopyAs(c, "levels/Level4.json", "levels/Level5.json"); },
                      {}},
        BrokenContent{
            "levelAfterAGap",
            [](const fs::path& c) { CopyAs(c, "levels/Level4.json", "levels/Level6.json"); },
            {"content/levels/Level6.json: not a predefined level: the game plays Level0, Level1, ... in "
             "a row, up to the first missing number"}},
        BrokenContent{
            "spriteNothingShows",
            [](const fs::path& c) { CopyAs(c, "sprites/Padlock.json", "sprites/Old Padlock.json"); },
            {"content/sprites/Old Padlock.json: no item kind or template the game uses shows this "
             "sprite"}},
        BrokenContent{
            "screenNoServiceShows",
            [](const fs::path& c) {
              // The screen stays in the template and only the service's reference to it is
              // cleared, so the report names the object's path and component type inside UI.json.
              ReplaceIn(c / "templates/UI.json",
                        R"("rateUsScreen": "Ui Container/Safe Area/Rate Us:RateUsScreen")",
                        R"("rateUsScreen": null)");
            },
            {"content/templates/UI.json: Ui Container/Safe Area/Rate Us:RateUsScreen: no UiService, "
             "bottom menu tab or bottom menu's main menu field shows this screen, so it never appears"}},
        BrokenContent{
            "entryPointMissing",
            [](const fs::path& c) {
              // One rename causes two problems: the name the game loads is gone, and the file
              // under its new name has nothing that refers to it.
              fs::rename(c / "characteristics/Player Characteristics.json",
                         c / "characteristics/Player Characteristics Draft.json");
            },
            {"content/characteristics: no asset named \"Player Characteristics\", which the game loads by "
             "name",
             "content/characteristics/Player Characteristics Draft.json: nothing the game loads refers to "
             "this asset, directly or through other assets, so it is never used"}}),
    [](const testing::TestParamInfo<BrokenContent>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fl::app
