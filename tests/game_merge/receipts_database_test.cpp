/*
 * Checks how the recipe database looks up and filters recipes, which database a scene answers
 * with, and how an item's used flag is stored. The fixture's Recipe adds recipes to one database
 * in call order, and that order decides both which match wins and how result lists are sorted.
 * Filters for available recipes also depend on element progress in the preference store, so a test
 * can change their answer by writing progress between two calls.
 */
#include <gtest/gtest.h>

#include "tests/game_merge/merge_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

class ReceiptsDatabaseTest : public MergeFixture {
 protected:
  const ItemObject& a_ = Element("A");
  const ItemObject& b_ = Element("B");
  const ItemObject& c_ = Kind("C", true);
  const ItemObject& d_ = Kind("D", true);
};

TEST_F(ReceiptsDatabaseTest, FindsARecipeWhicheverWayRoundTheIngredientsCome) {
  const ReceiptObject& ab = Recipe(a_, b_, c_);
  EXPECT_EQ(database_->GetReceipt(&a_, &b_), &ab);
  EXPECT_EQ(database_->GetReceipt(&b_, &a_), &ab);
  // Each ingredient has to be matched by a different item, so two of A do not satisfy A + B.
  EXPECT_EQ(database_->GetReceipt(&a_, &a_), nullptr);
}

TEST_F(ReceiptsDatabaseTest, TheFirstMatchingRecipeDecidesEvenWhenItIsIncomplete) {
  // The copy lacks a template, which makes its recipe incomplete. The complete recipe for the same
  // pair that follows is not used as a substitute, so the lookup gives null.
  ItemObject broken = c_;
  broken.itemTemplate = nullptr;
  Recipe(a_, b_, broken);
  Recipe(b_, a_, d_);
  EXPECT_EQ(database_->GetReceipt(&a_, &b_), nullptr);
  EXPECT_FALSE(database_->HasReceipt(&a_, {&b_}));
}

TEST_F(ReceiptsDatabaseTest, ASameKindRecipeNeedsTwoOfThatKind) {
  const ReceiptObject& aa = Recipe(a_, a_, c_);
  EXPECT_EQ(database_->GetReceipt(&a_, &a_), &aa);
  EXPECT_EQ(database_->GetReceipt(&a_, &b_), nullptr);
  // One partner in the list is enough: B does not merge with A here, but the second A does.
  EXPECT_TRUE(database_->HasReceipt(&a_, {&b_, &a_}));
}

TEST_F(ReceiptsDatabaseTest, PotentialMergesOnlyAskWhetherBothKindsAreIngredients) {
  Recipe(a_, b_, c_);
  // True although no A + A recipe exists, because the question is only whether both kinds appear
  // as ingredients somewhere. Callers still need GetReceipt to learn whether the pair merges.
  EXPECT_TRUE(database_->HasPotentialMerges({&a_}, &a_));
  EXPECT_TRUE(database_->HasPotentialMerges({&d_, &b_}, &a_));
  // C appears in the recipe as its result, which does not make it an ingredient.
  EXPECT_FALSE(database_->HasPotentialMerges({&c_}, &a_));
  EXPECT_FALSE(database_->HasPotentialMerges({}, &a_));
}

TEST_F(ReceiptsDatabaseTest, BasicRecipesWaitUntilTheirElementsAreUnlocked) {
  const ItemObject& locked = Element("Locked", false);
  const ReceiptObject& ab = Recipe(a_, b_, c_);
  const ReceiptObject& withLocked = Recipe(a_, locked, d_);
  // C is equipment, so this recipe is not basic and stays out of the lists below even though A is
  // unlocked.
  Recipe(c_, a_, d_);
  EXPECT_EQ(database_->GetAvailableBasicReceipts(), (ReceiptsDatabase::ReceiptList{&ab}));

  // Half progress leaves the element locked, and its recipe joins the list only at 1.
  Entry(locked).SetCurrentProgress(store_, 0.5f);
  EXPECT_EQ(database_->GetAvailableBasicReceipts(), (ReceiptsDatabase::ReceiptList{&ab}));
  Entry(locked).SetCurrentProgress(store_, 1.f);
  EXPECT_EQ(database_->GetAvailableBasicReceipts(), (ReceiptsDatabase::ReceiptList{&ab, &withLocked}));
  EXPECT_EQ(database_->GetAvailableReceipts(&locked), (ReceiptsDatabase::ReceiptList{&withLocked}));
}

TEST_F(ReceiptsDatabaseTest, PossibleRecipesPairAnItemWithAvailableElementsOnly) {
  const ItemObject& locked = Element("Locked", false);
  const ReceiptObject& ab = Recipe(a_, b_, c_);
  const ReceiptObject& upgrade = Recipe(c_, a_, d_);
  Recipe(c_, locked, d_);
  Recipe(c_, d_, d_);  // two equipable ingredients never qualify
  const ReceiptObject& bc = Recipe(b_, c_, d_);

  // C is the first ingredient of one recipe and the second of the other, so either position
  // counts. A + B is left out because it does not take C.
  EXPECT_EQ(database_->GetPossibleReceipts(&c_), (ReceiptsDatabase::ReceiptList{&upgrade, &bc}));
  // C + A qualifies through both listed items but appears once, and the result follows recipe
  // order rather than item order.
  EXPECT_EQ(database_->GetPossibleReceipts(ReceiptsDatabase::ItemList{&a_, &c_}),
            (ReceiptsDatabase::ReceiptList{&ab, &upgrade, &bc}));
  // With no items, a recipe of two unlocked elements still qualifies, while those that need C drop
  // out.
  EXPECT_EQ(database_->GetPossibleReceipts(ReceiptsDatabase::ItemList{}),
            (ReceiptsDatabase::ReceiptList{&ab}));
}

TEST_F(ReceiptsDatabaseTest, AllRecipesForAnItemKeepTheDesignersOrder) {
  const ReceiptObject& first = Recipe(a_, b_, d_);
  Recipe(a_, a_, c_);
  const ReceiptObject& second = Recipe(c_, b_, d_);
  EXPECT_EQ(database_->GetAllReceipts(&d_), (ReceiptsDatabase::ReceiptList{&first, &second}));
  EXPECT_EQ(database_->GetAllReceipts().size(), 3u);
}

TEST_F(ReceiptsDatabaseTest, InstanceIsTheDatabaseOfTheCurrentScene) {
  EXPECT_EQ(ReceiptsDatabase::Of(scene_), database_);
  EXPECT_EQ(ReceiptsDatabase::Instance(), database_);
}

TEST_F(ReceiptsDatabaseTest, EachSceneKeepsItsOwnDatabase) {
  Scene other;
  auto& otherDatabase = other.CreateObject("Merge Services").AddComponent<ReceiptsDatabase>();
  EXPECT_EQ(ReceiptsDatabase::Of(scene_), database_);
  EXPECT_EQ(ReceiptsDatabase::Of(other), &otherDatabase);
  // Instance follows the current scene, so creating a second scene changes its answer. Of keeps
  // answering for the scene it is given.
  EXPECT_EQ(ReceiptsDatabase::Instance(), &otherDatabase) << "the scene created last is current";
  other.Services().Bind<ReceiptsDatabase>(otherDatabase);
  EXPECT_EQ(ReceiptsDatabase::Of(other), &otherDatabase) << "a bound database answers first";
}

TEST(ReceiptObjectTest, ContainsTheResultOnlyWhenAsked) {
  const ItemObject x, y, z;
  const ReceiptObject receipt{&x, &y, &z, false};
  EXPECT_TRUE(receipt.ContainsObject(&y, false));
  EXPECT_FALSE(receipt.ContainsObject(&z, false));
  EXPECT_TRUE(receipt.ContainsObject(&z, true));
}

struct UsedCase {
  const char* name;
  bool present;
  int stored;
  bool used;
};
void PrintTo(const UsedCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "present", c.present, "stored", c.stored, "used", c.used);
}

class UsedBeforeTest : public ::testing::TestWithParam<UsedCase> {};

TEST_P(UsedBeforeTest, OnlyAStoredOneCountsAsUsed) {
  MemoryPreferenceStore store;
  ItemObject item;
  item.name = "Wood";
  // The missing case skips the write, so it tests an absent key rather than a stored 0.
  if (GetParam().present) store.SetInt("Wood_used", GetParam().stored);
  EXPECT_EQ(item.UsedBefore(store), GetParam().used);
}

// Exactly 1 means used: 2 and -1 are nonzero but still count as unused.
INSTANTIATE_TEST_SUITE_P(Values, UsedBeforeTest,
                         ::testing::Values(UsedCase{"missing", false, 0, false},
                                           UsedCase{"one", true, 1, true}, UsedCase{"zero", true, 0, false},
                                           UsedCase{"two", true, 2, false},
                                           UsedCase{"minusOne", true, -1, false}),
                         ByName{});

TEST(UsedBeforeWriteTest, WritesOneOrZero) {
  MemoryPreferenceStore store;
  ItemObject item;
  item.name = "Stone";
  item.SetUsedBefore(store, true);
  // The fallback of -5 tells an absent key from a written one, so the second check shows that
  // clearing the flag stores 0 instead of removing the key.
  EXPECT_EQ(store.GetInt("Stone_used", -5), 1);
  item.SetUsedBefore(store, false);
  EXPECT_EQ(store.GetInt("Stone_used", -5), 0);
}

}  // namespace
}  // namespace fl::test
