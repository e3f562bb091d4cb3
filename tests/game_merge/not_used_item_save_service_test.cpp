#include <gtest/gtest.h>

#include "game/core/game_level.hpp"
#include "game/levels/level_processing_data.hpp"
#include "game/merge/not_used_item_save_service.hpp"
#include "tests/game_merge/merge_fixture.hpp"

namespace fl::test {
namespace {

class NotUsedItemSaveServiceTest : public MergeFixture {
 protected:
  NotUsedItemSaveServiceTest() {
    Object& level = scene.CreateObject("Level");
    bus = &level.AddComponent<GameLevel>().MessagesBus();
    level.AddComponent<NotUsedItemSaveService>();
  }

  void PlayLevel(bool won, const std::vector<GameMessages::ItemMerged>& merges) {
    bus->Publish(GameMessages::LevelStartedNotification{});
    for (const auto& merge : merges) bus->Publish(merge);
    LevelProcessingData data;
    data.IsCompletedSuccessfully = won;
    bus->Publish(GameMessages::LevelProcessingFinished{&data});
  }

  MessageBus* bus = nullptr;
  const ItemObject& wood = Element("Wood");
  const ItemObject& stone = Element("Stone");
  const ItemObject& club = Kind("Club", true);
  const ItemObject& hammer = Kind("Hammer", true);
};

TEST_F(NotUsedItemSaveServiceTest, AFailedLevelMarksNothing) {
  PlayLevel(false, {{&wood, &stone, &hammer}});
  EXPECT_FALSE(wood.UsedBefore(store));
  EXPECT_FALSE(stone.UsedBefore(store));
}

TEST_F(NotUsedItemSaveServiceTest, AWonLevelMarksTheMergedElementsButNeverEquipment) {
  PlayLevel(true, {{&wood, &stone, &hammer}, {&club, &wood, &hammer}});
  EXPECT_TRUE(wood.UsedBefore(store));
  EXPECT_TRUE(stone.UsedBefore(store));
  EXPECT_FALSE(club.UsedBefore(store));
  EXPECT_FALSE(store.HasKey("Club_used"));
}

TEST_F(NotUsedItemSaveServiceTest, MergesOfAnEarlierLevelDoNotCountForTheNextOne) {
  PlayLevel(false, {{&wood, &wood, &club}});
  PlayLevel(true, {{&stone, &stone, &hammer}});
  EXPECT_FALSE(wood.UsedBefore(store));
  EXPECT_TRUE(stone.UsedBefore(store));
}

}  // namespace
}  // namespace fl::test
