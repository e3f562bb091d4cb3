/*
 * Checks what a merge produces and how tiles show their items. Most merges here run through a real
 * drag from tile 0 to tile 3, after which the recorder tells whether a merge took place and the
 * target tile holds the result. One test asks the decision functions directly, without scene
 * items. The last tests look at a tile's label and texture after its item is placed or destroyed.
 */
#include "engine/render/text_label.hpp"
#include "field_fixture.hpp"
#include "game/merge/merge_decision.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

class MergeTest : public FieldFixture {};

TEST_F(MergeTest, ARecipeReplacesBothItemsWithItsResultInOrderOfMessages) {
  const ItemObject& wood = Kind("Wood");
  const ItemObject& stone = Kind("Stone");
  const ItemObject& hammer = Kind("Hammer", true);
  // The recipe names stone first while wood is the one dragged, so the pair must match in either
  // order.
  Recipe(stone, wood, hammer);
  // Handles, because both items are destroyed by the merge and the test asks about them
  // afterwards.
  Handle<ItemCraft> dragged = &Put(wood, 0);
  Handle<ItemCraft> target = &Put(stone, 3);
  log().clear();
  Drag(ScreenOfTile(0), ScreenOfTile(3));
  EXPECT_EQ(log(), (std::vector<std::string>{"merged", "placed", "item merged"}));
  ASSERT_EQ(recorder_->itemMerged.size(), 1u);
  // item1 is the dragged kind and item2 the one on the target tile, whatever the recipe's order.
  EXPECT_EQ(recorder_->itemMerged[0].item1, &wood);
  EXPECT_EQ(recorder_->itemMerged[0].item2, &stone);
  EXPECT_EQ(recorder_->itemMerged[0].result, &hammer);
  EXPECT_TRUE(Tile(0).IsEmpty());
  ASSERT_FALSE(Tile(3).IsEmpty());
  EXPECT_EQ(Tile(3).PlacedItem()->itemObject, &hammer);
  scene_.RunFrame();
  EXPECT_FALSE(dragged.Alive());
  EXPECT_FALSE(target.Alive());
}

// Merge decisions between the dragged item D and the target T.
struct LevelCase {
  const char* name;
  bool sameKind;
  bool recipe;
  int draggedLevel;
  int targetLevel;
  bool merges;
  // Not looked at when `merges` is false.
  int resultLevel;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "sameKind", c.sameKind, "recipe", c.recipe, "draggedLevel", c.draggedLevel,
              "targetLevel", c.targetLevel, "merges", c.merges, "resultLevel", c.resultLevel);
}

class MergeLevelTest : public FieldFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MergeLevelTest, ResultLevel) {
  const LevelCase& c = GetParam();
  // Four entries, so level 3 is the last one in the cases below.
  const auto& table = Table(4);
  const ItemObject& sword = Kind("Sword", true, &table);
  // Both branches name stored kinds, so the reference binds to the kind itself and not to a copy;
  // merging compares kinds by address.
  const ItemObject& other = c.sameKind ? sword : Kind("Metal");
  // A plain level-up keeps the kind, while a recipe leads to another kind, which has the table too
  // so that it can carry a level.
  const ItemObject& result = c.sameKind && !c.recipe ? sword : Kind("Fire Sword", true, &table);
  if (c.recipe) Recipe(sword, other, result);
  Put(sword, 0, c.draggedLevel);
  Put(other, 3, c.targetLevel);
  Drag(ScreenOfTile(0), ScreenOfTile(3));
  RunSeconds(0.5f);
  if (!c.merges) {
    EXPECT_TRUE(recorder_->itemMerged.empty());
    // The dragged item is back on its tile with its level untouched.
    EXPECT_EQ(Tile(0).PlacedItem()->level, c.draggedLevel);
    return;
  }
  ASSERT_EQ(recorder_->itemMerged.size(), 1u);
  ASSERT_FALSE(Tile(3).IsEmpty());
  EXPECT_EQ(Tile(3).PlacedItem()->itemObject, &result);
  EXPECT_EQ(Tile(3).PlacedItem()->level, c.resultLevel);
}

// Level-up takes the higher level plus one: 2 and 1 give 3, a tie of 1 and 1 gives 2. If the
// higher is already 3 there is no next entry and nothing merges, even for 0 onto 3. A recipe
// between different kinds passes the higher level on unchanged, so 3 and 0 give 3. When a recipe
// joins two of the same kind both rules apply: 1 and 0 give 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeLevelTest,
    ::testing::Values(LevelCase{"LevelUpTakesTheHigher", true, false, 2, 1, true, 3},
                      LevelCase{"LevelUpTie", true, false, 1, 1, true, 2},
                      LevelCase{"NoLevelUpAtTheLastLevel", true, false, 3, 3, false, 0},
                      LevelCase{"LastLevelTargetBlocks", true, false, 0, 3, false, 0},
                      LevelCase{"RecipePassesTheHigherLevel", false, true, 3, 0, true, 3},
                      LevelCase{"RecipePassesTheTargetsLevel", false, true, 0, 2, true, 2},
                      LevelCase{"SameKindRecipeAlsoLevelsUp", true, true, 1, 0, true, 2},
                      LevelCase{"NoRecipeNoSameKind", false, false, 1, 1, false, 0}),
    ByName{});

TEST_F(MergeTest, AKindWithoutATableNeverLevelsUp) {
  // Kind hands out a const reference to an object that is not const in the fixture, so casting the
  // const away to change it is well defined.
  ItemObject& plain = const_cast<ItemObject&>(Kind("Plain"));
  // Kind sets this flag just when a table is given; here it is on with a null table, which must
  // count as having no next level rather than be dereferenced.
  plain.autoUpgrade = true;
  // Built outside the scene: the decision needs the kinds and levels, not placed objects.
  ItemCraft a = {};
  ItemCraft b = {};
  a.itemObject = &plain;
  b.itemObject = &plain;
  EXPECT_FALSE(CanLevelUp(a, b));
  EXPECT_FALSE(DecideMerge(*database_, a, b).has_value());
}

TEST_F(MergeTest, TheLabelShowsTheLevelOfUpgradableItemsOnly) {
  const auto& table = Table(3);
  Put(Kind("Sword", true, &table), 0, 1);
  Put(Kind("Wood"), 1);
  Tile(0).levelTextFormat = "Lv.{0}";
  // The format was changed after the item had been placed, so the same item is set again to make
  // the tile write its label anew.
  Tile(0).SetPlacedItem(Tile(0).PlacedItem());
  EXPECT_TRUE(Tile(0).levelText->Enabled());
  // Levels are stored from 0 and shown from 1, so level 1 reads 2.
  EXPECT_EQ(Tile(0).levelText->Text(), "Lv.2");
  EXPECT_FALSE(Tile(1).levelText->Enabled());
  EXPECT_FALSE(Tile(2).levelText->Enabled());
}

TEST_F(MergeTest, ATileTakesTheTextureOfItsItemsRarity) {
  Put(Kind("Gem", false, nullptr, ItemRarity::Epic), 0);
  EXPECT_EQ(Tile(0).selfRenderer->GetMaterial().MainTexture(), Tile(0).epicColor);
  EXPECT_EQ(Tile(1).selfRenderer->GetMaterial().MainTexture(), Tile(1).emptyColor);
}

TEST_F(MergeTest, ATileWhoseItemIsDestroyedElsewhereEmptiesWithinAFrame) {
  const auto& table = Table(3);
  ItemCraft& item = Put(Kind("Sword", true, &table, ItemRarity::Rare), 0);
  // Destroyed through the scene, without telling the field, so the tile has to find out for
  // itself.
  scene_.Destroy(item.GetObject());
  scene_.RunFrame();
  // A second frame, so the result does not depend on whether the tile updates before or after the
  // object goes away in the first.
  scene_.RunFrame();
  EXPECT_TRUE(Tile(0).IsEmpty());
  EXPECT_EQ(Tile(0).selfRenderer->GetMaterial().MainTexture(), Tile(0).emptyColor);
  EXPECT_FALSE(Tile(0).levelText->Enabled());
  EXPECT_EQ(field_->ItemsCount(), 0);
}

}  // namespace
}  // namespace fl::test
