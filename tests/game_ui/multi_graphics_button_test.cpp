/*
 * Checks that a MultiGraphicsButton tints its own image and the graphics below it together when
 * its state changes. The first tests press or disable the layout's play button; the others build a
 * small button in code to reach an inactive child, an instant change and a destroyed graphic. They
 * run frames for the length of the fade and then compare each graphic's cross-fade colour with the
 * button's colour block.
 */
#include <gtest/gtest.h>

#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/ui/multi_graphics_button.hpp"
#include "tests/game_ui/ui_scene.hpp"

namespace fl::test {
namespace {

// Enough whole frames for a fade of `seconds`.
int FramesOf(float seconds) {
  // Counts 60 frames a second; the extra two cover the fraction the cast drops and a fade that
  // starts a frame late. A fade of 0.25 seconds gives 15 + 2 = 17 frames.
  return static_cast<int>(seconds * 60.f) + 2;
}

constexpr const char* kPlayButton = "Ui Container/Safe Area/Main Menu/Play Button";

// The colours are the result of a fade in floating point, so they are compared within a small
// tolerance.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class MultiGraphicsButtonTest : public UiScene {
 protected:
  MultiGraphicsButton& PlayButton() { return ComponentAt<MultiGraphicsButton>(kPlayButton); }
  // The button's own image and its label.
  std::vector<Graphic*> PlayGraphics() { return At(kPlayButton).GetComponentsInChildren<Graphic>(true); }
};

TEST_F(MultiGraphicsButtonTest, APressFadesTheImageAndTheLabelTogether) {
  const ColorBlock& colors = PlayButton().colors;
  // With no fade the colour would arrive at once, and the check after a single frame could not
  // tell fading from jumping.
  ASSERT_GT(colors.fadeDuration, 0.f);
  Press(ScreenCentre(kPlayButton));
  RunFrames(1);
  ASSERT_EQ(PlayButton().CurrentState(), SelectionState::Pressed);
  for (Graphic* graphic : PlayGraphics()) {
    // Red is still above its pressed value after one frame, which holds as long as the pressed
    // colour is darker than the normal one.
    EXPECT_GT(graphic->CrossFadeColor().r, colors.pressedColor.r) << "fades, not jumps";
  }
  RunFrames(FramesOf(colors.fadeDuration));
  for (Graphic* graphic : PlayGraphics()) ExpectColor(graphic->CrossFadeColor(), colors.pressedColor);
  Release(ScreenCentre(kPlayButton));
  RunFrames(FramesOf(colors.fadeDuration));
  for (Graphic* graphic : PlayGraphics()) ExpectColor(graphic->CrossFadeColor(), colors.normalColor);
}

TEST_F(MultiGraphicsButtonTest, TheFadeRunsOnRealTimeWhenTheGameIsPaused) {
  // A fade counted in game time would never advance at scale 0, and the graphics would keep their
  // old colour.
  scene_.GetClock().SetTimeScale(0.f);
  PlayButton().SetInteractable(false);
  RunFrames(FramesOf(PlayButton().colors.fadeDuration));
  for (Graphic* graphic : PlayGraphics())
    ExpectColor(graphic->CrossFadeColor(), PlayButton().colors.disabledColor);
}

// A button built in code, with a graphic on an inactive child.
class MultiGraphicsButtonTreeTest : public UiScene {
 protected:
  MultiGraphicsButtonTreeTest() {
    Object& object = scene_.CreateObject("Button", &At("Ui Container/Safe Area").GetTransform());
    object.AddComponent<RectTransform>();
    own_ = &object.AddComponent<UiImage>();
    Object& hidden = scene_.CreateObject("Hidden Icon", &object.GetTransform());
    // Switched off before its image is added, so the image is never on an active object in these
    // tests.
    hidden.SetActive(false);
    hidden.AddComponent<RectTransform>();
    inactive_ = &hidden.AddComponent<UiImage>();
    button_ = &object.AddComponent<MultiGraphicsButton>();
    // The four channels all differ, so a swapped channel or an ignored alpha shows up in the
    // comparison.
    button_->colors.disabledColor = {0.2f, 0.4f, 0.6f, 0.3f};
    button_->colors.pressedColor = {0.5f, 0.5f, 0.5f, 0.8f};
    RunFrames(1);
  }
  UiImage* own_ = nullptr;
  UiImage* inactive_ = nullptr;
  MultiGraphicsButton* button_ = nullptr;
};

TEST_F(MultiGraphicsButtonTreeTest, InactiveGraphicsTakeTheStateColourAlphaIncluded) {
  button_->SetInteractable(false);
  RunFrames(FramesOf(button_->colors.fadeDuration));
  ExpectColor(own_->CrossFadeColor(), button_->colors.disabledColor);
  ExpectColor(inactive_->CrossFadeColor(), button_->colors.disabledColor);
}

TEST_F(MultiGraphicsButtonTreeTest, AnInstantChangeTakesNoFade) {
  // One frame leaves the fade towards the disabled colour under way, so the switch-off has to cut
  // a running fade short. No frame runs after it: the normal colour must be there at once.
  button_->SetInteractable(false);
  RunFrames(1);
  button_->GetObject().SetActive(false);  // switching off is instant and goes back to normal
  ExpectColor(own_->CrossFadeColor(), button_->colors.normalColor);
  ExpectColor(inactive_->CrossFadeColor(), button_->colors.normalColor);
}

TEST_F(MultiGraphicsButtonTreeTest, ADestroyedGraphicIsSkipped) {
  scene_.Destroy(inactive_->GetObject());
  // The frame lets the destruction take effect before the button changes state. From here on
  // inactive_ must not be read, so only the button's own image is compared.
  RunFrames(1);
  button_->SetInteractable(false);
  RunFrames(FramesOf(button_->colors.fadeDuration));
  ExpectColor(own_->CrossFadeColor(), button_->colors.disabledColor);
}

}  // namespace
}  // namespace fl::test
