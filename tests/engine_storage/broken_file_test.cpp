/*
 * Tests moving a damaged database file out of the way under a new name that carries the time of
 * the move. Each test works in its own temporary directory and passes a fixed time, so the
 * resulting names can be written out exactly. Short texts in the files serve as identity marks:
 * reading them back shows which file ended up where and that nothing was overwritten.
 */
#include "engine/storage/broken_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// 2024-01-02 03:04:05 UTC.
const std::chrono::system_clock::time_point kWhen = std::chrono::system_clock::from_time_t(1704164645);

void Touch(const std::filesystem::path& file, const std::string& content) {
  std::ofstream(file) << content;
}

// Reads the first line only, which is enough for the one-line marks used here. A file that cannot
// be opened gives an empty string, so a missing file fails the comparison.
std::string Read(const std::filesystem::path& file) {
  std::string content;
  std::getline(std::ifstream(file), content);
  return content;
}

struct NamingCase {
  std::string name;
  std::vector<std::string> existing;  // names taken before the move
  std::string expected;               // the file's new name
};
void PrintTo(const NamingCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "existing", c.existing, "expected", c.expected);
}

class MoveAsideNamingTest : public testing::TestWithParam<NamingCase> {};

TEST_P(MoveAsideNamingTest, PicksAFreeNameAndOverwritesNothing) {
  test::TempDir dir;
  const std::filesystem::path file = dir.Path() / "prefs.sqlite3";
  Touch(file, "broken");
  // Each earlier file holds its own name, so the check at the end notices if the move replaced or
  // swapped any of them.
  for (const std::string& name : GetParam().existing) Touch(dir.Path() / name, "earlier " + name);

  const std::filesystem::path moved = MoveAsideBrokenFile(file, kWhen);

  EXPECT_EQ(moved, dir.Path() / GetParam().expected);
  EXPECT_EQ(Read(moved), "broken");
  EXPECT_FALSE(std::filesystem::exists(file));
  for (const std::string& name : GetParam().existing) EXPECT_EQ(Read(dir.Path() / name), "earlier " + name);
}

// The first choice is the plain time stamp; further ones count up from 2. In the last case only a
// -wal file has the stamped name, yet that name counts as taken, because a side file moved along
// later would land on it.
INSTANTIATE_TEST_SUITE_P(Names, MoveAsideNamingTest,
                         testing::Values(NamingCase{"FirstTime", {}, "prefs.sqlite3.broken-20240102-030405"},
                                         NamingCase{"SameSecond",
                                                    {"prefs.sqlite3.broken-20240102-030405"},
                                                    "prefs.sqlite3.broken-20240102-030405-2"},
                                         NamingCase{"ThirdInASecond",
                                                    {"prefs.sqlite3.broken-20240102-030405",
                                                     "prefs.sqlite3.broken-20240102-030405-2"},
                                                    "prefs.sqlite3.broken-20240102-030405-3"},
                                         NamingCase{"OnlyASideFileHasTheName",
                                                    {"prefs.sqlite3.broken-20240102-030405-wal"},
                                                    "prefs.sqlite3.broken-20240102-030405-2"}),
                         test::ByName{});

TEST(MoveAsideBrokenFile, TakesTheSideFilesAlong) {
  test::TempDir dir;
  const std::filesystem::path file = dir.Path() / "prefs.sqlite3";
  Touch(file, "main");
  Touch(dir.Path() / "prefs.sqlite3-wal", "log");
  Touch(dir.Path() / "prefs.sqlite3-shm", "index");

  const std::filesystem::path moved = MoveAsideBrokenFile(file, kWhen);

  // SQLite finds its log and index by the main file's name plus a suffix, so they must take the
  // new name too. A log left behind would sit beside the next database created under the old name.
  EXPECT_EQ(Read(moved.string() + "-wal"), "log");
  EXPECT_EQ(Read(moved.string() + "-shm"), "index");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.sqlite3-wal"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.sqlite3-shm"));
}

TEST(MoveAsideBrokenFile, AMissingFileIsAnError) {
  test::TempDir dir;
  // Nothing to move is reported by an exception, so a caller cannot mistake it for a completed
  // move.
  EXPECT_THROW(MoveAsideBrokenFile(dir.Path() / "prefs.sqlite3", kWhen), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace fl
