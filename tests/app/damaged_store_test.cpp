// Each way the saved progress can be damaged or unreachable when the game starts: what the player or support
// is told, whether the game starts, and that nothing saved is lost.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "app/forgeline_main.hpp"
#include "app/game_session.hpp"
#include "app/paths.hpp"
#include "engine/storage/sqlite_preference_store.hpp"
#include "tests/engine_storage/store_locker.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/faulty_disk.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the comparison byte for byte. A file that cannot be opened reads as an empty
// string, so a missing file fails the comparison with its expected text instead of throwing.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store is closed when this returns, so the damage that follows meets a finished save. The two
// values are the ones ProgressIsKept expects; change them together.
void SaveProgress(const fs::path& dataDir) {
  SqlitePreferenceStore store(dataDir);
  store.SetInt("CurrentLv", 6);
  store.SetInt("MoneyAmount", 250);
}

// What a case leaves to check after the run: the state of the data folder that must be kept.
using Check = std::function<void(const fs::path& dataDir)>;

// Opens a new store on the folder, so the values come from what is on disk after the run and not
// from anything the game still holds.
void ProgressIsKept(const fs::path& dataDir) {
  SqlitePreferenceStore store(dataDir);
  EXPECT_EQ(store.GetInt("CurrentLv"), 6);
  EXPECT_EQ(store.GetInt("MoneyAmount"), 250);
}

struct DamageCase {
  // Becomes the suffix of the test's name, so it must be unique among the cases and made of
  // letters and digits, as GoogleTest requires.
  std::string name;
  // Damages the data folder (or the disk under it) and returns what must survive the run.
  std::function<Check(const fs::path& dataDir, test::FaultyDisk& disk)> damage;
  int exitCode;         // 0: the game starts
  std::string message;  // in what the game logs or prints
};

class DamagedStoreTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreTest, SaysWhatHappenedStartsOrRefusesAndLosesNothing) {
  const DamageCase& c = GetParam();
  test::TempDir temp;
  // Not created here: a case may make it a folder, or put a plain file in its place.
  const fs::path dataDir = temp.Path() / "saves";
  test::FaultyDisk disk;
  // The returned check also owns whatever the damage needs during the run, such as a held lock.
  // Being declared after the temp folder, it is destroyed before it.
  const Check check = c.damage(dataDir, disk);

  test::CapturedLog log;
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline({"--headless", "--frames", "3", "--data-dir", dataDir.string()}, out, err),
            c.exitCode)
      << err.str();
  // The message may arrive on the error stream or in the log, so both are joined and searched as
  // one text. Standard output is not searched.
  std::string said = err.str();
  for (const std::string& line : log.Texts()) said += line + "\n";
  EXPECT_NE(said.find(c.message), std::string::npos) << said;

  // The fault must be lifted first, because the check may open the store itself and should judge
  // the saved data, not the faulty disk.
  disk.Set(test::FaultyDisk::Fault::None);
  check(dataDir);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreTest,
    testing::Values(DamageCase{"UnreadableStoreIsMovedAside",
                               [](const fs::path& dataDir, test::FaultyDisk&) -> Check {
                                 fs::create_directories(dataDir);
                                 // The temporary stream closes at the end of the statement, so the
                                 // text is on disk before the game opens it.
                                 std::ofstream(dataDir / SqlitePreferenceStore::kFileName)
                                     << "CurrentLv=6 MoneyAmount=250";
                                 return [](const fs::path& dir) {
                                   // Starts false, so a folder with no moved-aside file fails the
                                   // check.
                                   bool kept = false;
                                   for (const auto& entry : fs::directory_iterator(dir)) {
                                     const std::string name = entry.path().filename().string();
                                     // Only the start of the new name is fixed here. SQLite's side
                                     // files share it: "prefs.sqlite3.broken-1" would be compared,
                                     // "prefs.sqlite3.broken-1-wal" skipped. Without the skip, a
                                     // side file visited later would overwrite the result.
                                     if (name.starts_with("prefs.sqlite3.broken-") &&
                                         !name.ends_with("-wal") && !name.ends_with("-shm")) {
                                       kept = ReadBytes(entry.path()) == "CurrentLv=6 MoneyAmount=250";
                                     }
                                   }
                                   EXPECT_TRUE(kept) << "the damaged file is kept as it was";
                                 };
                               },
                               0, "was unreadable"},
                    DamageCase{"ReadOnlyStoreStartsAndSaysSo",
                               [](const fs::path& dataDir, test::FaultyDisk& disk) -> Check {
                                 SaveProgress(dataDir);
                                 // Set only after the progress is saved, since saving needs a
                                 // writable disk.
                                 disk.Set(test::FaultyDisk::Fault::ReadOnly);
                                 return ProgressIsKept;
                               },
                               0, "cannot be written (the file is read-only)"},
                    DamageCase{"LockedStoreStarts",
                               [](const fs::path& dataDir, test::FaultyDisk&) -> Check {
                                 SaveProgress(dataDir);
                                 // Shared because std::function needs a copyable callable. The
                                 // lambda's copy keeps the locker alive, and so the store locked,
                                 // while the game runs.
                                 auto locker = std::make_shared<test::StoreLocker>(
                                     dataDir / SqlitePreferenceStore::kFileName);
                                 return [locker](const fs::path& dir) {
                                   // Released before the progress is read back, so the check's own
                                   // store does not meet the lock.
                                   locker->Release();
                                   ProgressIsKept(dir);
                                 };
                               },
                               0, ""},
                    DamageCase{"StoreThatIsAFolderRefuses",
                               [](const fs::path& dataDir, test::FaultyDisk&) -> Check {
                                 // A folder takes the store's file name, and its parent, the data
                                 // folder, is created along with it.
                                 fs::create_directories(dataDir / SqlitePreferenceStore::kFileName);
                                 return [](const fs::path& dir) {
                                   EXPECT_TRUE(fs::is_directory(dir / SqlitePreferenceStore::kFileName));
                                 };
                               },
                               1, "forgeline: preference store: "},
                    DamageCase{"DataFolderThatIsAFileRefuses",
                               [](const fs::path& dataDir, test::FaultyDisk&) -> Check {
                                 std::ofstream(dataDir) << "not a folder";
                                 return [](const fs::path& dir) {
                                   // Here the path is the file itself, which must still hold its
                                   // text after the refused start.
                                   EXPECT_EQ(ReadBytes(dir), "not a folder");
                                 };
                               },
                               1, "forgeline: filesystem error: cannot create directories"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Drives a session directly instead of the whole program, so the scene and the store's opening
// report can be inspected afterwards.
TEST(DamagedStore, TheGameShowsTheNoticeNamingWhereTheDamagedFileWasKept) {
  test::TempDir temp;
  std::ofstream(temp.Path() / SqlitePreferenceStore::kFileName) << "damaged";
  test::CapturedLog log;
  GameSession session(ResolveContentDir(std::nullopt), temp.Path(), std::nullopt);
  ASSERT_TRUE(session.RunUntilGameplay(600));
  const fs::path keptAt = session.Preferences().Opening().movedAsideTo;
  EXPECT_EQ(ReadBytes(keptAt), "damaged");
  bool shown = false;
  // Looks only at direct children of the root objects; a notice placed deeper, or as a root, would
  // not be found.
  for (Object* root : session.GetScene().RootObjects()) {
    for (Transform* child : root->GetTransform().Children()) {
      shown = shown || child->GetObject().Name() == "Saved Progress Notice";
    }
  }
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace fl::app
