/*
 * Checks the notice that tells the player where a damaged save file was kept, and the path
 * wrapping it uses. Some tests show the notice directly with a fixed path; others go through
 * ShowSavedProgressNoticeIfDamaged, which decides from the preference store bound in the scene.
 * The last one puts a store over a broken file in place of the fixture's store. WrapPath is also
 * tested alone with small widths.
 */
#include "game/ui/saved_progress_notice.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/scene/object.hpp"
#include "engine/storage/sqlite_preference_store.hpp"
#include "engine/ui/ui_text.hpp"
#include "tests/game_ui/ui_scene.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {
namespace {

constexpr const char* kNotice = "Saved Progress Notice";
constexpr const char* kPlayButton = "Ui Container/Safe Area/Main Menu/Play Button";
const std::filesystem::path kKeptAt =
    "/home/player/.local/share/forgeline/prefs.sqlite3.broken-20261225-031500";

// Looks at direct children only. An object that is waiting to be destroyed may still be in the
// list, so it counts as gone.
bool HasChild(Object& root, const std::string& name) {
  for (Transform* child : root.GetTransform().Children()) {
    if (child->GetObject().Name() == name && !child->GetObject().DestroyPending()) return true;
  }
  return false;
}

class SavedProgressNoticeTest : public UiScene {};

TEST_F(SavedProgressNoticeTest, NamesWhereTheDamagedFileWasKept) {
  SavedProgressNotice::Show(*canvas_, kKeptAt);
  const std::string shown = ComponentAt<UiText>(std::string(kNotice) + "/Panel/Path").Text();
  std::string joined = shown;
  // Wrapping may only add line breaks: with them removed, the text has to equal the path character
  // for character.
  std::erase(joined, '\n');
  EXPECT_EQ(joined, kKeptAt.string());
  EXPECT_NE(shown.find('\n'), std::string::npos) << "a long path is wrapped to fit the panel";
  EXPECT_EQ(ComponentAt<UiText>(std::string(kNotice) + "/Panel/Title").Text(), "Saved progress was damaged");
}

TEST_F(SavedProgressNoticeTest, ATapClosesItAndReachesNothingBehindIt) {
  SavedProgressNotice::Show(*canvas_, kKeptAt);
  RunFrames(1);
  // The first click lands on the notice over the play button, closes it and starts nothing. The
  // same click again then has to reach the button, so the notice leaves nothing behind that blocks
  // input.
  Click(kPlayButton);
  RunFrames(1);
  EXPECT_FALSE(HasChild(*root_, kNotice));
  EXPECT_TRUE(posted_.startRequests.empty());

  Click(kPlayButton);
  EXPECT_EQ(posted_.startRequests.size(), 1u);
}

TEST_F(SavedProgressNoticeTest, IsNotShownWhenTheStoreOpenedUndamaged) {
  ShowSavedProgressNoticeIfDamaged(scene_);
  EXPECT_FALSE(HasChild(*root_, kNotice));
}

TEST_F(SavedProgressNoticeTest, IsShownWhenTheStoreMovedADamagedFileAside) {
  TempDir data;
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the store opens the file. It is not a SQLite database, which makes the store treat it as
  // damaged.
  std::ofstream(data.Path() / SqlitePreferenceStore::kFileName) << "CurrentLv=12, not a store at all";
  SqlitePreferenceStore damaged(data.Path());
  // The scene reads this store for the test's length only; the fixture's own comes back after.
  struct StoreSwap {
    di::Container& systems;
    PreferenceStore& original;
    PreferenceStore& replacement;
    StoreSwap(di::Container& s, PreferenceStore& o, PreferenceStore& r)
        : systems(s), original(o), replacement(r) {
      // The old store is unbound before the new one is bound, so the two are never bound for the
      // same type at once.
      systems.Unbind<PreferenceStore>(original);
      systems.Bind<PreferenceStore>(replacement);
    }
    // Runs even when the ASSERT below leaves the test early. The swap is declared after the
    // damaged store and the folder, so it is destroyed first, and the scene has its own store back
    // before those two go.
    ~StoreSwap() {
      systems.Unbind<PreferenceStore>(replacement);
      systems.Bind<PreferenceStore>(original);
    }
  } swap(scene_.Systems(), store_, damaged);
  ShowSavedProgressNoticeIfDamaged(scene_);

  ASSERT_TRUE(HasChild(*root_, kNotice));
  std::string shown = ComponentAt<UiText>(std::string(kNotice) + "/Panel/Path").Text();
  std::erase(shown, '\n');
  EXPECT_EQ(shown, damaged.Opening().movedAsideTo.string());
  // The notice must name a file that really exists, not just repeat what the store reports.
  EXPECT_TRUE(std::filesystem::exists(shown));
}

struct WrapCase {
  // Passed to GoogleTest unchanged as the test name, so it may hold only letters, digits and
  // underscores.
  std::string name;
  std::string path;
  std::size_t maxChars;
  std::string wrapped;
};

class WrapPathTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapPathTest, BreaksAfterSlashesWherePossible) {
  EXPECT_EQ(WrapPath(GetParam().path, GetParam().maxChars), GetParam().wrapped);
}

// The limit counts the slash at the end of a line: "/aaaa/bbbb/" is exactly 11 characters, so the
// break comes after it. In "/abcdefghij" the only slash is the leading one, which is not used as a
// break, so the name is cut every 4 characters. A path of exactly the limit stays on one line.
INSTANTIATE_TEST_SUITE_P(Paths, WrapPathTest,
                         testing::Values(WrapCase{"Short", "/data/prefs", 20, "/data/prefs"},
                                         WrapCase{"AtSlashes", "/aaaa/bbbb/cccc/dddd", 11,
                                                  "/aaaa/bbbb/\ncccc/dddd"},
                                         WrapCase{"LongName", "/abcdefghij", 4, "/abc\ndefg\nhij"},
                                         WrapCase{"Exact", "/abc/def", 8, "/abc/def"}),
                         [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fl::test
