/*
 * Checks that text turns into pixels, Chinese characters included, and that a label redraws its
 * texture when its text changes. The rasterizer is tested directly by counting opaque pixels, and
 * the label is tested through its texture's revision number and its width.
 */
#include <gtest/gtest.h>

#include "engine/render/font.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/scene.hpp"

namespace fl {
namespace {

int CoveredPixels(const Image& image) {
  int covered = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) covered += image.GetPixel(x, y).a > 0.5f;
  }
  return covered;
}

TEST(Text, ChineseLabelsRenderRealGlyphs) {
  for (char32_t codePoint : {U'级', U'等', U'生', U'命', U'未', U'开', U'A'}) {
    EXPECT_TRUE(text::HasGlyph(codePoint)) << static_cast<std::uint32_t>(codePoint);
  }
  const Image withLevel = text::Rasterize("{0} 级.", 32);
  const Image latinOnly = text::Rasterize("{0} .", 32);
  ASSERT_FALSE(withLevel.Empty());
  // The two strings differ by a single character, so the extra ink comes from it.
  EXPECT_GT(CoveredPixels(withLevel), CoveredPixels(latinOnly) + 40) << "the CJK glyph adds ink";
  EXPECT_GT(text::MeasureWidth("{0} 级.", 32), text::MeasureWidth("{0} .", 32));
}

TEST(Text, ColourLinesAndEmptyText) {
  const Image red = text::Rasterize("H", 40, Color::Red);
  bool sawRed = false;
  for (int y = 0; y < red.Height() && !sawRed; ++y) {
    for (int x = 0; x < red.Width(); ++x) {
      const Color c = red.GetPixel(x, y);
      // Looks at the first nearly opaque pixel of a row, passing over the smoothed edges.
      if (c.a > 0.9f) {
        sawRed = c.r > 0.9f && c.g < 0.1f;
        break;
      }
    }
  }
  EXPECT_TRUE(sawRed);
  EXPECT_GT(text::Rasterize("one\ntwo", 20).Height(), text::Rasterize("one", 20).Height());
  EXPECT_TRUE(text::Rasterize("", 20).Empty());
}

TEST(Text, LabelsRebuildTheirTextureOnlyWhenChangedAndMeasureInWorldUnits) {
  Scene scene;
  TextLabel& label = scene.CreateObject("level").AddComponent<TextLabel>();
  EXPECT_EQ(label.GetTexture(), nullptr);
  EXPECT_EQ(label.Width(), 0.f);
  label.SetText("生命 等级.3");
  const auto texture = label.GetTexture();
  ASSERT_NE(texture, nullptr);
  const auto revision = texture->Revision();
  label.SetText("生命 等级.3");
  // Setting the same text again must not redraw, which shows as an unchanged revision.
  EXPECT_EQ(label.GetTexture()->Revision(), revision);
  label.SetText("生命 等级.4");
  EXPECT_GT(label.GetTexture()->Revision(), revision);
  const float world = label.Width();
  // The default font size is 36 and a pixel is 0.01 world units, so text 100 pixels wide measures
  // 1 unit.
  EXPECT_NEAR(world, text::MeasureWidth("生命 等级.4", 36) * 0.01f, 1e-4f);
  label.SetFontSize(72.f);
  // Doubling the font size should about double the width. The factor 1.8 leaves room for glyph
  // widths that do not scale exactly.
  EXPECT_GT(label.Width(), world * 1.8f);
}

}  // namespace
}  // namespace fl
