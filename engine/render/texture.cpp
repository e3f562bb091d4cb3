#include "engine/render/texture.hpp"

#include <atomic>
#include <utility>

namespace fl {

namespace {
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(NextTextureId()) {}

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  ++revision_;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->region = {0.f, 0.f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->texture = std::move(texture);
  sprite->name = std::move(name);
  return sprite;
}

glm::vec4 Sprite::UvRect() const {
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0.f, 0.f, 1.f, 1.f};
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  // Images are stored top row first and uploaded as is, so v = 0 is the top row.
  return {region.xMin() / w, region.yMin() / h, region.xMax() / w, region.yMax() / h};
}

}  // namespace fl
