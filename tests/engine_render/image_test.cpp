/*
 * Checks how images are stored as PNG and how BuildImage turns a JSON description into pixels. The
 * file tests write to a temporary directory and compare what is read back. The description tests
 * parse inline JSON, build the picture and sample a few pixels chosen to lie inside or outside a
 * given shape. Bad files, sizes and descriptions are expected to end in ImageError.
 */
#include <gtest/gtest.h>

#include "engine/render/image_description.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

using nlohmann::json;

// Shape edges are smoothed, so colours are compared with a small tolerance.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 0.02f);
  EXPECT_NEAR(actual.g, expected.g, 0.02f);
  EXPECT_NEAR(actual.b, expected.b, 0.02f);
  EXPECT_NEAR(actual.a, expected.a, 0.02f);
}

TEST(Images, PngRoundTripKeepsEveryPixel) {
  test::TempDir dir;
  Image image(3, 2, Color::Clear);
  image.SetPixel(0, 0, Color::Red);
  image.SetPixel(2, 1, {0.f, 0.f, 1.f, 0.5f});
  WritePng(image, dir.Path() / "small.png");
  const Image read = LoadImageFile(dir.Path() / "small.png");
  // The sizes are asserted first, so a wrong size stops the test before the exact pixel
  // comparison, which also covers the half-transparent blue.
  ASSERT_EQ(read.Width(), 3);
  ASSERT_EQ(read.Height(), 2);
  EXPECT_EQ(read.Pixels(), image.Pixels());
}

TEST(Images, UnreadableFilesAndEmptyImagesAreErrors) {
  test::TempDir dir;
  EXPECT_THROW(LoadImageFile(dir.Path() / "missing.png"), ImageError);
  EXPECT_THROW(DecodeImage({1, 2, 3}), ImageError);
  EXPECT_THROW(WritePng(Image(), dir.Path() / "empty.png"), ImageError);
  EXPECT_THROW(Image(-1, 2), ImageError);
}

TEST(ImageDescriptions, EachKindDrawsWhatItSays) {
  const Image solid = BuildImage(json::parse(R"({"kind":"solid","width":4,"height":2,"color":"#FF0000"})"));
  EXPECT_EQ(solid.Width(), 4);
  EXPECT_EQ(solid.GetPixel(3, 1), Color::Red);

  const Image gradient =
      BuildImage(json::parse(R"({"kind":"gradient","width":1,"height":3,"from":"#000000","to":"#FFFFFF"})"));
  EXPECT_EQ(gradient.GetPixel(0, 0), Color::Black);
  // The middle of three rows lies halfway between the end colours. The tolerance is needed because
  // 0.5 is not a whole number of 1/255 steps.
  EXPECT_NEAR(gradient.GetPixel(0, 1).r, 0.5f, 0.01f);
  EXPECT_EQ(gradient.GetPixel(0, 2), Color::White);

  const Image rounded =
      BuildImage(json::parse(R"({"kind":"roundedRect","width":32,"height":32,"color":"#00FF00","radius":0.3,
                      "border":0.1,"borderColor":"#000000"})"));
  // Radius and border are fractions of the size: 0.3 of 32 rounds the corner over 9.6 pixels,
  // which leaves pixel (0, 0) outside the arc, and 0.1 gives a border of 3.2 pixels, which covers
  // row 1.
  EXPECT_EQ(rounded.GetPixel(0, 0).a, 0.f) << "cut corner";
  EXPECT_EQ(rounded.GetPixel(16, 16), Color::Green);
  EXPECT_EQ(rounded.GetPixel(16, 1), Color::Black) << "border";

  // Shape coordinates are fractions of the 40-pixel canvas with y running down. The line at 0.9
  // with width 0.1 spans rows 34 to 38, so row 37 is blue.
  const Image icon = BuildImage(json::parse(R"({"kind":"icon","width":40,"height":40,"shapes":[
      {"shape":"circle","center":[0.5,0.5],"radius":0.2,"color":"#FFFF00"},
      {"shape":"line","from":[0.0,0.9],"to":[1.0,0.9],"width":0.1,"color":"#0000FF"},
      {"shape":"polygon","points":[[0.0,0.0],[0.3,0.0],[0.0,0.3]],"color":"#FF0000"},
      {"shape":"rect","rect":[0.7,0.0,0.3,0.3],"color":"#00FF00"},
      {"shape":"ring","center":[0.5,0.5],"radius":0.4,"thickness":0.05,"color":"#FFFFFF"}]})"));
  ExpectColor(icon.GetPixel(20, 20), Color::Yellow);
  ExpectColor(icon.GetPixel(20, 37), Color::Blue);  // the line, just below the ring
  ExpectColor(icon.GetPixel(2, 2), Color::Red);
  ExpectColor(icon.GetPixel(37, 2), Color::Green);
  ExpectColor(icon.GetPixel(36, 20), Color::White);
  // The centre of pixel 31 is 11.5 pixels right of the middle, past the circle's 8 and short of
  // the ring at about 16, so nothing is drawn there.
  EXPECT_EQ(icon.GetPixel(31, 20).a, 0.f) << "between circle and ring";
}

TEST(ImageDescriptions, GlyphShapesDrawText) {
  const Image glyph = BuildImage(json::parse(
      R"({"kind":"icon","width":48,"height":48,"shapes":[{"shape":"glyph","text":"级","color":"#FFFFFF"}]})"));
  int covered = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) covered += glyph.GetPixel(x, y).a > 0.5f;
  }
  // Asks for more than 115 of the 2304 pixels to be over half opaque, so a blank or nearly blank
  // result fails.
  EXPECT_GT(covered, 48 * 48 / 20);
}

TEST(ImageDescriptions, BadDescriptionsSayWhatIsWrong) {
  // Each text is valid JSON, so parsing succeeds and the exception has to come from BuildImage.
  const char* bad[] = {
      R"({"width":4,"height":4})",
      R"({"kind":"sparkle","width":4,"height":4})",
      R"({"kind":"solid","width":0,"height":4,"color":"#FFFFFF"})",
      R"({"kind":"solid","width":5000,"height":4,"color":"#FFFFFF"})",
      R"({"kind":"solid","width":4,"height":4,"color":"red"})",
      R"({"kind":"gradient","width":4,"height":4,"from":"#000000","to":"#FFFFFF","direction":"diagonal"})",
      R"({"kind":"icon","width":4,"height":4,"shapes":[{"shape":"star","color":"#FFFFFF"}]})",
      R"({"kind":"icon","width":4,"height":4,"shapes":[{"shape":"circle","center":[1],"radius":1,"color":"#FFFFFF"}]})",
      R"({"kind":"icon","width":4,"height":4,"shapes":[{"shape":"polygon","points":[[0,0]],"color":"#FFFFFF"}]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(BuildImage(json::parse(text)), ImageError);
  }
}

}  // namespace
}  // namespace fl
