/*
 * Holds a picture either ready made or as a function that makes it on first request, and tells
 * textures apart by a unique id and a revision that grows when the picture is replaced. Sprites
 * share a texture and turn a pixel region of it into texture coordinates.
 */
#include "engine/render/texture.hpp"

#include <atomic>
#include <string>
#include <utility>

namespace fl {

namespace {
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)),
      width_(image_.Width()),
      height_(image_.Height()),
      name_(std::move(name)),
      id_(NextTextureId()) {}

Texture::Texture(int width, int height, std::function<Image()> draw, std::string name)
    : draw_(std::move(draw)), width_(width), height_(height), name_(std::move(name)), id_(NextTextureId()) {}

const Image& Texture::GetImage() const {
  if (draw_) {
    Image drawn = draw_();
    // Width() and Height() have already answered with the promised size, so a picture of another
    // size is refused. The throw leaves draw_ set, and the next call draws again.
    if (drawn.Width() != width_ || drawn.Height() != height_) {
      throw ImageError("texture " + name_ + " was drawn at " + std::to_string(drawn.Width()) + "x" +
                       std::to_string(drawn.Height()) + " instead of " + std::to_string(width_) + "x" +
                       std::to_string(height_));
    }
    image_ = std::move(drawn);
    draw_ = nullptr;
  }
  return image_;
}

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  width_ = image_.Width();
  height_ = image_.Height();
  // A draw function left in place would overwrite the new picture at the next GetImage().
  draw_ = nullptr;
  ++revision_;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  // Reads the size before the pointer is moved away, so `texture` must not be null.
  sprite->region = {0.f, 0.f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->texture = std::move(texture);
  sprite->name = std::move(name);
  return sprite;
}

glm::vec4 Sprite::UvRect() const {
  // Without a size to divide by, the full 0..1 range is returned. Otherwise pixels 64 to 128 of a
  // 256 wide texture give u from 0.25 to 0.5.
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0.f, 0.f, 1.f, 1.f};
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  // Images are stored top row first and uploaded as is, so v = 0 is the top row.
  return {region.xMin() / w, region.yMin() / h, region.xMax() / w, region.yMax() / h};
}

}  // namespace fl
