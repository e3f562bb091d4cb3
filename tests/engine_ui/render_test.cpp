/*
 * Checks what BuildDrawList makes of a small canvas scene. Each test adds elements through the
 * fixture, builds a list for a target size and reads the vertices or bounds in pass 0. No frame is
 * run in between, so colours and alphas set just before a build must already count in it.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_list_builder.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_text.hpp"
#include "tests/engine_ui/ui_fixture.hpp"

namespace fl::test {
namespace {

TEST_F(UiFixture, GraphicsDrawInHierarchyOrderInTheOverlay) {
  UiImage& back = AddImage("Back", {270, 480}, {540, 960});
  back.SetColor(Color::Blue);
  UiImage& front = AddImage("Front", {100, 100}, {50, 50});
  front.SetColor(Color::Red);
  DrawList list;
  BuildDrawList(scene_, 540, 960, list);
  ASSERT_EQ(list.passes.size(), 1u);
  const CameraPass& overlay = list.passes[0];
  ASSERT_EQ(overlay.transparent.size(), 2u);
  // The order must be strictly rising, not equal, and the red check below shows that Front,
  // created second, is the later one.
  EXPECT_LT(overlay.transparent[0].sortingOrder, overlay.transparent[1].sortingOrder);
  EXPECT_FLOAT_EQ(overlay.transparent[1].mesh->Vertices()[0].color.r, 1.f);
  // Front is centred at x 100 and 50 wide, so its left edge is 100 - 25 = 75.
  EXPECT_FLOAT_EQ(overlay.transparent[1].mesh->Vertices()[0].position.x, 75.f);
}

TEST_F(UiFixture, GroupAlphaFadesAndZeroAlphaDrawsNothing) {
  UiImage& image = AddImage("Image", {100, 100}, {50, 50});
  auto& group = canvas_->GetObject().AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  DrawList list;
  BuildDrawList(scene_, 1080, 1920, list);
  ASSERT_EQ(list.passes.at(0).transparent.size(), 1u);
  const Mesh& mesh = *list.passes[0].transparent[0].mesh;
  EXPECT_FLOAT_EQ(mesh.Vertices()[0].color.a, 0.5f);
  // The target is twice 540 wide, so the left edge at 75 lands on 150.
  EXPECT_FLOAT_EQ(mesh.Vertices()[0].position.x, 150.f);  // drawn at the target's scale
  group.alpha = 0.f;
  BuildDrawList(scene_, 540, 960, list);
  // The pass itself must remain, because at(0) throws on an empty list.
  EXPECT_TRUE(list.passes.at(0).transparent.empty());
  (void)image;
}

TEST_F(UiFixture, TextIsCentredInItsRect) {
  // With both anchors at zero and the default centre pivot, (270, 100) is the rect's centre.
  RectTransform& rect = AddRect("Label", nullptr, {0, 0}, {0, 0}, {270, 100}, {400, 80});
  auto& label = rect.GetObject().AddComponent<UiText>();
  label.SetText("开始 Play");
  label.SetFontSize(40.f);
  DrawList list;
  BuildDrawList(scene_, 540, 960, list);
  ASSERT_EQ(list.passes.at(0).transparent.size(), 1u);
  const Bounds& bounds = list.passes[0].transparent[0].mesh->GetBounds();
  EXPECT_NEAR(bounds.center.x, 270.f, 1.f);
  EXPECT_NEAR(bounds.center.y, 100.f, 1.f);
  EXPECT_GT(bounds.extents.x, 40.f);
}

}  // namespace
}  // namespace fl::test
