/*
 * Checks the row of stage marks and the caption shown during a level. StartLevel makes the display
 * build its marks from the stage names, and stage completion messages then move them on. The tests
 * read each mark's state from the sprite it shows, where 0 is ahead, 1 is current and 2 is done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/ui/level_progress_display.hpp"
#include "game/ui/sprite_progress_item.hpp"
#include "tests/game_ui/ui_scene.hpp"

namespace fl::test {
namespace {

constexpr const char* kProgress = "Ui Container/Safe Area/Fight Screen/Progress";

class ProgressDisplayTest : public UiScene {
 protected:
  // Looks the list up on each call, so the tests see the marks of the level now running and not
  // those of an earlier one.
  const std::vector<SpriteProgressItem*>& Items() {
    return ComponentAt<LevelProgressDisplay>(kProgress).Items();
  }
  void Complete(int stage) {
    Bus().Publish(GameMessages::LevelStageCompletedNotification{stage, nullptr, true});
  }
  // The sprite index each item shows.
  std::vector<int> States() {
    std::vector<int> states;
    for (SpriteProgressItem* item : Items()) {
      const auto& sprites = item->sprites;
      const auto shown = item->image->GetSprite();
      // Stays at -1 when the sprite shown is not in the item's list, so such a mark fails the
      // comparison.
      int index = -1;
      for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i] == shown) index = static_cast<int>(i);
      }
      states.push_back(index);
    }
    return states;
  }
};

TEST_F(ProgressDisplayTest, EnemyChestAndBossStagesGetAMarkEach) {
  StartLevel({"start", "enemy", "chest", "enemy", "boss", "end"});
  ASSERT_EQ(Items().size(), 4u);
  std::vector<int> indices;
  // The start and end stages get no mark, but the marks keep the stage's index in the whole level,
  // so the first one has 1, not 0.
  for (SpriteProgressItem* item : Items()) indices.push_back(item->StageIndex);
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ComponentAt<UiText>(std::string(kProgress) + "/Caption").Text(), "Level 3");
  EXPECT_FALSE(Items()[0]->additionalImage->Enabled());
  EXPECT_TRUE(Items()[1]->additionalImage->Enabled());
  EXPECT_TRUE(Items()[3]->additionalImage->Enabled());
  Complete(2);
  // Completing stage 2 also marks stage 1 as done, makes stage 3 current and leaves stage 4 ahead.
  EXPECT_EQ(States(), (std::vector<int>{2, 2, 1, 0}));
}

// The level's processing runs the start stage inside its own answer to the level start, before the display
// has built its marks.
TEST_F(ProgressDisplayTest, AStageCompletedBeforeTheMarksWereBuiltStillShows) {
  Complete(0);
  StartLevel({"start", "enemy", "enemy", "end"});
  // Stage 0 has no mark of its own; its completion shows in the mark of stage 1 being current. Had
  // the early message been lost, both marks would be 0.
  EXPECT_EQ(States(), (std::vector<int>{1, 0}));
}

TEST_F(ProgressDisplayTest, TheNextLevelStartsFromNothingDone) {
  StartLevel({"start", "enemy", "enemy", "end"});
  Complete(2);
  FinishLevel();
  StartLevel({"start", "enemy", "enemy", "end"});
  // Both marks were done in the level before. They go back to 0, with none current, because the
  // new level's start stage has not been completed yet.
  EXPECT_EQ(States(), (std::vector<int>{0, 0}));
  EXPECT_TRUE(Shown(kProgress));
}

TEST_F(ProgressDisplayTest, ABonusLevelIsCaptionedAsSuch) {
  StartLevel({"start", "enemy", "end"}, LevelTypes::BONUS);
  EXPECT_EQ(ComponentAt<UiText>(std::string(kProgress) + "/Caption").Text(), "BONUS");
}

}  // namespace
}  // namespace fl::test
