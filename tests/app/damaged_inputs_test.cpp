/*
 * Feeds damaged saves, remote configuration and content to the whole program and checks how each
 * is handled. Bad saves or remote values must not stop the game: it exits with 0, reports the
 * problem and leaves the stored values in place. Bad content must stop it with code 2 and the name
 * of the broken file, both in validate-content and in a normal start. Each test prepares its own
 * temporary folder before the run and looks at the messages, and for saves at the store,
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/forgeline_main.hpp"
#include "engine/storage/sqlite_preference_store.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/source_dir.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

// Enough frames for the advertising service to initialise and the gameplay scene to start.
constexpr const char* kFrames = "90";

// The brackets balance, so Nested(2) is "[[]]", valid JSON whose only trouble is its depth.
std::string Nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// Replaces the whole file; the folder must already exist, because a file stream does not create
// one.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Everything the run logged and wrote to its error stream, one line each.
std::string Messages(const test::CapturedLog& log, const std::ostringstream& err) {
  // Searching both sources together lets a row expect its message without saying which of them
  // carries it.
  std::string text = err.str();
  for (const auto& [level, line] : log.Lines()) text += line + "\n";
  return text;
}

// Damaged saved progress or remote configuration: the game still starts, says what it did, and keeps what
// was stored.
struct DamagedSave {
  const char* name;
  // Unset fields here mean that the value is not stored, or for the level that 3 is stored, and
  // the later check on it is skipped.
  std::optional<std::string> inventory;
  std::optional<int> currentLevel;
  std::optional<std::string> remoteConfig;
  std::string message;
  // May be true only in a row that sets an inventory, since the test then reads that text to
  // compare it with the backup.
  bool inventoryBackedUp;
};

class DamagedSaveTest : public testing::TestWithParam<DamagedSave> {};

// The store is filled first, then the game runs on the same folder, and a new store object reads
// back what the run left behind.
TEST_P(DamagedSaveTest, TheGameStartsSaysWhatItDidAndLosesNothing) {
  const DamagedSave& c = GetParam();
  test::TempDir temp;
  const std::filesystem::path dataDir = temp.Path() / "saves";
  std::filesystem::create_directories(dataDir);
  {
    // The inner block ends this store's lifetime before the game opens the same folder.
    SqlitePreferenceStore store(dataDir);
    if (c.inventory) store.SetString("INVENTORY", *c.inventory);
    // A returning player, so the first level does not start by itself.
    store.SetInt("CurrentLv", c.currentLevel.value_or(3));
  }
  std::vector<std::string> args = {"--headless", "--frames", kFrames, "--data-dir", dataDir.string()};
  if (c.remoteConfig) {
    WriteFile(temp.Path() / "remote.json", *c.remoteConfig);
    args.insert(args.end(), {"--remote-config", (temp.Path() / "remote.json").string()});
  }

  std::ostringstream out, err;
  // Has to exist before the run so that lines logged during it are collected.
  const test::CapturedLog log;
  EXPECT_EQ(RunForgeline(args, out, err), 0) << err.str();
  const std::string messages = Messages(log, err);
  EXPECT_NE(messages.find(c.message), std::string::npos) << messages;

  SqlitePreferenceStore store(dataDir);
  if (c.inventory) {
    EXPECT_EQ(store.GetString("INVENTORY"), *c.inventory) << "the stored text stays";
  }
  // Backup keys are matched by their prefix, as the rest of the key is not fixed here.
  std::vector<std::string> backups;
  for (const PreferenceEntry& entry : store.List()) {
    if (entry.key.starts_with("INVENTORY_BACKUP_")) backups.push_back(entry.value);
  }
  if (c.inventoryBackedUp) {
    // Requires exactly one backup with the untouched text; a second copy would fail as well.
    EXPECT_EQ(backups, std::vector<std::string>{*c.inventory});
  } else {
    EXPECT_TRUE(backups.empty());
  }
  if (c.currentLevel) {
    // A level outside the range is replaced only for play: with -5 stored, the message says level
    // 0 is played, yet -5 must still be in the store.
    EXPECT_EQ(store.GetInt("CurrentLv"), *c.currentLevel);
  }
}

// Each row goes just past one limit. The two inventory stacks share an ArchetypeId and hold
// 2147483647 and 1, so their sum no longer fits a 32-bit signed integer. 1e309 exceeds the largest
// double, about 1.8e308. The remote chance 2147483647 fits an integer but not the range 0 to 100,
// so 100 is used. Only the inventory rows expect a backup.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedSaveTest,
    testing::Values(
        DamagedSave{"InventoryNested100000Deep", "{\"Data\":[" + Nested(100000) + "]}", std::nullopt,
                    std::nullopt, "nesting deeper than 256 levels", true},
        DamagedSave{"InventoryNumberBeyondDouble", R"({"Data":[],"Version":1e309})", std::nullopt,
                    std::nullopt, "the stored text is kept under INVENTORY_BACKUP_", true},
        DamagedSave{"InventoryStacksPastTheIntegerLimit",
                    R"({"Data":["{\"Count\":2147483647,\"ArchetypeId\":1542415879}",)"
                    R"("{\"Count\":1,\"ArchetypeId\":1542415879}"]})",
                    std::nullopt, std::nullopt, "the stored text is kept under INVENTORY_BACKUP_", true},
        DamagedSave{"LevelIndexAtTheIntegerLimit", std::nullopt, 2147483647, std::nullopt,
                    "The stored level index 2147483647 (\"CurrentLv\") is outside 0 to 2147483646", false},
        DamagedSave{"NegativeLevelIndex", std::nullopt, -5, std::nullopt, "level index 0 is played", false},
        DamagedSave{"RemoteFatalityChanceAtTheIntegerLimit", std::nullopt, std::nullopt,
                    R"({"values":{"FATALITY_CH":"2147483647"}})",
                    "Remote value FATALITY_CH = 2147483647 is outside 0 to 100; 100 is used", false},
        DamagedSave{"RemoteConfigurationNested100000Deep", std::nullopt, std::nullopt,
                    "{\"values\":{\"FATALITY_CH\":" + Nested(100000) + "}}", "remote.json", false},
        DamagedSave{"RemoteConfigurationNumberBeyondDouble", std::nullopt, std::nullopt,
                    R"({"values":{"FATALITY_CH":1e309}})", "1e309", false}),
    [](const testing::TestParamInfo<DamagedSave>& info) { return std::string(info.param.name); });

// Damaged content: the game refuses to start and names each broken file.
struct DamagedContent {
  const char* name;
  const char* file;  // below content/
  std::string text;
  std::string message;
};

// Gives each case its own copy of the shipped content, so damaging a file never touches the source
// folder.
class DamagedContentTest : public testing::TestWithParam<DamagedContent> {
 protected:
  // The temp_ member is constructed before this body runs, so contentDir() can already be used
  // here.
  DamagedContentTest() {
    std::filesystem::copy(test::SourceDir() / "content", contentDir(),
                          std::filesystem::copy_options::recursive);
  }
  std::filesystem::path contentDir() const { return temp_.Path() / "content"; }
  std::string dataDir() const { return (temp_.Path() / "saves").string(); }

 private:
  test::TempDir temp_;
};

TEST_P(DamagedContentTest, TheGameRefusesToStartAndValidationNamesTheFile) {
  const DamagedContent& c = GetParam();
  WriteFile(contentDir() / c.file, c.text);
  // Joins the file and the reason in one string, so a message that names the wrong file does not
  // match.
  const std::string expected = std::string("content/") + c.file + ": " + c.message;

  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline({"--data-dir", dataDir(), "validate-content", contentDir().string()}, out, err), 2);
  EXPECT_NE(err.str().find(expected), std::string::npos) << err.str();

  // A second run with its own streams proves that the normal start makes the same check and does
  // not rely on validate-content having been run.
  std::ostringstream playOut, playErr;
  EXPECT_EQ(RunForgeline(
                {"--headless", "--frames", "1", "--content", contentDir().string(), "--data-dir", dataDir()},
                playOut, playErr),
            2);
  EXPECT_NE(playErr.str().find(expected), std::string::npos) << playErr.str();
  EXPECT_NE(playErr.str().find("the game cannot start"), std::string::npos);
}

// The column follows from the text: {"behaviours": takes 14 characters, and the object is itself
// level 1. The 255th bracket therefore opens level 256, which is still allowed, and the 256th
// opens level 257 at column 14 + 256 = 270.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedContentTest,
    testing::Values(DamagedContent{"Nested100000Deep", "items/Lucky Coin Perk.json",
                                   "{\"behaviours\":" + Nested(100000) + "}",
                                   "invalid JSON: nesting deeper than 256 levels at line 1, column 270"},
                    DamagedContent{"NumberBeyondDouble", "items/Lucky Coin Perk.json",
                                   R"({"archetypeId":1e309})",
                                   "invalid JSON: number overflow parsing '1e309'"}),
    [](const testing::TestParamInfo<DamagedContent>& info) { return std::string(info.param.name); });

// Two files are broken in different ways, so finding both messages shows that the check goes on
// after the first bad file. The negative -1e309 also covers overflow below the double range.
TEST(DamagedContent, EveryBrokenFileIsReported) {
  test::TempDir temp;
  const std::filesystem::path content = temp.Path() / "content";
  std::filesystem::copy(test::SourceDir() / "content", content, std::filesystem::copy_options::recursive);
  WriteFile(content / "items/Lucky Coin Perk.json", "{\"behaviours\":" + Nested(100000) + "}");
  WriteFile(content / "items/Iron Skin Perk.json", R"({"archetypeId":-1e309})");
  std::ostringstream out, err;
  EXPECT_EQ(RunForgeline({"validate-content", content.string()}, out, err), 2);
  EXPECT_NE(err.str().find("content/items/Lucky Coin Perk.json: invalid JSON: nesting deeper"),
            std::string::npos)
      << err.str();
  EXPECT_NE(
      err.str().find("content/items/Iron Skin Perk.json: invalid JSON: number overflow parsing '-1e309'"),
      std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace fl::app
