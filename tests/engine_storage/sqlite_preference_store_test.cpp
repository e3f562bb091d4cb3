/*
 * Checks what is particular to the SQLite store: where its file lies, that values last, that two
 * connections share them, and how it treats a file it cannot use. A file with damaged content or
 * an unexpected prefs table is moved aside together with its side files, a warning is logged and
 * an empty store takes its place. A path that cannot be opened at all is left as it is and
 * reported with PreferenceStoreError. The tests prepare the bad file first, then open the store
 * and compare what is on disk.
 */
#include "engine/storage/sqlite_preference_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/sqlite_database.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a store opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size is checked first because the subtraction is unsigned: for a shorter text it would
  // wrap to a huge position and compare would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The moved-aside main files (not their side files) in `dir`.
std::vector<std::filesystem::path> BrokenFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // A moved side file keeps its ending after the new name, so it has the same beginning as the
    // main file and must be filtered out by its end.
    if (name.rfind("prefs.sqlite3.broken-", 0) == 0 && !EndsWith(name, "-wal") && !EndsWith(name, "-shm")) {
      found.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order, so a caller that expects several files has to sort.
  return found;
}

using test::CapturedLog;

TEST(SqlitePreferenceStore, CreatesTheDataDirectoryAndTheFile) {
  test::TempDir dir;
  SqlitePreferenceStore store(dir.Path() / "a" / "b");
  EXPECT_EQ(store.FilePath(), dir.Path() / "a" / "b" / "prefs.sqlite3");
  EXPECT_TRUE(std::filesystem::is_regular_file(store.FilePath()));
}

TEST(SqlitePreferenceStore, ValuesSurviveReopening) {
  test::TempDir dir;
  {
    // The inner scope closes this store before the next one opens, so the values checked below
    // come from the file.
    SqlitePreferenceStore store(dir.Path());
    store.SetInt("CurrentLv", 12);
    store.SetFloat("ENEMIES_HEALTH_FACTOR", 1.25f);
    store.SetString("INVENTORY", R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}"]})");
    store.SetInt("Deleted", 1);
    store.DeleteKey("Deleted");
  }
  SqlitePreferenceStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("CurrentLv"), 12);
  EXPECT_EQ(reopened.GetFloat("ENEMIES_HEALTH_FACTOR"), 1.25f);
  EXPECT_EQ(reopened.GetString("INVENTORY"), R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}"]})");
  EXPECT_FALSE(reopened.HasKey("Deleted"));
}

TEST(SqlitePreferenceStore, TwoConnectionsSeeEachOthersWrites) {
  test::TempDir dir;
  // Both stores stay open at once. The last check fails if a store answers from its own earlier
  // write of 10 and does not see the 99 written by the other.
  SqlitePreferenceStore game(dir.Path());
  SqlitePreferenceStore tool(dir.Path());
  game.SetInt("MoneyAmount", 10);
  EXPECT_EQ(tool.GetInt("MoneyAmount"), 10);
  tool.SetInt("MoneyAmount", 99);
  EXPECT_EQ(game.GetInt("MoneyAmount"), 99);
}

TEST(SqlitePreferenceStore, RunsInWalMode) {
  test::TempDir dir;
  SqlitePreferenceStore store(dir.Path());
  sqlite::Database probe(store.FilePath());
  EXPECT_EQ(probe.ExecuteScalar("PRAGMA journal_mode"), "wal");
}

// A store file with a few pages of content, for damaging.
std::string ValidStoreBytes(const std::filesystem::path& scratch) {
  {
    // The store must close before the file is read: when the last connection closes, SQLite copies
    // the write-ahead log into the main file.
    SqlitePreferenceStore store(scratch);
    for (int i = 0; i < 40; ++i) store.SetString("key" + std::to_string(i), std::string(2000, 'a' + i % 26));
  }
  return ReadBytes(scratch / "prefs.sqlite3");
}

struct BrokenCase {
  std::string name;
  // Leaves a damaged store at `file`. `scratch` is a separate directory for building a valid store
  // first, so that nothing from that work ends up beside the file under test.
  std::function<void(const std::filesystem::path& file, const std::filesystem::path& scratch)> damage;
};
void PrintTo(const BrokenCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name);
}

class BrokenStoreFileTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenStoreFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  test::TempDir dir;
  test::TempDir scratch;
  const std::filesystem::path file = dir.Path() / "prefs.sqlite3";
  GetParam().damage(file, scratch.Path());
  // Read before the store opens, because opening moves the file away.
  const std::string damagedBytes = ReadBytes(file);

  // Installed before the first open to catch its warning. It also covers the reopening, so the
  // single message expected below shows that the replacement file was accepted without complaint.
  CapturedLog log;
  {
    SqlitePreferenceStore store(dir.Path());
    EXPECT_TRUE(store.List().empty());
    store.SetInt("CurrentLv", 2);
  }
  SqlitePreferenceStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("CurrentLv"), 2);

  const std::vector<std::filesystem::path> moved = BrokenFiles(dir.Path());
  ASSERT_EQ(moved.size(), 1u);
  // The file must be moved with its content unchanged, not repaired or rewritten.
  EXPECT_EQ(ReadBytes(moved[0]), damagedBytes);
  ASSERT_EQ(log.Texts().size(), 1u);
  EXPECT_EQ(log.Texts()[0].rfind("Warning: ", 0), 0u) << log.Texts()[0];
  EXPECT_NE(log.Texts()[0].find("moved it to " + moved[0].string()), std::string::npos) << log.Texts()[0];
}

// The first five cases damage the bytes of the file. The last four are valid databases whose prefs
// is not the expected table, so they are found only by looking at its structure.
INSTANTIATE_TEST_SUITE_P(
    Damages, BrokenStoreFileTest,
    testing::Values(BrokenCase{"GarbageBytes",
                               [](const std::filesystem::path& file, const std::filesystem::path&) {
                                 // The same bytes on every run, repeating after 251 because 251 is
                                 // prime and does not divide 7919.
                                 std::string garbage;
                                 for (int i = 0; i < 5000; ++i)
                                   garbage += static_cast<char>((i * 7919) % 251);
                                 WriteBytes(file, garbage);
                               }},
                    BrokenCase{"PlainText",
                               [](const std::filesystem::path& file, const std::filesystem::path&) {
                                 WriteBytes(file, "CurrentLv=3\nMoneyAmount=100\n");
                               }},
                    BrokenCase{"TruncatedToHalf",
                               [](const std::filesystem::path& file, const std::filesystem::path& scratch) {
                                 const std::string bytes = ValidStoreBytes(scratch);
                                 WriteBytes(file, bytes.substr(0, bytes.size() / 2));
                               }},
                    BrokenCase{"TruncatedInsideTheHeader",
                               [](const std::filesystem::path& file, const std::filesystem::path& scratch) {
                                 // An SQLite header is 100 bytes long, so 60 bytes end in the
                                 // middle of it.
                                 WriteBytes(file, ValidStoreBytes(scratch).substr(0, 60));
                               }},
                    BrokenCase{"PagesOverwritten",
                               [](const std::filesystem::path& file, const std::filesystem::path& scratch) {
                                 std::string bytes = ValidStoreBytes(scratch);
                                 // The first 4096 bytes, header included, stay intact, so the file
                                 // still looks like a database at its start and the damage lies
                                 // further in.
                                 for (std::size_t i = 4096; i < bytes.size(); i += 97)
                                   bytes[i] = static_cast<char>(0xA5);
                                 WriteBytes(file, bytes);
                               }},
                    BrokenCase{"TableWithOtherColumns",
                               [](const std::filesystem::path& file, const std::filesystem::path&) {
                                 sqlite::Database database(file);
                                 database.ExecuteScalar("CREATE TABLE prefs (name TEXT, score REAL)");
                               }},
                    BrokenCase{"TableWithAnExtraColumn",
                               [](const std::filesystem::path& file, const std::filesystem::path&) {
                                 sqlite::Database database(file);
                                 // The three expected columns are all there, so checking only for
                                 // their presence would accept this table.
                                 database.ExecuteScalar(
                                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value, extra)");
                               }},
                    BrokenCase{"KeyIsNotThePrimaryKey",
                               [](const std::filesystem::path& file, const std::filesystem::path&) {
                                 sqlite::Database database(file);
                                 // The column names are right, but without the primary key the
                                 // table could hold several rows for one key.
                                 database.ExecuteScalar("CREATE TABLE prefs (key TEXT, type INTEGER, value)");
                               }},
                    BrokenCase{"PrefsIsAView",
                               [](const std::filesystem::path& file, const std::filesystem::path&) {
                                 sqlite::Database database(file);
                                 // A view can offer the right column names, but SQLite does not
                                 // let plain inserts write to it.
                                 database.ExecuteScalar(
                                     "CREATE VIEW prefs AS SELECT 'k' AS key, 1 AS type, 2 AS value");
                               }}),
    test::ByName{});

TEST(SqlitePreferenceStore, SideFilesOfABrokenFileMoveWithIt) {
  test::TempDir dir;
  const std::filesystem::path file = dir.Path() / "prefs.sqlite3";
  WriteBytes(file, "not a database at all, just some text that is long enough to have a header");
  // SQLite finds a log by the name of its database, so one left behind would be taken as belonging
  // to the new prefs.sqlite3.
  WriteBytes(dir.Path() / "prefs.sqlite3-wal", "old log");
  WriteBytes(dir.Path() / "prefs.sqlite3-shm", "old index");

  CapturedLog log;
  SqlitePreferenceStore store(dir.Path());

  const std::vector<std::filesystem::path> moved = BrokenFiles(dir.Path());
  ASSERT_EQ(moved.size(), 1u);
  // The ending follows the complete new name of the main file, which is where SQLite looks for the
  // log of that database.
  EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "old log");
  // SQLite resets the shared-memory index when it opens a file; only its presence is kept.
  EXPECT_TRUE(std::filesystem::exists(moved[0].string() + "-shm"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.sqlite3-wal.broken"));
  store.SetInt("CurrentLv", 1);
  EXPECT_EQ(store.GetInt("CurrentLv"), 1);
}

TEST(SqlitePreferenceStore, KeepsEveryBrokenFileWhenItHappensAgain) {
  test::TempDir dir;
  CapturedLog log;
  for (int round = 0; round < 3; ++round) {
    // Overwrites the working store that the previous round left. The rounds follow one another at
    // once, so every moved file needs a name that is not yet taken.
    WriteBytes(dir.Path() / "prefs.sqlite3", "broken round " + std::to_string(round) + std::string(200, '#'));
    SqlitePreferenceStore store(dir.Path());
  }
  std::vector<std::string> contents;
  // Keeps the 14 characters of "broken round 0" and drops the padding.
  for (const auto& moved : BrokenFiles(dir.Path())) contents.push_back(ReadBytes(moved).substr(0, 14));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"broken round 0", "broken round 1", "broken round 2"}));
}

TEST(SqlitePreferenceStore, AnUnreachableFileIsLeftAloneAndReported) {
  test::TempDir dir;
  // A directory here is not a damaged store, so it must be neither moved nor replaced.
  std::filesystem::create_directory(dir.Path() / "prefs.sqlite3");

  EXPECT_THROW(SqlitePreferenceStore store(dir.Path()), PreferenceStoreError);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "prefs.sqlite3"));
  EXPECT_TRUE(BrokenFiles(dir.Path()).empty());
}

TEST(SqlitePreferenceStore, AnUncreatableDataDirectoryIsReported) {
  test::TempDir dir;
  // A regular file stands where a parent directory is needed, so the data directory cannot be
  // created. The caller must see this as the store's own error type.
  WriteBytes(dir.Path() / "file", "x");
  EXPECT_THROW(SqlitePreferenceStore store(dir.Path() / "file" / "data"), PreferenceStoreError);
}

}  // namespace
}  // namespace fl
