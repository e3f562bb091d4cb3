/*
 * Checks how pointer and key input is shared between the menu, the fight controls and the game
 * world. Press, Release and the key helpers feed in events, RunFrames lets the scene handle them,
 * and the tests then read what was posted: start requests, attacks and block changes. The input
 * object's world pointer flags tell whether a press went past the interface. Fight tests start
 * from a running level with the fight already on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_image.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/ui/fighting_controls.hpp"
#include "game/ui/player_input_button.hpp"
#include "tests/game_ui/ui_scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

constexpr const char* kPlayButton = "Ui Container/Safe Area/Main Menu/Play Button";
constexpr const char* kControls = "Ui Container/Safe Area/Fight Screen/Controls";
constexpr const char* kAttack = "Ui Container/Safe Area/Fight Screen/Controls/Attack";
constexpr const char* kBlock = "Ui Container/Safe Area/Fight Screen/Controls/Block";

struct ScreenCase {
  const char* name;
  int width;
  int height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "width", c.width, "height", c.height);
}

// The layout is computed for the screen it runs on: the play button is pressed where it is drawn.
class PlayButtonTest : public UiScene, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The screen size goes to the scene before the layout is first computed, so the button's
  // position follows from the size of the case.
  PlayButtonTest() : UiScene(2, GetParam().width, GetParam().height) {}
};

TEST_P(PlayButtonTest, ThePlayButtonRequestsTheNextRegularLevel) {
  Click(kPlayButton);
  ASSERT_EQ(posted_.startRequests.size(), 1u);
  EXPECT_FALSE(posted_.startRequests.front().isBonusLevelRequested);
  // The button took the press, so the world must not see it as well.
  EXPECT_FALSE(GetInput().WorldPointerPressedThisFrame());
}

TEST_P(PlayButtonTest, ThePlayButtonLiesInsideTheScreen) {
  const glm::vec2 centre = ScreenCentre(kPlayButton);
  EXPECT_GT(centre.x, 0.f);
  EXPECT_LT(centre.x, static_cast<float>(GetParam().width));
  EXPECT_GT(centre.y, 0.f);
  EXPECT_LT(centre.y, static_cast<float>(GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayButtonTest,
                         ::testing::Values(ScreenCase{"reference", 540, 960},
                                           ScreenCase{"tallPhone", 1080, 2340},
                                           ScreenCase{"smallPhone", 360, 640}),
                         ByName{});

class MainMenuTest : public UiScene {};

TEST_F(MainMenuTest, APressThatMovesOffThePlayButtonStartsNothing) {
  Press(ScreenCentre(kPlayButton));
  RunFrames(1);
  // The release lands far from the button, but it belongs to a press the interface took, so it
  // neither starts a level nor counts as a release in the world.
  Release({5.f, 5.f});
  RunFrames(1);
  EXPECT_TRUE(posted_.startRequests.empty());
  EXPECT_FALSE(GetInput().WorldPointerReleasedThisFrame());
}

TEST_F(MainMenuTest, APressBesideTheButtonsReachesTheWorld) {
  // An offset of 200 leaves the play button and should meet no other one; a layout change that
  // puts something there would break this test.
  const glm::vec2 beside = ScreenCentre(kPlayButton) + glm::vec2(0.f, 200.f);
  Press(beside);
  RunFrames(1);
  EXPECT_TRUE(GetInput().WorldPointerPressedThisFrame());
  Release(beside);
  RunFrames(1);
  EXPECT_TRUE(posted_.startRequests.empty());
}

TEST_F(MainMenuTest, TheHiddenMenuIgnoresPressesWhereItsButtonWas) {
  // The position is taken while the menu is still showing, because the level start hides it.
  const glm::vec2 at = ScreenCentre(kPlayButton);
  StartLevel({"start", "enemy", "end"});
  Press(at);
  Release(at);
  RunFrames(1);
  EXPECT_TRUE(posted_.startRequests.empty());
}

class FightControlsTest : public UiScene {
 protected:
  // Brings the scene to a fight in progress. The record of blocks is emptied last, so the tests
  // see just the changes they cause themselves; the attack count is expected to be 0 at this
  // point.
  FightControlsTest() {
    StartLevel({"start", "enemy", "chest", "boss", "end"});
    Bus().Publish(GameMessages::FightingStateChange{true});
    RunFrames(20);
    // Hiding the controls at start-up already released the block once.
    posted_.blocks.clear();
  }
  void Fighting(bool fighting) { Bus().Publish(GameMessages::FightingStateChange{fighting}); }
  // Queued events wait for the next frame, so a key has no effect until RunFrames is called.
  void KeyDown(Key key) { input_.Queue({InputEvent::Kind::KeyDown, 0.f, 0.f, key}); }
  void KeyUp(Key key) { input_.Queue({InputEvent::Kind::KeyUp, 0.f, 0.f, key}); }
};

TEST_F(FightControlsTest, TheControlsShowOnlyDuringAFight) {
  EXPECT_TRUE(Shown(kControls));
  Fighting(false);
  EXPECT_FALSE(Shown(kControls));
  Fighting(true);
  EXPECT_TRUE(Shown(kControls));
  FinishLevel();
  // ActiveSelf reads the object's own switch: the controls themselves have to be off, not merely
  // sit under a hidden parent.
  EXPECT_FALSE(At(kControls).ActiveSelf());
}

TEST_F(FightControlsTest, OnePressIsOneAttackHoweverLongItIsHeld) {
  const glm::vec2 at = ScreenCentre(kAttack);
  Press(at);
  // Held for 30 frames, the button must still post one attack. The sprite shows it as pressed all
  // that time, and the release brings back the normal sprite without a second attack.
  RunFrames(30);
  EXPECT_EQ(posted_.attacks, 1);
  EXPECT_EQ(ComponentAt<UiImage>(kAttack).GetSprite(), ComponentAt<PlayerInputButton>(kAttack).pressedSprite);
  EXPECT_FALSE(GetInput().WorldPointerHeld());
  Release(at);
  RunFrames(1);
  EXPECT_EQ(posted_.attacks, 1);
  EXPECT_EQ(ComponentAt<UiImage>(kAttack).GetSprite(), ComponentAt<PlayerInputButton>(kAttack).normalSprite);
  Click(kAttack);
  EXPECT_EQ(posted_.attacks, 2);
  EXPECT_TRUE(posted_.blocks.empty());
}

TEST_F(FightControlsTest, TheBlockIsHeldFromPressToRelease) {
  const glm::vec2 at = ScreenCentre(kBlock);
  Press(at);
  RunFrames(10);
  // The whole list is compared, so a block posted again on each held frame would fail here.
  EXPECT_EQ(posted_.blocks, std::vector<bool>{true});
  Release(at);
  RunFrames(1);
  EXPECT_EQ(posted_.blocks, (std::vector<bool>{true, false}));
  EXPECT_EQ(posted_.attacks, 0);
}

TEST_F(FightControlsTest, TheBlockEndsWhenTheFightStopsUnderTheFinger) {
  const glm::vec2 at = ScreenCentre(kBlock);
  Press(at);
  RunFrames(2);
  Fighting(false);
  // No frame or release comes between the end of the fight and this check, so hiding the controls
  // has to end the block itself. Otherwise the player would stay blocking with no button left to
  // let go of.
  EXPECT_EQ(posted_.blocks, (std::vector<bool>{true, false}));
  EXPECT_EQ(ComponentAt<UiImage>(kBlock).GetSprite(), ComponentAt<PlayerInputButton>(kBlock).normalSprite);
}

TEST_F(FightControlsTest, TheBlockEndsWhenTheLevelEndsUnderTheFinger) {
  Press(ScreenCentre(kBlock));
  RunFrames(2);
  FinishLevel();
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was posted.
  // Only the last value is checked, since what matters is that the block has ended, not how many
  // times that was posted.
  ASSERT_FALSE(posted_.blocks.empty());
  EXPECT_FALSE(posted_.blocks.back());
}

TEST_F(FightControlsTest, FightButtonsNeverReachTheWorld) {
  // Press and release are checked separately, each after its own frame, because the world flags
  // last for a single frame.
  for (const char* button : {kAttack, kBlock}) {
    const glm::vec2 at = ScreenCentre(button);
    Press(at);
    RunFrames(1);
    EXPECT_FALSE(GetInput().WorldPointerPressedThisFrame()) << button;
    Release(at);
    RunFrames(1);
    EXPECT_FALSE(GetInput().WorldPointerReleasedThisFrame()) << button;
  }
}

// The keyboard works the fight buttons for desktop play: space attacks, shift blocks.
struct KeyCase {
  const char* name;
  Key key;
  // Zero means the key goes down and up within one frame.
  int heldFrames;
  int attacks;
  std::vector<bool> blocks;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "key", static_cast<int>(c.key), "heldFrames", c.heldFrames, "attacks",
              c.attacks, "blocks", c.blocks);
}

class FightKeysTest : public FightControlsTest, public ::testing::WithParamInterface<KeyCase> {};

// With heldFrames at 0 both events are queued before any frame runs, and the tap must still count:
// one attack for space, a block on and off for shift. With 30 frames the results are the same, so
// holding a key repeats nothing. Keys without a fight button post nothing.
TEST_P(FightKeysTest, AKeyPostsWhatItsButtonWould) {
  const KeyCase& c = GetParam();
  KeyDown(c.key);
  RunFrames(c.heldFrames);
  KeyUp(c.key);
  RunFrames(1);
  EXPECT_EQ(posted_.attacks, c.attacks);
  EXPECT_EQ(posted_.blocks, c.blocks);
}

INSTANTIATE_TEST_SUITE_P(Keys, FightKeysTest,
                         ::testing::Values(KeyCase{"space tapped", Key::Space, 0, 1, {}},
                                           KeyCase{"space held", Key::Space, 30, 1, {}},
                                           KeyCase{"shift tapped", Key::Shift, 0, 0, {true, false}},
                                           KeyCase{"shift held", Key::Shift, 30, 0, {true, false}},
                                           KeyCase{"debug key", Key::P, 1, 0, {}},
                                           KeyCase{"enter", Key::Enter, 1, 0, {}}),
                         ByName{});

TEST_F(FightControlsTest, KeysDoNothingOutsideAFight) {
  Fighting(false);
  // Stopping the fight may itself post the end of a block, which is not what the keys did.
  posted_.blocks.clear();
  for (Key key : {Key::Space, Key::Shift}) {
    KeyDown(key);
    RunFrames(1);
    KeyUp(key);
    RunFrames(1);
  }
  EXPECT_EQ(posted_.attacks, 0);
  EXPECT_TRUE(posted_.blocks.empty());
}

TEST_F(FightControlsTest, AShiftHeldWhenTheFightStopsStillEndsTheBlock) {
  KeyDown(Key::Shift);
  RunFrames(2);
  Fighting(false);
  KeyUp(Key::Shift);
  RunFrames(1);
  // The end of the fight already posted false, so letting go of shift afterwards must not post it
  // a second time.
  EXPECT_EQ(posted_.blocks, (std::vector<bool>{true, false}));
}

TEST_F(FightControlsTest, TheControlsKnowABonusLevel) {
  // The reference is kept across both levels, so the same component has to pick up the level type
  // at each start and drop it at each finish.
  const FightingControls& controls = ComponentAt<FightingControls>(kControls);
  EXPECT_FALSE(controls.IsBonusLevel());
  FinishLevel();
  StartLevel({"start", "enemy", "end"}, LevelTypes::BONUS);
  EXPECT_TRUE(controls.IsBonusLevel());
  FinishLevel();
  EXPECT_FALSE(controls.IsBonusLevel());
}

}  // namespace
}  // namespace fl::test
