/*
 * Checks how a screen fades, using a bare screen with its own CanvasGroup placed inside the real
 * UI tree. A table of shows and hides is read after a set number of frames, and separate tests
 * cover an interrupted hide, a fade that starts part-way and the lookup of the group. Time moves
 * only through RunFrames, so a check made before it sees the direct effect of the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/screen_base.hpp"
#include "tests/game_ui/ui_scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

class PlainScreen : public ScreenBase {};

class ScreenBaseTest : public UiScene {
 protected:
  // The base class has already built the UI tree, so At finds the parent. The screen's own group
  // field stays unset, which the last test needs.
  ScreenBaseTest() {
    Object& object = scene_.CreateObject("Panel", &At("Ui Container/Safe Area").GetTransform());
    object.AddComponent<RectTransform>();
    group_ = &object.AddComponent<CanvasGroup>();
    screen_ = &object.AddComponent<PlainScreen>();
  }
  bool Active() const { return screen_->GetObject().ActiveSelf(); }

  CanvasGroup* group_;
  PlainScreen* screen_;
};

// Frames are 1/60 s; every case starts from a shown screen at full alpha or a hidden one at alpha 0. Fades
// ease out (quadratic): half the time brings three quarters of the change.
struct FadeCase {
  const char* name;
  bool show;
  float duration;
  float delay;
  int framesLater;
  float alpha;
  bool active;
};
void PrintTo(const FadeCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "show", c.show, "duration", c.duration, "delay", c.delay, "framesLater",
              c.framesLater, "alpha", c.alpha, "active", c.active);
}

class ScreenFadeTest : public ScreenBaseTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ScreenFadeTest, ShowAndHideFadeTheGroupOrSwitchAtOnce) {
  const FadeCase& c = GetParam();
  if (c.show) {
    screen_->Hide(-1.f, -1.f);
    // An immediate hide switches the object off but leaves alpha at 1, as the hideAtOnce row
    // expects, so the zero start is set by hand.
    group_->alpha = 0.f;
    screen_->Show(c.duration, c.delay);
  } else {
    screen_->Show(-1.f, -1.f);
    screen_->Hide(c.duration, c.delay);
  }
  // Read before any frame runs: the flag follows the request even while a delay is pending.
  EXPECT_EQ(screen_->IsShowed(), c.show);
  RunFrames(c.framesLater);
  EXPECT_NEAR(group_->alpha, c.alpha, 0.02f);
  EXPECT_EQ(Active(), c.active);
}

// 30 frames are 0.5 s; less a 0.25 s delay, that is half of a 0.5 s fade, so alpha is 1 - 0.5 *
// 0.5 = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Fades, ScreenFadeTest,
    ::testing::Values(FadeCase{"showAtOnce", true, -1.f, -1.f, 0, 1.f, true},
                      FadeCase{"showWithZeroDurationIsAtOnce", true, 0.f, 0.f, 0, 1.f, true},
                      FadeCase{"showHalfWay", true, 0.5f, 0.f, 15, 0.75f, true},
                      FadeCase{"showDone", true, 0.5f, 0.f, 31, 1.f, true},
                      FadeCase{"showWaitsForItsDelay", true, 0.5f, 0.25f, 12, 0.f, true},
                      FadeCase{"showHalfWayAfterItsDelay", true, 0.5f, 0.25f, 30, 0.75f, true},
                      FadeCase{"hideAtOnce", false, -1.f, -1.f, 0, 1.f, false},
                      FadeCase{"hideStaysVisibleWhileFading", false, 0.5f, 0.f, 15, 0.25f, true},
                      FadeCase{"hideDeactivatesWhenFaded", false, 0.5f, 0.f, 31, 0.f, false},
                      FadeCase{"hideWaitsForItsDelay", false, 0.5f, 0.5f, 24, 1.f, true},
                      FadeCase{"hideAfterItsDelay", false, 0.5f, 0.5f, 62, 0.f, false}),
    ByName{});

TEST_F(ScreenBaseTest, ShowingDuringAFadeOutKeepsTheScreen) {
  screen_->Hide(0.5f, 0.f);
  RunFrames(10);
  screen_->Show(-1.f, -1.f);
  // With the 10 frames before, this outlasts the 30-frame fade-out, so a hide still running would
  // have deactivated the object.
  RunFrames(40);
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(group_->alpha, 1.f);
  EXPECT_TRUE(screen_->IsShowed());
}

TEST_F(ScreenBaseTest, AFadeInContinuesFromThePresentAlpha) {
  screen_->Hide(0.5f, 0.f);
  RunFrames(15);  // three quarters faded out
  screen_->Show(0.5f, 0.f);
  EXPECT_NEAR(group_->alpha, 0.25f, 0.02f);
  // Half the time covers three quarters of the remaining 0.75, which gives 0.8125.
  RunFrames(15);
  EXPECT_NEAR(group_->alpha, 0.25f + 0.75f * 0.75f, 0.02f);
  RunFrames(16);
  EXPECT_FLOAT_EQ(group_->alpha, 1.f);
  EXPECT_TRUE(Active());
}

TEST_F(ScreenBaseTest, AnEmptyGroupIsTakenFromTheSameObject) {
  ASSERT_EQ(screen_->screenGroup, nullptr);
  screen_->Hide(0.5f, 0.f);
  EXPECT_EQ(screen_->screenGroup, group_);
}

}  // namespace
}  // namespace fl::test
