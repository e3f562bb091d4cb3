/*
 * Plays whole levels over the level's message bus and then reads the used flags back from the
 * fixture's preference store. PlayLevel fixes the order: the start notification, the merges, then
 * the finish message that carries the outcome. The tests expect a flag for elements merged in a
 * won level, and none for equipment or for merges made in an earlier level.
 */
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
    Object& level = scene_.CreateObject("Level");
    bus_ = &level.AddComponent<GameLevel>().MessagesBus();
    level.AddComponent<NotUsedItemSaveService>();
  }

  void PlayLevel(bool won, const std::vector<GameMessages::ItemMerged>& merges) {
    bus_->Publish(GameMessages::LevelStartedNotification{});
    for (const auto& merge : merges) bus_->Publish(merge);
    LevelProcessingData data;
    data.IsCompletedSuccessfully = won;
    // The message points at a local, so the pointer is good only until this method returns.
    bus_->Publish(GameMessages::LevelProcessingFinished{&data});
  }

  MessageBus* bus_ = nullptr;
  const ItemObject& wood_ = Element("Wood");
  const ItemObject& stone_ = Element("Stone");
  const ItemObject& club_ = Kind("Club", true);
  const ItemObject& hammer_ = Kind("Hammer", true);
};

TEST_F(NotUsedItemSaveServiceTest, AFailedLevelMarksNothing) {
  PlayLevel(false, {{&wood_, &stone_, &hammer_}});
  EXPECT_FALSE(wood_.UsedBefore(store_));
  EXPECT_FALSE(stone_.UsedBefore(store_));
}

TEST_F(NotUsedItemSaveServiceTest, AWonLevelMarksTheMergedElementsButNeverEquipment) {
  PlayLevel(true, {{&wood_, &stone_, &hammer_}, {&club_, &wood_, &hammer_}});
  EXPECT_TRUE(wood_.UsedBefore(store_));
  EXPECT_TRUE(stone_.UsedBefore(store_));
  EXPECT_FALSE(club_.UsedBefore(store_));
  // UsedBefore also reads false for a stored 0, so the key itself is checked to prove that nothing
  // was written for equipment.
  EXPECT_FALSE(store_.HasKey("Club_used"));
}

TEST_F(NotUsedItemSaveServiceTest, MergesOfAnEarlierLevelDoNotCountForTheNextOne) {
  // Wood is merged in the lost level only. If its merge were carried over, winning the next level
  // would mark it.
  PlayLevel(false, {{&wood_, &wood_, &club_}});
  PlayLevel(true, {{&stone_, &stone_, &hammer_}});
  EXPECT_FALSE(wood_.UsedBefore(store_));
  EXPECT_TRUE(stone_.UsedBefore(store_));
}

}  // namespace
}  // namespace fl::test
