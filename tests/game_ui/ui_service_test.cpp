/*
 * Checks which screens the UI service shows as a game moves from the menus to a fight and back.
 * Each test publishes level messages on the bus and reads the visibility right after, with no
 * frame in between, so the switch itself must be immediate and only the fade takes time.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/clip_player.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/ui/screen_base.hpp"
#include "game/ui/ui_service.hpp"
#include "tests/game_ui/ui_scene.hpp"

namespace fl::test {
namespace {

constexpr const char* kMainMenu = "Ui Container/Safe Area/Main Menu";
constexpr const char* kBottomMenu = "Ui Container/Safe Area/Bottom Menu";
constexpr const char* kFightScreen = "Ui Container/Safe Area/Fight Screen";

class UiServiceTest : public UiScene {
 protected:
  ScreenBase& Screen(const char* path) { return ComponentAt<ScreenBase>(path); }
  void ExpectMenus(bool shown) {
    EXPECT_EQ(Shown(kMainMenu), shown);
    EXPECT_EQ(Shown(kBottomMenu), shown);
    // Active objects and the screen's own flag are separate, so both are checked.
    EXPECT_EQ(Screen(kBottomMenu).IsShowed(), shown);
  }
};

TEST_F(UiServiceTest, TheGameOpensOnTheMenus) {
  ExpectMenus(true);
  EXPECT_FALSE(Shown(kFightScreen));
  EXPECT_FALSE(Screen(kFightScreen).IsShowed());
}

TEST_F(UiServiceTest, ALevelStartSwapsTheMenusForTheFightScreenWithAQuarterSecondFade) {
  CanvasGroup& fight = ComponentAt<CanvasGroup>(kFightScreen);
  fight.alpha = 0.f;  // as after an earlier fade-out
  StartLevel({"start", "enemy", "end"});
  ExpectMenus(false);
  EXPECT_TRUE(Shown(kFightScreen));
  EXPECT_TRUE(Screen(kFightScreen).IsShowed());
  // 0.1 s is 0.4 of the fade, leaving 0.6 * 0.6 = 0.36 of the change, so alpha is 0.64. Nine more
  // frames make 15, the full 0.25 s.
  RunFrames(6);  // 0.1 s of 0.25 s, eased out
  EXPECT_NEAR(fight.alpha, 1.f - 0.6f * 0.6f, 0.03f);
  RunFrames(9);
  EXPECT_FLOAT_EQ(fight.alpha, 1.f);
}

TEST_F(UiServiceTest, TheEndOfTheLevelHidesTheFightScreenAtOnce) {
  StartLevel({"start", "enemy", "end"});
  RunFrames(20);
  FinishLevel();
  EXPECT_FALSE(Shown(kFightScreen));
  EXPECT_FALSE(Screen(kFightScreen).IsShowed());
  // The end of a level does not bring the menus back; that takes ReturnToMenuIntention.
  ExpectMenus(false);
}

TEST_F(UiServiceTest, ReturningToTheMenuBringsTheMenusBackAndReplaysTheEntrance) {
  StartLevel({"start", "enemy", "end"});
  RunFrames(20);
  FinishLevel();
  ClipPlayer& entrance = ComponentAt<ClipPlayer>(kMainMenu);
  // Stopped first, so a clip that plays afterwards must have been started by the message.
  entrance.Stop();
  Bus().Publish(GameMessages::ReturnToMenuIntention{});
  ExpectMenus(true);
  EXPECT_FALSE(Shown(kFightScreen));
  EXPECT_TRUE(entrance.IsPlaying());
  ASSERT_FALSE(entrance.States().empty());
  // No frame has run since the message, so a restarted clip still stands at zero.
  EXPECT_FLOAT_EQ(entrance.States().front().time, 0.f);
}

TEST_F(UiServiceTest, AFatalityRequestHidesTheFightScreen) {
  StartLevel({"start", "boss", "end"});
  Bus().Publish(GameMessages::RequestFatality{});
  EXPECT_FALSE(Shown(kFightScreen));
  ExpectMenus(false);
}

TEST_F(UiServiceTest, ASecondLevelShowsTheFightScreenAgain) {
  StartLevel({"start", "enemy", "end"});
  FinishLevel();
  Bus().Publish(GameMessages::ReturnToMenuIntention{});
  StartLevel({"start", "enemy", "end"});
  // Longer than the 15-frame fade, so alpha has reached 1.
  RunFrames(20);
  EXPECT_TRUE(Shown(kFightScreen));
  EXPECT_FLOAT_EQ(ComponentAt<CanvasGroup>(kFightScreen).alpha, 1.f);
  ExpectMenus(false);
}

}  // namespace
}  // namespace fl::test
