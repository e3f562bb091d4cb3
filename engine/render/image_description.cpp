#include "engine/render/image_description.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font.hpp"

namespace fl {

namespace {

constexpr int kMaxSize = 4096;

[[noreturn]] void Fail(const std::string& message) {
  throw ImageError("image description: " + message);
}

const nlohmann::json& Field(const nlohmann::json& node, const char* name) {
  if (!node.is_object() || !node.contains(name)) Fail(std::string("missing \"") + name + "\"");
  return node.at(name);
}

float Number(const nlohmann::json& node, const char* name) {
  const nlohmann::json& value = Field(node, name);
  if (!value.is_number()) Fail(std::string("\"") + name + "\" must be a number");
  return value.get<float>();
}

float NumberOr(const nlohmann::json& node, const char* name, float fallback) {
  return node.contains(name) ? Number(node, name) : fallback;
}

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

glm::vec2 Point(const nlohmann::json& value, const char* what) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    Fail(std::string("\"") + what + "\" must be [x, y]");
  }
  return {value[0].get<float>(), value[1].get<float>()};
}

int Size(const nlohmann::json& node, const char* name) {
  const nlohmann::json& value = Field(node, name);
  if (!value.is_number_integer()) Fail(std::string("\"") + name + "\" must be a whole number");
  const int size = value.get<int>();
  if (size < 1 || size > kMaxSize)
    Fail(std::string("\"") + name + "\" must be 1.." + std::to_string(kMaxSize));
  return size;
}

// Fills every pixel with `color` weighted by the coverage from a signed distance (in pixels, negative
// inside).
void Fill(Image& image, const Color& color, const std::function<float(glm::vec2)>& distance) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const float coverage = std::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.f, 1.f);
      if (coverage > 0.f) image.BlendPixel(x, y, color, coverage);
    }
  }
}

float RoundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  radius = std::min(radius, std::min(half.x, half.y));
  const glm::vec2 q = glm::abs(p - centre) - half + radius;
  return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.f ? std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points) {
  float nearest = 1e30f;
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    nearest = std::min(nearest, SegmentDistance(p, points[j], points[i]));
    const glm::vec2 a = points[i], b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

void DrawGlyph(Image& image, const nlohmann::json& shape, glm::vec2 scale) {
  const nlohmann::json& text = Field(shape, "text");
  if (!text.is_string()) Fail("\"text\" must be a text");
  const int pixelSize = std::max(1, static_cast<int>(std::lround(NumberOr(shape, "size", 0.8f) * scale.y)));
  const Image glyph =
      text::Rasterize(text.get<std::string>(), pixelSize, ColorOr(shape, "color", Color::White));
  const glm::vec2 centre =
      shape.contains("center") ? Point(shape.at("center"), "center") * scale : scale * 0.5f;
  const int left = static_cast<int>(std::lround(centre.x - glyph.Width() * 0.5f));
  const int top = static_cast<int>(std::lround(centre.y - glyph.Height() * 0.5f));
  for (int y = 0; y < glyph.Height(); ++y) {
    for (int x = 0; x < glyph.Width(); ++x) image.BlendPixel(left + x, top + y, glyph.GetPixel(x, y), 1.f);
  }
}

void DrawShape(Image& image, const nlohmann::json& shape) {
  const glm::vec2 scale(static_cast<float>(image.Width()), static_cast<float>(image.Height()));
  const float unit = std::min(scale.x, scale.y);
  const nlohmann::json& kind = Field(shape, "shape");
  if (!kind.is_string()) Fail("\"shape\" must be a text");
  const std::string name = kind.get<std::string>();
  if (name == "glyph") return DrawGlyph(image, shape, scale);
  const Color color = ColorField(shape, "color");
  if (name == "circle" || name == "ring") {
    const glm::vec2 centre = Point(Field(shape, "center"), "center") * scale;
    const float radius = Number(shape, "radius") * unit;
    const float thickness = name == "ring" ? Number(shape, "thickness") * unit : 0.f;
    Fill(image, color, [&](glm::vec2 p) {
      const float d = glm::length(p - centre) - radius;
      return name == "ring" ? std::abs(d) - thickness * 0.5f : d;
    });
  } else if (name == "rect") {
    const nlohmann::json& rect = Field(shape, "rect");
    if (!rect.is_array() || rect.size() != 4) Fail("\"rect\" must be [x, y, width, height]");
    const glm::vec2 corner = Point(nlohmann::json{rect[0], rect[1]}, "rect") * scale;
    const glm::vec2 size = Point(nlohmann::json{rect[2], rect[3]}, "rect") * scale;
    const float radius = NumberOr(shape, "radius", 0.f) * unit;
    Fill(image, color,
         [&](glm::vec2 p) { return RoundedBoxDistance(p, corner + size * 0.5f, size * 0.5f, radius); });
  } else if (name == "line") {
    const glm::vec2 from = Point(Field(shape, "from"), "from") * scale;
    const glm::vec2 to = Point(Field(shape, "to"), "to") * scale;
    const float half = Number(shape, "width") * unit * 0.5f;
    Fill(image, color, [&](glm::vec2 p) { return SegmentDistance(p, from, to) - half; });
  } else if (name == "polygon") {
    const nlohmann::json& list = Field(shape, "points");
    if (!list.is_array() || list.size() < 3) Fail("\"points\" needs at least three points");
    std::vector<glm::vec2> points;
    for (const auto& point : list) points.push_back(Point(point, "points") * scale);
    Fill(image, color, [&](glm::vec2 p) { return PolygonDistance(p, points); });
  } else {
    Fail("unknown shape \"" + name + "\"");
  }
}

}  // namespace

Image BuildImage(const nlohmann::json& description) {
  const nlohmann::json& kind = Field(description, "kind");
  if (!kind.is_string()) Fail("\"kind\" must be a text");
  const std::string name = kind.get<std::string>();
  const int width = Size(description, "width");
  const int height = Size(description, "height");
  if (name == "solid") return Image(width, height, ColorField(description, "color"));
  if (name == "gradient") {
    const Color from = ColorField(description, "from"), to = ColorField(description, "to");
    const std::string direction = description.value("direction", std::string("vertical"));
    if (direction != "vertical" && direction != "horizontal")
      Fail("\"direction\" must be vertical or horizontal");
    const bool vertical = direction == "vertical";
    Image image(width, height);
    const int steps = std::max(1, (vertical ? height : width) - 1);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        image.SetPixel(x, y,
                       Lerp(from, to, static_cast<float>(vertical ? y : x) / static_cast<float>(steps)));
      }
    }
    return image;
  }
  if (name == "roundedRect") {
    Image image(width, height, Color::Clear);
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    const float unit = static_cast<float>(std::min(width, height));
    const float radius = NumberOr(description, "radius", 0.2f) * unit;
    const float border = NumberOr(description, "border", 0.f) * unit;
    const Color fill = ColorField(description, "color");
    if (border > 0.f) {
      Fill(image, ColorOr(description, "borderColor", Color::Black),
           [&](glm::vec2 p) { return RoundedBoxDistance(p, half, half, radius); });
      Fill(image, fill, [&](glm::vec2 p) {
        return RoundedBoxDistance(p, half, half - border, std::max(radius - border, 0.f));
      });
    } else {
      Fill(image, fill, [&](glm::vec2 p) { return RoundedBoxDistance(p, half, half, radius); });
    }
    return image;
  }
  if (name == "icon") {
    Image image(width, height, ColorOr(description, "background", Color::Clear));
    if (description.contains("shapes")) {
      const nlohmann::json& shapes = description.at("shapes");
      if (!shapes.is_array()) Fail("\"shapes\" must be a list");
      for (const auto& shape : shapes) DrawShape(image, shape);
    }
    return image;
  }
  Fail("unknown kind \"" + name + "\"");
}

}  // namespace fl
