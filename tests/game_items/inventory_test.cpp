/*
 * Checks the rules for adding, removing and looking up items in memory, without saving or loading.
 * A stackable kind grows a single entry, while a single kind gets a new entry for each unit added.
 * Refused operations have to leave the entries as they were, so the tests look at the contents
 * after a refusal as well as at the result. A recorder attached to the item-added event shows
 * which additions are reported and with what count.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/storage/memory_preference_store.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/items/inventory.hpp"
#include "item_fixtures.hpp"

namespace fl {
namespace {

// Keeps the count passed with the event, which is the number of units in that addition and not the
// size of the stack.
struct AddedRecorder {
  std::vector<std::pair<const InventoryItemArchetype*, std::int32_t>> added;
  void OnAdded(const InventoryItem& item, std::int32_t count) { added.emplace_back(item.Archetype(), count); }
};

class InventoryTest : public testing::Test {
 protected:
  InventoryTest() {
    inventory_.InjectItemsDatabase(database_);
    // Registered in the constructor body, when the recorder already exists although it is declared
    // after the inventory.
    inventory_.OnItemAdded.Add(&recorder_, &AddedRecorder::OnAdded);
  }

  test::ItemKinds kinds_;
  ItemsDatabase database_ = kinds_.Database();
  MemoryPreferenceStore store_;
  FakeWallClock clock_;
  Inventory inventory_{store_, clock_};
  AddedRecorder recorder_;
};

TEST_F(InventoryTest, StackableKindGrowsOneEntryAndReportsEachAddedCount) {
  inventory_.AddItem({&kinds_.asteroid, 2});
  inventory_.AddItem({&kinds_.asteroid, 3});
  ASSERT_EQ(inventory_.Items().size(), 1u);
  EXPECT_EQ(inventory_.Items()[0].Count(), 5);
  EXPECT_EQ(inventory_.GetItemsCount(kinds_.asteroid), 5);
  // The second event reports the 3 new units, not the 5 that the entry now holds.
  const decltype(recorder_.added) expected = {{&kinds_.asteroid, 2}, {&kinds_.asteroid, 3}};
  EXPECT_EQ(recorder_.added, expected);
}

TEST_F(InventoryTest, SingleKindGetsAnEntryPerAddition) {
  inventory_.AddItem({&kinds_.luckyCoin});
  inventory_.AddItem({&kinds_.luckyCoin});
  EXPECT_EQ(inventory_.Items().size(), 2u);
  EXPECT_EQ(inventory_.GetItemsCount(kinds_.luckyCoin), 2);
  // The first entry holds one unit only.
  EXPECT_FALSE(inventory_.RemoveItem(kinds_.luckyCoin, 2));
  // The kind has two units in total, but removal does not gather them from several entries, and
  // the refusal leaves both in place.
  EXPECT_EQ(inventory_.Items().size(), 2u);
  EXPECT_TRUE(inventory_.RemoveItem(kinds_.luckyCoin, 1));
  EXPECT_EQ(inventory_.GetItemsCount(kinds_.luckyCoin), 1);
}

TEST_F(InventoryTest, RemovingTheWholeCountDropsTheEntry) {
  inventory_.AddItem({&kinds_.tornado, 4});
  EXPECT_TRUE(inventory_.RemoveItem(kinds_.tornado, 4));
  EXPECT_FALSE(inventory_.HasItem(kinds_.tornado));
  EXPECT_EQ(inventory_.GetItemsCount(kinds_.tornado), 0);
  EXPECT_TRUE(inventory_.Items().empty());
}

TEST_F(InventoryTest, RemoveRefusesWhatWouldGoBelowZeroOrAddUnits) {
  inventory_.AddItem({&kinds_.tornado, 4});
  struct Case {
    const InventoryItemArchetype* kind;
    std::int32_t count;
  };
  // Taking 5 of 4 would go below zero, and taking -3 would raise the count to 7. The asteroid is
  // not held at all, so even taking 0 of it is refused.
  const Case refused[] = {
      {&kinds_.tornado, 5}, {&kinds_.tornado, -3}, {&kinds_.asteroid, 1}, {&kinds_.asteroid, 0}};
  for (const Case& c : refused) {
    EXPECT_FALSE(inventory_.RemoveItem(*c.kind, c.count)) << c.count;
    EXPECT_EQ(inventory_.GetItemsCount(kinds_.tornado), 4);
  }
  EXPECT_TRUE(inventory_.RemoveItem(kinds_.tornado, 1));
  EXPECT_EQ(inventory_.GetItemsCount(kinds_.tornado), 3);
}

TEST_F(InventoryTest, HasItemAndLookupsMatchTheExactKindFirst) {
  inventory_.AddItem({&kinds_.trophy});
  inventory_.AddItem({&kinds_.asteroid, 2});
  inventory_.AddItem({&kinds_.luckyCoin});
  // trophy and asteroid are both below skills, yet HasItem looks for the kind itself and ignores
  // its children.
  EXPECT_FALSE(inventory_.HasItem(kinds_.skills));
  EXPECT_TRUE(inventory_.HasItem(kinds_.asteroid));

  // The children come in the order they were added, trophy before asteroid, even though the
  // database lists asteroid first. The coin belongs to another branch and is left out.
  const std::vector<InventoryItem> children = inventory_.GetItemsByArchetype(kinds_.skills, true);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].Archetype(), &kinds_.trophy);
  EXPECT_EQ(children[1].Archetype(), &kinds_.asteroid);
  EXPECT_TRUE(inventory_.GetItemsByArchetype(kinds_.skills, false).empty());

  inventory_.AddItem({&kinds_.skills, 1});  // a root entry is listed before its children
  const std::vector<InventoryItem> withSelf = inventory_.GetItemsByArchetype(kinds_.skills, true);
  ASSERT_EQ(withSelf.size(), 3u);
  // skills was added last and still comes first, so entries of the kind itself are placed ahead of
  // the order of addition.
  EXPECT_EQ(withSelf[0].Archetype(), &kinds_.skills);
}

TEST_F(InventoryTest, AnItemWithoutKindOrWithANegativeCountIsRejected) {
  EXPECT_THROW(inventory_.AddItem({nullptr, 1}), std::invalid_argument);
  EXPECT_THROW(inventory_.AddItem({&kinds_.asteroid, -2}), std::invalid_argument);
  // Both calls throw before anything is stored or reported.
  EXPECT_TRUE(inventory_.Items().empty());
  EXPECT_TRUE(recorder_.added.empty());
}

// Level rewards may hold a skill card entry of count 0; adding it must neither fail nor leave an empty entry.
TEST_F(InventoryTest, ZeroUnitsAreAddedAsNothingAndStillReported) {
  struct Case {
    const char* name;
    const InventoryItemArchetype* held;  // added first with 2 units, when set
    const InventoryItemArchetype* added;
    std::size_t entries;
  };
  // The four cases cover an entry of the same kind, an entry of another kind, a kind that does not
  // stack, and no entry at all. The expected number of entries is the number before the empty
  // addition.
  const Case cases[] = {
      {"stackable kind with an entry", &kinds_.asteroid, &kinds_.asteroid, 1},
      {"stackable kind without an entry", &kinds_.tornado, &kinds_.asteroid, 1},
      {"single kind", &kinds_.luckyCoin, &kinds_.luckyCoin, 1},
      {"into an empty inventory", nullptr, &kinds_.asteroid, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPreferenceStore caseStore;
    // No database is injected here: adding and removing work on kind pointers and need no lookup
    // by id.
    Inventory fresh(caseStore, clock_);
    AddedRecorder events;
    fresh.OnItemAdded.Add(&events, &AddedRecorder::OnAdded);
    // The coin is a single kind, so it is set up with one unit instead of two.
    if (c.held) fresh.AddItem({c.held, c.held == &kinds_.luckyCoin ? 1 : 2});
    // Drops the event of the setup, so the one left to check comes from the addition of zero
    // units.
    events.added.clear();

    EXPECT_NO_THROW(fresh.AddItem({c.added, 0}));
    EXPECT_EQ(fresh.Items().size(), c.entries);
    if (c.held) {
      EXPECT_EQ(fresh.Items()[0].Archetype(), c.held);
      EXPECT_EQ(fresh.Items()[0].Count(), c.held == &kinds_.luckyCoin ? 1 : 2);
    }
    const decltype(events.added) expected = {{c.added, 0}};
    EXPECT_EQ(events.added, expected);
    // Taking no units succeeds exactly when there is an entry of the kind, and changes nothing.
    EXPECT_EQ(fresh.RemoveItem(*c.added, 0), c.held == c.added);
    EXPECT_EQ(fresh.Items().size(), c.entries);
  }
}

TEST_F(InventoryTest, AStackStopsAtTheLargestCountWithAWarning) {
  // Leaves room for one more unit. Of the 5 added next, 1 fits and 4 are turned away, which is the
  // number the warning has to name.
  inventory_.AddItem({&kinds_.asteroid, Inventory::kMaxCount - 1});
  const test::CapturedLog log;
  inventory_.AddItem({&kinds_.asteroid, 5});
  ASSERT_EQ(inventory_.Items().size(), 1u);
  EXPECT_EQ(inventory_.GetItemsCount(kinds_.asteroid), Inventory::kMaxCount);
  const std::vector<std::string> warnings = log.At(log::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("4 more were not added"), std::string::npos) << warnings[0];
  // The full stack can be taken out in one call, and its entry then disappears.
  EXPECT_TRUE(inventory_.RemoveItem(kinds_.asteroid, Inventory::kMaxCount));
  EXPECT_TRUE(inventory_.Items().empty());
}

TEST_F(InventoryTest, UnknownStackTypeAddsNothingAndRaisesNothing) {
  // The cast makes a stack type that is neither SINGLE nor STACKABLE, to reach the path for values
  // the inventory does not know.
  const InventoryItemArchetype odd =
      test::ItemKinds::Kind(60, static_cast<InventoryItemArchetype::StackType>(5), {});
  // No exception is expected, but no event either, unlike an addition of zero units, which is
  // still reported.
  inventory_.AddItem({&odd, 1});
  EXPECT_TRUE(inventory_.Items().empty());
  EXPECT_TRUE(recorder_.added.empty());
}

}  // namespace
}  // namespace fl
