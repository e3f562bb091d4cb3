/*
 * Checks the image rasteriser by drawing each description a second time in a slow, plain way and
 * demanding identical pixels. The reference half turns the JSON into shapes, measures the signed
 * distance from each pixel centre to a shape's edge, and blends the colour by the coverage that
 * follows. Distances are in pixels, negative inside and positive outside. The same cases then run
 * through a lazy texture, which must draw once, on first use, and give the same image. A change to
 * the drawing rules has to be made on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font.hpp"
#include "engine/render/image_description.hpp"
#include "engine/render/texture.hpp"

namespace fl {
namespace {

using nlohmann::json;

// The straightforward way to draw a description: every pixel of the image through a distance function and
// Image::BlendPixel. The rasteriser must give exactly these pixels.
namespace reference {

void Fill(Image& image, const Color& color, const std::function<float(glm::vec2)>& distance) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Turns distance into a soft edge one pixel wide. An edge through the pixel centre gives
      // 0.5, a centre 0.25 outside gives 0.25, and from 0.5 outside there is nothing to blend.
      const float coverage = std::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.f, 1.f);
      if (coverage > 0.f) image.BlendPixel(x, y, color, coverage);
    }
  }
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  // A radius above half the shorter side is cut back: a 16 by 40 image with radius 0.9 asks for
  // 14.4 pixels and gets 8. With a negative size the radius turns negative too. The last of the
  // Rects has half sides of -11.25 and -4.5, so its distance never falls below 11.25 and nothing
  // is drawn.
  radius = std::min(radius, std::min(half.x, half.y));
  const glm::vec2 q = glm::abs(p - centre) - half + radius;
  // The first term measures points beyond the inner box, the second those within it, where the
  // first is 0. Taking off the radius then rounds the corners.
  return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point between the ends, which gives lines round caps. A segment of
  // no length would divide by zero, so it counts as a point: the last of the Lines becomes a dot
  // 0.3 * 48 = 14.4 pixels across.
  const float t = length2 > 0.f ? std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

// The distance to the nearest edge, made negative when a ray from the point crosses the outline an
// odd number of times. This works for concave outlines as well. With no points the loop is skipped
// and the huge start value means nothing is drawn.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
  float nearest = 1e30f;
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    nearest = std::min(nearest, Segment(p, points[j], points[i]));
    const glm::vec2 a = points[i], b = points[j];
    // The first test holds only when the ends lie on different sides of the ray, so b.y - a.y
    // cannot be 0 in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

glm::vec2 Point(const json& value) {
  return {value[0].get<float>(), value[1].get<float>()};
}

// The fallback applies only when the field is missing. It is black for most shapes, white for
// glyphs and clear for an icon's background.
Color ColorOf(const json& node, const char* name, Color fallback = Color::Black) {
  return node.contains(name) ? ParseHexColor(node.at(name).get<std::string>()) : fallback;
}

void Shape(Image& image, const json& shape) {
  const glm::vec2 scale(static_cast<float>(image.Width()), static_cast<float>(image.Height()));
  // Positions scale with each axis, but radii and widths scale with the shorter side, so circles
  // stay round. In a 40 by 33 image, centre x 0.3 is pixel 12 and radius 0.3 is 9.9 pixels.
  const float unit = std::min(scale.x, scale.y);
  const std::string name = shape.at("shape");
  if (name == "glyph") {
    // Text is sized by the image height and rounded to whole pixels, at least 1: 0.7 * 64 = 44.8
    // becomes 45.
    const int size = std::max(1, static_cast<int>(std::lround(shape.value("size", 0.8f) * scale.y)));
    const Image glyph =
        text::Rasterize(shape.at("text").get<std::string>(), size, ColorOf(shape, "color", Color::White));
    const glm::vec2 centre = shape.contains("center") ? Point(shape.at("center")) * scale : scale * 0.5f;
    const int left = static_cast<int>(std::lround(centre.x - glyph.Width() * 0.5f));
    const int top = static_cast<int>(std::lround(centre.y - glyph.Height() * 0.5f));
    for (int y = 0; y < glyph.Height(); ++y) {
      // The glyph image already carries its colour and soft edges in its own pixels, so it is
      // blended with full coverage.
      for (int x = 0; x < glyph.Width(); ++x) image.BlendPixel(left + x, top + y, glyph.GetPixel(x, y), 1.f);
    }
    return;
  }
  const Color color = ColorOf(shape, "color");
  if (name == "circle" || name == "ring") {
    const glm::vec2 centre = Point(shape.at("center")) * scale;
    const float radius = shape.at("radius").get<float>() * unit;
    const float thickness = name == "ring" ? shape.at("thickness").get<float>() * unit : 0.f;
    Fill(image, color, [&](glm::vec2 p) {
      const float d = glm::length(p - centre) - radius;
      // A ring is a band centred on the circle. Radius 20 and thickness 2.5 cover the pixels from
      // 18.75 to 21.25.
      return name == "ring" ? std::abs(d) - thickness * 0.5f : d;
    });
  } else if (name == "rect") {
    const json& rect = shape.at("rect");
    const glm::vec2 corner = glm::vec2(rect[0].get<float>(), rect[1].get<float>()) * scale;
    const glm::vec2 size = glm::vec2(rect[2].get<float>(), rect[3].get<float>()) * scale;
    const float radius = shape.value("radius", 0.f) * unit;
    Fill(image, color, [&](glm::vec2 p) { return Box(p, corner + size * 0.5f, size * 0.5f, radius); });
  } else if (name == "line") {
    const glm::vec2 from = Point(shape.at("from")) * scale, to = Point(shape.at("to")) * scale;
    const float half = shape.at("width").get<float>() * unit * 0.5f;
    Fill(image, color, [&](glm::vec2 p) { return Segment(p, from, to) - half; });
  } else if (name == "polygon") {
    std::vector<glm::vec2> points;
    for (const auto& point : shape.at("points")) points.push_back(Point(point) * scale);
    Fill(image, color, [&](glm::vec2 p) { return Polygon(p, points); });
  }
}

Image Draw(const json& d) {
  const std::string kind = d.at("kind");
  const int width = d.at("width"), height = d.at("height");
  if (kind == "solid") return Image(width, height, ColorOf(d, "color"));
  if (kind == "gradient") {
    const bool vertical = d.value("direction", std::string("vertical")) == "vertical";
    Image image(width, height);
    // One less than the pixel count, so the last row or column gets exactly the end colour: 17
    // rows make 16 steps, with row 8 halfway. The minimum of 1 avoids dividing by zero for a
    // single row.
    const int steps = std::max(1, (vertical ? height : width) - 1);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        image.SetPixel(x, y,
                       Lerp(ColorOf(d, "from"), ColorOf(d, "to"),
                            static_cast<float>(vertical ? y : x) / static_cast<float>(steps)));
      }
    }
    return image;
  }
  if (kind == "roundedRect") {
    Image image(width, height, Color::Clear);
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    const float unit = static_cast<float>(std::min(width, height));
    const float radius = d.value("radius", 0.2f) * unit, border = d.value("border", 0.f) * unit;
    // The border is the full shape in its own colour with a smaller one blended on top, so a
    // translucent fill lets the border colour show through. At 64 by 48, a border of 0.07 is 3.36
    // pixels and the inner radius shrinks from 12 to 8.64, which keeps the band even round the
    // corners.
    if (border > 0.f) {
      Fill(image, ColorOf(d, "borderColor"), [&](glm::vec2 p) { return Box(p, half, half, radius); });
      Fill(image, ColorOf(d, "color"),
           [&](glm::vec2 p) { return Box(p, half, half - border, std::max(radius - border, 0.f)); });
    } else {
      Fill(image, ColorOf(d, "color"), [&](glm::vec2 p) { return Box(p, half, half, radius); });
    }
    return image;
  }
  Image image(width, height, ColorOf(d, "background", Color::Clear));
  // Shapes are blended in the order listed, so later ones lie over earlier ones.
  for (const auto& shape : d.value("shapes", json::array())) Shape(image, shape);
  return image;
}

}  // namespace reference

struct RasterCase {
  std::string name;
  std::string description;
};

void PrintTo(const RasterCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

// The cases lean towards awkward input: shapes cut by the image edge, negative sizes, lines
// without length, a concave polygon. The tiny blue circle has a radius of 0.33 pixels around x 20,
// so the pixel centres at 19.5 and 20.5 lie 0.17 outside and each get a coverage of 0.33.
const std::vector<RasterCase> kCases = {
    {"Solid", R"({"kind":"solid","width":5,"height":3,"color":"#12345678"})"},
    {"VerticalGradient", R"({"kind":"gradient","width":3,"height":17,"from":"#FF000080","to":"#00FFFF"})"},
    {"HorizontalGradient",
     R"({"kind":"gradient","width":21,"height":2,"from":"#000000","to":"#FFFFFF","direction":"horizontal"})"},
    {"RoundedRect", R"({"kind":"roundedRect","width":37,"height":23,"color":"#80C040","radius":0.3})"},
    {"RoundedRectWithBorder",
     R"({"kind":"roundedRect","width":64,"height":48,"color":"#FFFFFF80","radius":0.25,"border":0.07,
         "borderColor":"#102030"})"},
    {"RoundedRectRadiusAboveHalf",
     R"({"kind":"roundedRect","width":16,"height":40,"color":"#FFCC00","radius":0.9})"},
    {"CirclesOverlappingAndCut",
     R"({"kind":"icon","width":40,"height":33,"background":"#20406080","shapes":[
         {"shape":"circle","center":[0.3,0.4],"radius":0.3,"color":"#FF000080"},
         {"shape":"circle","center":[0.9,0.95],"radius":0.35,"color":"#00FF00C0"},
         {"shape":"circle","center":[0.5,0.5],"radius":0.01,"color":"#0000FF"}]})"},
    {"Rings", R"({"kind":"icon","width":50,"height":50,"shapes":[
         {"shape":"ring","center":[0.5,0.5],"radius":0.4,"thickness":0.05,"color":"#FFFFFF"},
         {"shape":"ring","center":[0.0,1.0],"radius":0.5,"thickness":0.2,"color":"#FF00FF80"}]})"},
    {"Rects", R"({"kind":"icon","width":45,"height":30,"shapes":[
         {"shape":"rect","rect":[0.1,0.1,0.8,0.2],"radius":0.05,"color":"#FFFFFF"},
         {"shape":"rect","rect":[0.6,0.5,0.6,0.7],"color":"#00FFFF80"},
         {"shape":"rect","rect":[0.9,0.9,-0.5,-0.3],"radius":0.1,"color":"#FF8000"}]})"},
    {"Lines", R"({"kind":"icon","width":48,"height":48,"shapes":[
         {"shape":"line","from":[0.1,0.9],"to":[0.9,0.1],"width":0.06,"color":"#FF0000"},
         {"shape":"line","from":[-0.2,0.5],"to":[1.3,0.52],"width":0.2,"color":"#00FF0080"},
         {"shape":"line","from":[0.5,0.5],"to":[0.5,0.5],"width":0.3,"color":"#0000FF"}]})"},
    {"Polygons", R"({"kind":"icon","width":60,"height":44,"background":"#000000","shapes":[
         {"shape":"polygon","points":[[0.5,0.1],[0.9,0.9],[0.1,0.9]],"color":"#00FF00"},
         {"shape":"polygon","points":[[0.2,0.2],[0.8,0.2],[0.5,0.5],[0.8,0.8],[0.2,0.8]],"color":"#FFFF0080"},
         {"shape":"polygon","points":[[-0.5,-0.5],[1.5,0.0],[0.0,1.5]],"color":"#8080FF40"}]})"},
    {"GlyphsOverShapes", R"({"kind":"icon","width":64,"height":64,"shapes":[
         {"shape":"circle","center":[0.5,0.5],"radius":0.45,"color":"#3C78D2"},
         {"shape":"glyph","text":"剑","size":0.7,"color":"#FFFFFF"},
         {"shape":"glyph","text":"A","size":0.3,"center":[0.9,0.1]}]})"},
};

class Rasteriser : public ::testing::TestWithParam<RasterCase> {};

// Pixels are compared for equality, without tolerance, so even a different rounding in the
// rasteriser fails.
TEST_P(Rasteriser, DrawsExactlyThePixelsOfTheStraightforwardDrawing) {
  const json description = json::parse(GetParam().description);
  const Image expected = reference::Draw(description);
  const Image drawn = ImageDescription(description).Rasterize();
  ASSERT_EQ(drawn.Width(), expected.Width());
  ASSERT_EQ(drawn.Height(), expected.Height());
  EXPECT_EQ(drawn.Pixels(), expected.Pixels());
}

TEST_P(Rasteriser, ALazyTextureDrawsOnFirstUseWithTheSamePixels) {
  const json description = json::parse(GetParam().description);
  auto image = std::make_shared<const ImageDescription>(description);
  int draws = 0;
  // Runs later, from GetImage, and holds image and draws by reference. Both are declared before
  // the texture and so outlive it.
  const Texture texture(image->Width(), image->Height(), [&] {
    ++draws;
    return image->Rasterize();
  });
  EXPECT_FALSE(texture.Drawn());
  EXPECT_EQ(texture.Width(), description.at("width").get<int>());
  EXPECT_EQ(texture.Height(), description.at("height").get<int>());
  // Asking for the size must not trigger the drawing, as it was given to the constructor.
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(texture.GetImage().Pixels(), reference::Draw(description).Pixels());
  texture.GetImage();
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(texture.Drawn());
}

INSTANTIATE_TEST_SUITE_P(Descriptions, Rasteriser, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RasterCase>& info) { return info.param.name; });

// The mismatch can show only once the picture is drawn, so building the texture succeeds and
// GetImage throws.
TEST(LazyTexture, APictureOfAnotherSizeThanPromisedIsAnError) {
  const Texture texture(
      4, 4, [] { return Image(2, 2); }, "sprites/Odd");
  EXPECT_THROW(texture.GetImage(), ImageError);
}

}  // namespace
}  // namespace fl
