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
  return static_cast<int>(seconds * 60.f) + 2;
}

constexpr const char* kPlayButton = "Ui Container/Safe Area/Main Menu/Play Button";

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
  ASSERT_GT(colors.fadeDuration, 0.f);
  Press(ScreenCentre(kPlayButton));
  RunFrames(1);
  ASSERT_EQ(PlayButton().CurrentState(), SelectionState::Pressed);
  for (Graphic* graphic : PlayGraphics()) {
    EXPECT_GT(graphic->CrossFadeColor().r, colors.pressedColor.r) << "fades, not jumps";
  }
  RunFrames(FramesOf(colors.fadeDuration));
  for (Graphic* graphic : PlayGraphics()) ExpectColor(graphic->CrossFadeColor(), colors.pressedColor);
  Release(ScreenCentre(kPlayButton));
  RunFrames(FramesOf(colors.fadeDuration));
  for (Graphic* graphic : PlayGraphics()) ExpectColor(graphic->CrossFadeColor(), colors.normalColor);
}

TEST_F(MultiGraphicsButtonTest, TheFadeRunsOnRealTimeWhenTheGameIsPaused) {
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
    own = &object.AddComponent<UiImage>();
    Object& hidden = scene_.CreateObject("Hidden Icon", &object.GetTransform());
    hidden.SetActive(false);
    hidden.AddComponent<RectTransform>();
    inactive = &hidden.AddComponent<UiImage>();
    button = &object.AddComponent<MultiGraphicsButton>();
    button->colors.disabledColor = {0.2f, 0.4f, 0.6f, 0.3f};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 0.8f};
    RunFrames(1);
  }
  UiImage* own = nullptr;
  UiImage* inactive = nullptr;
  MultiGraphicsButton* button = nullptr;
};

TEST_F(MultiGraphicsButtonTreeTest, InactiveGraphicsTakeTheStateColourAlphaIncluded) {
  button->SetInteractable(false);
  RunFrames(FramesOf(button->colors.fadeDuration));
  ExpectColor(own->CrossFadeColor(), button->colors.disabledColor);
  ExpectColor(inactive->CrossFadeColor(), button->colors.disabledColor);
}

TEST_F(MultiGraphicsButtonTreeTest, AnInstantChangeTakesNoFade) {
  button->SetInteractable(false);
  RunFrames(1);
  button->GetObject().SetActive(false);  // switching off is instant and goes back to normal
  ExpectColor(own->CrossFadeColor(), button->colors.normalColor);
  ExpectColor(inactive->CrossFadeColor(), button->colors.normalColor);
}

TEST_F(MultiGraphicsButtonTreeTest, ADestroyedGraphicIsSkipped) {
  scene_.Destroy(inactive->GetObject());
  RunFrames(1);
  button->SetInteractable(false);
  RunFrames(FramesOf(button->colors.fadeDuration));
  ExpectColor(own->CrossFadeColor(), button->colors.disabledColor);
}

}  // namespace
}  // namespace fl::test
