/*
 * Checks how an inventory is written to the preference store under "INVENTORY", how it is read
 * back, and what becomes of stored text that cannot be fully used. The stored form is a JSON
 * object whose Data list holds each entry as JSON text inside a string, which is why the quotes
 * are escaped. Loading needs the items database, because entries name their kind by id. When
 * something is damaged, Load keeps what it can, logs the problem and copies the original text to a
 * backup key named after the UTC time of the clock. The clock is a fake one, so the tests know
 * these names in advance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/storage/memory_preference_store.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/items/inventory.hpp"
#include "item_fixtures.hpp"

namespace fl {
namespace {

using IdAndCount = std::pair<std::int32_t, std::int32_t>;

// 2025-01-31 12:00:00 UTC
const std::chrono::system_clock::time_point kNoon =
    std::chrono::system_clock::time_point(std::chrono::seconds(1738324800));

// Tests that play a later launch build further inventories on the same store and clock, so what
// passes between them is the stored text.
class InventoryPersistence : public testing::Test {
 protected:
  InventoryPersistence() { inventory_.InjectItemsDatabase(database_); }

  // Reduces an inventory to pairs of id and count in list order, so one comparison covers kinds,
  // counts and order.
  std::vector<IdAndCount> Contents(const Inventory& of) const {
    std::vector<IdAndCount> contents;
    for (const InventoryItem& item : of.Items()) contents.emplace_back(item.Archetype()->Id(), item.Count());
    return contents;
  }
  // Matches by prefix, so names with another time or with a trailing "_2" are included.
  std::vector<std::string> BackupKeys() {
    std::vector<std::string> keys;
    for (const PreferenceEntry& entry : store_.List()) {
      if (entry.key.rfind("INVENTORY_BACKUP", 0) == 0) keys.push_back(entry.key);
    }
    return keys;
  }

  // The order of these members matters: the database is built from the kinds, and the inventory
  // from the store and the clock.
  test::ItemKinds kinds_;
  ItemsDatabase database_ = kinds_.Database();
  MemoryPreferenceStore store_;
  FakeWallClock clock_{kNoon};
  Inventory inventory_{store_, clock_};
};

TEST_F(InventoryPersistence, EntryAndWholeInventoryHaveTheirExactStoredTexts) {
  // The whole text is compared, so a change in member order or spacing fails here even if it could
  // still be read.
  EXPECT_EQ(InventoryItem(&kinds_.asteroid, 3).ToString(), R"({"Count":3,"ArchetypeId":7})");
  inventory_.AddItem({&kinds_.asteroid, 3});
  inventory_.Save();
  EXPECT_EQ(store_.GetString("INVENTORY"), R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}"]})");

  // Removing all three units drops the entry, and Save then writes an empty list instead of
  // deleting the key.
  inventory_.RemoveItem(kinds_.asteroid, 3);
  inventory_.Save();
  EXPECT_EQ(store_.GetString("INVENTORY"), R"({"Data":[]})");
}

TEST_F(InventoryPersistence, SaveThenLoadKeepsEntriesInOrder) {
  inventory_.AddItem({&kinds_.luckyCoin});
  inventory_.AddItem({&kinds_.asteroid, 4});
  inventory_.AddItem({&kinds_.luckyCoin});
  inventory_.AddItem({&kinds_.tornado, 2});
  inventory_.Save();

  // A new inventory on the same store can know the entries only from the saved text.
  Inventory reloaded(store_, clock_);
  reloaded.InjectItemsDatabase(database_);
  reloaded.Load();
  // The two coins stay separate entries in their old places, since a single kind does not stack.
  const std::vector<IdAndCount> expected = {{20, 1}, {7, 4}, {20, 1}, {8, 2}};
  EXPECT_EQ(Contents(reloaded), expected);
  // The stored id 7 leads back to the kind object in the database, not to a copy of it.
  EXPECT_EQ(reloaded.Items()[1].Archetype(), &kinds_.asteroid);
}

TEST_F(InventoryPersistence, WithoutStoredInventoryLoadKeepsItEmptyAndLogsNothing) {
  const test::CapturedLog log;
  inventory_.Load();
  EXPECT_TRUE(inventory_.Items().empty());
  EXPECT_TRUE(log.Lines().empty());
  // Loading from an empty store must not create the key either.
  EXPECT_FALSE(store_.HasKey("INVENTORY"));
}

TEST_F(InventoryPersistence, DamagedEntriesAreSkippedAndTheOthersLoad) {
  struct Case {
    const char* name;
    std::string stored;
    std::vector<IdAndCount> expected;
    // How many messages are expected at Exception level. The warning about the backup is logged at
    // another level and does not count here.
    std::size_t errors;
  };
  // The outer quotes are part of these texts, so they can be placed straight into a Data list.
  const std::string asteroid3 = R"("{\"Count\":3,\"ArchetypeId\":7}")";
  const std::string coin = R"("{\"Count\":1,\"ArchetypeId\":20}")";
  // Good entries around the damaged one show that loading goes on past it. 4294967296 is 2 to the
  // power of 32 and would become 0 if cut to 32 bits. 2147483000 plus 1000 is 2147484000, above
  // the 32-bit limit of 2147483647, so the joined stack stops at kMaxCount and still counts as an
  // error. In the case with two damaged entries, one is not JSON and the other lacks its
  // ArchetypeId. The deeply nested entry is balanced JSON, so its depth is the problem rather than
  // its syntax.
  const Case cases[] = {
      {"not JSON in the middle",
       "{\"Data\":[" + asteroid3 + R"(,"{not json",)" + coin + "]}",
       {{7, 3}, {20, 1}},
       1},
      {"kind removed from the content",
       "{\"Data\":[" + asteroid3 + R"(,"{\"Count\":2,\"ArchetypeId\":999}",)" + coin + "]}",
       {{7, 3}, {20, 1}},
       1},
      {"count of zero", "{\"Data\":[" + asteroid3 + R"(,"{\"Count\":0,\"ArchetypeId\":8}"]})", {{7, 3}}, 1},
      {"negative count", "{\"Data\":[" + asteroid3 + R"(,"{\"Count\":-4,\"ArchetypeId\":8}"]})", {{7, 3}}, 1},
      {"count beyond 32 bits",
       R"({"Data":["{\"Count\":4294967296,\"ArchetypeId\":7}",)" + coin + "]}",
       {{20, 1}},
       1},
      {"entry that is not an object", "{\"Data\":[\"[1,2]\"," + coin + "]}", {{20, 1}}, 1},
      {"entry that is not a string", "{\"Data\":[5," + coin + "]}", {{20, 1}}, 1},
      {"two damaged entries", R"({"Data":["x",)" + coin + R"(,"{\"Count\":1}"]})", {{20, 1}}, 2},
      {"two stacks of a kind summing past 32 bits",
       R"({"Data":["{\"Count\":2147483000,\"ArchetypeId\":7}",)" + coin +
           R"(,"{\"Count\":1000,\"ArchetypeId\":7}"]})",
       {{7, Inventory::kMaxCount}, {20, 1}},
       1},
      {"count beyond double range",
       R"({"Data":["{\"Count\":1e309,\"ArchetypeId\":7}",)" + coin + "]}",
       {{20, 1}},
       1},
      {"entry nested 100000 deep",
       "{\"Data\":[\"" + std::string(100000, '[') + std::string(100000, ']') + "\"," + coin + "]}",
       {{20, 1}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock stands still, so backups of different cases in one store would compete for the
    // same key. A store for each case keeps the plain name free.
    MemoryPreferenceStore caseStore;
    caseStore.SetString("INVENTORY", c.stored);
    Inventory loaded(caseStore, clock_);
    loaded.InjectItemsDatabase(database_);
    const test::CapturedLog log;
    loaded.Load();
    EXPECT_EQ(Contents(loaded), c.expected);
    EXPECT_EQ(log.At(log::Level::Exception).size(), c.errors);
    // The stored text survives unchanged under the backup key until somebody looks at it.
    EXPECT_EQ(caseStore.GetString("INVENTORY_BACKUP_20250131T120000Z"), c.stored);
    // Load does not repair the stored text; it stays in place until a Save replaces it.
    EXPECT_EQ(caseStore.GetString("INVENTORY"), c.stored);
  }
}

TEST_F(InventoryPersistence, HarmlessOddEntriesNeedNoBackup) {
  struct Case {
    const char* name;
    std::string stored;
    std::vector<IdAndCount> expected;
  };
  // Asteroid counts 3 and 2 join to 5 at the place of the first of them, ahead of the coin. A
  // missing count is read as 1, unlike a stored count of 0, which the previous test treats as
  // damage.
  const Case cases[] = {
      {"empty entry text", R"({"Data":["","{\"Count\":3,\"ArchetypeId\":7}"]})", {{7, 3}}},
      {"a stackable kind listed twice joins one entry",
       R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}","{\"Count\":1,\"ArchetypeId\":20}","{\"Count\":2,\"ArchetypeId\":7}"]})",
       {{7, 5}, {20, 1}}},
      {"count missing counts one", R"({"Data":["{\"ArchetypeId\":8}"]})", {{8, 1}}},
      {"unknown members are ignored",
       R"({"Data":["{\"Count\":2,\"ArchetypeId\":8,\"Level\":3}"],"Version":2})",
       {{8, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPreferenceStore caseStore;
    caseStore.SetString("INVENTORY", c.stored);
    Inventory loaded(caseStore, clock_);
    loaded.InjectItemsDatabase(database_);
    const test::CapturedLog log;
    loaded.Load();
    EXPECT_EQ(Contents(loaded), c.expected);
    EXPECT_TRUE(log.At(log::Level::Exception).empty());
    // The one key left is "INVENTORY" itself, so no backup was written.
    EXPECT_EQ(caseStore.List().size(), 1u);
  }
}

TEST_F(InventoryPersistence, StoredTextsWithoutEntriesLeaveTheInventoryAsItIs) {
  struct Case {
    const char* name;
    std::string stored;
    bool backedUp;
  };
  // Text that simply holds no entries passes quietly, while text that cannot be read as an object
  // with a list is backed up with one warning. In the nested case the extra closing bracket ends
  // the Data list, so the text is balanced and only its depth is at fault. The last case fails on
  // its Version number, although that member is otherwise ignored.
  const Case cases[] = {
      {"empty text", "", false},
      {"empty list", R"({"Data":[]})", false},
      {"no list", R"({})", false},
      {"null list", R"({"Data":null})", false},
      {"not JSON", "{\"Data\":[", true},
      {"not an object", "[1,2,3]", true},
      {"list of another type", R"({"Data":"x"})", true},
      // Both used to stop every launch: a stack overflow, and an uncaught out-of-range error.
      {"nested 100000 deep", R"({"Data":[)" + std::string(100000, '[') + std::string(100001, ']') + "}",
       true},
      {"unclosed 100000 deep", R"({"Data":)" + std::string(100000, '['), true},
      {"number beyond double range", R"({"Data":[],"Version":1e309})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPreferenceStore caseStore;
    caseStore.SetString("INVENTORY", c.stored);
    Inventory loaded(caseStore, clock_);
    loaded.InjectItemsDatabase(database_);
    // Two units are put in before loading, so an inventory that Load emptied can be told from one
    // it left alone.
    loaded.AddItem({&kinds_.tornado, 2});
    const test::CapturedLog log;
    loaded.Load();
    EXPECT_EQ(Contents(loaded), (std::vector<IdAndCount>{{8, 2}}));
    EXPECT_EQ(caseStore.HasKey("INVENTORY_BACKUP_20250131T120000Z"), c.backedUp);
    EXPECT_EQ(log.At(log::Level::Warning).size(), c.backedUp ? 1u : 0u);
  }
}

TEST_F(InventoryPersistence, RemovedKindDisappearsOnTheNextSaveButStaysInTheBackup) {
  const std::string stored =
      R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}","{\"Count\":1,\"ArchetypeId\":999}"]})";
  store_.SetString("INVENTORY", stored);
  const test::CapturedLog log;
  inventory_.Load();
  // The two levels have different jobs: the single warning names the backup key, and the exception
  // message names the id that was not found.
  const std::vector<std::string> warnings = log.At(log::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("INVENTORY_BACKUP_20250131T120000Z"), std::string::npos);
  ASSERT_EQ(log.At(log::Level::Exception).size(), 1u);
  EXPECT_NE(log.At(log::Level::Exception)[0].find("999"), std::string::npos);

  // Save writes what is in memory, so the entry with id 999 is lost from the main key here and
  // survives only in the backup.
  inventory_.Save();
  EXPECT_EQ(store_.GetString("INVENTORY"), R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}"]})");
  EXPECT_EQ(store_.GetString("INVENTORY_BACKUP_20250131T120000Z"), stored);
}

TEST_F(InventoryPersistence, BackupsInTheSameSecondDoNotOverwriteEachOther) {
  store_.SetString("INVENTORY", "garbage");
  inventory_.Load();
  // The clock has not moved, so this different text meets a key that is already taken and gets the
  // suffix "_2".
  store_.SetString("INVENTORY", "more garbage");
  inventory_.Load();
  // One day after noon on January 31 is noon on February 1, which gives a new name without a
  // suffix.
  clock_.Advance(std::chrono::hours(24));
  store_.SetString("INVENTORY", "still garbage");
  inventory_.Load();
  const std::vector<std::string> expected = {"INVENTORY_BACKUP_20250131T120000Z",
                                             "INVENTORY_BACKUP_20250131T120000Z_2",
                                             "INVENTORY_BACKUP_20250201T120000Z"};
  EXPECT_EQ(BackupKeys(), expected);
  EXPECT_EQ(store_.GetString("INVENTORY_BACKUP_20250131T120000Z"), "garbage");
  EXPECT_EQ(store_.GetString("INVENTORY_BACKUP_20250131T120000Z_2"), "more garbage");
  EXPECT_EQ(store_.GetString("INVENTORY_BACKUP_20250201T120000Z"), "still garbage");
}

// The damaged text stays under "INVENTORY" until the next save, so every launch meets it again.
TEST_F(InventoryPersistence, TheSameDamagedTextIsBackedUpOnceOverManyLaunches) {
  const std::string stored = R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}","x"]})";
  store_.SetString("INVENTORY", stored);
  for (int launch = 0; launch < 3; ++launch) {
    SCOPED_TRACE(launch);
    // Each pass uses a new inventory, as a restarted game would, so nothing remembered in memory
    // can prevent a second backup.
    Inventory launched(store_, clock_);
    launched.InjectItemsDatabase(database_);
    const test::CapturedLog log;
    launched.Load();
    EXPECT_EQ(Contents(launched), (std::vector<IdAndCount>{{7, 3}}));
    const std::vector<std::string> warnings = log.At(log::Level::Warning);
    // The warning comes back at each launch and still names the first backup, even though the
    // clock has moved on.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("INVENTORY_BACKUP_20250131T120000Z"), std::string::npos) << warnings[0];
    // A later hour would give a second backup a name of its own, so finding a single key at the
    // end shows that the existing copy was recognised by its text.
    clock_.Advance(std::chrono::hours(1));
  }
  EXPECT_EQ(BackupKeys(), (std::vector<std::string>{"INVENTORY_BACKUP_20250131T120000Z"}));
  EXPECT_EQ(store_.GetString("INVENTORY_BACKUP_20250131T120000Z"), stored);
  EXPECT_EQ(store_.GetString("INVENTORY"), stored);
}

TEST_F(InventoryPersistence, ReleaseBuildsKeepOnlyTheWarningThatNamesTheBackup) {
  // The debug switch is shared by the whole process, so its old value is kept and put back for the
  // tests that follow.
  const bool wasEnabled = log::DebugEnabled();
  log::SetDebugEnabled(false);
  // Two entries are damaged, "x" and 5, so with debugging on there would be messages for them
  // besides the warning.
  store_.SetString("INVENTORY", R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}","x",5]})");
  const test::CapturedLog log;
  inventory_.Load();
  // Restored before the assertions, because a failing ASSERT leaves the function at once.
  log::SetDebugEnabled(wasEnabled);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].first, log::Level::Warning);
  EXPECT_NE(log.Lines()[0].second.find("INVENTORY_BACKUP_20250131T120000Z"), std::string::npos);
}

TEST_F(InventoryPersistence, DebugBuildsLogWhatIsSavedAndLoaded) {
  const bool wasEnabled = log::DebugEnabled();
  log::SetDebugEnabled(true);
  const test::CapturedLog log;
  inventory_.AddItem({&kinds_.asteroid, 3});
  inventory_.Save();
  inventory_.Load();
  log::SetDebugEnabled(wasEnabled);
  // The save message shows the data indented by four spaces, whereas the load message repeats the
  // compact text from the store. Adding the item logs nothing at this level.
  const std::vector<std::string> expected = {
      "Inventory saved. Data: {\n    \"Data\": [\n        \"{\\\"Count\\\":3,\\\"ArchetypeId\\\":7}\"\n    "
      "]\n}",
      R"(Loading inventory. Data: {"Data":["{\"Count\":3,\"ArchetypeId\":7}"]})", "Inventory loaded."};
  EXPECT_EQ(log.At(log::Level::Debug), expected);
}

TEST_F(InventoryPersistence, LoadingNeedsTheDatabase) {
  // The list is empty, so no id has to be looked up, and Load still insists on the database.
  store_.SetString("INVENTORY", R"({"Data":[]})");
  Inventory withoutDatabase(store_, clock_);
  EXPECT_THROW(withoutDatabase.Load(), std::logic_error);
}

}  // namespace
}  // namespace fl
