#include <gtest/gtest.h>

#include "tests/game_merge/merge_fixture.hpp"

namespace fl::test {
namespace {

class ReceiptsDatabaseTest : public MergeFixture {
 protected:
  const ItemObject& a = Element("A");
  const ItemObject& b = Element("B");
  const ItemObject& c = Kind("C", true);
  const ItemObject& d = Kind("D", true);
};

TEST_F(ReceiptsDatabaseTest, FindsARecipeWhicheverWayRoundTheIngredientsCome) {
  const ReceiptObject& ab = Recipe(a, b, c);
  EXPECT_EQ(database->GetReceipt(&a, &b), &ab);
  EXPECT_EQ(database->GetReceipt(&b, &a), &ab);
  EXPECT_EQ(database->GetReceipt(&a, &a), nullptr);
}

TEST_F(ReceiptsDatabaseTest, TheFirstMatchingRecipeDecidesEvenWhenItIsIncomplete) {
  ItemObject broken = c;
  broken.itemTemplate = nullptr;
  Recipe(a, b, broken);
  Recipe(b, a, d);
  EXPECT_EQ(database->GetReceipt(&a, &b), nullptr);
  EXPECT_FALSE(database->HasReceipt(&a, {&b}));
}

TEST_F(ReceiptsDatabaseTest, ASameKindRecipeNeedsTwoOfThatKind) {
  const ReceiptObject& aa = Recipe(a, a, c);
  EXPECT_EQ(database->GetReceipt(&a, &a), &aa);
  EXPECT_EQ(database->GetReceipt(&a, &b), nullptr);
  EXPECT_TRUE(database->HasReceipt(&a, {&b, &a}));
}

TEST_F(ReceiptsDatabaseTest, PotentialMergesOnlyAskWhetherBothKindsAreIngredients) {
  Recipe(a, b, c);
  EXPECT_TRUE(database->HasPotentialMerges({&a}, &a));
  EXPECT_TRUE(database->HasPotentialMerges({&d, &b}, &a));
  EXPECT_FALSE(database->HasPotentialMerges({&c}, &a));
  EXPECT_FALSE(database->HasPotentialMerges({}, &a));
}

TEST_F(ReceiptsDatabaseTest, BasicRecipesWaitUntilTheirElementsAreUnlocked) {
  const ItemObject& locked = Element("Locked", false);
  const ReceiptObject& ab = Recipe(a, b, c);
  const ReceiptObject& withLocked = Recipe(a, locked, d);
  Recipe(c, a, d);
  EXPECT_EQ(database->GetAvailableBasicReceipts(), (ReceiptsDatabase::ReceiptList{&ab}));

  Entry(locked).SetCurrentProgress(store, 0.5f);
  EXPECT_EQ(database->GetAvailableBasicReceipts(), (ReceiptsDatabase::ReceiptList{&ab}));
  Entry(locked).SetCurrentProgress(store, 1.f);
  EXPECT_EQ(database->GetAvailableBasicReceipts(), (ReceiptsDatabase::ReceiptList{&ab, &withLocked}));
  EXPECT_EQ(database->GetAvailableReceipts(&locked), (ReceiptsDatabase::ReceiptList{&withLocked}));
}

TEST_F(ReceiptsDatabaseTest, PossibleRecipesPairAnItemWithAvailableElementsOnly) {
  const ItemObject& locked = Element("Locked", false);
  const ReceiptObject& ab = Recipe(a, b, c);
  const ReceiptObject& upgrade = Recipe(c, a, d);
  Recipe(c, locked, d);
  Recipe(c, d, d);  // two equipable ingredients never qualify
  const ReceiptObject& bc = Recipe(b, c, d);

  EXPECT_EQ(database->GetPossibleReceipts(&c), (ReceiptsDatabase::ReceiptList{&upgrade, &bc}));
  EXPECT_EQ(database->GetPossibleReceipts(ReceiptsDatabase::ItemList{&a, &c}),
            (ReceiptsDatabase::ReceiptList{&ab, &upgrade, &bc}));
  EXPECT_EQ(database->GetPossibleReceipts(ReceiptsDatabase::ItemList{}),
            (ReceiptsDatabase::ReceiptList{&ab}));
}

TEST_F(ReceiptsDatabaseTest, AllRecipesForAnItemKeepTheDesignersOrder) {
  const ReceiptObject& first = Recipe(a, b, d);
  Recipe(a, a, c);
  const ReceiptObject& second = Recipe(c, b, d);
  EXPECT_EQ(database->GetAllReceipts(&d), (ReceiptsDatabase::ReceiptList{&first, &second}));
  EXPECT_EQ(database->GetAllReceipts().size(), 3u);
}

TEST_F(ReceiptsDatabaseTest, InstanceIsTheDatabaseOfTheCurrentScene) {
  EXPECT_EQ(ReceiptsDatabase::Of(scene), database);
  EXPECT_EQ(ReceiptsDatabase::Instance(), database);
}

TEST_F(ReceiptsDatabaseTest, EachSceneKeepsItsOwnDatabase) {
  Scene other;
  auto& otherDatabase = other.CreateObject("Merge Services").AddComponent<ReceiptsDatabase>();
  EXPECT_EQ(ReceiptsDatabase::Of(scene), database);
  EXPECT_EQ(ReceiptsDatabase::Of(other), &otherDatabase);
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
  bool present;
  int stored;
  bool used;
};

class UsedBeforeTest : public ::testing::TestWithParam<UsedCase> {};

TEST_P(UsedBeforeTest, OnlyAStoredOneCountsAsUsed) {
  MemoryPreferenceStore store;
  ItemObject item;
  item.name = "Wood";
  if (GetParam().present) store.SetInt("Wood_used", GetParam().stored);
  EXPECT_EQ(item.UsedBefore(store), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Values, UsedBeforeTest,
                         ::testing::Values(UsedCase{false, 0, false}, UsedCase{true, 1, true},
                                           UsedCase{true, 0, false}, UsedCase{true, 2, false},
                                           UsedCase{true, -1, false}));

TEST(UsedBeforeWriteTest, WritesOneOrZero) {
  MemoryPreferenceStore store;
  ItemObject item;
  item.name = "Stone";
  item.SetUsedBefore(store, true);
  EXPECT_EQ(store.GetInt("Stone_used", -5), 1);
  item.SetUsedBefore(store, false);
  EXPECT_EQ(store.GetInt("Stone_used", -5), 0);
}

}  // namespace
}  // namespace fl::test
