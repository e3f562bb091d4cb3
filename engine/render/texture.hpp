#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/rect.hpp"
#include "engine/render/image.hpp"

namespace fl {

// An image as the GPU samples it. The backend uploads it once and again after each change (revision).
class Texture {
 public:
  explicit Texture(Image image, std::string name = {});

  const std::string& Name() const { return name_; }
  const Image& GetImage() const { return image_; }
  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  // Replaces the picture; the backend uploads it again before the next draw.
  void SetImage(Image image);

  bool repeat = false;  // wrap instead of clamping at the edges (tiles)
  bool smooth = true;   // linear filtering; false for crisp pixel art

  std::uint64_t Id() const { return id_; }
  std::uint32_t Revision() const { return revision_; }

 private:
  Image image_;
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
