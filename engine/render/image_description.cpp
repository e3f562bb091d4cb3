/*
 * Turns a JSON description into a picture in two stages: the constructor checks the fields it uses
 * and converts fractions of the picture to pixels, then Rasterize draws from the stored values
 * without needing the JSON. Positions scale by width and height, while radii and line widths scale
 * by the shorter side. Apart from glyphs, shapes are drawn from a signed distance that is turned
 * into coverage at each pixel centre, which smooths the edges. Shapes are painted in list order,
 * so later ones cover earlier ones.
 */
#include "engine/render/image_description.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font.hpp"

namespace fl {

namespace {

// Limits each side, so the pixels of one picture take at most 4096 * 4096 * 4 bytes, or 64 MiB.
constexpr int kMaxSize = 4096;

[[noreturn]] void Fail(const std::string& message) {
  throw ImageError("image description: " + message);
}

// Returns a reference into `node`, so the JSON must outlive its use. A node that is not an object
// is reported as a missing field.
const nlohmann::json& Field(const nlohmann::json& node, const char* name) {
  if (!node.is_object() || !node.contains(name)) Fail(std::string("missing \"") + name + "\"");
  return node.at(name);
}

float Number(const nlohmann::json& node, const char* name) {
  const nlohmann::json& value = Field(node, name);
  if (!value.is_number()) Fail(std::string("\"") + name + "\" must be a number");
  return value.get<float>();
}

// The fallback stands in for an absent field only. A field that is present with the wrong type,
// null included, still fails.
float NumberOr(const nlohmann::json& node, const char* name, float fallback) {
  return node.contains(name) ? Number(node, name) : fallback;
}

// Rewords the parser's std::invalid_argument as an ImageError that names the field and the
// rejected text.
Color ColorField(const nlohmann::json& node, const char* name) {
  const nlohmann::json& value = Field(node, name);
  if (!value.is_string()) Fail(std::string("\"") + name + "\" must be a colour text");
  try {
    return ParseHexColor(value.get<std::string>());
  } catch (const std::invalid_argument&) {
    Fail(std::string("\"") + name + "\" is not a colour: " + value.get<std::string>());
  }
}

Color ColorOr(const nlohmann::json& node, const char* name, const Color& fallback) {
  return node.contains(name) ? ColorField(node, name) : fallback;
}

// Returns the numbers unscaled; callers multiply by the picture size. `what` serves only the error
// message.
glm::vec2 Point(const nlohmann::json& value, const char* what) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    Fail(std::string("\"") + what + "\" must be [x, y]");
  }
  return {value[0].get<float>(), value[1].get<float>()};
}

int Size(const nlohmann::json& node, const char* name) {
  const nlohmann::json& value = Field(node, name);
  // JSON numbers written as 64.0 are held as floating point and are refused, while 64 passes.
  if (!value.is_number_integer()) Fail(std::string("\"") + name + "\" must be a whole number");
  const int size = value.get<int>();
  if (size < 1 || size > kMaxSize)
    Fail(std::string("\"") + name + "\" must be 1.." + std::to_string(kMaxSize));
  return size;
}

// Pixel bytes as the blend reads them.
struct ByteToUnit {
  // Holds i / 255 for each byte, the same quotients GetPixel computes, so Fill looks values up
  // instead of dividing for every pixel.
  float value[256];
  ByteToUnit() {
    for (int i = 0; i < 256; ++i) value[i] = static_cast<float>(i) / 255.f;
  }
};

// Must round as the ToByte in image.cpp does, or Fill and Image::BlendPixel would store different
// bytes for the same blend.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

// The pixels [x0, x1) x [y0, y1) that may lie within half a pixel of the box [lo, hi]; outside them a shape
// covers nothing.
struct PixelBox {
  int x0, y0, x1, y1;
};

// The extra pixel on each side leaves room for the soft edge. In a 64-pixel-wide image, bounds
// 10.3 to 20.6 give x0 = 9 and x1 = 22. A shape wholly left of the image gets x1 no greater than
// x0, and Fill's loops then do nothing.
PixelBox PixelsNear(const Image& image, glm::vec2 lo, glm::vec2 hi) {
  // The constant goes first, so a NaN bound means the whole image.
  const float w = static_cast<float>(image.Width()), h = static_cast<float>(image.Height());
  return {static_cast<int>(std::max(0.f, std::floor(lo.x) - 1.f)),
          static_cast<int>(std::max(0.f, std::floor(lo.y) - 1.f)),
          static_cast<int>(std::min(w, std::ceil(hi.x) + 1.f)),
          static_cast<int>(std::min(h, std::ceil(hi.y) + 1.f))};
}

// Draws `color` over the pixels of `box`, each weighted by the coverage from a signed distance (in pixels,
// negative inside), blending source over as Image::BlendPixel does.
template <class Distance>
void Fill(Image& image, PixelBox box, const Color& color, Distance&& distance) {
  static const ByteToUnit unit;
  // Writes go straight to the bytes without SetPixel's range checks, so `box` must already be cut
  // to the image, as PixelsNear does.
  std::uint8_t* pixels = image.Pixels().data();
  const auto rowBytes = static_cast<std::size_t>(image.Width()) * 4;
  for (int y = box.y0; y < box.y1; ++y) {
    std::uint8_t* p = pixels + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(box.x0) * 4;
    for (int x = box.x0; x < box.x1; ++x, p += 4) {
      // Samples at the pixel centre, hence the 0.5 offsets. A distance of -0.5 or less gives full
      // coverage, 0 gives half, 0.25 gives a quarter, and 0.5 or more gives none.
      const float coverage = std::clamp(0.5f - distance(glm::vec2(x + 0.5f, y + 0.5f)), 0.f, 1.f);
      if (coverage <= 0.f) continue;
      const float srcA = std::clamp(color.a * coverage, 0.f, 1.f);
      if (srcA <= 0.f) continue;
      const float dstA = unit.value[p[3]];
      const float outA = srcA + dstA * (1.f - srcA);
      if (outA <= 0.f) continue;
      // Dividing by outA keeps the stored colour unpremultiplied. Over a fully clear pixel dstA is
      // 0 and outA equals srcA, so the shape's own colour is stored and only alpha carries the
      // soft edge.
      auto mix = [&](float s, std::uint8_t d) {
        return (s * srcA + unit.value[d] * dstA * (1.f - srcA)) / outA;
      };
      p[0] = ToByte(mix(color.r, p[0]));
      p[1] = ToByte(mix(color.g, p[1]));
      p[2] = ToByte(mix(color.b, p[2]));
      p[3] = ToByte(outA);
    }
  }
}

// Measures from an inner box shrunk by `radius`, then subtracts the radius. With half = (10, 10)
// and radius 4, the centre has q = (-6, -6) and distance -10, while the square corner has q = (4,
// 4) and distance about 1.66, so it is cut off. A radius above the shorter half size is reduced to
// it, which gives fully round ends.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  radius = std::min(radius, std::min(half.x, half.y));
  const glm::vec2 q = glm::abs(p - centre) - half + radius;
  return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// The box distance is at least the farthest axis distance outside the box, so pixels off its bounds stay
// clear.
void FillRoundedBox(Image& image, const Color& color, glm::vec2 centre, glm::vec2 half, float radius) {
  Fill(image, PixelsNear(image, centre - half, centre + half), color,
       [&](glm::vec2 p) { return RoundedBoxDistance(p, centre, half, radius); });
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // Clamping t to the segment gives lines round ends: for a = (0, 0), b = (10, 0) and p = (13, 4),
  // t falls from 1.3 to 1 and the distance is 5. When both ends coincide t is 0, which avoids
  // dividing by zero and makes the line a dot.
  const float t = length2 > 0.f ? std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

// The nearest edge gives the size of the distance and an even-odd crossing count gives its sign,
// so areas a self-crossing outline encloses twice count as outside. Starting j at the last point
// includes the closing edge.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points) {
  float nearest = 1e30f;
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    nearest = std::min(nearest, SegmentDistance(p, points[j], points[i]));
    const glm::vec2 a = points[i], b = points[j];
    // Counts edges crossed by a ray going right from p. The first test rejects horizontal edges,
    // so the division by b.y - a.y cannot be by zero. Using the same strict comparison for both
    // ends counts a vertex on the ray once where the outline passes through it.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

void DrawGlyph(Image& image, const ImageDescription::Shape& shape) {
  const Image glyph = text::Rasterize(shape.text, shape.pixelSize, shape.color);
  // Centres the glyph on `from` at whole pixels, so its pixels are copied without resampling: a
  // width of 21 around x = 32 starts at 21.5, rounded to 22. Parts that fall outside the image are
  // dropped by BlendPixel.
  const int left = static_cast<int>(std::lround(shape.from.x - glyph.Width() * 0.5f));
  const int top = static_cast<int>(std::lround(shape.from.y - glyph.Height() * 0.5f));
  for (int y = 0; y < glyph.Height(); ++y) {
    for (int x = 0; x < glyph.Width(); ++x) image.BlendPixel(left + x, top + y, glyph.GetPixel(x, y), 1.f);
  }
}

// Except for glyphs, each case pairs a distance function with bounds that must enclose the whole
// shape; bounds that are too tight would cut it off.
void DrawShape(Image& image, const ImageDescription::Shape& shape) {
  using Kind = ImageDescription::Shape::Kind;
  switch (shape.kind) {
    case Kind::Circle: {
      const glm::vec2 centre = shape.from, reach(shape.radius);
      Fill(image, PixelsNear(image, centre - reach, centre + reach), shape.color,
           [&](glm::vec2 p) { return glm::length(p - centre) - shape.radius; });
      return;
    }
    case Kind::Ring: {
      // The thickness straddles the radius: radius 20 with thickness 4 covers distances 18 to 22
      // from the centre.
      const glm::vec2 centre = shape.from, reach(shape.radius + shape.thickness * 0.5f);
      Fill(image, PixelsNear(image, centre - reach, centre + reach), shape.color, [&](glm::vec2 p) {
        return std::abs(glm::length(p - centre) - shape.radius) - shape.thickness * 0.5f;
      });
      return;
    }
    case Kind::Rect:
      // For a rectangle `to` holds the size, not the opposite corner. With from = (10, 10) and to
      // = (40, 20), the centre is (30, 20) and the half size (20, 10).
      FillRoundedBox(image, shape.color, shape.from + shape.to * 0.5f, shape.to * 0.5f, shape.radius);
      return;
    case Kind::Line: {
      const float half = shape.thickness * 0.5f;
      Fill(image,
           PixelsNear(image, glm::min(shape.from, shape.to) - half, glm::max(shape.from, shape.to) + half),
           shape.color, [&](glm::vec2 p) { return SegmentDistance(p, shape.from, shape.to) - half; });
      return;
    }
    case Kind::Polygon: {
      // front() needs a non-empty list; ReadShape guarantees at least three points.
      glm::vec2 lo = shape.points.front(), hi = lo;
      for (const glm::vec2& point : shape.points) {
        lo = glm::min(lo, point);
        hi = glm::max(hi, point);
      }
      Fill(image, PixelsNear(image, lo, hi), shape.color,
           [&](glm::vec2 p) { return PolygonDistance(p, shape.points); });
      return;
    }
    case Kind::Glyph:
      DrawGlyph(image, shape);
      return;
  }
}

ImageDescription::Shape ReadShape(const nlohmann::json& node, glm::vec2 scale) {
  using Kind = ImageDescription::Shape::Kind;
  // The shorter side scales lengths, so circles stay round in a picture that is not square. At 200
  // by 100, a centre of [0.5, 0.5] becomes (100, 50) and a radius of 0.25 becomes 25 pixels.
  const float unit = std::min(scale.x, scale.y);
  const nlohmann::json& kind = Field(node, "shape");
  if (!kind.is_string()) Fail("\"shape\" must be a text");
  const std::string name = kind.get<std::string>();
  ImageDescription::Shape shape;
  if (name == "glyph") {
    shape.kind = Kind::Glyph;
    const nlohmann::json& text = Field(node, "text");
    if (!text.is_string()) Fail("\"text\" must be a text");
    shape.text = text.get<std::string>();
    // Glyph size follows the height alone: the default 0.8 in a picture 64 high is 51.2, rounded
    // to 51. The lower limit of 1 keeps a tiny or negative size from reaching the font code.
    shape.pixelSize = std::max(1, static_cast<int>(std::lround(NumberOr(node, "size", 0.8f) * scale.y)));
    shape.color = ColorOr(node, "color", Color::White);
    shape.from = node.contains("center") ? Point(node.at("center"), "center") * scale : scale * 0.5f;
    // Returns before the colour check below, because a glyph may omit its colour and other shapes
    // may not.
    return shape;
  }
  shape.color = ColorField(node, "color");
  if (name == "circle" || name == "ring") {
    shape.kind = name == "ring" ? Kind::Ring : Kind::Circle;
    shape.from = Point(Field(node, "center"), "center") * scale;
    shape.radius = Number(node, "radius") * unit;
    if (name == "ring") shape.thickness = Number(node, "thickness") * unit;
  } else if (name == "rect") {
    shape.kind = Kind::Rect;
    const nlohmann::json& rect = Field(node, "rect");
    if (!rect.is_array() || rect.size() != 4) Fail("\"rect\" must be [x, y, width, height]");
    // Splits the four numbers into two pairs so that Point checks their types.
    shape.from = Point(nlohmann::json{rect[0], rect[1]}, "rect") * scale;
    shape.to = Point(nlohmann::json{rect[2], rect[3]}, "rect") * scale;
    shape.radius = NumberOr(node, "radius", 0.f) * unit;
  } else if (name == "line") {
    shape.kind = Kind::Line;
    shape.from = Point(Field(node, "from"), "from") * scale;
    shape.to = Point(Field(node, "to"), "to") * scale;
    shape.thickness = Number(node, "width") * unit;
  } else if (name == "polygon") {
    shape.kind = Kind::Polygon;
    const nlohmann::json& list = Field(node, "points");
    if (!list.is_array() || list.size() < 3) Fail("\"points\" needs at least three points");
    for (const auto& point : list) shape.points.push_back(Point(point, "points") * scale);
  } else {
    Fail("unknown shape \"" + name + "\"");
  }
  return shape;
}

}  // namespace

ImageDescription::ImageDescription(const nlohmann::json& description) {
  const nlohmann::json& kind = Field(description, "kind");
  if (!kind.is_string()) Fail("\"kind\" must be a text");
  const std::string name = kind.get<std::string>();
  // The size is read before anything else is scaled, since the lengths below are fractions of it.
  width_ = Size(description, "width");
  height_ = Size(description, "height");
  const float unit = static_cast<float>(std::min(width_, height_));
  if (name == "solid") {
    kind_ = Kind::Solid;
    color_ = ColorField(description, "color");
  } else if (name == "gradient") {
    kind_ = Kind::Gradient;
    color_ = ColorField(description, "from");
    otherColor_ = ColorField(description, "to");
    const std::string direction = description.value("direction", std::string("vertical"));
    if (direction != "vertical" && direction != "horizontal")
      Fail("\"direction\" must be vertical or horizontal");
    vertical_ = direction == "vertical";
  } else if (name == "roundedRect") {
    kind_ = Kind::RoundedRect;
    // The default of 0.2 in a 100 by 50 picture gives a corner radius of 10 pixels.
    radius_ = NumberOr(description, "radius", 0.2f) * unit;
    border_ = NumberOr(description, "border", 0.f) * unit;
    color_ = ColorField(description, "color");
    // Without a border, a borderColor field is neither read nor checked.
    if (border_ > 0.f) otherColor_ = ColorOr(description, "borderColor", Color::Black);
  } else if (name == "icon") {
    kind_ = Kind::Icon;
    color_ = ColorOr(description, "background", Color::Clear);
    // An icon without shapes is just its background.
    if (description.contains("shapes")) {
      const nlohmann::json& shapes = description.at("shapes");
      if (!shapes.is_array()) Fail("\"shapes\" must be a list");
      const glm::vec2 scale(static_cast<float>(width_), static_cast<float>(height_));
      for (const auto& shape : shapes) shapes_.push_back(ReadShape(shape, scale));
    }
  } else {
    Fail("unknown kind \"" + name + "\"");
  }
}

Image ImageDescription::Rasterize() const {
  switch (kind_) {
    case Kind::Solid:
      return Image(width_, height_, color_);
    case Kind::Gradient: {
      Image image(width_, height_);
      // Dividing by one less than the length makes the last row or column reach the end colour: a
      // height of 5 steps through 0, 0.25, 0.5, 0.75 and 1. The minimum of 1 prevents 0 / 0 when
      // there is a single row or column.
      const int steps = std::max(1, (vertical_ ? height_ : width_) - 1);
      for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
          image.SetPixel(
              x, y,
              Lerp(color_, otherColor_, static_cast<float>(vertical_ ? y : x) / static_cast<float>(steps)));
        }
      }
      return image;
    }
    case Kind::RoundedRect: {
      Image image(width_, height_, Color::Clear);
      const glm::vec2 half(width_ * 0.5f, height_ * 0.5f);
      if (border_ > 0.f) {
        // The whole shape is painted in the border colour first, then the inner box goes over it,
        // so the order matters. Reducing the radius by the border keeps the corners concentric:
        // radius 10 with border 3 leaves 7 inside. A translucent inner colour lets the border
        // colour show through.
        FillRoundedBox(image, otherColor_, half, half, radius_);
        FillRoundedBox(image, color_, half, half - border_, std::max(radius_ - border_, 0.f));
      } else {
        FillRoundedBox(image, color_, half, half, radius_);
      }
      return image;
    }
    case Kind::Icon: {
      Image image(width_, height_, color_);
      for (const Shape& shape : shapes_) DrawShape(image, shape);
      return image;
    }
  }
  // Each case above returns, so this is reached only if kind_ matches none of them.
  return Image();
}

// The description is read completely before drawing starts, so an error in the last shape throws
// before a pixel is painted.
Image BuildImage(const nlohmann::json& description) {
  return ImageDescription(description).Rasterize();
}

}  // namespace fl
