// A store that is busy, full or read-only never stops the game and never loses what it was given: the write
// is kept in memory, named once in a warning, seen by reads, and written once the store allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store_system.hpp"
#include "engine/storage/sqlite_preference_store.hpp"
#include "tests/engine_storage/store_locker.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/faulty_disk.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

using test::CapturedLog;
using test::FaultyDisk;
using Locker = test::StoreLocker;

// Runs a SqlitePreferenceStore against a held write lock, a full disk and a read-only file, and
// checks what reads, log lines and a later reopening show. The parameterized test starts its fault
// before or after opening, writes, ends the fault, retries and closes; its FaultCase row says
// which outcome to expect. The single tests after it cover a write made by a scene frame, one that
// lands on closing, and the order of deferred operations. Log checks go through LinesWith, which
// returns the captured lines containing a given text, so a test can count or inspect them.
std::vector<std::string> LinesWith(const CapturedLog& log, const std::string& part) {
  const std::vector<std::string> lines = log.Texts();
  std::vector<std::string> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [&](const std::string& line) { return line.find(part) != std::string::npos; });
  return found;
}

// One way the medium can fail, and what the player's run must see.
struct FaultCase {
  std::string name;
  FaultyDisk::Fault diskFault;  // None when another program's lock is the fault
  bool beforeOpening;           // the fault is there when the game starts
  std::string reason;           // how the warnings put it
  std::string atStartup;        // what opening says ("" for nothing)
  bool landsOnceFixed;          // whether writes land once the fault goes while the game runs
};

class StoreFaultTest : public testing::TestWithParam<FaultCase> {
 protected:
  // The seeding store closes at the end of this scope, before the test body starts its fault, so
  // 3, "old" and the Removed key are on disk as the values that must survive when nothing new
  // lands.
  void SetUp() override {
    SqlitePreferenceStore saved(dir_.Path());
    saved.SetInt("CurrentLv", 3);
    saved.SetString("INVENTORY", "old");
    saved.SetInt("Removed", 1);
  }

  void StartFault() {
    if (GetParam().diskFault == FaultyDisk::Fault::None) {
      locker_.emplace(dir_.Path() / SqlitePreferenceStore::kFileName);
    } else {
      disk_.Set(GetParam().diskFault);
    }
  }
  void EndFault() {
    if (locker_) locker_->Release();
    disk_.Set(FaultyDisk::Fault::None);
  }

  test::TempDir dir_;
  FaultyDisk disk_;
  std::optional<Locker> locker_;
};

TEST_P(StoreFaultTest, KeepsWritesInMemoryNamesEachKeyOnceAndLosesNothingSaved) {
  const FaultCase& c = GetParam();
  CapturedLog log;
  if (c.beforeOpening) StartFault();
  auto store = std::make_unique<SqlitePreferenceStore>(dir_.Path());
  EXPECT_EQ(LinesWith(log, "cannot be written").size(), c.atStartup.empty() ? 0u : 1u);
  if (!c.atStartup.empty()) {
    EXPECT_EQ(store->Opening().cannotWrite, c.atStartup);
    EXPECT_FALSE(LinesWith(log, "cannot be written (" + c.atStartup + ")").empty());
  }
  if (!c.beforeOpening) StartFault();

  EXPECT_EQ(store->GetInt("CurrentLv"), 3);
  // Five operations on four keys: CurrentLv is written twice so that the checks below can tell one
  // warning per key from one per call, and 5 must win over 4.
  store->SetInt("CurrentLv", 4);
  store->SetInt("CurrentLv", 5);
  store->SetString("INVENTORY", "new");
  store->DeleteKey("Removed");
  store->SetFloat("ENEMIES_HEALTH_FACTOR", 2.f);

  // Reads see what was written.
  EXPECT_EQ(store->GetInt("CurrentLv"), 5);
  EXPECT_EQ(store->GetString("INVENTORY"), "new");
  EXPECT_FALSE(store->HasKey("Removed"));
  EXPECT_EQ(store->GetFloat("ENEMIES_HEALTH_FACTOR"), 2.f);
  // The value is held as a Float, so reading it as an Int gives the caller's default, not a
  // converted 2.
  EXPECT_EQ(store->GetInt("ENEMIES_HEALTH_FACTOR", -1), -1);
  EXPECT_EQ(store->List(),
            (std::vector<PreferenceEntry>{{"CurrentLv", PreferenceType::Int, "5"},
                                          {"ENEMIES_HEALTH_FACTOR", PreferenceType::Float, "2"},
                                          {"INVENTORY", PreferenceType::String, "new"}}));

  // One warning per key, with the reason.
  for (const char* key : {"\"CurrentLv\"", "\"INVENTORY\"", "\"Removed\"", "\"ENEMIES_HEALTH_FACTOR\""}) {
    const std::vector<std::string> warnings = LinesWith(log, std::string("could not write ") + key);
    ASSERT_EQ(warnings.size(), 1u) << key;
    EXPECT_EQ(warnings[0].rfind("Warning: ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("(" + c.reason + ")"), std::string::npos) << warnings[0];
  }
  EXPECT_FALSE(store->RetryDeferredWrites());
  {
    // A second store on the same folder does not see the first one's pending writes, so it shows
    // what is on disk; its scope closes it before the fault ends.
    SqlitePreferenceStore saved(dir_.Path());
    EXPECT_EQ(saved.GetInt("CurrentLv"), 3) << "the saved value stays until the new one lands";
  }

  EndFault();
  // The read-only case expects false here: that store was opened while the file was read-only, and
  // its writes stay pending even after the fault is cleared.
  EXPECT_EQ(store->RetryDeferredWrites(), c.landsOnceFixed);
  if (c.landsOnceFixed) {
    EXPECT_EQ(LinesWith(log, "\"CurrentLv\" is written now").size(), 1u);
  }
  // Closing the store reports what is still pending. In the read-only case that one loss line also
  // contains "could not write", which makes 4 + 1 = 5.
  store.reset();
  if (!c.landsOnceFixed) {
    EXPECT_EQ(LinesWith(log, "could not write").size(), 5u) << "the four keys, and the loss when closing";
    const std::vector<std::string> loss = LinesWith(log, "before closing");
    ASSERT_EQ(loss.size(), 1u);
    EXPECT_EQ(loss[0].rfind("Error: ", 0), 0u) << loss[0];
    EXPECT_NE(loss[0].find("\"CurrentLv\""), std::string::npos) << loss[0];
  }

  SqlitePreferenceStore reopened(dir_.Path());
  if (c.landsOnceFixed) {
    EXPECT_EQ(reopened.GetInt("CurrentLv"), 5);
    EXPECT_EQ(reopened.GetString("INVENTORY"), "new");
    EXPECT_FALSE(reopened.HasKey("Removed"));
    EXPECT_EQ(reopened.GetFloat("ENEMIES_HEALTH_FACTOR"), 2.f);
  } else {
    EXPECT_EQ(reopened.GetInt("CurrentLv"), 3);
    EXPECT_EQ(reopened.GetString("INVENTORY"), "old");
    EXPECT_TRUE(reopened.HasKey("Removed"));
  }
}

// The two lock rows use Fault::None, which sends StartFault to the locker. ReadOnlyFile is the one
// row with a startup message and no landing. GoogleTest builds test names from the name field, so
// names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaultTest,
    testing::Values(FaultCase{"LockedByAnotherProgram", FaultyDisk::Fault::None, false,
                              "another program holds the store locked", "", true},
                    FaultCase{"LockedWhenTheGameStarts", FaultyDisk::Fault::None, true,
                              "another program holds the store locked", "", true},
                    FaultCase{"DiskFull", FaultyDisk::Fault::Full, false, "the disk is full", "", true},
                    FaultCase{"ReadOnlyFile", FaultyDisk::Fault::ReadOnly, true,
                              "the file or its folder is read-only", "the file is read-only", false}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(StoreFault, TheNextFrameWritesWhatALockHeldBack) {
  test::TempDir dir;
  CapturedLog log;
  SqlitePreferenceStore store(dir.Path());
  Scene scene;
  AttachPreferenceStore(scene, store);
  EXPECT_EQ(&scene.Systems().Resolve<PreferenceStore>(), &store);
  Locker locker(store.FilePath());
  store.SetInt("CurrentLv", 8);
  scene.RunFrame();
  locker.Release();
  scene.RunFrame();

  // Opened while the first store is still open, so an 8 here was written by the second frame and
  // not by closing.
  SqlitePreferenceStore other(dir.Path());
  EXPECT_EQ(other.GetInt("CurrentLv"), 8);
  EXPECT_EQ(LinesWith(log, "\"CurrentLv\" is written now").size(), 1u);
}

TEST(StoreFault, WritesLandAtCloseWhenTheStoreAllowsByThen) {
  test::TempDir dir;
  CapturedLog log;
  {
    SqlitePreferenceStore store(dir.Path());
    // Declared after the store, so it is destroyed first and its connection is gone when the store
    // closes. No retry or frame runs in between, which leaves the store's destructor to write the
    // 70.
    Locker locker(store.FilePath());
    store.SetInt("MoneyAmount", 70);
    locker.Release();
  }
  EXPECT_EQ(LinesWith(log, "\"MoneyAmount\" is written now").size(), 1u);
  SqlitePreferenceStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("MoneyAmount"), 70);
}

TEST(StoreFault, ADeletionOfEveryKeyWaitsInOrderWithTheWritesAfterIt) {
  test::TempDir dir;
  CapturedLog log;
  FaultyDisk disk;
  SqlitePreferenceStore store(dir.Path());
  store.SetInt("CurrentLv", 7);
  store.SetInt("MoneyAmount", 9);
  disk.Set(FaultyDisk::Fault::Full);
  // The deletion must reach the disk before the write that follows it. Swapped, they would leave
  // an empty store; with the deletion dropped, CurrentLv 7 would still be there beside MoneyAmount
  // 1.
  store.DeleteAll();
  store.SetInt("MoneyAmount", 1);
  EXPECT_FALSE(store.HasKey("CurrentLv"));
  EXPECT_EQ(store.List(), (std::vector<PreferenceEntry>{{"MoneyAmount", PreferenceType::Int, "1"}}));
  EXPECT_EQ(LinesWith(log, "could not write the deletion of every key now (the disk is full)").size(), 1u);

  disk.Set(FaultyDisk::Fault::None);
  EXPECT_TRUE(store.RetryDeferredWrites());
  SqlitePreferenceStore reopened(dir.Path());
  EXPECT_EQ(reopened.List(), (std::vector<PreferenceEntry>{{"MoneyAmount", PreferenceType::Int, "1"}}));
}

}  // namespace
}  // namespace fl
