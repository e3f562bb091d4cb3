#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/image.hpp"

namespace fl {

// Builds a picture from a description, so icons, tile textures and card art exist without an artist.
// Coordinates and sizes of shapes are fractions (0..1) of the image; colours are "#RRGGBB" or "#RRGGBBAA".
//
//   {"kind": "solid", "width": 8, "height": 8, "color": "#FF0000"}
//   {"kind": "roundedRect", "width": 64, "height": 64, "color": "#FFFFFF", "radius": 0.2,
//    "border": 0.05, "borderColor": "#000000"}                    (outside the rounded rect: transparent)
//   {"kind": "gradient", "width": 4, "height": 64, "from": "#000000", "to": "#FFFFFF",
//    "direction": "vertical"}                                    (vertical: from top to bottom; or
//    "horizontal")
//   {"kind": "icon", "width": 64, "height": 64, "background": "#00000000", "shapes": [
//      {"shape": "circle", "center": [0.5, 0.5], "radius": 0.4, "color": "#FFCC00"},
//      {"shape": "ring", "center": [0.5, 0.5], "radius": 0.4, "thickness": 0.05, "color": "#000000"},
//      {"shape": "rect", "rect": [0.1, 0.1, 0.8, 0.2], "radius": 0.05, "color": "#FFFFFF"},
//      {"shape": "line", "from": [0.1, 0.9], "to": [0.9, 0.1], "width": 0.06, "color": "#FF0000"},
//      {"shape": "polygon", "points": [[0.5, 0.1], [0.9, 0.9], [0.1, 0.9]], "color": "#00FF00"},
//      {"shape": "glyph", "text": "剑", "size": 0.8, "center": [0.5, 0.5], "color": "#FFFFFF"}]}
//
// Shapes draw in order with smooth edges.
//
// A description is read and checked whole up front (so mistakes show when content loads) and drawn later,
// when a picture is first needed: most runs never draw most sprites.
class ImageDescription {
 public:
  // Throws ImageError for an unknown kind or shape, a missing or malformed field, or a size outside 1..4096.
  explicit ImageDescription(const nlohmann::json& description);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws the picture. Throws ImageError when a glyph's font cannot be opened.
  Image Rasterize() const;

  // One shape of an icon, in pixels of the image.
  struct Shape {
    enum class Kind { Circle, Ring, Rect, Line, Polygon, Glyph };
    Kind kind = Kind::Circle;
    Color color;
    glm::vec2 from{0.f};            // circle and ring centre, rect corner, line start, glyph centre
    glm::vec2 to{0.f};              // rect size, line end
    float radius = 0.f;             // circle, ring and rect corner radius
    float thickness = 0.f;          // ring thickness, line width
    std::vector<glm::vec2> points;  // polygon
    std::string text;               // glyph
    int pixelSize = 1;              // glyph
  };

 private:
  enum class Kind { Solid, Gradient, RoundedRect, Icon };

  Kind kind_ = Kind::Solid;
  int width_ = 0;
  int height_ = 0;
  Color color_;       // solid, rounded rect fill, gradient start, icon background
  Color otherColor_;  // gradient end, rounded rect border
  bool vertical_ = true;
  float radius_ = 0.f;
  float border_ = 0.f;
  std::vector<Shape> shapes_;
};

// Reads and draws a description at once. Throws ImageError as ImageDescription does.
Image BuildImage(const nlohmann::json& description);

}  // namespace fl
