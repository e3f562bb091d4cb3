/*
 * Tests the game's own merge content and the rules that loading applies to such content. One
 * fixture copies the shipped files to a temporary folder, loads them and instantiates the merge
 * services into a scene, so the tests can query the real recipes, items and factory. The other
 * keeps a small valid folder in memory, and each broken case replaces one of its files and expects
 * exactly one problem line. A change to the shipped content or to the wording of a problem can
 * therefore fail tests here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/assets/content_database.hpp"
#include "engine/physics/collider_content.hpp"
#include "engine/render/particle_system_content.hpp"
#include "game/merge/item_auto_upgrade.hpp"
#include "game/merge/merge_content.hpp"
#include "tests/game_merge/merge_fixture.hpp"
#include "tests/support/combat_stand_ins.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {
namespace {

// The merge kinds, with what the item models carry besides (particles, colliders for throwing and the
// weapons and the two-handed grip as stand-ins), so these tests do not depend on other subsystems' content.
const assets::ContentRegistry& MergeRegistry() {
  static const assets::ContentRegistry registry =
      RegistryOf({RegisterMergeContent, RegisterParticleSystemContent, physics::RegisterColliderContent,
                  RegisterCombatStandIns, RegisterGripPointStandIn});
  return registry;
}

// The game's own merge content, copied under `parent`/content.
std::filesystem::path CopyShippedMergeContent(const std::filesystem::path& parent) {
  const std::filesystem::path dir = parent / "content";
  // The listed folders are copied whole, but of the templates outside templates/items only the
  // three named files come along. A template that these start to refer to has to be added here
  // too.
  CopySourceContent(
      dir,
      {kMergeItemsFolder, kRecipesFolder, kUpgradeTablesFolder, kElementProgressionsFolder,
       "templates/items"},
      {"templates/Lootbox.json", "templates/Merge Result.json", "templates/Merge Services.json"});
  return dir;
}

class ShippedContentTest : public ::testing::Test {
 protected:
  ShippedContentTest() {
    // The store is bound before the services are instantiated, so it is already in place for
    // anything they look up while they are being built.
    scene_.Systems().Bind<PreferenceStore>(store_);
    services_ = &scene_.Instantiate(content_.Get<assets::TemplateAsset>(kMergeServicesTemplate));
    database_ = services_->GetComponent<ReceiptsDatabase>();
    factory_ = services_->GetComponent<ItemsFactory>();
  }

  const ItemObject& Item(std::string_view name) const { return content_.Get<ItemObject>(name); }

  TempDir dir_;
  // Member order matters. The initializer copies files into dir_, so dir_ has to be declared
  // first. Members are destroyed in reverse, so the scene goes before the store and the content it
  // uses, and the folder is removed last.
  assets::ContentDatabase content_{MergeRegistry(), CopyShippedMergeContent(dir_.Path())};
  MemoryPreferenceStore store_;
  Scene scene_;
  // These three point into objects that scene_ owns, so they must not be deleted or used after the
  // scene is gone.
  Object* services_ = nullptr;
  ReceiptsDatabase* database_ = nullptr;
  ItemsFactory* factory_ = nullptr;
};

TEST_F(ShippedContentTest, ElementsUnlockInOrderWithTwoFromTheStart) {
  const ElementsProgression& progression = content_.Get<ElementsProgression>("Elements Progression");
  EXPECT_EQ(progression.GetAllAvailableObjects(store_),
            (std::vector<const ItemObject*>{&Item("Wood"), &Item("Stone")}));
  // Metal is the first element still locked in an empty store. It is what the unlock order
  // promises after Wood and Stone.
  EXPECT_EQ(progression.GetNextItem(store_)->element, &Item("Metal"));
}

TEST_F(ShippedContentTest, EveryItemBuildsWithItsOwnItemCraftAndALook) {
  int equipable = 0;
  for (const ItemObject* item : content_.GetAll<ItemObject>()) {
    Object& object = scene_.Instantiate(*item->itemTemplate);
    const auto* craft = object.GetComponent<ItemCraft>();
    // The test stops here on null because the next checks read through the pointer, and the item
    // name in the message tells which model is at fault.
    ASSERT_NE(craft, nullptr) << item->name;
    // Catches a model copied from another item whose ItemCraft still names the old one.
    EXPECT_EQ(craft->itemObject, item) << item->name;
    EXPECT_GE(craft->autoUpgradeRenderers.size(), 3u) << item->name;
    if (item->equipable) {
      ++equipable;
      ASSERT_NE(item->itemAutoUpgrade, nullptr) << item->name;
      // Between three and five levels means two to four upgrades, since the first level is the
      // starting point.
      const std::size_t levels = item->itemAutoUpgrade->upgradeLevels.size();
      EXPECT_GE(levels, 3u);
      EXPECT_LE(levels, 5u);
    }
  }
  // Keeps the checks inside the loop from passing merely because little or no equipment was
  // loaded.
  EXPECT_GE(equipable, 12);
}

TEST_F(ShippedContentTest, UpgradeLevelsHitHarderAsTheyRise) {
  for (const ItemAutoUpgrade* table : content_.GetAll<ItemAutoUpgrade>()) {
    // Starts at 1 so that each level can be compared with the one before it. The comparison is
    // strict, so two equal bonuses fail, while a table with fewer than two levels has nothing to
    // compare.
    for (std::size_t i = 1; i < table->upgradeLevels.size(); ++i)
      EXPECT_GT(table->upgradeLevels[i].damageBonusPercent, table->upgradeLevels[i - 1].damageBonusPercent);
  }
}

TEST_F(ShippedContentTest, EveryRecipeMergesOnceItsElementsAreUnlocked) {
  for (const ReceiptObject* receipt : database_->receipts) {
    // The ingredients are passed in swapped order, so the lookup has to work whichever way round
    // they come. Nothing is unlocked in this test, which means GetReceipt has to find a recipe
    // whatever the progress of its elements.
    const ReceiptObject* found = database_->GetReceipt(receipt->item2, receipt->item1);
    ASSERT_NE(found, nullptr);
    // Results are compared, not recipes: an earlier recipe for the same pair may answer as long as
    // it makes the same item.
    EXPECT_EQ(found->result, receipt->result);
  }
  EXPECT_EQ(database_->GetReceipt(&Item("Wood"), &Item("Wood"))->result, &Item("Wooden Club"));
  // Metal is still locked in the empty store, so this pair also shows that the lookup does not
  // depend on progress.
  EXPECT_EQ(database_->GetReceipt(&Item("Sword"), &Item("Metal"))->result, &Item("Great Sword"));
  EXPECT_TRUE(database_->GetReceipt(&Item("Fire"), &Item("Wood"))->badResult);
}

TEST_F(ShippedContentTest, RandomSetsAndPairsUseOnlyUnlockedElements) {
  // Fifty fixed seeds cover many draws while a failure stays repeatable.
  for (int seed = 0; seed < 50; ++seed) {
    LevelRandom random(seed);
    const std::vector<const ItemObject*> items = factory_->GenerateRandomItems(random);
    EXPECT_FALSE(items.empty());
    // With an empty store Wood and Stone are the unlocked elements, so any other item in the set
    // comes from a locked or equipable kind.
    for (const ItemObject* item : items) EXPECT_TRUE(item == &Item("Wood") || item == &Item("Stone"));
    // The club stands for an item the player already holds. Whatever the pair is built from, the
    // database has to count both of its items as available.
    const ItemsPair pair = factory_->GenerateItemsPairConsideringInventory(random, {&Item("Wooden Club")});
    EXPECT_TRUE(database_->IsAvailable(pair.item1) && database_->IsAvailable(pair.item2));
  }
}

// A small folder that loads, and the same with one rule broken.
class MergeContentRulesTest : public ::testing::Test {
 protected:
  // The expected lines of the broken cases refer to positions in these files. For example,
  // components[1] in Label.json is the MergeResult after the MergeLabel, so reordering entries
  // here or in a replacement changes the index to expect. A is available from the start and B is
  // not, which meets the rule that at least one element has to be.
  std::map<std::string, std::string> files_ = {
      {"merge_items/A.json", R"({"itemName": "A", "itemTemplate": "A Model"})"},
      {"merge_items/B.json", R"({"itemName": "B", "itemTemplate": "B Model"})"},
      {"merge_items/S.json",
       R"({"itemName": "S", "equipable": true, "itemTemplate": "S Model", "autoUpgrade": true,
           "itemAutoUpgrade": "Table"})"},
      {"upgrade_tables/Table.json",
       R"({"upgradeLevels": [{"rimColor": "#FFFFFF"}, {"rimColor": "#00FF00"}]})"},
      {"recipes/A + B.json", R"({"item1": "A", "item2": "B", "result": "S"})"},
      {"element_progressions/Progression.json",
       R"({"elementsInfos": [{"element": "A", "isAvailableAlways": true}, {"element": "B"}]})"},
      {"templates/A Model.json", R"({"components": [{"type": "ItemCraft", "itemObject": "A"}]})"},
      {"templates/B Model.json", R"({"components": [{"type": "ItemCraft", "itemObject": "B"}]})"},
      {"templates/S Model.json", R"({"components": [{"type": "ItemCraft", "itemObject": "S"}]})"},
      {"templates/Label.json",
       R"({"components": [{"type": "MergeLabel"}, {"type": "MergeResult", "text": ".", "goodResult": ["Yes"],
           "badResult": ["No"]}]})"},
      {"templates/Damage.json",
       R"({"components": [{"type": "MergeLabel"}, {"type": "DamageInfo", "textLabel": ".", "damageType": "Fire",
           "singleCharWidth": 0.1, "doubleCharWidth": 0.2}]})"},
      {"templates/Field.json",
       R"({"components": [{"type": "FieldBuilder", "damageLabels": [{"damageType": "Frost", "color": "#8FD8FF"},
           {"damageType": "Default"}]}]})"},
      {"templates/Services.json",
       R"({"components": [{"type": "ReceiptsDatabase", "receipts": ["A + B"],
           "elementsProgression": "Progression"}]})"},
  };

  std::vector<std::string> Problems() {
    TempDir dir;
    // Writes files_ as it stands at the time of the call, so a test has to make its change first.
    // The content folder name again supplies the start of each expected line.
    WriteContentFiles(dir.Path() / "content", files_);
    return LoadProblemLines(MergeRegistry(), dir.Path() / "content");
  }
};

// Gives the broken cases their meaning: with no problems in the unchanged folder, whatever line
// they get comes from the one file they replace.
TEST_F(MergeContentRulesTest, TheFixtureLoads) {
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

struct BrokenCase {
  const char* name;
  // A key of files_, written exactly as there. A different spelling would add a new file beside
  // the valid one instead of replacing it.
  std::string file;
  std::string text;
  std::string expected;  // the problem line
};
void PrintTo(const BrokenCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "file", c.file, "text", c.text, "expected", c.expected);
}

// WithParamInterface adds the parameter to a fixture that already derives from Test. TestWithParam
// would bring in Test a second time.
class BrokenMergeContentTest : public MergeContentRulesTest,
                               public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenMergeContentTest, ReportsTheBrokenRule) {
  // The whole text of the file is replaced, so a case has to repeat the valid parts it wants to
  // keep. The comparison below is with a list of one, so a change that breaks a second rule fails
  // as well.
  files_[GetParam().file] = GetParam().text;
  EXPECT_EQ(Problems(), std::vector<std::string>{GetParam().expected});
}

// The line can name a file other than the one changed: dropping B from the progression is reported
// at the recipe database, whose first recipe needs B. The width case uses 0 to show that the limit
// itself is refused. The case of a type listed twice has Fire at 0 and 2 and is reported at 2, the
// repeat. In damageLabelWithoutItsText the MergeLabel is gone as well, so DamageInfo moves to
// components[0].
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenMergeContentTest,
    ::testing::Values(
        BrokenCase{
            "elementWithoutProgression", "element_progressions/Progression.json",
            R"({"elementsInfos": [{"element": "A", "isAvailableAlways": true}]})",
            "content/templates/Services.json: components[0].receipts[0]: the element \"B\" has no entry in "
            "the element progression"},
        BrokenCase{"labelWithoutBadResults", "templates/Label.json",
                   R"({"components": [{"type": "MergeLabel"}, {"type": "MergeResult", "text": ".",
                       "goodResult": ["Yes"], "badResult": []}]})",
                   "content/templates/Label.json: components[1].badResult: needs at least one phrase"},
        BrokenCase{"recipeWithoutResult", "recipes/A + B.json", R"({"item1": "A", "item2": "B"})",
                   "content/recipes/A + B.json: result: missing required field"},
        BrokenCase{"itemWithoutTemplate", "merge_items/B.json", R"({"itemName": "B"})",
                   "content/merge_items/B.json: itemTemplate: missing required field"},
        BrokenCase{
            "noElementAvailableAtStart", "element_progressions/Progression.json",
            R"({"elementsInfos": [{"element": "A"}, {"element": "B"}]})",
            "content/element_progressions/Progression.json: elementsInfos: at least one element must be "
            "available from the start"},
        BrokenCase{"damageLabelOfAnUnknownType", "templates/Damage.json",
                   R"({"components": [{"type": "MergeLabel"}, {"type": "DamageInfo", "textLabel": ".",
                       "damageType": "Poison", "singleCharWidth": 0.1, "doubleCharWidth": 0.2}]})",
                   "content/templates/Damage.json: components[1].damageType: expected one of \"Default\", "
                   "\"Fire\", \"Frost\", \"Electric\", found \"Poison\""},
        BrokenCase{"damageLabelWithoutItsText", "templates/Damage.json",
                   R"({"components": [{"type": "DamageInfo", "damageType": "Fire", "singleCharWidth": 0.1,
                       "doubleCharWidth": 0.2}]})",
                   "content/templates/Damage.json: components[0].textLabel: missing required field"},
        BrokenCase{"damageLabelWithoutWidth", "templates/Damage.json",
                   R"({"components": [{"type": "MergeLabel"}, {"type": "DamageInfo", "textLabel": ".",
                       "damageType": "Fire", "singleCharWidth": 0, "doubleCharWidth": 0.2}]})",
                   "content/templates/Damage.json: components[1].singleCharWidth: must be above 0"},
        BrokenCase{"tileLabelOfAnUnknownType", "templates/Field.json",
                   R"({"components": [{"type": "FieldBuilder", "damageLabels": [{"damageType": "Acid"}]}]})",
                   "content/templates/Field.json: components[0].damageLabels[0].damageType: expected one of "
                   "\"Default\", \"Fire\", \"Frost\", \"Electric\", found \"Acid\""},
        BrokenCase{"tileLabelsOfOneTypeTwice", "templates/Field.json",
                   R"({"components": [{"type": "FieldBuilder", "damageLabels": [{"damageType": "Fire"},
                       {"damageType": "Default"}, {"damageType": "Fire"}]}]})",
                   "content/templates/Field.json: components[0].damageLabels[2]: the damage type is listed "
                   "twice"},
        BrokenCase{"autoUpgradeWithoutItsTable", "merge_items/S.json",
                   R"({"itemName": "S", "equipable": true, "itemTemplate": "S Model", "autoUpgrade": true})",
                   "content/merge_items/S.json: itemAutoUpgrade: missing required field"}),
    ByName{});

}  // namespace
}  // namespace fl::test
