#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/rect.hpp"
#include "engine/render/image.hpp"

namespace fl {

// An image as the GPU samples it. The backend uploads it once and again after each change (revision).
class Texture {
 public:
  explicit Texture(Image image, std::string name = {});
  // A texture of a known size whose picture `draw` makes when it is first needed (most runs never upload
  // most textures). `draw` must give a picture of that size.
  Texture(int width, int height, std::function<Image()> draw, std::string name = {});

  const std::string& Name() const { return name_; }
  // The picture, drawn now if it was not yet. Throws what drawing throws, and ImageError when the drawn
  // picture is not of the promised size.
  const Image& GetImage() const;
  // Whether the picture exists yet.
  bool Drawn() const { return !draw_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Replaces the picture; the backend uploads it again before the next draw.
  void SetImage(Image image);

  bool repeat = false;  // wrap instead of clamping at the edges (tiles)
  bool smooth = true;   // linear filtering; false for crisp pixel art

  std::uint64_t Id() const { return id_; }
  std::uint32_t Revision() const { return revision_; }

 private:
  mutable Image image_;
  mutable std::function<Image()> draw_;  // set until the picture is drawn
  int width_ = 0;
  int height_ = 0;
  std::string name_;
  std::uint64_t id_;
  std::uint32_t revision_ = 1;
};

// A region of a texture in pixels (origin top left), drawn `pixelsPerUnit` pixels to one world unit around
// `pivot` (0..1 inside the region, (0.5, 0.5) is the centre).
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect region;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  std::string name;

  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, std::string name = {});
  // The region as texture coordinates (u from the left, v from the top row): uMin, vMin, uMax, vMax.
  glm::vec4 UvRect() const;
  // The size in world units.
  Vector2 WorldSize() const { return {region.width / pixelsPerUnit, region.height / pixelsPerUnit}; }
};

}  // namespace fl
