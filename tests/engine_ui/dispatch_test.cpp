/*
 * Checks who gets a pointer press, the interface or the game world, and what a button does with
 * it. Each test sends presses and releases at screen points, runs a frame so that they are handed
 * out, and then reads the input flags, the button's state and a click counter. The fixture
 * supplies one image with a button on it; single tests cover it, switch it off or put it under a
 * group. The last two tests look at the colours the button gives its image.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_button.hpp"
#include "tests/engine_ui/ui_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

struct ClickCounter {
  int clicks = 0;
  void OnClick() { ++clicks; }
};

// The image is what a press can hit, and the button on the same object reacts to it. The counter
// hears the button through its click event.
class DispatchTest : public UiFixture {
 protected:
  DispatchTest() {
    image_ = &AddImage("Button", {100, 100}, {100, 100});
    button_ = &image_->GetObject().AddComponent<UiButton>();
    button_->onClick.Add(&counter_, &ClickCounter::OnClick);
  }
  UiImage* image_;
  UiButton* button_;
  ClickCounter counter_;
};

// A press that the button takes must be hidden from the world in both halves, press and release,
// although the click itself still arrives.
TEST_F(DispatchTest, APressOnAButtonIsTheUisAndClicksIt) {
  Click(100, 100);
  RunFrames(1);
  EXPECT_TRUE(GetInput().PointerOnUi());
  EXPECT_FALSE(GetInput().WorldPointerPressedThisFrame());
  EXPECT_FALSE(GetInput().WorldPointerReleasedThisFrame());
  EXPECT_EQ(counter_.clicks, 1);
}

// The opposite case: away from the button, both halves reach the world, each in its own frame.
TEST_F(DispatchTest, APressElsewhereReachesTheWorld) {
  Press(400, 700);
  RunFrames(1);
  EXPECT_TRUE(GetInput().WorldPointerPressedThisFrame());
  Release(400, 700);
  RunFrames(1);
  EXPECT_TRUE(GetInput().WorldPointerReleasedThisFrame());
  EXPECT_EQ(counter_.clicks, 0);
}

// A click needs the release on the button as well. The press belongs to the interface from the
// start, so letting go over empty ground ends the pressed state but gives the world no release
// without a press.
TEST_F(DispatchTest, ReleasingAwayFromTheButtonDoesNotClick) {
  Press(100, 100);
  RunFrames(1);
  EXPECT_EQ(button_->CurrentState(), SelectionState::Pressed);
  Release(400, 700);
  RunFrames(1);
  EXPECT_EQ(counter_.clicks, 0);
  EXPECT_EQ(button_->CurrentState(), SelectionState::Normal);
  // The release of a UI press is not the world's either.
  EXPECT_FALSE(GetInput().WorldPointerReleasedThisFrame());
}

// The cover is added after the button and lies on top of it. It has no button of its own, and
// still takes the press and keeps it from the one below.
TEST_F(DispatchTest, AnImageOnTopCatchesThePressFirst) {
  AddImage("Cover", {100, 100}, {50, 50});
  Click(100, 100);
  RunFrames(1);
  EXPECT_EQ(counter_.clicks, 0);
  EXPECT_TRUE(GetInput().PointerOnUi());
  Click(60, 60);  // outside the cover, on the button
  RunFrames(1);
  EXPECT_EQ(counter_.clicks, 1);
}

TEST_F(DispatchTest, AGraphicThatIsNoRaycastTargetLetsThePressThrough) {
  image_->raycastTarget = false;
  Click(100, 100);
  RunFrames(1);
  EXPECT_TRUE(GetInput().WorldPointerPressedThisFrame());
  EXPECT_EQ(counter_.clicks, 0);
}

// The first two flags are the group's settings, and the last two fields are the outcome: whether
// the pointer counts as on the interface, and how many clicks arrive.
struct GroupCase {
  const char* name;
  bool interactable;
  bool blocksRaycasts;
  bool onUi;
  int clicks;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "interactable", c.interactable, "blocksRaycasts", c.blocksRaycasts, "onUi",
              c.onUi, "clicks", c.clicks);
}

class CanvasGroupTest : public DispatchTest, public ::testing::WithParamInterface<GroupCase> {};

// The group goes on the canvas object, above the button, so its settings have to reach down to it.
// The frame before the click lets the button take on its new state.
TEST_P(CanvasGroupTest, GroupsSwitchInputForTheirSubtree) {
  const GroupCase& c = GetParam();
  auto& group = canvas_->GetObject().AddComponent<CanvasGroup>();
  group.interactable = c.interactable;
  group.blocksRaycasts = c.blocksRaycasts;
  RunFrames(1);
  Click(100, 100);
  RunFrames(1);
  EXPECT_EQ(GetInput().PointerOnUi(), c.onUi);
  EXPECT_EQ(counter_.clicks, c.clicks);
  // Only the interactable flag decides the disabled state. With raycasts off the button looks
  // normal, but no press finds it, so it gets no click either.
  EXPECT_EQ(button_->CurrentState() == SelectionState::Disabled, !c.interactable);
}

INSTANTIATE_TEST_SUITE_P(Groups, CanvasGroupTest,
                         ::testing::Values(GroupCase{"open", true, true, true, 1},
                                           GroupCase{"notInteractable", false, true, true, 0},
                                           GroupCase{"noRaycasts", true, false, false, 0},
                                           GroupCase{"neither", false, false, false, 0}),
                         ByName{});

TEST_F(DispatchTest, AnInactiveButtonNeitherClicksNorBlocks) {
  image_->GetObject().SetActive(false);
  Click(100, 100);
  RunFrames(1);
  EXPECT_TRUE(GetInput().WorldPointerPressedThisFrame());
  EXPECT_EQ(counter_.clicks, 0);
}

// Unlike an inactive object, a button that is merely not interactable still takes the press. The
// click is lost rather than passed on to the world.
TEST_F(DispatchTest, ANonInteractableButtonStillBlocksTheWorld) {
  button_->SetInteractable(false);
  Click(100, 100);
  RunFrames(1);
  EXPECT_TRUE(GetInput().PointerOnUi());
  EXPECT_EQ(counter_.clicks, 0);
}

TEST_F(DispatchTest, StateColoursFadeInRealTime) {
  button_->colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1.f};
  button_->colors.fadeDuration = 0.5f;
  scene_.GetClock().SetTimeScale(0.f);  // game time stands still; the fade must not
  RunFrames(1);
  Press(100, 100);
  RunFrames(1);
  // The fade goes from 1 to 0.5 in 30 frames, so half way is 0.75. One frame changes it by about
  // 0.017, and the tolerance of 0.02 allows for a single frame's difference in when the fade
  // begins.
  RunFrames(15);  // 0.25 s of real time: half way
  EXPECT_NEAR(image_->CrossFadeColor().r, 0.75f, 0.02f);
  RunFrames(16);
  EXPECT_FLOAT_EQ(image_->CrossFadeColor().r, 0.5f);
  // The drawn colour is the designed one times the fade: 1 * 0.5.
  EXPECT_FLOAT_EQ(image_->DrawColor().r, 0.5f);
  EXPECT_FLOAT_EQ(image_->GetColor().r, 1.f);  // the designed colour stays
}

TEST_F(DispatchTest, DisablingTheButtonShowsItsNormalColourAtOnce) {
  button_->colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1.f};
  Press(100, 100);
  RunFrames(20);
  // No frame runs between this and the check, so the colour has to be reset by the call itself and
  // not by a fade.
  button_->SetEnabled(false);
  EXPECT_FLOAT_EQ(image_->CrossFadeColor().r, 1.f);
}

}  // namespace
}  // namespace fl::test
