/*
 * Checks where rectangles land on the canvas and how the canvas fits the screen. The reference
 * canvas is 540 by 960 units, with its origin at the bottom left and y pointing up. One table
 * places rectangles by anchors, pivot and size, and another derives the scale factor from the
 * screen size; single tests cover nested scaling, the safe area and density. No frames are run:
 * each result is read straight after the values it depends on are set.
 */
#include <gtest/gtest.h>

#include "tests/engine_ui/ui_fixture.hpp"
#include "tests/support/core_printers.hpp"

namespace fl::test {
namespace {

// The expected rectangle is x, y, width and height, measured from the bottom-left corner. The size
// is added to the span between the anchors, so with equal anchors it is the full size and with
// stretched ones it is a difference.
struct LayoutCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, position, size, pivot;
  Rect expected;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "anchorMin", c.anchorMin, "anchorMax", c.anchorMax, "position", c.position,
              "size", c.size, "pivot", c.pivot, "expected", c.expected);
}

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// For "centre" the anchor is at (270, 480), and taking off half the size, (50, 25), gives (220,
// 455). For "stretchWithMargins" the size of (-40, -100) leaves 500 by 860, and the centred pivot
// splits the margins into 20 and 50 on each side.
TEST_P(LayoutTest, PlacesTheRectInsideTheReferenceCanvas) {
  const LayoutCase& c = GetParam();
  RectTransform& rect = AddRect(c.name, nullptr, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
  EXPECT_EQ(rect.CanvasRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTest,
    ::testing::Values(
        LayoutCase{
            "centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {220, 455, 100, 50}},
        LayoutCase{"bottomLeftPivot", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}, {10, 20, 100, 50}},
        LayoutCase{"topRightPivot", {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1, 1}, {430, 890, 100, 50}},
        LayoutCase{"stretchAll", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0, 540, 960}},
        LayoutCase{
            "stretchWithMargins", {0, 0}, {1, 1}, {0, 0}, {-40, -100}, {0.5f, 0.5f}, {20, 50, 500, 860}},
        LayoutCase{"bottomBar", {0, 0}, {1, 0}, {0, 60}, {0, 120}, {0.5f, 0.5f}, {0, 0, 540, 120}}),
    ByName{});

TEST_F(UiFixture, ChildrenLayInsideTheirParentAndFollowItsScale) {
  RectTransform& panel = AddRect("Panel", nullptr, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0});
  // Anchor and pivot are both the top-right corner, so the child hangs in the panel's corner at
  // (300, 200) and begins 20 further in.
  RectTransform& child = AddRect("Child", &panel.GetTransform(), {1, 1}, {1, 1}, {0, 0}, {20, 20}, {1, 1});
  EXPECT_EQ(child.CanvasRect(), (Rect{280, 180, 20, 20}));
  // Doubling the panel about its bottom-left pivot doubles the child's offsets from there.
  panel.GetTransform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(panel.CanvasRect(), (Rect{100, 100, 400, 200}));
  // The panel's corner is now at (500, 300) and the child is 40 wide and high, which puts it at
  // (460, 260).
  EXPECT_EQ(child.CanvasRect(), (Rect{460, 260, 40, 40}));
}

struct ScalingCase {
  const char* name;
  int width, height;
  float match;
  float scale;
  float canvasHeight;
};
void PrintTo(const ScalingCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "width", c.width, "height", c.height, "match", c.match, "scale", c.scale,
              "canvasHeight", c.canvasHeight);
}

class ScalingTest : public UiFixture, public ::testing::WithParamInterface<ScalingCase> {};

// The match value blends between fitting the width, at 0, and the height, at 1. On a 1080 by 2340
// screen these are 1080 / 540 = 2 and 2340 / 960 = 2.4375. The canvas height is the screen height
// divided by the scale, here 1170 or 960.
TEST_P(ScalingTest, ScalesTheReferenceLayoutToTheScreen) {
  const ScalingCase& c = GetParam();
  GetInput().SetScreenSize(c.width, c.height);
  canvas_->matchWidthOrHeight = c.match;
  EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), c.scale);
  EXPECT_FLOAT_EQ(canvas_->RootRect().height, c.canvasHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScalingTest,
    ::testing::Values(ScalingCase{"reference", 540, 960, 0.f, 1.f, 960.f},
                      ScalingCase{"twiceTheReference", 1080, 1920, 0.f, 2.f, 960.f},
                      // A 9:19.5 phone keeps the width; the canvas grows taller.
                      ScalingCase{"tallPhoneMatchingWidth", 1080, 2340, 0.f, 2.f, 1170.f},
                      ScalingCase{"tallPhoneMatchingHeight", 1080, 2340, 1.f, 2.4375f, 960.f},
                      // Half way in log space between 2x and 8x is 4x.
                      ScalingCase{"halfWayInLogSpace", 1080, 7680, 0.5f, 4.f, 1920.f}),
    ByName{});

TEST_F(UiFixture, SafeAreaComesFromTheInsets) {
  GetInput().SetScreenSize(1080, 2340);
  // The last two insets are top and bottom. With y pointing up, the area runs from 60 to 2340 - 90
  // = 2250.
  ui_->SetSafeAreaInsets(0, 0, 90, 60);
  EXPECT_EQ(ui_->Screen().safeArea, Rect::MinMax(0, 60, 1080, 2250));
  ui_->SetSafeAreaInsets(2000, 0, 0, 0);  // never outside the screen
  EXPECT_EQ(ui_->Screen().safeArea.xMin(), 1080.f);
}

TEST_F(UiFixture, DensityConvertsBannerHeights) {
  ui_->SetDpi(320.f);
  // At 160 dots per inch one dp is one pixel, so at 320 the 50 dp become 50 * 320 / 160 = 100.
  EXPECT_FLOAT_EQ(DpToPixels(ui_->Screen(), 50.f), 100.f);
}

}  // namespace
}  // namespace fl::test
