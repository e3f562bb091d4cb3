/*
 * Drives the bottom menu of the UI scene through clicks and checks what the player would see. The
 * level index given to the scene's constructor decides which tabs are locked, so each fixture
 * picks the index its tests need. An open tab raises its button, swaps its sprite, hides the main
 * menu and shows the back button, and closing it undoes this. The raising and lowering take time,
 * so tests run frames before they check heights, while visibility is checked straight after the
 * click.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/ui/bottom_menu_tab.hpp"
#include "game/ui/screen_base.hpp"
#include "tests/game_ui/ui_scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

constexpr const char* kMainMenu = "Ui Container/Safe Area/Main Menu";
constexpr const char* kBackButton = "Ui Container/Safe Area/Bottom Menu/Back Button";

// The path ends at the child that moves, which carries the button and the image; the BottomMenuTab
// component sits one level up, on the tab itself.
std::string TabPath(const std::string& tab) {
  return "Ui Container/Safe Area/Bottom Menu/" + tab + " Tab/Moving";
}

// currentLevel counts from 0 while the caption counts from 1, so a tab that opens at index 3 shows
// \"级. 4\" while it is locked.
struct LockCase {
  const char* name;
  int currentLevel;
  const char* tab;
  bool locked;
  const char* caption;
};
void PrintTo(const LockCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "currentLevel", c.currentLevel, "tab", c.tab, "locked", c.locked, "caption",
              c.caption);
}

class TabLockTest : public UiScene, public ::testing::WithParamInterface<LockCase> {
 protected:
  TabLockTest() : UiScene(GetParam().currentLevel) {}
};

TEST_P(TabLockTest, ATabOpensFromItsUnlockLevel) {
  const LockCase& c = GetParam();
  const std::string tab = TabPath(c.tab);
  EXPECT_EQ(ComponentAt<UiText>(tab + "/Name").Text(), c.caption);
  EXPECT_EQ(Shown(tab + "/Lock"), c.locked);
  EXPECT_EQ(Shown(tab + "/Icon"), !c.locked);
  EXPECT_EQ(ComponentAt<UiButton>(tab).IsInteractable(), !c.locked);
  const BottomMenuTab& owner =
      ComponentAt<BottomMenuTab>(std::string("Ui Container/Safe Area/Bottom Menu/") + c.tab + " Tab");
  // Comparing the colour match with the flag tests both directions: a locked tab must have the
  // lock colour and an open one must not.
  EXPECT_EQ(ComponentAt<UiImage>(tab).GetColor() == owner.lockButtonColor, c.locked);
  EXPECT_EQ(owner.WasLocked(), c.locked);
}

// The skills tab opens at level index 3, the skins tab at 5; the shop is a placeholder.
INSTANTIATE_TEST_SUITE_P(Locks, TabLockTest,
                         ::testing::Values(LockCase{"skillsAtStart", 0, "Skills", true, "级. 4"},
                                           LockCase{"skillsJustBefore", 2, "Skills", true, "级. 4"},
                                           LockCase{"skillsAtItsLevel", 3, "Skills", false, "技能"},
                                           LockCase{"skinsBefore", 4, "Skins", true, "级. 6"},
                                           LockCase{"skinsAtItsLevel", 5, "Skins", false, "皮肤"},
                                           LockCase{"skinsLater", 40, "Skins", false, "皮肤"},
                                           LockCase{"placeholderEarly", 0, "Shop", true, "未开"},
                                           LockCase{"placeholderNeverOpens", 40, "Shop", true, "未开"}),
                         ByName{});

class BottomMenuTest : public UiScene {
 protected:
  // Index 5 is the lowest at which both Skills and Skins are open, which the test that switches
  // between them needs.
  BottomMenuTest() : UiScene(5) {}
  BottomMenuTab& Tab(const std::string& name) {
    return ComponentAt<BottomMenuTab>("Ui Container/Safe Area/Bottom Menu/" + name + " Tab");
  }
  // A screen for the skills tab, as later features plug theirs in.
  ScreenBase& GiveSkillsTabAScreen() {
    Object& object = scene_.CreateObject("Skills Screen", &At("Ui Container/Safe Area").GetTransform());
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasGroup>();
    auto& screen = object.AddComponent<TabScreen>();
    // The screen is hidden before the tab receives it, so a test starts with the tab closed and
    // its first click opens it.
    screen.Hide(-1.f, -1.f);
    Tab("Skills").SetScreen(&screen);
    return screen;
  }
  class TabScreen : public ScreenBase {};
};

TEST_F(BottomMenuTest, ATabOpensItsScreenAndASecondClickClosesIt) {
  ScreenBase& skills = GiveSkillsTabAScreen();
  Click(TabPath("Skills"));
  EXPECT_TRUE(skills.IsShowed());
  EXPECT_FALSE(Shown(kMainMenu));
  EXPECT_TRUE(Shown(kBackButton));
  // At 60 frames a second 0.2 s is 12 frames; the thirteenth makes sure that the move has ended
  // before the height is compared exactly.
  RunFrames(13);  // the 0.2 s rise
  EXPECT_FLOAT_EQ(ComponentAt<RectTransform>(TabPath("Skills")).anchoredPosition.y,
                  Tab("Skills").selectedHeight);
  EXPECT_EQ(ComponentAt<UiImage>(TabPath("Skills")).GetSprite(), Tab("Skills").selectedSprite);

  Click(TabPath("Skills"));
  EXPECT_FALSE(skills.IsShowed());
  EXPECT_FALSE(skills.GetObject().ActiveSelf());
  EXPECT_TRUE(Shown(kMainMenu));
  EXPECT_FALSE(Shown(kBackButton));
  RunFrames(13);
  EXPECT_FLOAT_EQ(ComponentAt<RectTransform>(TabPath("Skills")).anchoredPosition.y,
                  Tab("Skills").defaultHeight);
  EXPECT_EQ(ComponentAt<UiImage>(TabPath("Skills")).GetSprite(), Tab("Skills").defaultSprite);
}

TEST_F(BottomMenuTest, TheBackButtonClosesTheOpenTab) {
  ScreenBase& skills = GiveSkillsTabAScreen();
  Click(TabPath("Skills"));
  ASSERT_TRUE(Shown(kBackButton));
  Click(kBackButton);
  EXPECT_FALSE(skills.IsShowed());
  EXPECT_TRUE(Shown(kMainMenu));
  EXPECT_FALSE(Shown(kBackButton));
}

TEST_F(BottomMenuTest, AnotherTabClosesTheFirstAndKeepsTheMenuHidden) {
  ScreenBase& skills = GiveSkillsTabAScreen();
  Click(TabPath("Skills"));
  Click(TabPath("Skins"));
  EXPECT_FALSE(skills.IsShowed());
  EXPECT_FALSE(Shown(kMainMenu));
  // One wait covers both moves, since Skills sinks while Skins rises.
  RunFrames(13);
  EXPECT_FLOAT_EQ(ComponentAt<RectTransform>(TabPath("Skills")).anchoredPosition.y,
                  Tab("Skills").defaultHeight);
  EXPECT_FLOAT_EQ(ComponentAt<RectTransform>(TabPath("Skins")).anchoredPosition.y,
                  Tab("Skins").selectedHeight);
}

TEST_F(BottomMenuTest, ClickingATabClearsItsBadge) {
  Tab("Skills").SetNotificationState(true, 1);
  EXPECT_TRUE(Shown(TabPath("Skills") + "/Badge"));
  EXPECT_EQ(ComponentAt<UiText>(TabPath("Skills") + "/Badge/Count").Text(), "1");
  Click(TabPath("Skills"));
  EXPECT_FALSE(Shown(TabPath("Skills") + "/Badge"));
}

// The flags describe a single frame, so the press and the release each get their own frame and are
// checked separately. A release that reached the world without its press would also fail here.
TEST_F(BottomMenuTest, APressOnATabNeverReachesTheWorld) {
  const glm::vec2 at = ScreenCentre(TabPath("Skins"));
  Press(at);
  RunFrames(1);
  EXPECT_TRUE(GetInput().PointerOnUi());
  EXPECT_FALSE(GetInput().WorldPointerPressedThisFrame());
  Release(at);
  RunFrames(1);
  EXPECT_FALSE(GetInput().WorldPointerReleasedThisFrame());
}

class LockedMenuTest : public UiScene {
 protected:
  // Index 2 is one short of opening Skills, so both a level lock and the placeholder lock are
  // present.
  LockedMenuTest() : UiScene(2) {}
};

TEST_F(LockedMenuTest, ALockedTabIgnoresClicks) {
  Click(TabPath("Skills"));
  Click(TabPath("Shop"));
  EXPECT_TRUE(Shown(kMainMenu));
  EXPECT_FALSE(Shown(kBackButton));
}

// The stored level changes while a level is being played, and the labels are read only after the
// return to the menu. Index 3 opens Skills but is still below the 5 that Skins needs, so one tab
// changes and the other keeps its caption.
TEST_F(LockedMenuTest, LocksAreEvaluatedAgainWhenTheMenuComesBack) {
  StartLevel({"start", "enemy", "end"});
  store_.SetInt(GameplayControlService::CURRENT_LEVEL_KEY, 3);
  FinishLevel();
  Bus().Publish(GameMessages::ReturnToMenuIntention{});
  EXPECT_EQ(ComponentAt<UiText>(TabPath("Skills") + "/Name").Text(), "技能");
  EXPECT_TRUE(ComponentAt<UiButton>(TabPath("Skills")).IsInteractable());
  EXPECT_EQ(ComponentAt<UiText>(TabPath("Skins") + "/Name").Text(), "级. 6");
}

}  // namespace
}  // namespace fl::test
